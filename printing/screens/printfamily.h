#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "printing/screens/printrules.h"
#include "store/slot.h"

namespace ordavia {
class Record;
}

namespace ordavia::print {

// The values of a print page's controls.
struct PageValues {
    int layout = 2;
    int emblem = kSchoolEmblem;
    int title = 16;
    int line1 = 15;
    int line2 = 15;
    int line3 = 15;
    int note = 1;
    int noteSize = 16;
    int half = 1;
    int count = 2;
    int pre = 1;    // the Pre-title look-up of class and room cells
    int style = 1;  // title style
    int total = 1;  // the title total check box (never saved)
};

// The controls a settings string holds, in the order a family lists them.
enum class Setting { Layout, Emblem, Title, Line1, Line2, Line3, Note, NoteSize, Half, Count, Pre, Style };
SettingPiece settingPiece(Setting s);
int& settingValue(PageValues& v, Setting s);
QString settingsText(const QList<Setting>& layout, PageValues v);
// Loads every control of the layout from `text`; the others keep their values.
void loadSettings(const QList<Setting>& layout, const QString& text, PageValues& v);

// A spinner of a print page: its caption, hint, range and the value it takes
// when left out of range.
struct Spinner {
    Setting setting;
    QString caption;
    QString hint;
    QString tooltip;
    int low;
    int high;
    int fallback;
};

// What one owner gives a timetable of the page or a row of the export.
struct OwnerPrint {
    Titles titles;
    QString note;
    std::array<QString, kSlotCount> cells;  // 34 characters each, day-major
};

// What a family's reader needs besides the owner's row.
struct PrintContext {
    TitleContext titles;
    const TeacherNames* names = nullptr;
};
using OwnerReader = std::function<OwnerPrint(const Record& owner, const PrintContext& c)>;

// A column of the mark page and of the print page's list.
struct MarkColumn {
    QString field;
    QString header;
    bool editable = false;
};

// A prefix-marking choice of the mark page.
struct PrefixChoice {
    QString caption;
    QString field;
    int width;
    QString label;
    bool hint = true;  // the tooltip "คีย์ข้อความบางส่วนได้"
};

// One printout family of the one-by-one kind: everything that differs
// between the teacher, class and room screens is here; the frame
// (printscreen) does the rest.
struct PrintFamily {
    QString code;   // frete1 ...
    QString title;  // the screen's caption
    Owner owner = Owner::Teacher;
    QString order;  // teachnd ...
    QString markField = QStringLiteral("get1");

    // Mark page.
    QString markCaption;
    QList<MarkColumn> columns;
    QList<PrefixChoice> prefixes;
    int clearKey = 0, markKey = 0, showKey = 0, searchKey = 0;
    QString clearCaption, clearTooltip, markCaption2, markTooltip, showCaption;
    QString viewer, search;  // screen codes
    QString helpHint, helpTopic;
    QStringList markNotes;
    // Edit-or-revert (false) or a write at every cell exit (true), with the
    // refusal text shown on a conflict.
    bool writeEveryExit = false;
    QString refusal;

    // Print page.
    QString printCaption;
    int paperKey = 0;
    QString paperText;
    QString noteCaption;
    QList<Spinner> spinners;
    bool titleStyle = true;  // the title-style choice and the title total box
    bool preTitle = false;   // the Pre-title check box
    QString settingsField;
    QString settingsDefault;
    QList<Setting> settings;
    OwnerReader read;

    // Export.
    QString exportBase, exportWords, exportDoneWords, exportTooltip;
};

}  // namespace ordavia::print
