/*
 * Shows the weeks of a pair kind's two owners, one row above the other for each day, and opens the
 * pair dialog on the cell clicked. The free functions turn a PairKind and the owners' records into
 * header lines, rows, cells and pages, and the move screen builds itself from the same ones. The
 * grid hands them over in a WeekScreenDescriptor, whose read callback goes through pairData to
 * pairWeek, and whose chooseCell callback stores the day-period before the dialog starts.
 */
#include "locks/pairgrid.h"

#include <memory>

#include "locks/lockframe.h"
#include "locks/locktexts.h"
#include "locks/pairdialog.h"
#include "shell/errhnd.h"
#include "shell/hooks.h"
#include "shell/screenregistry.h"
#include "store/session.h"
#include "store/table.h"
#include "weekgrid/gridtexts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::locks {

namespace {

QVariant& dta(int cell) { return session().dta(cell); }

// Room and Subject both leave the switch for the room label at the end.
QString rowLabel(Owner owner) {
    switch (owner) {
        case Owner::Teacher:
            return locktext::kTeacherLabel;
        case Owner::Class:
            return locktext::kClassLabel;
        case Owner::Room:
            break;
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return locktext::kRoomLabel;
}

// The room of a pair screen: its code, whose room it is and its count.
HeaderLine roomHeader(const QList<HeaderItem>& extra) {
    return HeaderLine{HeaderItem::label(locktext::kRoomLabel),
                      HeaderItem::box(u"roomCode"_s, 9, Owner::Room, u"no_room"_s),
                      HeaderItem::label(u"เป็นห้องของ"_s),
                      HeaderItem::box(u"roomOwner"_s, 15, Owner::Room, u"name_room"_s),
                      HeaderItem::label(locktext::kTotalLabel),
                      HeaderItem::value(u"roomTotal"_s, 2, gridtext::kRoomTotalTooltip)} +
           extra + HeaderLine{HeaderItem::stretch()};
}

struct Viewer {
    const char* code;
    const char* caption;
    const char* tooltip;
};
// Plain char literals let the table be constexpr, which QString members would not; weekScreen()
// converts them, the Thai texts as UTF-8.
constexpr Viewer kViewers[] = {
    {"fliteac", "แสดงครู F5", "แสดงตารางสอนครู"},
    {"flistud", "แสดงนักเรียน F6", "แสดงตารางเรียนนักเรียน"},
    {"fliroom", "แสดงห้องเรียน F7", "แสดงตารางการใช้ห้องเรียน"},
};

}  // namespace

QList<HeaderLine> pairHeader(const PairKind& k, const std::array<QList<HeaderItem>, 2>& extra) {
    QList<HeaderLine> lines;
    for (int s = 0; s < 2; ++s)
        lines.append(k.owners[s] == Owner::Room ? roomHeader(extra[s]) : ownerHeader(lockKind(k.owners[s]), extra[s]));
    return lines;
}

WeekView pairWeek(const PairKind& k, const std::array<Record, 3>& rows, bool colours) {
    std::array<OwnerWeek, 2> weeks;
    // `rows` is indexed by Owner value but `weeks` by side: for a teacher with a room, weeks[0] is
    // the teacher's week and weeks[1] the room's.
    for (int s = 0; s < 2; ++s) weeks[s] = OwnerWeek::of(k.owners[s], rows[int(k.owners[s])]);
    WeekView week;
    for (int i = 1; i <= kSlotCount; ++i) {
        CellView& cell = week[i - 1];
        // Slots count from 1, with 14 periods to a day. Slot 14 is day 1, period 14; slot 15 gives
        // 14 / 14 + 1 = day 2 and 14 % 14 + 1 = period 1.
        cell.code = dayPeriodCode((i - 1) / 14 + 1, (i - 1) % 14 + 1);
        cell.boxes[int(k.freeLine)] = {QString(), freeColour(), QColor(), QString()};
        for (int s = 0; s < 2; ++s) {
            const Owner o = k.owners[s];
            const QString& slot = weeks[s].slot(i);
            const bool free = isFreeSlot(slot);
            QColor fore;
            // The test for a free slot comes first, so an empty slot never takes the pair's
            // colour. Without `colours`, `fore` stays an invalid QColor, the same value the
            // free-line box gets.
            if (colours) fore = !free && kindOf(slot) == k.kind ? ownKindTextColour() : normalTextColour();
            cell.boxes[int(o)] = {subjectPart(slot), free ? freeColour() : busyColour(o), fore,
                                  kindTooltip(o, weeks[s].name, slot)};
        }
    }
    return week;
}

QStringList pairRowLabels(const PairKind& k) {
    QStringList labels{QString(), QString(), QString()};
    for (Owner o : k.owners) labels[int(o)] = rowLabel(o);
    return labels;
}

QList<int> pairRows(const PairKind& k) { return {int(k.owners[0]), int(k.owners[1])}; }

// A teacher brings two pages, a class group one and a room none. Kind 4 thus has four pages with
// the notes, kind 5 three and kind 6 two. The notes page must stay last, because weekScreen()
// reaches it through pages.last().
QList<WeekPage> pairPages(const PairKind& k, const QList<AdviceLine>& advice) {
    QList<WeekPage> pages;
    for (Owner o : k.owners) {
        if (o == Owner::Teacher)
            pages += {{.kind = WeekPage::Kind::TeacherRows}, {.kind = WeekPage::Kind::Board}};
        else if (o == Owner::Class)
            pages.append({.kind = WeekPage::Kind::ClassRows});
    }
    pages.append({.kind = WeekPage::Kind::Notes, .notes = {k.owners[0], k.owners[1]}, .advice = advice});
    return pages;
}

WeekData pairData(const PairKind& k) {
    WeekData shown;
    for (Owner o : k.owners) {
        Table& t = area(ownerTable(o));
        // At the end of the table no reread is tried, but row() is taken in either case.
        if (!t.eof()) t.reread();
        shown.rows[int(o)] = t.row();
    }
    // Only a kind with the room as an owner draws roomHeader() and its roomTotal box, which this
    // value fills by name. For kind 4 sideOf() gives -1, as the room is the free line.
    if (k.sideOf(Owner::Room) >= 0) {
        const Record& room = shown.rows[int(Owner::Room)];
        shown.values.insert(u"roomTotal"_s, QString::number(busyCount(OwnerWeek::of(Owner::Room, room).grid)));
    }
    // Coloured for the grid; PairMove::read() puts an uncoloured week in its place.
    shown.week = pairWeek(k, shown.rows, true);
    return shown;
}

void PairGrid::start(const PairKind& k) {
    runMade([&] { return std::make_unique<PairGrid>(k, screenParent()); });
}

// The kind is kept by reference, so it must outlive the screen; those from pairKind() are static
// and do. The descriptor has to be built before activate() can use its callbacks.
PairGrid::PairGrid(const PairKind& k, QWidget* parent) : WeekScreen(parent), m_k(k) {
    build(weekScreen());
    activate();
}

WeekScreenDescriptor PairGrid::weekScreen() {
    namespace t = locktext;
    const PairKind& k = m_k;
    WeekScreenDescriptor d = lockScreen(k.gridCode, k.gridTitle);
    // The searches move only the work areas (pick mode 0), never the
    // arranging screen's owners.
    std::array<QList<HeaderItem>, 2> searches;
    // The names, pictures and keys go by side: F3 searches the first owner and F4 the second. Each
    // action captures its own copy of `o`, which is gone once the loop moves on.
    for (int s = 0; s < 2; ++s) {
        const Owner o = k.owners[s];
        searches[s] = {HeaderItem::buttonItem({.name = s == 0 ? u"search"_s : u"search2"_s,
                                               .tooltip = lockKind(o).searchTooltip,
                                               .picture = s == 0 ? t::kSearchPicture : u"cdlistf4.bmp"_s,
                                               .key = s == 0 ? Qt::Key_F3 : Qt::Key_F4,
                                               .action = [this, o] { searchLockOwner(o, this); }})};
    }
    d.header = pairHeader(k, searches);
    d.grid = GridDescriptor{};
    d.rowLabels = pairRowLabels(k);
    d.shownRows = pairRows(k);
    d.quickEntry = true;
    d.quickEntryFromNotes = true;
    // The teacher-with-room and class-with-room grids take the period typed
    // after the day as a whole number only.
    if (k.kind != u'4') d.quickEntryPeriod = PeriodReading::WholeNumber;
    for (const Viewer& v : kViewers) {
        const QString code = QString::fromLatin1(v.code);
        const QString tooltip = QString::fromUtf8(v.tooltip);
        d.buttons.append({.name = code,
                          .caption = QString::fromUtf8(v.caption),
                          .tooltip = tooltip,
                          .handover = Handover::Instead,
                          .action = [code, tooltip] { openScreen(code, tooltip); }});
    }
    d.buttons.append({.name = u"help"_s,
                      .tooltip = gridtext::kHelpTooltip,
                      .picture = t::kHelpPicture,
                      .toolPicture = 33,
                      .handover = Handover::Own,
                      .action = [this] { hw(m_k.helpPage, m_k.helpTopic); }});
    d.buttons.append({.name = u"exit"_s, .caption = gridtext::kExit});
    d.pages = pairPages(k, {{k.advice[0]}, {k.advice[1]}});
    // Set here and not in pairPages(), so the move screen's notes page is left without it.
    d.pages.last().headingPerLine = k.headingPerAdvice;
    d.open = [] {
        for (int cell : {34, 35}) dta(cell) = QString(9, u' ');
    };
    d.read = [this] { return pairData(m_k); };
    d.chooseCell = [this](const QString& code) {
        // The cell must be set before the dialog starts: the day-period is not among the
        // arguments, and PairMove also takes it from dta(37).
        dta(37) = code;
        PairDialog::start(m_k, this);
    };
    // Must match the name given to the first owner's search button above.
    d.focusAtActivation = u"search"_s;
    return d;
}

}  // namespace ordavia::locks
