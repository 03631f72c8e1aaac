// Every screen of the master data on a desktop of 1024 by 768: the four
// editors, the four search pop-ups, the week settings and the two guides lie
// within the desktop without scrolling, and no caption is cut: no label,
// button, page tab, frame title, column header or loaded box text is wider
// than the room it has.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <functional>
#include <memory>

#include "editorscreenfixture.h"
#include "masters/guidescreens.h"
#include "masters/mastereditors.h"
#include "masters/search.h"
#include "masters/searchpopup.h"
#include "masters/weeksettingsscreen.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "support/desktop.h"
#include "support/screenfit.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::masters;

namespace {

using MakeScreen = std::function<std::unique_ptr<QWidget>()>;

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
    QTest::newRow("fperiod") << MakeScreen([] { return std::unique_ptr<QWidget>(new masters::WeekSettingsScreen); })
                             << 0;
    QTest::newRow("fwizard1") << MakeScreen([] { return std::unique_ptr<QWidget>(new masters::LunchBreakGuide); }) << 0;
    QTest::newRow("fwizard2") << MakeScreen([] { return std::unique_ptr<QWidget>(new masters::PeriodWizardsScreen); })
                              << 0;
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
    // A screen too large for the desktop is put into a scroll area of its own.
    QVERIFY2(screen->layout() == laidOut, "the screen scrolls");
    // Every page of the screen in turn.
    const QStringList cut = test::misfitsOnEveryPage(screen.get(), {.boxTextsWhole = true});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"\n"_s)));
}

// The smallest desktop the screens are laid out for.
int main(int argc, char** argv) {
    test::useOffscreenDesktop({1024, 768});
    QApplication app(argc, argv);
    TestMastersFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_mastersfit.moc"
