#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "store/slot.h"

namespace ordavia {

// What refused a slot write: the first of its checks, in the order they were
// declared, that failed.
struct SlotRefusal {
    int row = -1;  // the owner row concerned, as SlotWrite::row() answered it
    Owner owner = Owner::Teacher;
    bool gone = false;  // the row is deleted or not there; otherwise a slot differs
    QString dayPeriod;  // the slot that differs
};

// One write of slots that follows a kind's owners (kindOwners()): a lesson in
// its teacher's, class group's and room's slots, a lock in the one or two
// slots its kind names. The caller names the owner rows, the slots as its
// dialog read them, and the texts to write (41 blanks remove; a move removes
// at the source and writes at the target in the same write). Inside the
// caller's write transaction it re-reads only what it compares, refuses at
// the first check that fails, writes each owner row with one statement, and
// rebuilds the summaries of the teachers and class groups it writes slots
// of. Work areas standing on a written row take what was stored once the
// write is committed; no work area is moved.
class SlotWrite {
public:
    explicit SlotWrite(QChar kind);

    // An owner row by record number; refused as gone when it is deleted or
    // not there (0 names no row).
    int row(Owner owner, int recno);
    // An owner row by code: the first live row, in the order of its work
    // area, whose key equals `code` over the full width; refused as gone when
    // there is none.
    int rowByCode(Owner owner, const QString& code);
    // A field of the row to read as well (a code or a name to build texts from).
    void read(int row, const QString& field);
    // Refused unless the row's slot at `dayPeriod` still holds `text`.
    void expect(int row, const QString& dayPeriod, const QString& text);
    // The row's slot at `dayPeriod` is to become `text`. The row must be one
    // of the kind's owners.
    void put(int row, const QString& dayPeriod, const QString& text);

    // Reads the rows and runs the checks (each row found, then each check)
    // in the order they were declared. Throws StoreError when a read fails.
    std::optional<SlotRefusal> check();
    // After a check that passed: a field read, as stored; the row's record.
    QString stored(int row, const QString& field) const;
    int recno(int row) const;
    // After a check that passed: the texts put, then the summaries. Rows
    // found twice (by number and by code) are written once. Throws
    // StoreError when a write fails.
    void write();
    // check(), then write() when nothing refused.
    std::optional<SlotRefusal> apply();

private:
    // The columns of a row's re-read and its statement, made once.
    struct Layout {
        QStringList columns;
        QHash<QString, int> index;
        QList<int> widths;
        QList<int> slotColumns;  // where the owner's 98 slots stand among the columns, when all are read
        QString statement;
    };
    struct Row {
        Owner owner = Owner::Teacher;
        int recno = 0;  // asked for, or found by check()
        QString code;   // when found by code
        bool byCode = false;
        QStringList reads;
        bool found = false;
        std::shared_ptr<const Layout> layout;
        QStringList values;  // the layout's columns as stored, padded
        const QString* value(const QString& field) const;
    };
    struct Step {
        int row;
        QString field;  // empty: the row must be found
        QString text;
    };
    struct Put {
        int row;
        QString field;
        QString text;
    };

    std::shared_ptr<const Layout> layoutOf(int row) const;
    void readRow(int row);

    struct Kept;
    std::shared_ptr<Kept> m_kept;
    QChar m_kind;
    QList<Row> m_rows;
    QList<Step> m_steps;
    QList<Put> m_puts;
    bool m_checked = false;
};

// One slot write under the write lock of the data folder (a write
// transaction that waits until granted): `write` answers true for a refusal,
// and the transaction is rolled back, or false, and it is committed. `end`,
// when set, runs inside the transaction once `write` has answered, just
// before that commit or rollback, so that it sees the slots as the write
// leaves them; what it throws rolls the write back. When anything throws,
// the write is rolled back, the owners' open work areas read their rows
// again (so that they hold what is stored) and the error goes on: a lesson or
// a lock is never left in only some of its slots.
bool inSlotWrite(const std::function<bool()>& write, const std::function<void(bool refused)>& end = {});

// Replaces the summary rebuild of every slot write, which then writes the
// slots alone and calls `rebuild` (tests make it fail midway); an empty
// function puts the real one back.
void setSlotWriteRebuild(std::function<void()> rebuild);

}  // namespace ordavia
