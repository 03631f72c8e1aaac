// The arranging screen, the slot editor and the lesson move on a 1024 by 768
// desktop: each opens within it without scrolling, no control lies outside
// it, and every caption stands whole. The offscreen platform is given a
// screen of that size before the application starts.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <memory>

#include "arrangefixture.h"
#include "arranging/arrangingscreen.h"
#include "arranging/arrangingstate.h"
#include "arranging/blockinglistscreen.h"
#include "arranging/columnjobscreen.h"
#include "arranging/lessonmovescreen.h"
#include "arranging/plannerscreen.h"
#include "arranging/sloteditorscreen.h"
#include "shell/scriptedplatform.h"
#include "shell/toolicons.h"
#include "store/session.h"
#include "store/table.h"
#include "support/desktop.h"
#include "support/screenfit.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::arranging;

namespace {

// A 1024 by 768 desktop less a task bar (40) and a window's frame (a 30
// title bar, 8 on each side).
constexpr QSize kRoom = QSize(1024, 768) - test::kTaskBarAndFrame;

// Brings both icons to one size and pixel format, so that comparing the images compares pixels. A
// picture loaded from a file without alpha would otherwise differ in format from one that has it.
QImage pictureOf(const QIcon& icon) {
    return icon.pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class TestArrangingFit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void desktopIs1024x768();
    void screensFit_data();
    void screensFit();
    void helpButtonShowsTheManualPicture_data();
    void helpButtonShowsTheManualPicture();

private:
    std::unique_ptr<ArrangeFixture> m_f;
};

void TestArrangingFit::init() {
    // Destroys the previous test's fixture before the next is built. With the assignment alone,
    // the new one would be constructed first and the old one's destructor would run after it.
    m_f.reset();
    m_f = std::make_unique<ArrangeFixture>();
    ScriptedPlatform::install();
}

// Guards the premise of the fit checks: on a larger desktop they could pass without showing
// anything about 1024 by 768.
void TestArrangingFit::desktopIs1024x768() {
    QCOMPARE(QApplication::primaryScreen()->availableGeometry().size(), QSize(1024, 768));
}

// `screen` picks the dialog built in screensFit() and `cell` the slot arranged on before it. The
// three fkv1 rows differ only in the cell: 102 for an add, 101 for a lesson, 103 for the longest
// lock doors.
void TestArrangingFit::screensFit_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("cell");
    QTest::newRow("arranging screen") << u"fpelka1"_s << u"101"_s;
    QTest::newRow("slot editor, add") << u"fkv1"_s << u"102"_s;
    QTest::newRow("slot editor, a lesson") << u"fkv1"_s << u"101"_s;
    QTest::newRow("slot editor, the longest lock doors") << u"fkv1"_s << u"103"_s;
    QTest::newRow("lesson move") << u"fkv2"_s << u"101"_s;
    QTest::newRow("free-period planner") << u"fkv3"_s << u"101"_s;
    QTest::newRow("period-column job") << u"fpelka2"_s << u"101"_s;
    QTest::newRow("blocking list, a blocked delete") << u"fpelka3"_s << u"101"_s;
}

void TestArrangingFit::screensFit() {
    QFETCH(QString, screen);
    QFETCH(QString, cell);
    // The longest texts the screens show: an 18-character first name, the
    // longest lock doors of the three panels.
    m_f->placeSchoolWeek();
    // A note of 110 characters on the teacher being arranged, stored before arrangeOn() and before
    // any dialog is built.
    m_f->put(Owner::Teacher, u"0502"_s, {{u"note_te"_s, QString(110, u'ก')}});
    m_f->arrangeOn(u"0502"_s, u"ม.1/2"_s, u"222"_s, cell);

    std::unique_ptr<QDialog> dialog;
    if (screen == u"fpelka1"_s) {
        dialog = std::make_unique<fpelka1>();
    } else if (screen == u"fkv1"_s) {
        dialog = std::make_unique<fkv1>();
    } else if (screen == u"fkv3"_s) {
        // The temporary is gone at the end of this line, so fkv3 can build only on what open()
        // leaves outside it.
        ArrangingState().open();
        dialog = std::make_unique<fkv3>();
    } else if (screen == u"fpelka2"_s) {
        dialog = std::make_unique<fpelka2>();
    } else if (screen == u"fpelka3"_s) {
        // The list's column and action go into the session before the constructor runs: column 13
        // as text, action 2 for the delete.
        session().dta(5) = u"13"_s;
        session().dta(6) = 2;
        dialog = std::make_unique<fpelka3>();
    } else {
        // Held by its own type until activate() has been called, and only then handed over as a
        // plain QDialog. A result that tests true ends the row here, before any size is measured.
        auto move = std::make_unique<fkv2>();
        QVERIFY(!move->activate());
        dialog = std::move(move);
    }
    // Measured before the dialog is shown, so a failure reports the size it needs. For example, a
    // minimum width of 1024 fails, because the window's frame has already been taken off kRoom.
    QVERIFY2(
        dialog->minimumSizeHint().width() <= kRoom.width() && dialog->minimumSizeHint().height() <= kRoom.height(),
        qPrintable(u"needs %1x%2"_s.arg(dialog->minimumSizeHint().width()).arg(dialog->minimumSizeHint().height())));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QStringList wrong =
        test::misfitsOnEveryPage(dialog.get(), {.keep = test::kTaskBarAndFrame, .sizeHintsHeld = true});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; "_s)));
    // frameGeometry() counts the title bar and borders, so this checks the window's position as
    // well as its size.
    QVERIFY(QApplication::primaryScreen()->availableGeometry().contains(dialog->frameGeometry()));
}

void TestArrangingFit::helpButtonShowsTheManualPicture_data() {
    QTest::addColumn<bool>("pictureFile");
    QTest::newRow("the program folder's picture") << true;
    QTest::newRow("none in the program folder: the toolbar's built-in one") << false;
}

void TestArrangingFit::helpButtonShowsTheManualPicture() {
    QFETCH(bool, pictureFile);
    QImage file(24, 24, QImage::Format_RGB32);
    // A flat colour of its own, so that the built-in icon is not mistaken for the file's picture.
    file.fill(QColor(12, 34, 56));
    const QString path = session().programFolder + u"cd33.bmp"_s;
    // Saved before fpelka1 is constructed, so that the picture is there when the screen sets up
    // its button.
    if (pictureFile) QVERIFY(file.save(path, "BMP"));
    m_f->arrangeOn(u"0401"_s, u"ม.1/2"_s, u"222"_s, u"101"_s);
    fpelka1 screen;
    auto* help = screen.findChild<QAbstractButton*>(u"help"_s);
    QVERIFY(help);
    QCOMPARE(help->toolTip(), u"วิธีใช้"_s);
    QVERIFY(!help->icon().isNull());
    QCOMPARE(pictureOf(help->icon()), pictureOf(pictureFile ? QIcon(path) : toolIcon(33)));
}

int main(int argc, char** argv) {
    // Must come before QApplication, whose constructor loads the platform plugin and its screens.
    // QTEST_MAIN would construct the application itself and leave no place for this call.
    test::useOffscreenDesktop({1024, 768});
    QApplication app(argc, argv);
    TestArrangingFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_arrangingfit.moc"
