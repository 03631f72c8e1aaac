// The help hooks: the chooser's three answers, the manual at the hinted
// page, a missing manual said plainly, the guides, the web pages from the
// settings, and the publishing notices.
#include <QFile>
#include <QTest>

#include "menufixture.h"
#include "shell/help.h"
#include "shell/hooks.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

// Exercises the help hooks against a fresh MenuFixture per test, whose platform records messages
// and opened targets instead of leaving them to the desktop. Qt Test runs each slot with a
// matching _data slot once per row. Tests write settings and script answers first, call one hook,
// then compare what was recorded.
class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void manualPages_data();
    void manualPages();
    void chooser_data();
    void chooser();
    void missingManual();
    void guides();
    void publishingNotices();
};

void TestHelp::manualPages_data() {
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("page");
    // A hint may offer a page or a section, joined by "หรือ" (or). The page is the leading number,
    // so "46 หรือ 2-11" yields 46 and the 2-11 is ignored.
    QTest::newRow("page or section") << u"46 หรือ 2-11"_s << 46;
    QTest::newRow("the general manual") << u"1"_s << 1;
    QTest::newRow("upgrade") << u"26 หรือ 1-19"_s << 26;
    // With no digits to read, the result falls back to page 1, the same as for the null string
    // below.
    QTest::newRow("no page") << u"คู่มือ"_s << 1;
    QTest::newRow("empty") << QString() << 1;
}

void TestHelp::manualPages() {
    QFETCH(QString, hint);
    QFETCH(int, page);
    QCOMPARE(manualPage(hint), page);
}

void TestHelp::chooser_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("opened");  // beneath the program folder when relative
    const QString chooser = u"[ Yes = คู่มือการใช้งาน ] [ No = เว็บไซต์โรงเรียน ] [ Cancel = VDO]  "_s;
    // Yes is the one answer that adds a second message, giving the hint and topic passed to hw(),
    // before the manual opens at page 46.
    QTest::newRow("Yes the manual") << Answer::Yes
                                    << QStringList{chooser, u"[ Ctrl+Shift+N = หน้า = 46 หรือ 2-11 ] กำหนดครู"_s}
                                    << u"readme.pdf#page=46"_s;
    QTest::newRow("No the web site") << Answer::No << QStringList{chooser} << u"https://school.example.net/"_s;
    // Esc and the close box answer Cancel.
    QTest::newRow("Cancel the video") << Answer::Cancel << QStringList{chooser} << u"https://school.example.net/vdo"_s;
}

// Every screen's help button: the chooser (question icon, Yes the default).
void TestHelp::chooser() {
    QFETCH(Answer, answer);
    QFETCH(QStringList, messages);
    QFETCH(QString, opened);
    MenuFixture f;
    // The site name is written before hw() because it appears in the chooser text as the caption
    // of the No answer.
    f.folder.setSetting(u"help/siteName"_s, u"เว็บไซต์โรงเรียน"_s);
    f.folder.setSetting(u"help/site"_s, u"https://school.example.net/"_s);
    f.folder.setSetting(u"help/video"_s, u"https://school.example.net/vdo"_s);
    f.platform->answer(answer);
    hw(u"46 หรือ 2-11"_s, u"กำหนดครู"_s);
    QCOMPARE(f.platform->texts(), messages);
    // Taking first() is valid here because the comparison above returns from the test on a
    // mismatch, and each row expects at least one message.
    const Message& first = f.platform->messages.first();
    QCOMPARE(first.title, u"เลือกความช่วยเหลือ"_s);
    QCOMPARE(first.icon, Icon::Question);
    QCOMPARE(first.buttons, Buttons::YesNoCancel);
    QCOMPARE(first.defaultButton, 1);
    if (messages.size() > 1) {
        QCOMPARE(f.platform->messages[1].title, u"คู่มือ"_s);
        QCOMPARE(f.platform->messages[1].icon, Icon::Warning);
    }
    // Web addresses are compared as they stand. A name without "://" is put straight after the
    // folder path, so "readme.pdf#page=46" becomes a path inside the fixture's folder.
    const QString target = opened.contains(u"://"_s) ? opened : f.folder.path() + opened;
    QCOMPARE(f.platform->opened, QStringList{target});
}

void TestHelp::missingManual() {
    MenuFixture f;
    // The file is removed after the fixture has been built and before the hook runs, so that the
    // hook meets a folder without its manual.
    QFile::remove(f.folder.path() + u"readme.pdf"_s);
    hw3(u"1"_s, u"คู่มือการใช้งานโปรแกรม"_s);
    QCOMPARE(f.platform->messages.size(), 2);
    QCOMPARE(f.platform->messages[1].title, u"ไม่พบคู่มือ"_s);
    QVERIFY(f.platform->messages[1].text.startsWith(u"ไม่พบไฟล์คู่มือ readme.pdf"_s));
    // The notice replaces the opening: nothing may be handed to the platform when the manual is
    // gone.
    QVERIFY(f.platform->opened.isEmpty());
}

void TestHelp::guides() {
    MenuFixture f;
    hw4();
    hw7();
    // The list also fixes the order, hw4() first and hw7() second. The extra parentheses keep the
    // preprocessor from splitting the braced list at its comma.
    QCOMPARE(f.platform->opened, (QStringList{f.folder.path() + u"lan.pdf"_s, f.folder.path() + u"Printer.pdf"_s}));
    QVERIFY(f.platform->messages.isEmpty());
}

void TestHelp::publishingNotices() {
    MenuFixture f;
    internet();
    // Checking the size first keeps the indexed reads below within the list.
    QCOMPARE(f.platform->messages.size(), 4);
    const QStringList titles{u"ติดตั้งโปรแกรม"_s, u"ตั้งเป็นเครื่องพิมพ์หลัก (Set as Default)"_s,
                             u"เปลี่ยนขนาดกระดาษ A4 เป็น Legal"_s, u"สั่งพิมพ์แล้วบันทึกเป็น .Pdf ไฟล์ นำ .Pdf ไฟล์ไปขึ้น Net"_s};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(f.platform->messages[i].title, titles[i]);
        QCOMPARE(f.platform->messages[i].icon, Icon::Warning);
        QCOMPARE(f.platform->messages[i].buttons, Buttons::Ok);
    }
    QCOMPARE(f.platform->messages[0].text,
             u"ติดตั้งโปรแกรม Mistercopy Pdf Printer หรือ pdfFactory Pro จะได้ Printer เสมือน 1 เครื่อง"_s);
    // The eight leading spaces belong to the expected text, so trimming the message would fail
    // this check.
    QVERIFY(f.platform->messages[2].text.startsWith(u"        ไปที่ Printers And Faxes คลิกขวาอีกครั้ง"_s));
    QCOMPARE(f.platform->messages[3].text,
             u"สั่งพิมพ์จากOrdavia หรือโปรแกรมอื่นๆ แล้วบันทึกเป็น .Pdf ไฟล์ นำ .Pdf ไฟล์ไปขึ้น Net ครับ"_s);
}

// The class with Q_OBJECT is declared in this .cpp, so its generated moc code has to be included
// here, after the declaration.
QTEST_MAIN(TestHelp)
#include "test_help.moc"
