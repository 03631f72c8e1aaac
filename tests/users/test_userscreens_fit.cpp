// Every screen of the users' part on a small desktop (the offscreen desktop
// is set by the test's platform configuration: 1024x768, and 1280x800): the
// whole screen lies on the desktop without a scroll bar of its own, every
// control stands inside it, and no caption, heading or column title is cut.
#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "screenfixture.h"
#include "store/login.h"
#include "users/fmenupa.h"
#include "users/fopass.h"
#include "users/fusepas101.h"
#include "users/fusepas104.h"
#include "users/fusepas105.h"
#include "users/fusepas106.h"
#include "users/retryscreen.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

QString describe(const QWidget* w) {
    QString text;
    if (const auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    return QString::fromLatin1(w->metaObject()->className()) + u" \""_s + text.left(40) + u"\" "_s +
           u"%1x%2"_s.arg(w->width()).arg(w->height());
}

// What is wrong with the screen as it stands on the desktop; empty when it fits.
QStringList misfits(QWidget* screen) {
    QStringList wrong;
    const QRect desk = screen->screen()->availableGeometry();
    // A real desktop keeps part of its height for a task bar and the window
    // manager draws a title bar that the test desktop has not.
    const QSize usable(desk.width() - 16, desk.height() - 70);
    if (screen->frameGeometry().width() > usable.width() || screen->frameGeometry().height() > usable.height())
        wrong << u"screen %1x%2 leaves no room for a title bar and a task bar"_s.arg(screen->frameGeometry().width())
                     .arg(screen->frameGeometry().height());
    if (!desk.contains(screen->frameGeometry()))
        wrong << u"screen %1,%2 %3x%4 off the desktop"_s.arg(screen->frameGeometry().x())
                     .arg(screen->frameGeometry().y())
                     .arg(screen->frameGeometry().width())
                     .arg(screen->frameGeometry().height());
    for (auto* scroll : screen->findChildren<QScrollArea*>())
        if (!qobject_cast<QAbstractItemView*>(scroll)) wrong << u"the screen scrolls"_s;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(screen) || w->isWindow()) continue;
        const QRect global(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!desk.contains(global) ||
            !QRect(QPoint(0, 0), screen->size()).contains(QRect(w->mapTo(screen, QPoint(0, 0)), w->size())))
            wrong << u"outside: "_s + describe(w);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty() || l->pixmap().isNull() == false) continue;
            const QRect room = l->contentsRect();
            const bool cut = l->wordWrap() ? l->heightForWidth(room.width()) > room.height()
                                           : l->fontMetrics().horizontalAdvance(l->text()) > room.width();
            if (cut) wrong << u"label cut: "_s + describe(w);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (!b->text().isEmpty() &&
                (b->sizeHint().width() > b->width() || b->minimumSizeHint().height() > b->height()))
                wrong << u"caption cut: "_s + describe(w);
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabRect(i).width() < tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)))
                    wrong << u"tab cut: "_s + tabs->tabText(i);
            if (!QRect(QPoint(0, 0), tabs->size()).contains(tabs->tabRect(tabs->count() - 1)))
                wrong << u"tabs run past their bar"_s;
        } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
            if (header->orientation() != Qt::Horizontal) continue;
            auto* model = header->model();
            for (int c = 0; c < header->count(); ++c) {
                const QString title = model->headerData(c, Qt::Horizontal).toString();
                if (header->sectionSize(c) < header->sectionSizeHint(c)) wrong << u"column title cut: "_s + title;
            }
            if (header->length() > header->viewport()->width() + 1) wrong << u"columns run past the grid"_s;
        }
    }
    return wrong;
}

}  // namespace

class TestUserScreensFit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void screens_data();
    void screens();

private:
    ScreenFixture m_f;
};

void TestUserScreensFit::init() {
    QVERIFY(m_f.begin());
    // Long enough names and a signed-in user, so that every column and the
    // sign-in boxes show.
    m_f.folder->addUser(u"ครูสมศรีมีสุขยิ่งนัก"_s, u"pass2"_s,
                        {{u"nowuse"_s, inUseWord()},
                         {u"start_logi"_s, u"29 กุมภาพันธ์ 2567 23:59:5"_s},
                         {u"login_from"_s, u"COMPUTER-OF-THE-TEACHERS-ROOM"_s}});
    m_f.open();
}

void TestUserScreensFit::cleanup() { m_f.end(); }

using Make = std::function<QWidget*()>;
Q_DECLARE_METATYPE(Make)

void TestUserScreensFit::screens_data() {
    QTest::addColumn<Make>("make");
    QTest::addColumn<int>("pages");  // pages of a frame to look at one by one
    QTest::newRow("login fusepas101") << Make([] { return new fusepas101; }) << 0;
    QTest::newRow("users and rights fusepas104") << Make([] { return new users::fusepas104; }) << 3;
    QTest::newRow("show users fusepas105") << Make([] { return new users::fusepas105; }) << 0;
    QTest::newRow("own password fusepas106") << Make([] { return new users::fusepas106; }) << 0;
    QTest::newRow("rights gate fmenupa") << Make([] { return new fmenupa; }) << 0;
    QTest::newRow("supervisor prompt fopass") << Make([] { return new fopass; }) << 0;
    QTest::newRow("wrong name or password fnotpa") << Make([] {
        return new RetryScreen({u"ชื่อ-รหัสผ่านไม่ถูกต้อง"_s, u"คียรหัสผ่านใหม่"_s, u"ยกเลิกการเข้าโปรแกรมส่วนนี้"_s});
    }) << 0;
}

void TestUserScreensFit::screens() {
    QFETCH(Make, make);
    QFETCH(int, pages);
    const QSize desk = QGuiApplication::primaryScreen()->availableGeometry().size();
    qInfo("desktop %dx%d", desk.width(), desk.height());
    std::unique_ptr<QWidget> screen(make());
    QVERIFY(activate(screen.get()));
    QTabWidget* frame = pages > 0 ? screen->findChild<QTabWidget*>() : nullptr;
    for (int page = 0; page < qMax(1, pages); ++page) {
        if (frame) frame->setCurrentIndex(page);
        QTest::qWait(0);
        const QStringList wrong = misfits(screen.get());
        if (!wrong.isEmpty()) qWarning("%s", qPrintable(wrong.join(u"\n"_s)));
        qInfo("page %d: screen %dx%d", page + 1, screen->width(), screen->height());
        QVERIFY2(wrong.isEmpty(), qPrintable(u"page %1: %2 misfits, screen %3x%4"_s.arg(page + 1)
                                                 .arg(wrong.size())
                                                 .arg(screen->width())
                                                 .arg(screen->height())));
    }
}

QTEST_MAIN(TestUserScreensFit)
#include "test_userscreens_fit.moc"
