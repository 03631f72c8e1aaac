#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "printing/screens/printrules.h"
#include "printing/screens/summaryblock.h"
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
    int total = 1;  // the title total check box (saved only by the portfolio page)
    int kind = 2;   // summary kind: 1 summary cells, 2 board and others lines
};

// The controls a settings string holds, in the order a family lists them.
enum class Setting { Layout, Emblem, Title, Line1, Line2, Line3, Note, NoteSize, Half, Count, Pre, Style, Kind, Total };
int& settingValue(PageValues& v, Setting s);
struct PrintPage;
// The piece of a page's settings string that holds `s`: its width, and the
// range and opening value of the page's control.
SettingPiece settingPiece(const PrintPage& page, Setting s);
QString settingsText(const PrintPage& page, PageValues v);
// Loads every control of the page's string from `text`; the others keep their values.
void loadSettings(const PrintPage& page, const QString& text, PageValues& v);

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
    std::optional<SummaryBlock> summary;    // on a with-summary page
};

// What a family's reader needs besides the owner's row.
struct PrintContext {
    TitleContext titles;
    const TeacherNames* names = nullptr;
};
using OwnerReader = std::function<OwnerPrint(const Record& owner, const PrintContext& c)>;
using SummaryReader = std::function<SummaryBlock(const Record& owner, const PrintContext& c)>;

// A print page of a family: its layouts, controls, settings string and export.
struct PrintPage {
    QString caption;
    int state = 3;  // the page state once the page is prepared
    QList<LayoutChoice> layouts;
    int paperKey = 0;
    QString noteCaption;
    QList<Spinner> spinners;
    PageValues opening;         // the controls at every opening
    bool countByLayout = true;  // choosing a layout sets the count (2 or 1)
    bool titleStyle = true;     // the title-style choice and the title total box
    bool summaryKind = false;   // the summary-kind choice
    bool preTitle = false;      // the Pre-title check box
    bool summary = false;       // the summary block is filled and exported
    int dta19 = 0;              // what the summary lists (1 teacher, 2 class), 0 none
    QString settingsField;
    QString settingsDefault;
    QList<Setting> settings;
    QString exportBase, exportWords, exportDoneWords, exportTooltip;
    bool exportRestarts = false;  // after an export the page starts again at its first owner
    bool exportInTabOrder = true;  // Tab reaches the "Excel" button
    // The list edits the family's editable columns in place, as the mark
    // page does; its current row is where the next press starts.
    bool editableList = false;
    QString listHeading = QStringLiteral("แสดงรายการ ที่เลือกพิมพ์");
    QStringList notes;         // the remarks under "หมายเหตุ"; none: the count warning
    bool noteControls = true;  // the note check box (the note is printed under the timetable)
    bool halfLine = true;      // the half-page line check box
    // A press prints every owner from the current row to the end, one a
    // page, with the screen hidden for the whole run.
    bool wholeList = false;
    QList<int> runCells;       // the dta cells a press sets; none: every cell of the page
    QStringList storedValues;  // fields of `address` the layouts read as named values, as stored
};

// A column of the mark page and of the print page's list.
struct MarkColumn {
    QString field;
    QString header;
    bool editable = false;
    bool classWord = false;  // headed by the class word of the week settings instead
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
    bool movableColumns = false;  // the user may drag the mark page's columns into another order
    bool verticalScrollOnly = false;  // the mark page's grid scrolls up and down only

    // Print pages (page 2, and page 3 where the family has one).
    QList<PrintPage> pages;
    // A page of the school-wide portfolio lines between the mark page and
    // the print pages.
    bool textPage = false;
    OwnerReader read;
    SummaryReader summary;
};

}  // namespace ordavia::print
