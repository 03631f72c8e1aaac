#include "locks/pairmove.h"

#include "locks/lockframe.h"
#include "locks/locktexts.h"
#include "locks/pairgrid.h"
#include "shell/errhnd.h"
#include "store/session.h"
#include "store/table.h"
#include "weekgrid/gridtexts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::locks {

namespace {

QVariant& dta(int cell) { return session().dta(cell); }

const QString kMovingTooltip = u"คาบที่จะย้าย"_s;

}  // namespace

void PairMove::start(const PairKind& k, int recno, QWidget* parent) {
    PairMove screen(k, recno, parent);
    std::optional<Message> refusal;
    if (!runAction([&] { refusal = screen.prepare(); })) return;
    if (refusal) {
        platform().message(*refusal);
        return;
    }
    if (!runAction([&] { screen.activate(); })) return;
    screen.run();
}

PairMove::PairMove(const PairKind& k, int recno, QWidget* parent) : WeekScreen(parent), m_k(k) {
    m_o.dayPeriod = dta(37).toString();
    m_o.recno[0] = recno;
    build(weekScreen());
}

std::optional<Message> PairMove::prepare() {
    const Owner first = m_k.owners[0];
    Table& t = area(ownerTable(first));
    t.go(m_o.recno[0]);
    m_o.snapshot[0] = slotOf(t.row(), first, m_o.dayPeriod);
    dta(57) = m_o.snapshot[0];
    if (t.eof() || kindOf(m_o.snapshot[0]) != m_k.kind || isFreeSlot(m_o.snapshot[0])) return lockKind(first).notALock;
    m_o.code[0] = t.row().text(ownerKeyField(first));
    m_o.recno[1] = partnerRecno(m_k, first, m_o.snapshot[0]);
    Table& p = area(ownerTable(m_k.owners[1]));
    if (m_o.recno[1]) p.go(m_o.recno[1]);
    // With no partner nothing stands on its side; the move then refuses.
    m_o.snapshot[1] = m_o.recno[1] ? slotOf(p.row(), m_k.owners[1], m_o.dayPeriod) : freeSlot();
    dta(59) = m_o.snapshot[1];
    return std::nullopt;
}

WeekScreenDescriptor PairMove::weekScreen() {
    WeekScreenDescriptor d = lockScreen(m_k.moveCode, m_k.moveTitle);
    d.header = pairHeader(m_k);
    d.rowLabels = pairRowLabels(m_k);
    d.shownRows = pairRows(m_k);
    d.buttons = {{.name = u"cancel"_s, .caption = gridtext::kCancel}};
    // Above the grid, as on the grid: beside the pages the button would
    // take the width that the four captions of a teacher with a class group
    // need on a desktop of 1024.
    d.buttonRow = ButtonRow::AboveGrid;
    d.pages = pairPages(m_k, {{m_k.moveAdvice}, {locktext::kFormAdvice}});
    d.read = [this] { return read(); };
    // Every box is a target, and one click is one attempt.
    d.chooseCell = [this](const QString& code) { moveTo(code); };
    d.cellHandover = Handover::Own;
    return d;
}

WeekData PairMove::read() {
    WeekData shown = pairData(m_k);
    if (!m_o.recno[1]) shown.rows[int(m_k.owners[1])] = Record();
    // The texts of the source cells; the move screen sets no text colour.
    WeekView week = pairWeek(m_k, shown.rows, false);
    if (isDayPeriodCode(m_o.dayPeriod)) {
        CellView& cell = week[slotIndex(dayOfCode(m_o.dayPeriod), periodOfCode(m_o.dayPeriod)) - 1];
        for (int s = 0; s < 2; ++s)
            cell.boxes[int(m_k.owners[s])] = {subjectPart(m_o.snapshot[s]), movingColour(), QColor(), kMovingTooltip};
    }
    shown.week = week;
    return shown;
}

void PairMove::moveTo(const QString& target) {
    dta(58) = target;
    std::optional<Message> refusal;
    const bool ran = runAction([&] { refusal = movePair(m_k, m_o, target); });
    if (ran && refusal) platform().message(*refusal);
    accept();
}

}  // namespace ordavia::locks
