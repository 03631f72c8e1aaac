#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace ordavia {

class StoreError;

// One row of the error table: a known error code and what the user sees.
struct ErrorEntry {
    int code;
    QString message;
    QString title;
};
const QList<ErrorEntry>& errorTable();
const ErrorEntry* errorEntry(int code);  // null for a code outside the table

// The global error handler. A code of the table shows its message (stop
// icon) and abandons the running action. The store's own failures outside
// the table (no space left, a folder that may not be written, a damaged
// file, a fault of the program, a character that cannot be stored) show a
// Thai message of their own, with Retry and Cancel only where trying again
// can help (no space left); a wait the user gave up abandons the action
// without a message. Any other code shows the code and the store's text with
// Retry and Cancel.
enum class ErrorChoice { Abandon, Retry };
ErrorChoice err_hnd(int code, const QString& text);

// Thrown to abandon the running action: nothing after the failed step runs.
struct ActionAbandoned {};

// Runs one step of an action under the error handler. Retry runs the failed
// step again (never the next one); abandoning throws ActionAbandoned, which
// unwinds the action and rolls back the write transactions it holds. A
// failure inside a write transaction that the step did not open itself goes
// to the caller unhandled, so that the whole transaction is rolled back
// before anything is repeated.
void runStep(const std::function<void()>& step);

// Runs a whole action (its steps or plain code): true when it ran to its
// end, false when it was abandoned. A failure outside runStep is handled the
// same way, Retry running the whole action again once its transactions have
// been rolled back.
bool runAction(const std::function<void()>& action);

}  // namespace ordavia
