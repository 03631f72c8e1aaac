#pragma once

// The descriptor of a printout family on the print-screen frame: the one
// page to read before writing a new family.
//
// What a family gives (a PrintFamily, built once and kept, answered by a
// function `const PrintFamily& code()`):
//   - its code, title, owner kind (teachers, class groups, rooms), the
//     owners' order and the mark field;
//   - the mark page: its columns (MarkColumn), prefix choices, keys, button
//     captions and notes, the viewer and search screens' codes;
//   - its print pages (PrintPage, one or two): the layouts a page chooses
//     from (LayoutChoice, whose report files stand in layouts/), the
//     controls the page shows (spinners, the family's own option groups
//     and text boxes, the check boxes it keeps), the opening values, the
//     settings string kept in the school record (`settingsField`), and the
//     export's file and words;
//   - how an owner is printed: one of
//       * `read` (and `summary`): the one-by-one timetables, one an owner,
//         through the frame's page rows;
//       * a PageBuilder (`builder`, with `runParameters` and `layoutName`):
//         the family fills each private page row itself, owners a page;
//       * a PagedList (`paged`): a list printed a page at a time;
//       * an OwnPage (`ownPage`): a page the family draws whole (the
//         period-total listings, totalspage.h);
//     and, for an export of its own, an ExportBuilder (`exporter`).
//
// What the frame does with it (PrintScreen, printscreen.h, its files by
// role): the mark page and the page entries with the page state
// (printscreen.cpp); every print page built from its PrintPage, its values
// read and set (printpage.cpp); the press through the run of pages and
// reports, the owners read under the owner lock and the emblem checked
// (printpress.cpp); the settings kept in the school record
// (printsettings.cpp); the export to Excel (printexport.cpp). The parts
// every print page shares, the family's own pages among them: the emblem
// choice (emblemchoice.h), the button row with its picture buttons
// (buttonrow.h), the save question and the export flow (framequestions.h).
//
// Where a new family's files go: a folder printing/<family>/ with
//   - <family>.h/.cpp: the descriptor functions (and the builder's pieces),
//     the header's first line its screen codes, menu codes and role;
//   - <family>targets.h/.cpp: `register...Targets()`, one registerScreen a
//     screen code, each `PrintScreen::start(print::code())`, called from
//     app/programscreens.cpp;
//   - CMakeLists.txt: a static library linked to ordavia_printscreens, added
//     in printing/CMakeLists.txt and linked by app/CMakeLists.txt;
// its layouts in layouts/, and its tests in tests/printing/<family>/.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "printing/screens/printrules.h"
#include "printing/screens/summaryblock.h"
#include "store/slot.h"
#include "store/table.h"

namespace ordavia {
class Screen;
}

namespace ordavia::print {

// A print page a family draws whole in place of the frame's controls (the
// period-total listings): the frame gives it its tab, its keys (the buttons
// it carries with a "printKey") and every entry of the page.
class OwnPage : public QWidget {
public:
    using QWidget::QWidget;
    // Every entry of the page; `prepare` when the page state is not the
    // page's own. Answers false when the page could not be prepared: the
    // state then stays, so that the next entry tries again.
    virtual bool enter(bool prepare) = 0;
    // Runs a press's sending with the screen stepped aside (set by the frame).
    std::function<void(const std::function<void()>& job)> runAside;
};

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
    int pre = 1;                   // the Pre-title look-up of class and room cells
    int style = 1;                 // title style
    int total = 1;                 // the title total check box (saved only by the portfolio page)
    int kind = 2;                  // summary kind: 1 summary cells, 2 board and others lines
    QMap<int, int> own;            // a family's own controls, by their Setting
    QMap<QString, QString> texts;  // the page's text boxes, by their key
};

// A control of a print page whose value the page reads and a settings string
// may hold. The named ones are the frame's own controls; any other value, from
// Own on, names a control a family declares on its page (a spinner or an
// option group), whose value stands in PageValues::own.
enum class Setting : int {
    Layout,
    Emblem,
    Title,
    Line1,
    Line2,
    Line3,
    Note,
    NoteSize,
    Half,
    Count,
    Pre,
    Style,
    Kind,
    Total,
    Own = 100
};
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

// An option group of a family's own: its heading, and its captions from the
// row of `option` (rebuilt whenever the page prepares itself).
struct Choice {
    Setting setting;
    QString heading;
    std::function<QStringList(const Record& option)> captions;
    int count;  // options
};

// A text box of a print page: its label, width and opening text.
struct TextControl {
    QString key;
    QString label;
    int width;
    std::function<QString(const Record& option)> opening;
    bool withNote = false;  // shown only while the note check box is on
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

// What a press and an export of a family's own builders read: the page's
// values, the week settings, the school and the teacher names of the press.
struct PressInput {
    PageValues values;
    Record option;
    QString school;
    const TeacherNames* names = nullptr;
};

// How a family's press fills its pages: the owners a page, the private page
// row, and what goes in it. The pointer moves past each owner read; a press
// reads at most `count` owners (0: one page). The frame blanks the row.
struct PageBuilder {
    int perPage = 1;
    int count = 0;
    // The page's own fields, before its owners (titles, the day).
    std::function<void(Record& page, const PressInput& in)> head;
    // Owner `place` (0-based) of the page.
    std::function<void(Record& page, int place, const Record& owner, const PressInput& in)> put;
    // The owners are read under the owner table's lock, tried once; while it
    // is refused this asks (Retry tries again, Cancel prints nothing).
    std::optional<Message> lockRefused;
    // A page of places (the small-timetable sheets): each owner's place is a
    // private row of its own with the fields of `placeTable`, and the layout
    // runs over the places filled. `repeat` places of one owner each page
    // (0: one place an owner); each page sent `copies` times. On a refused
    // lock given up, `passOverRefused` moves the pointer past that owner;
    // `wrapToFirst` puts the pointer back on the first owner after the last.
    QString placeTable;
    int repeat = 0;
    int copies = 1;
    bool passOverRefused = false;
    bool wrapToFirst = false;
    // The press's own shape from the page's values (owners a page and a
    // press, places, copies); none: the fields above as they stand.
    std::function<void(PageBuilder& b, const PageValues& v)> shape;
    // The owner fields `put` reads, from the page's values; none: the whole
    // row. The others hold their blanks.
    std::function<QStringList(const PageValues& v)> fields;
};

// How a family's export fills its rows: one `ri_zivir1` row an owner, the
// columns of the sheet once the rows are written (a question may decide
// them), and where the pointer stands afterwards.
struct ExportBuilder {
    std::function<void(Record& row, const Record& owner, const PressInput& in)> fill;
    std::function<QStringList(const PressInput& in)> columns;
    bool backToFirst = true;  // the pointer on the first owner; else at the end
};
// A list printed a page at a time from the marked owners: the page-count
// box and the page spinner, the owners counted at every entry of the page
// under a waiting read, and the recount at every press; a press runs the
// layout over the detail rows of the spinner's page, one an owner (the
// owner's own fields, "listno" its number in the list, "listpage" and
// "listpages" the page and the page count, and what `row` adds), with the
// week settings and "school" as named values, and what `values` adds.
struct PagedList {
    int pageSize = 38;
    int countCell = 2;  // the dta cell of the count
    QString countCaption, countUnit, pageCaption;
    QString changedText;  // the recount's message when the count changed
    std::function<void(QVariantMap& row, const Record& owner, const PressInput& in)> row;
    std::function<void(QVariantMap& values, const PressInput& in)> values;
    // The owner's fields a row carries, read in one statement for the page;
    // none: every field.
    std::function<QStringList(const PageValues& v)> fields;
};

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
    // Choosing a layout sets the count, and bounds it, to the layout's
    // timetables a page (the places of a sheet).
    bool countIsPlaces = false;
    bool titleStyle = true;    // the title-style choice and the title total box
    bool summaryKind = false;  // the summary-kind choice
    bool preTitle = false;     // the Pre-title check box
    bool summary = false;      // the summary block is filled and exported
    int dta19 = 0;             // what the summary lists (1 teacher, 2 class), 0 none
    QString settingsField;
    QString settingsDefault;
    QList<Setting> settings;
    QString exportBase, exportWords, exportDoneWords, exportTooltip;
    bool exportRestarts = false;   // after an export the page starts again at its first owner
    bool exportInTabOrder = true;  // Tab reaches the "Excel" button
    // The list edits the family's editable columns in place, as the mark
    // page does; its current row is where the next press starts.
    bool editableList = false;
    QString listHeading = QStringLiteral("แสดงรายการ ที่เลือกพิมพ์");
    QStringList notes;         // the remarks under "หมายเหตุ"; none: the count warning
    bool noteControls = true;  // the note check box (the note is printed under the timetable)
    bool noteHides = false;    // the note check box hides the note size and the withNote texts while off
    bool halfLine = true;      // the half-page line check box
    // A press prints every owner from the current row to the end, one a
    // page, with the screen hidden for the whole run.
    bool wholeList = false;
    QList<int> runCells;       // the dta cells a press sets; none: every cell of the page
    QStringList storedValues;  // fields of `address` the layouts read as named values, as stored

    // The parts of a page a family may leave out, and the texts it may choose.
    bool emblemChoice = true;
    bool settingsButtons = true;
    QString previewCaption = QStringLiteral("ภาพก่อนพิมพ์ F8");
    QString paperText = QStringLiteral(
        "        กำหนด Setting Printer ขนาดกระดาษ A4 พิมพ์แนวตั้งหรือแนวนอน แล้วแต่รายการเลือกพิมพ์ คลิก No แสดงการตั้งเครื่องพิมพ์");
    QString layoutHeading;  // over the layout choices, none by default
    QString settingsHeading = QStringLiteral("ตั้งค่าพิมพ์");
    // The caption of layout choice `choice` (1-based); none: layoutCaption().
    std::function<QString(int choice, const Record& option)> layoutText;
    QString preCaption = QStringLiteral("พิมพ์คำนำหน้าชื่อครู");
    QString preTooltip = QStringLiteral("ตามที่คีย์ไว้ในช่อง Pre (คำนำหน้าชื่อครู)");
    bool preLabel = false;  // "และกำหนดพิมพ์" before the Pre-title check box also without the half-page line
    QList<Choice> choices;     // the family's own option groups
    QList<TextControl> texts;  // the family's text boxes
    // The settings string: a piece's width when it is not the frame's
    // (1, 2 for a spinner, 3 for the count), and whether an all-blank piece
    // loads as 0 instead of the control's opening value.
    QMap<int, int> widths;
    bool blankIsZero = false;
    // A click on a row of the read-only list moves the pointer there.
    bool listMovesPointer = false;
    // A family's press and export; none: the one-by-one timetables.
    std::optional<PageBuilder> builder;
    std::optional<ExportBuilder> exporter;
    // The report parameters of a family's own press, from the page's values
    // and the emblem passed (the emblem check already made).
    std::function<QHash<int, QVariant>(const PageValues& v, int emblem)> runParameters;
    // The layout of a family's own press.
    std::function<QString(const PageValues& v)> layoutName;
    // A family's build when the page prepares itself, under a waiting read
    // of the owner table (the wait text shown), after the marked owners are
    // listed.
    std::function<void()> prepare;
    // A page the family draws whole; none: the frame's controls above.
    std::function<OwnPage*(Screen& screen, QWidget* parent)> ownPage;

    // A page printed a list page at a time (none: from the pointer).
    std::optional<PagedList> paged;
    bool layoutChoice = true;  // the layout group shown
    bool remarks = true;       // the remarks under "หมายเหตุ"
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
    // A text whose first this many characters are blanks marks nothing;
    // 0: the box's width.
    int blankTest = 0;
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
    // A prefix compares the typed text without its leading and trailing
    // blanks with the field's start; else the text as typed, from its first
    // character, over its length without blanks.
    bool prefixTrimmed = false;
    // Edit-or-revert (false) or a write at every cell exit (true), with the
    // refusal text shown on a conflict.
    bool writeEveryExit = false;
    QString refusal;
    bool movableColumns = false;  // the user may drag the mark page's columns into another order
    // The class-word column is headed anew at every entry of the mark page,
    // not once when the screen opens.
    bool classWordAtEntry = false;
    int stateCell = 1;                // the dta cell of the page state
    bool verticalScrollOnly = false;  // the mark page's grid scrolls up and down only
    // The page state in `stateCell`; without it every entry of a print page
    // prepares it anew and the cell is the family's to use.
    bool pageState = true;

    // Print pages (page 2, and page 3 where the family has one).
    QList<PrintPage> pages;
    // A page of the school-wide portfolio lines between the mark page and
    // the print pages.
    bool textPage = false;
    OwnerReader read;
    SummaryReader summary;
    // The owner fields `read` takes, and those `summary` takes besides: a
    // press reads only these of each owner (none named: the whole row).
    QStringList readFields;
    QStringList summaryFields;
};

}  // namespace ordavia::print
