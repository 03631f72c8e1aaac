#include "printing/screens/printfamily.h"

namespace ordavia::print {

SettingPiece settingPiece(Setting s) {
    switch (s) {
        case Setting::Layout:
            return {1, 1, kLayoutCount, 2};
        case Setting::Emblem:
            return {1, 1, 5, kSchoolEmblem};
        case Setting::Title:
            return {2, 12, 16, 16};
        case Setting::Line1:
            return {2, 12, 15, 15};
        case Setting::Line2:
            return {2, 8, 15, 15};
        case Setting::Line3:
            return {2, 12, 15, 15};
        case Setting::Note:
            return {1, 0, 1, 1};
        case Setting::NoteSize:
            return {2, 12, 16, 16};
        case Setting::Half:
            return {1, 0, 1, 1};
        case Setting::Count:
            return {3, 1, 999, 2};
        case Setting::Pre:
            return {1, 0, 1, 1};
        case Setting::Style:
            return {1, 1, 2, 1};
    }
    return {1, 0, 9, 0};
}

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
    }
    return v.layout;
}

namespace {
QList<SettingPiece> pieces(const QList<Setting>& layout) {
    QList<SettingPiece> p;
    for (Setting s : layout) p << settingPiece(s);
    return p;
}
}  // namespace

QString settingsText(const QList<Setting>& layout, PageValues v) {
    QList<int> values;
    for (Setting s : layout) values << settingValue(v, s);
    return print::settingsText(pieces(layout), values);
}

void loadSettings(const QList<Setting>& layout, const QString& text, PageValues& v) {
    const QList<int> values = settingsValues(pieces(layout), text);
    for (qsizetype i = 0; i < layout.size(); ++i) settingValue(v, layout[i]) = values[i];
}

}  // namespace ordavia::print
