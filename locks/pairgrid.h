// flocts0 (307), floctr0 (308), flocsr0 (309): the pair-lock grid of a teacher with a class group, a teacher with a
// room, a class group with a room.
#pragma once

#include "locks/pairkind.h"
#include "weekgrid/weekscreen.h"

namespace ordavia::locks {

// What the pair grid and the pair move share on the week-screen frame.
// Both owners' header lines (each with `extra` before its stretch).
QList<HeaderLine> pairHeader(const PairKind& k, const std::array<QList<HeaderItem>, 2>& extra = {});
// Both owners' rows of every day: the subject of each slot on the owner's
// busy colour, the kind tooltip, and (when `colours`) the pair's own kind
// in red; the free-line party's row stays empty.
WeekView pairWeek(const PairKind& k, const std::array<Record, 3>& rows, bool colours);
// Both owners' rows, labelled, the free-line party's row unlabelled.
QStringList pairRowLabels(const PairKind& k);
// The two rows a day shows: the first owner's above the second's.
QList<int> pairRows(const PairKind& k);
// The summary pages of the owners that keep them, then the notes page.
QList<WeekPage> pairPages(const PairKind& k, const QList<AdviceLine>& advice);
// Both owners' rows read afresh, the room's count of busy slots. Throws
// StoreError.
WeekData pairData(const PairKind& k);

// The weeks of both owners of the kind, its pairs red in both rows. Every
// cell opens the pair dialog for its day-period; the grid writes only the
// two notes, and redraws everything at every activation, the focus back on
// the first search. The remembered lines start blank at every opening.
class PairGrid : public WeekScreen {
    Q_OBJECT
public:
    // Opens the grid of the kind over the open screen and runs it modally.
    static void start(const PairKind& k);
    explicit PairGrid(const PairKind& k, QWidget* parent = nullptr);

private:
    WeekScreenDescriptor weekScreen();

    const PairKind& m_k;
};

}  // namespace ordavia::locks
