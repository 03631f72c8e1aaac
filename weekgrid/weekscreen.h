// WeekScreen (no code of its own): the frame every week screen stands on: header rows, grid, pages, buttons.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "shell/screen.h"
#include "store/slot.h"
#include "store/table.h"
#include "weekgrid/gridcaptions.h"
#include "weekgrid/quickentry.h"
#include "weekgrid/weekgridmodel.h"

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace ordavia {

class GridPageFrame;
class QuickEntryBox;
class WeekGridWidget;

// How a button or a chosen cell hands over to what it opens. Every return
// from a child screen redraws the whole week screen.
enum class Handover {
    Over,     // a pop-up or dialog over the screen, which stays shown
    Instead,  // a full screen: this one hides while it runs
    Own,      // the action redraws (or closes the screen) itself
};

// A button of a week screen. Its key is written at the end of its caption;
// a picture button carries its key in its picture and says what it does in
// its tooltip. A key acts only while its button is shown and enabled, and
// first moves the focus there, so that a note being left is saved first.
struct WeekButton {
    QString name{};
    QString caption{};  // empty: a picture button
    QString tooltip{};
    QString picture{};              // the program folder's picture of a picture button...
    int toolPicture = 0;            // ...else the toolbar's picture of this number (0: a plain one)
    Qt::Key key = Qt::Key_unknown;  // a picture button's key
    Handover handover = Handover::Over;
    std::function<void()> action{};  // none: the exit button, which closes the screen (Esc)
};

// One item of a header line above the grid. The boxes are read-only and
// outside the tab order.
struct HeaderItem {
    enum class Kind { Label, ClassWord, Box, Button, Widget, Stretch };
    Kind kind = Kind::Label;
    QString text{};  // a label's caption; a box's name
    QString tooltip{};
    int width = 0;  // a box's width in characters
    // What a box shows: `field` of the owner's row (nothing for a row of no
    // record), trimmed or as stored; without a field the activation's value
    // of the box's name.
    Owner owner = Owner::Teacher;
    QString field{};
    bool trimmed = false;
    WeekButton button{};
    QWidget* widget = nullptr;  // a control of the screen's own, such as a list

    static HeaderItem label(const QString& caption);
    // The class word of the week settings ("ชั้น ม.", "นักศึกษา", ...).
    static HeaderItem classWord();
    static HeaderItem box(const QString& name, int width, Owner owner, const QString& field);
    // A period total: the trimmed field in a box of four.
    static HeaderItem total(const QString& name, Owner owner, const QString& field, const QString& tooltip);
    static HeaderItem value(const QString& name, int width, const QString& tooltip);
    static HeaderItem buttonItem(WeekButton b);
    static HeaderItem widgetItem(QWidget* w);
    static HeaderItem stretch();
};
using HeaderLine = QList<HeaderItem>;
// `label` and the shown teacher's code, title, first name and surname, as
// stored: the start of the header of every week screen of a teacher.
HeaderLine teacherHeader(const QString& label);

// A line of advice under a page's heading.
struct AdviceLine {
    QString text{};
    QString tooltip{};
};

// A page of the frame below the grid; its key letter (Ctrl+A .. Ctrl+D) is
// its position.
struct WeekPage {
    enum class Kind {
        TeacherRows,  // the shown teacher's summary rows T1..T24
        Board,        // the shown teacher's subject board
        ClassRows,    // the shown class group's summary rows S1..S24
        Notes,        // the end-of-table notes of `notes`, then the advice
        Advice,       // a fixed caption, a heading and the advice
    };
    Kind kind = Kind::Notes;
    QList<Owner> notes{};
    // Advice, and Notes when given (a Notes page that is the screen's only
    // page has no key letter): the others are captioned from their owner,
    // Notes by its key letter.
    QString caption{};
    QString heading{};  // Advice only
    QList<AdviceLine> advice{};
    // Notes: every advice line under a heading of its own.
    bool headingPerLine = false;
};

// What one activation shows: the rows of the teacher, the class group and
// the room on screen (a row of no record shows nothing), the boxes (drawn
// from the rows by the grid descriptor when the screen gives none), and the
// header boxes that show no field, by name.
struct WeekData {
    std::array<Record, 3> rows;
    std::optional<WeekView> week;
    QHash<QString, QString> values;
};

// Where the button row stands.
enum class ButtonRow {
    AboveGrid,    // on the line of the quick entry, after a stretch
    BesidePages,  // at the foot of the page frame, on its right
};

// A screen that shows a week: its header lines, the grid, the pages, the
// buttons, and what it reads at each activation. Every lock grid, viewer,
// the planner, the arranging screen and the lesson move is one of these.
struct WeekScreenDescriptor {
    QString code;  // the screen's name: its object name
    QString title;
    bool onTop = true;
    GridCaptions captions;  // read once when the screen opens
    QList<HeaderLine> header;
    GridDescriptor grid;
    QStringList rowLabels;  // beside every day
    // The boxes' texts in a font of one width a character (markers that
    // stand at fixed places of a box).
    bool monospaceBoxes = false;
    // The rows each day shows, top to bottom (0 teacher, 1 class group, 2
    // room); a pair of owners shows its two.
    QList<int> shownRows{0, 1, 2};
    bool quickEntry = false;
    // A digit 1-7 typed in a note box leaves the note (which saves it) and
    // starts the quick entry; otherwise the note keeps its digits.
    bool quickEntryFromNotes = false;
    PeriodReading quickEntryPeriod = PeriodReading::LeadingDigits;
    QList<WeekButton> buttons;
    ButtonRow buttonRow = ButtonRow::AboveGrid;
    QList<WeekPage> pages;
    // A control of the screen's own (the planner's class choices), left of
    // the page frame; none by default.
    QWidget* besidePages = nullptr;

    // The opening, once before the first activation (start values of the
    // transfer cells).
    std::function<void()> open;
    // The activation: re-reads the owners shown. Throws StoreError.
    std::function<WeekData()> read;
    // A chosen cell (a click on any of its boxes, a valid quick entry): the
    // cell's day-period code. None: the cells do not react to clicks.
    std::function<void(const QString& code)> chooseCell;
    Handover cellHandover = Handover::Over;
    // Leaving a note box: true when the note was saved, else the refusal has
    // been shown. None: the note save of the week grid.
    std::function<bool(Owner owner, const QString& note)> saveNote;
    // The control (by object name) that takes the focus at every activation,
    // once the screen is drawn. Empty: the focus stays where it is.
    QString focusAtActivation{};
};

// The week-screen frame. A screen of its own kind derives from it, sets up
// its rules and calls build() with its descriptor; the frame then lays the
// screen out, binds the keys (the buttons', Ctrl+A .. Ctrl+D, the quick
// entry's digits), saves a note whenever its box is left, and redraws the
// whole screen at every activation: activate() at the first show and after
// every child screen. The close box does what Esc does.
class WeekScreen : public Screen {
    Q_OBJECT
public:
    explicit WeekScreen(QWidget* parent = nullptr);
    // Builds a screen from `d` alone, activates it and runs it modally.
    static void start(WeekScreenDescriptor d);

    // The whole redraw from the descriptor's read. Throws StoreError.
    void activate();
    // Draws what `shown` holds, without reading.
    void draw(const WeekData& shown);

    WeekGridWidget* grid() const { return m_grid; }
    GridPageFrame* pages() const { return m_pages; }
    QuickEntryBox* quickEntry() const { return m_quick; }
    const WeekScreenDescriptor& descriptor() const { return m_d; }

protected:
    void build(WeekScreenDescriptor d);
    // activate() inside an event handler: a store failure is shown, never thrown on.
    void redraw();
    // Runs `action` as `how` says, then redraws.
    void handOver(Handover how, const std::function<void()>& action);
    void closeRequested() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct NoteBox {
        Owner owner;
        QLabel* label;
        QLineEdit* box;
    };
    struct Box {
        HeaderItem item;
        QLineEdit* box;
    };

    QWidget* buttonOf(const WeekButton& b);
    void buildPages();
    void chooseCell(const QString& code);
    // The grid's boxes take no focus: a click on one leaves the note being
    // typed, so that it is saved (with its conflict check) first.
    void leaveNote();
    void noteLeft(const NoteBox& note);

    WeekScreenDescriptor m_d;
    WeekGridWidget* m_grid = nullptr;
    GridPageFrame* m_pages = nullptr;
    QuickEntryBox* m_quick = nullptr;
    QAbstractButton* m_exit = nullptr;
    QList<QLabel*> m_classWords;
    QList<Box> m_boxes;
    QList<NoteBox> m_notes;
    QList<std::pair<WeekPage::Kind, QWidget*>> m_pageViews;
    QString m_classWord;
    bool m_drawing = false;
    bool m_noteRefused = false;
};

}  // namespace ordavia
