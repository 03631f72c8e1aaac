// Typing into a box that already holds a stored text, as a user does it: the
// screen opened from the menu (or from the lunch-break guide's door), a real
// mouse click into the box, part of it selected or the cursor put inside,
// the keys typed. Every box of the screen is compared afterwards: the box
// moves on only when the user types its last position, and nothing ever
// spills into the next box.
#include <QApplication>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "../admin/screendriver.h"
#include "../menu/menufixture.h"
#include "masters/mastereditorscreen.h"
#include "masters/masterstargets.h"
#include "shell/basecontrols.h"
#include "shell/dispatcher.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

using Texts = QMap<QString, QString>;

// The week and the codes the cases type into: every code fills its box.
void seed(const ProgramFolder& folder) {
    QVariantMap week{{u"term"_s, u"1"_s},      {u"education"_s, u"2566"_s}, {u"n_period"_s, u"คาบ"_s},
                     {u"privp0"_s, u"คาบที่"_s}, {u"n_time"_s, u"เวลา"_s},    {u"n_total"_s, u"คาบ"_s}};
    for (int j = 1; j <= 14; ++j) {
        week.insert(u"privp%1"_s.arg(j), QString::number(j));
        week.insert(u"publda"_s + QString::number(j) + u"2"_s, QString::number(j));
    }
    week.insert(u"p1"_s, u"08.30-09.20"_s);
    week.insert(u"p2"_s, u"09.20-10.10"_s);
    folder.setRow(u"option"_s, 1, week);
    folder.setRow(u"stud"_s, 1, {{u"name_stud"_s, u"ม.6/10-01"_s}});
    folder.setRow(u"room"_s, 1, {{u"no_room"_s, u"อาคาร1-01"_s}});
    folder.setRow(u"subj"_s, 1, {{u"subject"_s, u"ค21101-01"_s}});
}

// Every box the screen shows, by name, as it shows it.
Texts boxesOf(QWidget* screen) {
    Texts out;
    for (QLineEdit* b : screen->findChildren<QLineEdit*>())
        if (b->isVisibleTo(screen)) out.insert(b->objectName(), b->displayText());
    return out;
}

// Brings the page holding `box` to the front with a click on its tab.
void showPageOf(QWidget* box) {
    for (QWidget* p = box->parentWidget(); p; p = p->parentWidget())
        if (auto* pages = qobject_cast<QTabWidget*>(p)) {
            for (int i = 0; i < pages->count(); ++i)
                if (pages->widget(i)->isAncestorOf(box) && pages->currentIndex() != i)
                    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(i).center());
            return;
        }
}

// The click into the box: at the start or the end of its room, or a double
// click on its text, which selects a word.
void clickInto(QLineEdit* box, const QString& at) {
    const int y = box->height() / 2;
    if (at == u"start"_s) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, y));
    } else if (at == u"end"_s) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, y));
    } else {
        const int middle = 5 + box->fontMetrics().horizontalAdvance(rtrim(box->text())) / 2;
        QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(middle, y));
    }
}

// Keys such as "Right Right Shift+End" pressed where the focus is.
void press(const QString& keys) {
    for (const QString& k : keys.split(u' ', Qt::SkipEmptyParts)) {
        const QKeySequence key = QKeySequence::fromString(k, QKeySequence::PortableText);
        QTest::keyClick(QApplication::focusWidget(), key[0].key(), key[0].keyboardModifiers());
    }
}

// Types where the focus is, as a keyboard does: each key goes to the control
// that has the focus at that moment. QTest::keyClicks sends Latin-1 only, so
// a Thai letter goes as a key carrying its text.
void typeKeys(const QString& text) {
    bool latin = true;
    for (const QChar c : text) latin = latin && c.unicode() < 0x80;
    if (latin) {
        for (const QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
        return;
    }
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The cell editor of the row holding `code`, opened by a double click.
QLineEdit* openCell(QWidget* screen, const QString& code) {
    auto* grid = screen->findChild<QTableWidget*>(u"grid"_s);
    const QList<QTableWidgetItem*> found = grid->findItems(code, Qt::MatchExactly);
    if (found.isEmpty()) return nullptr;
    const QRect cell = grid->visualItemRect(found.first());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    for (QLineEdit* b : grid->findChildren<QLineEdit*>(u"cellEditor"_s))
        if (b->isVisible()) return b;
    return nullptr;
}

struct Typed {
    bool reached = false;
    QString was;        // the box's text at opening
    Texts before;       // every box before the click
    Texts after;        // every box afterwards
    QString focus;      // the control with the focus afterwards
    QStringList asked;  // messages meanwhile
};

}  // namespace

class TestFilledBoxes : public QObject {
    Q_OBJECT

private slots:
    void typingIntoAFilledBox_data();
    void typingIntoAFilledBox();
};

void TestFilledBoxes::typingIntoAFilledBox_data() {
    QTest::addColumn<int>("menu");      // 201 reaches the week settings through the guide's door
    QTest::addColumn<QString>("box");   // its name; "cell:<code>" for the grid cell holding the code
    QTest::addColumn<QString>("was");   // what the box shows at opening
    QTest::addColumn<QString>("at");    // start, end or word (double click)
    QTest::addColumn<QString>("keys");  // before typing
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("now");    // what the box holds afterwards
    QTest::addColumn<QString>("focus");  // who has the focus afterwards
    QTest::addColumn<QStringList>("asked");

    // The lunch-break renaming of the guide: a column's number selected and
    // the word typed over it.
    QTest::newRow("guide: lunch over column 7") << 201 << u"privp7"_s << u"7"_s << u"word"_s << QString() << u"พักเที่ยง"_s
                                                << u"พักเที่ยง"_s << u"privp7"_s << QStringList();
    QTest::newRow("week: time typed over its start") << 106 << u"p1"_s << u"08.30-09.20"_s << u"start"_s << QString()
                                                     << u"1030"_s << u"10.30-09.20"_s << u"p1"_s << QStringList();
    QTest::newRow("week: time typed to its last position moves on")
        << 106 << u"p1"_s << u"08.30-09.20"_s << u"start"_s << QString() << u"10301120"_s << u"10.30-11.20"_s << u"p2"_s
        << QStringList();
    // Typed in front of the text until the box is full: the cursor is not
    // at the last position, so the box keeps the focus.
    QTest::newRow("week: heading filled from its front") << 106 << u"privp0"_s << u"คาบที่"_s << u"start"_s << QString()
                                                         << u"ลำดับ"_s << u"ลำดับคาบที่"_s << u"privp0"_s << QStringList();
    QTest::newRow("week: one digit of the year replaced")
        << 106 << u"education"_s << u"2566"_s << u"start"_s << u"Right Shift+Right"_s << u"4"_s << u"2466"_s
        << u"education"_s << QStringList();
    QTest::newRow("week: the year's end typed over moves on")
        << 106 << u"education"_s << u"2566"_s << u"end"_s << u"Shift+Left Shift+Left"_s << u"70"_s << u"2570"_s
        << u"n_period"_s << QStringList();
    QTest::newRow("week: combined header line over its number")
        << 106 << u"publda72"_s << u"7"_s << u"word"_s << QString() << u"พัก"_s << u"พัก"_s << u"publda72"_s
        << QStringList();
    QTest::newRow("teachers: a full code, one digit replaced")
        << 107 << u"cell:0101"_s << u"0101"_s << u"start"_s << u"Shift+Right"_s << u"9"_s << u"9101"_s
        << u"cellEditor"_s << QStringList();
    // Typed whole, the code moves on: the cell is left and asks its question
    // (Cancel, the default, keeps the code).
    QTest::newRow("teachers: a full code typed over moves on")
        << 107 << u"cell:0101"_s << u"0101"_s << u"start"_s << u"Shift+End"_s << u"0102"_s << QString() << u"grid"_s
        << QStringList{u"ต้องการแก้ไขรหัสครู"_s};
    QTest::newRow("class groups: a digit inside a full code")
        << 108 << u"cell:ม.6/10-01"_s << u"ม.6/10-01"_s << u"start"_s << u"Right Right Right Right Shift+Right"_s
        << u"2"_s << u"ม.6/20-01"_s << u"cellEditor"_s << QStringList();
    QTest::newRow("rooms: the end of a full code")
        << 109 << u"cell:อาคาร1-01"_s << u"อาคาร1-01"_s << u"end"_s << u"Shift+Left Shift+Left"_s << u"2"_s
        << u"อาคาร1-2"_s << u"cellEditor"_s << QStringList();
    QTest::newRow("subjects: a full code after its sixth character")
        << 110 << u"cell:ค21101-01"_s << u"ค21101-01"_s << u"start"_s
        << u"Right Right Right Right Right Right Shift+End"_s << u"ก"_s << u"ค21101ก"_s << u"cellEditor"_s
        << QStringList();
}

void TestFilledBoxes::typingIntoAFilledBox() {
    QFETCH(int, menu);
    QFETCH(QString, box);
    QFETCH(QString, was);
    QFETCH(QString, at);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    QFETCH(QString, now);
    QFETCH(QString, focus);
    QFETCH(QStringList, asked);

    MenuFixture f;
    seed(f.folder);
    registerMasterTargets();
    QVERIFY(f.showWindow());

    Typed t;
    auto drive = [&](QWidget* screen) {
        QLineEdit* b = nullptr;
        if (box.startsWith(u"cell:"_s)) {
            b = openCell(screen, box.mid(5));
        } else {
            b = screen->findChild<QLineEdit*>(box);
            if (b) showPageOf(b);
        }
        if (b) {
            t.reached = true;
            t.was = b->displayText();
            t.before = boxesOf(screen);
            clickInto(b, at);
            press(keys);
            typeKeys(typed);
            QCoreApplication::processEvents();
            t.after = boxesOf(screen);
            if (QWidget* w = QApplication::focusWidget()) t.focus = w->objectName();
            t.asked = f.platform->texts();
        }
        // Away without storing anything: the cell's edit dropped, the screen closed.
        if (auto* grid = screen->findChild<QTableWidget*>(u"grid"_s))
            for (QLineEdit* e : grid->findChildren<QLineEdit*>(u"cellEditor"_s))
                if (e->isVisible()) emit grid->itemDelegate()->closeEditor(e, QAbstractItemDelegate::RevertModelCache);
        static_cast<QDialog*>(screen)->done(QDialog::Rejected);
    };
    if (menu == 201) {
        f.platform->onNextScreen([&](QWidget* guide) {
            f.platform->onNextScreen(drive);
            clickNamed(guide, u"door1_1"_s);
            whenShownAgain(guide, [guide] { static_cast<QDialog*>(guide)->done(QDialog::Rejected); });
        });
    } else {
        f.platform->onNextScreen(drive);
    }
    wmenu(menu);

    QVERIFY(t.reached);
    // Only the box typed into changed, and it holds what was typed.
    const QString name = box.startsWith(u"cell:"_s) ? u"cellEditor"_s : box;
    Texts expected = t.before;
    if (now.isEmpty())
        expected.remove(name);
    else
        expected[name] = now;
    QCOMPARE(t.after.value(name), expected.value(name));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(t.after.value(it.key()) == it.value(),
                 qPrintable(it.key() + u": \""_s + t.after.value(it.key()) + u"\" for \""_s + it.value() + u'"'));
    QCOMPARE(t.after.keys(), expected.keys());
    QCOMPARE(t.focus, focus);
    QCOMPARE(t.asked, asked);
    // The box showed its stored text without the blanks that pad it.
    QCOMPARE(t.was, was);
}

QTEST_MAIN(TestFilledBoxes)
#include "test_filledboxes.moc"
