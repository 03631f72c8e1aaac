// The arranging screen, the slot editor and the lesson move on a 1024 by 768
// desktop: each opens within it without scrolling, no control lies outside
// it, and every caption stands whole. The offscreen platform is given a
// screen of that size before the application starts.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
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

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::arranging;

namespace {

// A 1024 by 768 desktop less a task bar (40) and a window's frame (a 30
// title bar, 8 on each side).
constexpr QSize kRoom{1008, 690};

const QString kPrasit = u"ประสิทธิ์ศักด"_s;

// Inside a scroll area (a page, a list) a control may stand beyond the
// viewport: the user scrolls to it.
bool scrolls(const QWidget* w, const QWidget* screen) {
    for (const QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (qobject_cast<const QScrollArea*>(p)) return true;
    return false;
}

// What does not fit on the shown screen: controls outside it, captions cut.
QStringList misfits(QWidget* screen) {
    QStringList out;
    if (screen->width() > kRoom.width() || screen->height() > kRoom.height())
        out << u"screen %1x%2"_s.arg(screen->width()).arg(screen->height());
    for (QTabBar* bar : screen->findChildren<QTabBar*>()) {
        if (!bar->isVisible()) continue;
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            const int whole = bar->fontMetrics().horizontalAdvance(bar->tabText(i));
            if (tab.left() < 0 || tab.right() >= bar->width() || tab.width() < whole)
                out << u"tab \"%1\" cut: %2 of %3"_s.arg(bar->tabText(i)).arg(bar->width() - tab.left()).arg(whole);
        }
    }
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        QString caption;
        if (auto* l = qobject_cast<QLabel*>(w))
            caption = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            caption = b->text().isEmpty() && !b->icon().isNull() ? u"(picture)"_s : b->text();
        else
            continue;
        if (caption.trimmed().isEmpty()) continue;
        const QString name = w->objectName() + u" \""_s + caption + u'"';
        const QRect at(w->mapTo(screen, QPoint(0, 0)), w->size());
        if (!scrolls(w, screen) && !screen->rect().contains(at)) out << name + u" outside the screen"_s;
        const QSize whole = w->sizeHint();
        if (w->width() < whole.width() || w->height() < w->minimumSizeHint().height())
            out << name + u" cut: %1 of %2"_s.arg(w->width()).arg(whole.width());
    }
    return out;
}

// The misfits of every page the screen's page frame holds.
QStringList misfitsOnEveryPage(QWidget* screen) {
    QStringList out;
    auto* pages = screen->findChild<QTabWidget*>(u"pages"_s);
    for (int i = 0; i < (pages ? pages->count() : 1); ++i) {
        if (pages) pages->setCurrentIndex(i);
        QCoreApplication::processEvents();
        for (const QString& m : misfits(screen)) out << (pages ? u"page %1: "_s.arg(i + 1) : QString()) + m;
    }
    out.removeDuplicates();
    return out;
}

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
    m_f.reset();
    m_f = std::make_unique<ArrangeFixture>();
    ScriptedPlatform::install();
}

void TestArrangingFit::desktopIs1024x768() {
    QCOMPARE(QApplication::primaryScreen()->availableGeometry().size(), QSize(1024, 768));
}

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
    m_f->placeLesson(u"0502"_s, kPrasit, u"222"_s, u"101"_s);
    m_f->putSlot(Owner::Teacher, u"0502"_s, u"103"_s, slotText(u"ประชุม"_s, u"-"_s, u"222"_s, u'5', kPrasit));
    m_f->putSlot(Owner::Class, u"ม.1/2"_s, u"103"_s, slotText(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"222"_s, u'6', u"ครูพิเศษ"_s));
    m_f->putSlot(Owner::Room, u"222"_s, u"103"_s, slotText(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"ม.1/2"_s, u'6', u"ครูพิเศษ"_s));
    m_f->put(Owner::Teacher, u"0502"_s, {{u"note_te"_s, QString(110, u'ก')}});
    m_f->arrangeOn(u"0502"_s, u"ม.1/2"_s, u"222"_s, cell);

    std::unique_ptr<QDialog> dialog;
    if (screen == u"fpelka1"_s) {
        dialog = std::make_unique<fpelka1>();
    } else if (screen == u"fkv1"_s) {
        dialog = std::make_unique<fkv1>();
    } else if (screen == u"fkv3"_s) {
        ArrangingState().open();
        dialog = std::make_unique<fkv3>();
    } else if (screen == u"fpelka2"_s) {
        dialog = std::make_unique<fpelka2>();
    } else if (screen == u"fpelka3"_s) {
        session().dta(5) = u"13"_s;
        session().dta(6) = 2;
        dialog = std::make_unique<fpelka3>();
    } else {
        auto move = std::make_unique<fkv2>();
        QVERIFY(!move->activate());
        dialog = std::move(move);
    }
    QVERIFY2(
        dialog->minimumSizeHint().width() <= kRoom.width() && dialog->minimumSizeHint().height() <= kRoom.height(),
        qPrintable(u"needs %1x%2"_s.arg(dialog->minimumSizeHint().width()).arg(dialog->minimumSizeHint().height())));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QStringList wrong = misfitsOnEveryPage(dialog.get());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; "_s)));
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
    file.fill(QColor(12, 34, 56));
    const QString path = session().programFolder + u"cd33.bmp"_s;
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
    // The offscreen platform's one screen, 1024 by 768.
    QTemporaryDir dir;
    const QString config = dir.path() + u"/screen.json"_s;
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) qFatal("no screen configuration");
    f.write(
        R"({"screens":[{"name":"desk","x":0,"y":0,"width":1024,"height":768,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    TestArrangingFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_arrangingfit.moc"
