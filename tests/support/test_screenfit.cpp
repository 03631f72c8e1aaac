// The shared screen-fit check on small made-up screens, one fault each, on
// a 1024 by 768 desktop: each fault is named, a screen without one passes,
// and a rule that a test leaves off lets its fault pass.
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "desktop.h"
#include "screenfit.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia::test;

namespace {

using Build = std::function<void(QDialog*)>;

// Far wider than the 40 to 80 pixels that the cut rows leave it, so those rows do not hang on the
// exact font. Some rows also put it into the line they expect.
const QString kLong = u"กำหนด ภาคเรียน/ปีการศึกษา/เวลา/คาบ"_s;

// The dialog must already have its layout; misfits() installs one before it calls the row's
// builder. The layout hands the widget to the dialog, which then deletes it. Returning `w` with
// its own type lets a row go straight on to setFixedWidth() and the like.
template <typename W>
W* add(QDialog* d, W* w) {
    d->layout()->addWidget(w);
    return w;
}

}  // namespace

// The data table carries its cells as meta-type values, so both column types are declared to Qt
// here.
Q_DECLARE_METATYPE(Build)
Q_DECLARE_METATYPE(ordavia::test::FitRules)

class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void misfits_data();
    void misfits();
};

// Runs once before the rows. Their numbers are worked out for this desktop, so on another size a
// row could pass or fail for the wrong reason.
void TestScreenFit::initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1024, 768));
}

// A row is a builder, the rules to check by, and a part of the expected report. misfits() wants
// that part in every line reported, so a row's screen must not show a second kind of fault.
void TestScreenFit::misfits_data() {
    QTest::addColumn<Build>("build");
    QTest::addColumn<FitRules>("rules");
    QTest::addColumn<QString>("found");  // a part of every line expected; empty: it fits
    const FitRules plain;
    QTest::newRow("fits") << Build([](QDialog* d) {
        add(d, new QLabel(kLong));
        add(d, new QPushButton(kLong));
        add(d, new QLineEdit(kLong));
    }) << plain << QString();
    QTest::newRow("label cut") << Build([](QDialog* d) { add(d, new QLabel(kLong))->setFixedWidth(60); }) << plain
                               << u"QLabel \"%1\" 60x"_s.arg(kLong);
    // Forty blanks need more than 10 pixels, but no visible letter is lost, so this must not be
    // reported.
    QTest::newRow("a blank label is never cut")
        << Build([](QDialog* d) { add(d, new QLabel(QString(40, u' ')))->setFixedWidth(10); }) << plain << QString();
    // Wrapping at 80 pixels breaks the doubled caption into several lines, while 16 pixels of
    // height hold about one: the fault lies in the height.
    QTest::newRow("wrapped label too low") << Build([](QDialog* d) {
        auto* l = add(d, new QLabel(kLong + u' ' + kLong));
        l->setWordWrap(true);
        l->setFixedSize(80, 16);
    }) << plain << u"QLabel"_s;
    // The "&" marks the shortcut letter and is not drawn, so the check meets a caption that
    // differs from what the user sees.
    QTest::newRow("button cut") << Build([](QDialog* d) { add(d, new QPushButton(u"&"_s + kLong))->setFixedWidth(60); })
                                << plain << u"QPushButton"_s;
    // This row and the next build the same 50-pixel button. By the plain rules a whole caption is
    // enough; with sizeHintsHeld the width the button asks for counts too.
    QTest::newRow("a button narrower than it asks, caption whole")
        << Build([](QDialog* d) { add(d, new QPushButton(u"ตกลง"_s))->setFixedWidth(50); }) << plain << QString();
    QTest::newRow("... unless size hints are held")
        << Build([](QDialog* d) { add(d, new QPushButton(u"ตกลง"_s))->setFixedWidth(50); })
        << FitRules{.sizeHintsHeld = true} << u"QPushButton \"ตกลง\" 50x"_s;
    QTest::newRow("group title cut") << Build([](QDialog* d) { add(d, new QGroupBox(kLong))->setFixedWidth(60); })
                                     << plain << u"QGroupBox"_s;
    // The first title is one letter and fits; the second gets 40 pixels. The expected text
    // therefore names the long title, which shows that the report points at the right column.
    QTest::newRow("column title cut") << Build([](QDialog* d) {
        auto* t = add(d, new QTableWidget(1, 2));
        t->setHorizontalHeaderLabels({u"ก"_s, kLong});
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        t->horizontalHeader()->resizeSection(1, 40);
    }) << plain << u"QHeaderView \"%1\""_s.arg(kLong);
    // Six columns of 100 pixels make 600 in a grid 200 wide. A grid can scroll sideways, so this
    // is a fault under allColumnsShown.
    QTest::newRow("columns past the grid") << Build([](QDialog* d) {
        auto* t = add(d, new QTableWidget(1, 6));
        t->setFixedWidth(200);
        for (int c = 0; c < 6; ++c) t->setColumnWidth(c, 100);
    }) << FitRules{.allColumnsShown = true} << u"columns run past the grid"_s;
    // Scroll buttons and eliding let the tab bar shrink below the width of its six long tabs.
    QTest::newRow("tab cut") << Build([](QDialog* d) {
        auto* t = add(d, new QTabWidget);
        t->setUsesScrollButtons(true);
        t->setElideMode(Qt::ElideRight);
        for (int i = 0; i < 6; ++i) t->addTab(new QWidget, kLong);
        t->setFixedWidth(300);
    }) << plain << u"tab cut"_s;
    // The child starts at 80 and is 60 wide, so it ends at 140, past its holder's 100. The holder
    // has no layout that would move it back.
    QTest::newRow("outside its parent") << Build([](QDialog* d) {
        auto* holder = add(d, new QWidget);
        holder->setFixedSize(100, 40);
        (new QWidget(holder))->setGeometry(80, 0, 60, 20);
    }) << plain << u"outside its parent"_s;
    // From x = 800 a width of 400 reaches 1200, past the desktop's 1024, while the height of 300
    // stays inside.
    QTest::newRow("off the desktop") << Build([](QDialog* d) {
        d->setFixedSize(400, 300);
        d->move(800, 0);
    }) << plain << u"beyond the desktop"_s;
    // 1020 by 700 lies within 1024 by 768 but leaves just 4 and 68 pixels, less than `keep` asks
    // for. The next row drops `keep`, and the same window passes.
    QTest::newRow("no room for a task bar")
        << Build([](QDialog* d) { d->setFixedSize(1020, 700); }) << FitRules{.keep = kTaskBarAndFrame} << u"no room"_s;
    QTest::newRow("as large as the desktop, no room kept")
        << Build([](QDialog* d) { d->setFixedSize(1020, 700); }) << plain << QString();
    QTest::newRow("box text cut") << Build([](QDialog* d) { add(d, new QLineEdit(kLong))->setFixedWidth(60); })
                                  << FitRules{.boxTextsWhole = true} << u"text cut"_s;
    QTest::newRow("a scroll area") << Build([](QDialog* d) { add(d, new QScrollArea); })
                                   << FitRules{.noScrollArea = true} << u"QScrollArea"_s;
    // The fault sits on a page that is not in front when the screen opens. The expected "page 2"
    // shows that the check visits the other pages and counts them from 1.
    QTest::newRow("a cut label on the second page") << Build([](QDialog* d) {
        auto* pages = add(d, new QTabWidget);
        pages->addTab(new QLabel(u"ก"_s), u"1"_s);
        auto* second = new QWidget;
        auto* l = new QLabel(kLong, second);
        l->setGeometry(0, 0, 50, 20);
        pages->addTab(second, u"2"_s);
    }) << plain << u"page 2: QLabel"_s;
    // A page that scrolls, as the week screens' pages do.
    const auto tallPage = [](QDialog* d) {
        auto* pages = add(d, new QTabWidget);
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        auto* page = new QWidget;
        // Taller than the whole desktop, so no window can show this page in full. The scroll area
        // resizes the page but respects this minimum.
        page->setMinimumHeight(900);
        scroll->setWidget(page);
        pages->addTab(scroll, u"1"_s);
    };
    QTest::newRow("a page cut in a window short of the desktop") << Build([=](QDialog* d) {
        tallPage(d);
        d->resize(600, 300);
    }) << FitRules{.usesHeight = true} << u"holds more than it shows"_s;
    // The window already takes all the height left beside the task bar and frame, so the cut page
    // could not gain anything. At 300, in the row before, it could.
    QTest::newRow("a page cut in a window as tall as the desktop leaves") << Build([=](QDialog* d) {
        tallPage(d);
        d->resize(600, 768 - kTaskBarAndFrame.height());
    }) << FitRules{.usesHeight = true} << QString();
    QTest::newRow("a page cut, the height not asked for") << Build([=](QDialog* d) {
        tallPage(d);
        d->resize(600, 300);
    }) << plain << QString();
    QTest::newRow("a list of two rows shown in a tall window") << Build([](QDialog* d) {
        auto* list = add(d, new QTableWidget(20, 2));
        // Room for the header, two rows and 4 pixels over, out of 20 rows. The expanding spacer
        // below takes the rest of the window, height that the list could have used.
        list->setFixedHeight(list->horizontalHeader()->sizeHint().height() +
                             2 * list->verticalHeader()->defaultSectionSize() + 4);
        d->layout()->addItem(new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
        d->resize(600, 768 - kTaskBarAndFrame.height());
    }) << FitRules{.usesHeight = true} << u"shows 2 of its 20 rows"_s;
    QTest::newRow("a list of three rows shown whole")
        << Build([](QDialog* d) { add(d, new QTableWidget(3, 2)); }) << FitRules{.usesHeight = true} << QString();
}

// The layout must exist before build(), because add() uses it. The check waits until the window is
// exposed, when the layouts have given the widgets their final places.
void TestScreenFit::misfits() {
    QFETCH(Build, build);
    QFETCH(FitRules, rules);
    QFETCH(QString, found);
    QDialog screen;
    new QVBoxLayout(&screen);
    build(&screen);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const QStringList wrong = misfitsOnEveryPage(&screen, rules);
    if (found.isEmpty()) {
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; "_s)));
    } else {
        QVERIFY(!wrong.isEmpty());
        for (const QString& line : wrong) QVERIFY2(line.contains(found), qPrintable(line));
    }
}

// The desktop is set up before QApplication is constructed, since that is when Qt loads its
// platform and screens. QTEST_MAIN would leave no place for this step.
int main(int argc, char** argv) {
    useOffscreenDesktop({1024, 768});
    QApplication app(argc, argv);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_screenfit.moc"
