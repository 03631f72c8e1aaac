// The about box: the build date in the Buddhist era, the school's name
// trimmed, F2 to F6 switching its pages only without Shift, Ctrl or Alt,
// Esc closing it, the samples of the colour legend, and the toolbar off
// while it is open.
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include "menufixture.h"
#include "shell/aboutscreen.h"
#include "shell/basecontrols.h"
#include "shell/hooks.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

// Drives the about box as a user would. A test registers a handler with the scripted platform and
// then calls fmprog(); the handler receives the opened box, sends it keys and closes it with Esc.
// What it sees is kept in local variables and checked after fmprog() returns.
class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void buildDates_data();
    void buildDates();
    void pagesAndKeys();
    void samplesKeepNothing();
};

void TestAbout::buildDates_data() {
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("shown");
    // The two-digit year is read as 20yy and 543 is added: 22 gives 2022 + 543 = 2565. The rows
    // for 00 and 99 hold both ends of that range.
    QTest::newRow("2022") << u"01/03/22"_s << u"01/03/2565"_s;
    QTest::newRow("2000") << u"15/06/00"_s << u"15/06/2543"_s;
    QTest::newRow("2099") << u"31/12/99"_s << u"31/12/2642"_s;
}

void TestAbout::buildDates() {
    QFETCH(QString, held);
    QFETCH(QString, shown);
    QCOMPARE(shownBuildDate(held), shown);
    // The real build date changes with the build, so only its form is checked: three pairs of
    // digits with slashes.
    QVERIFY(QRegularExpression(u"^\\d\\d/\\d\\d/\\d\\d$"_s).match(buildDate()).hasMatch());
}

void TestAbout::pagesAndKeys() {
    MenuFixture f;
    session().school = u"  โรงเรียนทดสอบวิทยา  "_s;
    // The handler collects failures as text, because a QVERIFY inside the lambda would return from
    // the lambda only and the test would run on.
    QStringList problems;
    bool toolbarOffWhileOpen = false;
    f.platform->onNextScreen([&](QWidget* w) {
        auto* about = qobject_cast<AboutScreen*>(w);
        if (!about) {
            problems << u"no about box"_s;
            return;
        }
        toolbarOffWhileOpen = !f.toolbarCalls.isEmpty() && !f.toolbarCalls.last();
        if (about->schoolBox()->text() != u"โรงเรียนทดสอบวิทยา"_s) problems << u"school: "_s + about->schoolBox()->text();
        if (!about->sample(3)->isReadOnly() || about->sample(1)->isReadOnly()) problems << u"samples"_s;
        QTabWidget* pages = about->pages();
        // The order is mixed so that each key leads to a page other than the key before it, and an
        // ignored key shows. F2 comes last to leave page 0 for the next step.
        const Qt::Key keys[] = {Qt::Key_F4, Qt::Key_F3, Qt::Key_F6, Qt::Key_F5, Qt::Key_F2};
        const int expected[] = {2, 1, 4, 3, 0};
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(w, keys[i]);
            if (pages->currentIndex() != expected[i]) problems << u"page after key %1"_s.arg(i);
        }
        // From page 0 an F3 that acted would show page 1, and an Esc that acted would close the
        // box, so one check after the loop covers the six presses.
        for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
            QTest::keyClick(w, Qt::Key_F3, m);
            QTest::keyClick(w, Qt::Key_Escape, m);
        }
        if (pages->currentIndex() != 0 || !w->isVisible()) problems << u"a key with Shift, Ctrl or Alt acted"_s;
        QTest::keyClick(w, Qt::Key_Escape);
        if (w->isVisible()) problems << u"Esc did not close it"_s;
    });
    fmprog();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u", "_s)));
    // Starts as false and is set only in the handler, so this also fails when no screen was
    // opened, which an empty problem list would not reveal.
    QVERIFY(toolbarOffWhileOpen);
    QVERIFY(!f.toolbarCalls.isEmpty());
    QVERIFY(f.toolbarCalls.last());
}

// Typing into the samples that take it is gone at the next opening; the
// linked-in sample takes none.
void TestAbout::samplesKeepNothing() {
    MenuFixture f;
    QStringList first;
    QStringList afterTyping;
    QStringList second;
    auto texts = [](AboutScreen* about) {
        QStringList t;
        for (int n = 1; n <= 3; ++n) t << about->sample(n)->text();
        return t;
    };
    f.platform->onNextScreen([&](QWidget* w) {
        auto* about = qobject_cast<AboutScreen*>(w);
        first = texts(about);
        for (int n = 1; n <= 3; ++n) {
            about->sample(n)->setFocus();
            // Moves the cursor to the end without selecting, so the typed letters are appended and
            // do not replace the text.
            about->sample(n)->end(false);
            QTest::keyClicks(about->sample(n), u"xyz"_s);
        }
        afterTyping = texts(about);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    fmprog();
    // A new handler is registered for the second opening, since the first one served only the next
    // screen.
    f.platform->onNextScreen([&](QWidget* w) {
        second = texts(qobject_cast<AboutScreen*>(w));
        QTest::keyClick(w, Qt::Key_Escape);
    });
    fmprog();
    // Guards the indexing below: the list stays empty if the handler never ran.
    QCOMPARE(first.size(), 3);
    // Samples 1 and 2 take the letters; sample 3 is read-only and must keep its text.
    QCOMPARE(afterTyping, (QStringList{first[0] + u"xyz"_s, first[1] + u"xyz"_s, first[2]}));
    QCOMPARE(second, first);
}

QTEST_MAIN(TestAbout)
#include "test_about.moc"
