// flockt2, flocks2, flockr2 (no menu code): move a teacher, class-group or room lock to an empty period.
#pragma once

#include <QString>
#include <optional>

#include "locks/lockkind.h"
#include "weekgrid/weekscreen.h"

namespace ordavia::locks {

// The owner's week with the lock at dta(37) marked as the cell to move. One
// click on any cell is one attempt (dta(58)); the screen closes after it,
// whether the lock moved or a refusal was shown.
class LockMove : public WeekScreen {
    Q_OBJECT
public:
    // Shows the move over `parent` unless the source slot is no lock of the
    // kind, which is refused before anything is drawn.
    static void start(const LockKind& k, QWidget* parent);
    LockMove(const LockKind& k, QWidget* parent = nullptr);

    // The source slot read afresh into dta(57); the refusal when it is no
    // lock of the kind. Throws StoreError.
    std::optional<Message> prepare();

private:
    WeekScreenDescriptor weekScreen();
    WeekData read();
    void moveTo(const QString& target);

    const LockKind& m_k;
    QString m_source;    // dta(37)
    QString m_snapshot;  // dta(57)
};

}  // namespace ordavia::locks
