// flocts2, floctr2, flocsr2 (no menu code): move a pair lock to a period free for both owners.
#pragma once

#include <QString>
#include <optional>

#include "locks/pairrules.h"
#include "weekgrid/weekscreen.h"

namespace ordavia::locks {

// Both owners' weeks with the pair at dta(37) marked as the cells to move,
// driven from the first owner: the partner is the live record its slot
// names. One click on any cell is one attempt (dta(58)); the screen closes
// after it, whether the pair moved or a refusal was shown.
class PairMove : public WeekScreen {
    Q_OBJECT
public:
    // Shows the move of the first owner of record `recno` over `parent`
    // unless its slot is no pair of the kind, which is refused before
    // anything is drawn. The first owner's work area is left on that record,
    // the partner's on the partner found.
    static void start(const PairKind& k, int recno, QWidget* parent);
    PairMove(const PairKind& k, int recno, QWidget* parent = nullptr);

    // Both slots read afresh into dta(57) and dta(59); the refusal when the
    // first owner's is no pair of the kind. Throws StoreError.
    std::optional<Message> prepare();

private:
    WeekScreenDescriptor weekScreen();
    WeekData read();
    void moveTo(const QString& target);

    const PairKind& m_k;
    PairOpening m_o;
};

}  // namespace ordavia::locks
