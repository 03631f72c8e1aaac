// Every screen of the master data on a desktop of 1024 by 768: the four
// editors, the four search pop-ups, the week settings and the two guides lie
// within the desktop without scrolling, and no caption is cut: no label,
// button, page tab, frame title, column header or loaded box text is wider
// than the room it has.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "editorscreenfixture.h"
#include "masters/fperiod.h"
#include "masters/fwizard.h"
#include "masters/mastereditors.h"
#include "masters/search.h"
#include "masters/searchpopup.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::masters;

namespace {

using MakeScreen = std::function<std::unique_ptr<QWidget>()>;

QString where(const QWidget* w) { return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName(); }

// Inside a scroll area of its own screen (a guide's long page): reached by
// scrolling, so it is not measured against the window.
bool scrolls(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QScrollArea*>(p)) return true;
    return false;
}

// The captions of `window`'s shown page that do not fit where they stand.
QStringList cutCaptions(QWidget* window) {
    QStringList cut;
    const QRect inside = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->width() <= 0) continue;
        const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!scrolls(w, window) && !inside.contains(at)) cut << where(w) + u" lies outside its screen"_s;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty()) continue;
            const bool whole = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                                             : l->minimumSizeHint().width() <= l->width();
            if (!whole) cut << where(w) + u" \""_s + l->text().left(40) + u'"';
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty()) continue;
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            QStyle::SubElement room = QStyle::SE_PushButtonContents;
            int extra = 0;
            if (b->inherits("QRadioButton")) {
                room = QStyle::SE_RadioButtonContents;
            } else if (b->inherits("QCheckBox")) {
                room = QStyle::SE_CheckBoxContents;
            } else if (!b->icon().isNull()) {
                extra = b->iconSize().width() + 4;
            }
            const int text = b->fontMetrics().horizontalAdvance(b->text()) + extra;
            if (text > b->style()->subElementRect(room, &opt, b).width()) cut << where(w) + u" \""_s + b->text() + u'"';
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (g->fontMetrics().horizontalAdvance(g->title()) + 16 > g->width())
                cut << where(w) + u" \""_s + g->title() + u'"';
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->tabRect(i).width() < t->fontMetrics().horizontalAdvance(t->tabText(i)))
                    cut << where(w) + u" \""_s + t->tabText(i) + u'"';
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            if (h->orientation() != Qt::Horizontal) continue;
            const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int i = 0; i < h->count(); ++i) {
                const QString text = h->model()->headerData(i, Qt::Horizontal).toString();
                if (!h->isSectionHidden(i) && h->sectionSize(i) < h->fontMetrics().horizontalAdvance(text) + margin)
                    cut << where(w) + u" \""_s + text + u'"';
            }
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // A box shows its whole text; frame and text margins take 3 points a side.
            const int frame = e->hasFrame() ? 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
            if (e->fontMetrics().horizontalAdvance(rtrim(e->displayText())) > e->width() - frame - 6)
                cut << where(w) + u" \""_s + e->displayText() + u'"';
        }
    }
    return cut;
}

}  // namespace

class TestMastersFit : public QObject {
    Q_OBJECT

private slots:
    void everyCaptionWhole_data();
    void everyCaptionWhole();
};

void TestMastersFit::everyCaptionWhole_data() {
    QTest::addColumn<MakeScreen>("make");
    QTest::addColumn<int>("prestud");
    auto editor = [](auto* tag) {
        using E = std::remove_pointer_t<decltype(tag)>;
        return MakeScreen([] { return std::unique_ptr<QWidget>(new E); });
    };
    QTest::newRow("fedteac") << editor((fedteac*)nullptr) << 0;
    // The longest class word stands in the first header and the add box.
    QTest::newRow("fedstud") << editor((fedstud*)nullptr) << 4;
    QTest::newRow("fedroom") << editor((fedroom*)nullptr) << 0;
    QTest::newRow("fedsubj") << editor((fedsubj*)nullptr) << 0;
    for (Search s : {Search::Teacher, Search::Class, Search::Room, Search::Subject})
        QTest::newRow(qPrintable(searchDescriptor(s).screen))
            << MakeScreen([s] { return std::unique_ptr<QWidget>(new SearchPopup(searchDescriptor(s, 4))); }) << 4;
    QTest::newRow("fperiod") << MakeScreen([] { return std::unique_ptr<QWidget>(new masters::fperiod); }) << 0;
    QTest::newRow("fwizard1") << MakeScreen([] { return std::unique_ptr<QWidget>(new masters::fwizard1); }) << 0;
    QTest::newRow("fwizard2") << MakeScreen([] { return std::unique_ptr<QWidget>(new masters::fwizard2); }) << 0;
}

void TestMastersFit::everyCaptionWhole() {
    QFETCH(MakeScreen, make);
    QFETCH(int, prestud);
    EditorScreenFixture f;
    f.addOwners();
    {
        WriteTransaction w(f.db());
        Table option(f.db(), u"option"_s);
        option.first();
        option.set(u"prestud"_s, prestud);
        // The week's usual names, the longest words a school starts with.
        option.set(u"privp0"_s, u"ชั่วโมงที่"_s);
        option.set(u"privp4"_s, u"พักเที่ยง"_s);
        option.set(u"da4"_s, u"พฤหัสบดี"_s);
        option.write();
        w.commit();
    }
    f.reopenAreas();
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1024, 768));

    std::unique_ptr<QWidget> screen = make();
    const QLayout* laidOut = screen->layout();
    QVERIFY(activateScreen(screen.get()));
    const QRect desk = screen->screen()->availableGeometry();
    QVERIFY2(
        desk.contains(screen->frameGeometry()),
        qPrintable(where(screen.get()) + u' ' + QString::number(screen->frameGeometry().width()) + u'x' +
                   QString::number(screen->frameGeometry().height()) + u'+' +
                   QString::number(screen->frameGeometry().x()) + u'+' + QString::number(screen->frameGeometry().y())));
    // A screen too large for the desktop is put into a scroll area of its own.
    QVERIFY2(screen->layout() == laidOut, "the screen scrolls");
    // Every page of the screen in turn.
    QList<QTabWidget*> tabs = screen->findChildren<QTabWidget*>();
    QStringList cut = cutCaptions(screen.get());
    for (QTabWidget* t : tabs)
        for (int i = 1; i < t->count(); ++i) {
            t->setCurrentIndex(i);
            QCoreApplication::processEvents();
            cut << cutCaptions(screen.get());
        }
    cut.removeDuplicates();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"\n"_s)));
}

// The offscreen desktop is 800 by 600 unless told otherwise: make it the
// smallest desktop the screens are laid out for.
int main(int argc, char** argv) {
    QTemporaryDir dir;
    const QString config = dir.path() + u"/desk.json"_s;
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestMastersFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_mastersfit.moc"
