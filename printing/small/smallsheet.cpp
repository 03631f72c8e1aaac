/*
 * Turns an owner's stored row into one place of a small-timetable sheet and supplies the sheet's
 * layout, caption and report parameters. fillPlace() picks the title function by owner kind, then
 * carries the week's slots into the place's a-lettered cells. The fields it takes from the owner's
 * row have to be listed in placeFields(), because a press reads only those. Layout lookups go
 * through one static table indexed by the 1-based choice less one.
 */
#include "printing/small/smallsheet.h"

#include <array>

#include "store/schema.h"
#include "store/slot.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

namespace {

QString trimmed(const Record& r, const QString& field) { return alltrim(r.text(field)); }

QString termPart(const Record& option) {
    // Starts with its own blank so that a title can append it directly: term 1 and education 2567
    // give " ภาคเรียนที่ 1/2567".
    return u" ภาคเรียนที่ "_s + trimmed(option, u"term"_s) + u'/' + trimmed(option, u"education"_s);
}

}  // namespace

const QList<LayoutChoice>& smallLayouts() {
    // The position is the choice number less one, so reordering or inserting entries changes what
    // a choice means.
    static const QList<LayoutChoice> choices{
        {5, 7, kPortraitPlaces, u"repg7"_s},     {5, 8, kPortraitPlaces, u"repg8"_s},
        {5, 9, kPortraitPlaces, u"repg9"_s},     {5, 10, kPortraitPlaces, u"repg10"_s},
        {5, 12, kLandscapePlaces, u"repg12"_s},  {5, 14, kLandscapePlaces, u"repg14"_s},
        {6, 7, kPortraitPlaces, u"repg67"_s},    {6, 8, kPortraitPlaces, u"repg68"_s},
        {6, 9, kPortraitPlaces, u"repg69"_s},    {6, 10, kPortraitPlaces, u"repg610"_s},
        {6, 12, kLandscapePlaces, u"repg612"_s}, {6, 14, kLandscapePlaces, u"repg614"_s},
    };
    return choices;
}

// QList::value() checks the index: choice 12 reads entry 11 and gives 4 places, while choice 0
// asks for entry -1 and gets entry 1, with 8 places.
int placesOf(int choice) { return smallLayouts().value(choice - 1, smallLayouts()[1]).perPage; }

QString smallLayoutCaption(int choice, const Record& option, const QString& portraitTail,
                           const QString& landscapeTail) {
    const LayoutChoice& l = smallLayouts().value(choice - 1, smallLayouts()[1]);
    return layoutCaption(l, option, l.perPage == kPortraitPlaces ? portraitTail : landscapeTail);
}

QString teacherPlaceTitle(const Record& t, const Record& option) {
    return fit(t.text(u"no_teach"_s), 4) + u' ' + trimmed(t, u"sex"_s) + trimmed(t, u"name"_s) + u' ' +
           trimmed(t, u"surname"_s) + termPart(option);
}

QString classPlaceTitle(const Record& s, const Record& option) {
    const QString ruse = s.text(u"ruse"_s);
    // A blank ruse drops its label as well, so the title never shows the label with nothing after
    // it.
    return classWord(int(option.number(u"prestud"_s)), ClassWordForm::Line3) + trimmed(s, u"name_stud"_s) +
           (isBlank(ruse) ? QString() : u" ห้องประจำ "_s + alltrim(ruse)) + termPart(option);
}

QString roomPlaceTitle(const Record& r, const Record& option) {
    const QString owner = r.text(u"name_room"_s);
    return u"ห้องเรียน "_s + trimmed(r, u"no_room"_s) + (isBlank(owner) ? QString() : u" ห้องของ "_s + alltrim(owner)) +
           termPart(option);
}

QHash<int, QVariant> sheetParameters(const PageValues& v, int emblem) {
    // The keys are the dta numbers; a title size shown as 14 goes out as 17, a line size of 10 as
    // 15.
    return {{2, emblem}, {3, v.title + 3}, {4, v.line1 + 5}, {5, v.line2 + 5}, {6, v.line3 + 5}};
}

void fillPlace(Record& place, Owner owner, const Record& row, const PressInput& in) {
    const QString title = owner == Owner::Teacher ? teacherPlaceTitle(row, in.option)
                          : owner == Owner::Class ? classPlaceTitle(row, in.option)
                                                  : roomPlaceTitle(row, in.option);
    place.set(u"a1"_s, title);
    const QChar letter = tableLetter(owner);
    // The slots' places in both rows, found once for the 98 of them.
    const QList<int> from = dayPeriodPlaces(*row.def(), letter);
    // The source letter depends on the owner kind, but the place's columns start with a for all
    // three, so both position lists are needed; they run in the same slot order.
    const QList<int> to = dayPeriodPlaces(*place.def(), u'a');
    for (int i = 0; i < kSlotCount; ++i) {
        // A field either row has not is refused by its name.
        const QString slot = from[i] >= 0 ? row.textAt(from[i]) : dayPeriodText(row, letter, i);
        // A free slot leaves the blank cell a blank place holds: most of a
        // week's slots are free.
        if (to[i] >= 0 && isFreeSlot(slot) && place.blankTextAt(to[i])) continue;
        const QString cell = ownerCell(owner, slot, in.names);
        if (to[i] >= 0)
            place.setTextAt(to[i], cell);
        else
            setDayPeriod(place, u'a', i, cell);
    }
}

QStringList placeFields(Owner owner) {
    // Made once an owner kind: every press names them.
    static const std::array<QStringList, 3> fields = [] {
        std::array<QStringList, 3> made;
        for (const Owner o : {Owner::Teacher, Owner::Class, Owner::Room}) {
            // Stored under the enumerator's number but fetched below by fixed positions, so Owner
            // must keep Teacher, Class and Room at 0, 1 and 2.
            QStringList& f = made[size_t(o)];
            // The slot fields come first, then the fields of the matching title function; a field
            // added to a title must be added here too.
            f = slotFieldNames(tableLetter(o));
            if (o == Owner::Teacher)
                f << u"no_teach"_s << u"sex"_s << u"name"_s << u"surname"_s;
            else if (o == Owner::Class)
                f << u"ruse"_s << u"name_stud"_s;
            else
                f << u"name_room"_s << u"no_room"_s;
        }
        return made;
    }();
    return fields[owner == Owner::Teacher ? 0 : owner == Owner::Class ? 1 : 2];
}

}  // namespace ordavia::print
