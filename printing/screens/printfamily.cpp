/*
 * Turns the controls of a print page into the settings string and back. Both directions build the
 * same list of pieces from page.settings, so the order of that list decides where each value
 * stands in the string. settingValue() is the one place that ties a Setting to its variable, and
 * reading and writing both go through it.
 */
#include "printing/screens/printfamily.h"

namespace ordavia::print {

namespace {
// The piece as the frame sizes it, before the page's own width.
SettingPiece framePiece(const PrintPage& page, Setting s);
}  // namespace

SettingPiece settingPiece(const PrintPage& page, Setting s) {
    SettingPiece p = framePiece(page, s);
    // The page's own width replaces the frame's only where one is given; range and opening value
    // stay.
    p.width = page.widths.value(int(s), p.width);
    return p;
}

namespace {
SettingPiece framePiece(const PrintPage& page, Setting s) {
    // A copy, because settingValue() hands out a writable reference and the page is const.
    PageValues opening = page.opening;
    const int open = settingValue(opening, s);
    // The page's spinners and option groups are searched first, so a range declared there wins
    // over the fixed ones below.
    for (const Spinner& sp : page.spinners)
        if (sp.setting == s) return {s == Setting::Count ? 3 : 2, sp.low, sp.high, open};
    for (const Choice& c : page.choices)
        if (c.setting == s) return {1, 1, c.count, open};
    switch (s) {
        case Setting::Layout:
            return {1, 1, int(page.layouts.size()), open};
        case Setting::Emblem:
            return {1, 1, 5, open};
        case Setting::Style:
        case Setting::Kind:
            return {1, 1, 2, open};
        default:
            return {1, 0, 1, open};
    }
}
}  // namespace

int& settingValue(PageValues& v, Setting s) {
    switch (s) {
        case Setting::Layout:
            return v.layout;
        case Setting::Emblem:
            return v.emblem;
        case Setting::Title:
            return v.title;
        case Setting::Line1:
            return v.line1;
        case Setting::Line2:
            return v.line2;
        case Setting::Line3:
            return v.line3;
        case Setting::Note:
            return v.note;
        case Setting::NoteSize:
            return v.noteSize;
        case Setting::Half:
            return v.half;
        case Setting::Count:
            return v.count;
        case Setting::Pre:
            return v.pre;
        case Setting::Style:
            return v.style;
        case Setting::Kind:
            return v.kind;
        case Setting::Total:
            return v.total;
        default:
            break;
    }
    // Indexing a QMap adds a missing key with the value 0, so an own control without an opening
    // value reads as 0.
    return v.own[int(s)];
}

namespace {
QList<SettingPiece> pieces(const PrintPage& page) {
    QList<SettingPiece> p;
    for (Setting s : page.settings) p << settingPiece(page, s);
    return p;
}
}  // namespace

QString settingsText(const PrintPage& page, PageValues v) {
    QList<int> values;
    for (Setting s : page.settings) values << settingValue(v, s);
    return print::settingsText(pieces(page), values);
}

void loadSettings(const PrintPage& page, const QString& text, PageValues& v) {
    const QList<int> values = settingsValues(pieces(page), text, page.blankIsZero);
    for (qsizetype i = 0; i < page.settings.size(); ++i) settingValue(v, page.settings[i]) = values[i];
    // A count above the places of the layout loaded would fill a place the sheet has not.
    if (page.countIsPlaces && !page.layouts.isEmpty() && page.settings.contains(Setting::Count)) {
        // This waits until the whole string is loaded, since the layout may come after the count.
        // A count of 8 on a layout of 4 places becomes 4; a layout number outside the list is
        // measured by the first layout.
        const int places = page.layouts.value(v.layout - 1, page.layouts.first()).perPage;
        if (v.count > places) v.count = places;
    }
}

}  // namespace ordavia::print
