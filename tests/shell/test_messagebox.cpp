// The one message type of the rules: the platform's number codes split into
// icon, buttons and default button and written back, and the message box
// that shows such a message and answers for the rules.
#include <QTest>

#include "fixture.h"
#include "shell/messagebox.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

// Checks the message type in two halves: number codes turned into a Message and back, and a
// Message put before the user and answered. The tables supply the codes, coded() compares the
// parts, and shown() sends the same message down both routes, showMessage() and askUser(), with
// the answer scripted beforehand. The last test covers the optional form, where an empty value
// stands for no refusal.
class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void coded_data();
    void coded();
    void shown_data();
    void shown();
    void noRefusalShowsNothing();
};

void TestMessageBox::coded_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<Icon>("icon");
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<int>("defaultButton");
    // Differs from code only where the input holds a part the message cannot keep: 72 is read as
    // 64 + 8, the 8 is dropped, and 64 is written back.
    QTest::addColumn<int>("writtenBack");
    QTest::newRow("0: plain box") << 0 << Icon::None << Buttons::Ok << 1 << 0;
    QTest::newRow("16: stop") << 16 << Icon::Stop << Buttons::Ok << 1 << 16;
    QTest::newRow("48: warning") << 48 << Icon::Warning << Buttons::Ok << 1 << 48;
    // 64 + 8: the 8 names no button set; the box shows OK alone.
    QTest::newRow("72: information, OK") << 72 << Icon::Information << Buttons::Ok << 1 << 64;
    // The code is a sum of independent parts: 1 picks the buttons, 32 the icon and 256 the default
    // button, 289 together. Default buttons count from 1, so no addition means 1, 256 means 2 and
    // 512 means 3.
    QTest::newRow("1+32+256: question, Cancel the default")
        << 1 + 32 + 256 << Icon::Question << Buttons::OkCancel << 2 << 1 + 32 + 256;
    QTest::newRow("4+32: yes/no question") << 4 + 32 << Icon::Question << Buttons::YesNo << 1 << 4 + 32;
    QTest::newRow("3+48+512: yes/no/cancel, third the default")
        << 3 + 48 + 512 << Icon::Warning << Buttons::YesNoCancel << 3 << 3 + 48 + 512;
    QTest::newRow("5+16: retry/cancel") << 5 + 16 << Icon::Stop << Buttons::RetryCancel << 1 << 5 + 16;
}

void TestMessageBox::coded() {
    QFETCH(int, code);
    QFETCH(Icon, icon);
    QFETCH(Buttons, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, writtenBack);
    const Message m = Message::coded(u"ข้อความ"_s, u"หัวเรื่อง"_s, code);
    QCOMPARE(m.text, u"ข้อความ"_s);
    QCOMPARE(m.title, u"หัวเรื่อง"_s);
    QCOMPARE(m.icon, icon);
    QCOMPARE(m.buttons, buttons);
    QCOMPARE(m.defaultButton, defaultButton);
    QCOMPARE(m.code(), writtenBack);
}

void TestMessageBox::shown_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("yes");
    QTest::newRow("OK of OK alone") << 16 << Answer::Ok << true;
    QTest::newRow("OK of a question") << 1 + 32 + 256 << Answer::Ok << true;
    QTest::newRow("Cancel of a question") << 1 + 32 + 256 << Answer::Cancel << false;
    QTest::newRow("Yes") << 4 + 32 << Answer::Yes << true;
    QTest::newRow("No") << 4 + 32 << Answer::No << false;
    // Only Ok and Yes come back as true in these rows. Retry gives false like Cancel and No, so a
    // caller cannot tell it from a refusal by the bool.
    QTest::newRow("Retry") << 5 + 16 << Answer::Retry << false;
}

void TestMessageBox::shown() {
    QFETCH(int, code);
    QFETCH(Answer, answer);
    QFETCH(bool, yes);
    const Message m = Message::coded(u"ต้องการบันทึกข้อมูล"_s, u"บันทึกข้อมูล"_s, code);
    // Shown straight and asked as a question of the rules, the same box.
    for (int asked = 0; asked < 2; ++asked) {
        // Fetched anew in each round, since the recorded messages must number exactly one both
        // times.
        ScriptedPlatform& p = scripted();
        p.answer(answer);
        QCOMPARE(asked ? askUser()(m) : showMessage(m), yes);
        QCOMPARE(p.messages.size(), 1);
        QVERIFY(p.messages.first() == m);
    }
}

void TestMessageBox::noRefusalShowsNothing() {
    ScriptedPlatform& p = scripted();
    showMessage(std::optional<Message>());
    QVERIFY(p.messages.isEmpty());
    // The same call with a value inside shows the message once, so the silence above comes from
    // the empty optional alone.
    showMessage(std::optional<Message>(Message{u"เขียนแฟ้มข้อมูลไม่ได้"_s, {}, Icon::Stop}));
    QCOMPARE(p.texts(), QStringList{u"เขียนแฟ้มข้อมูลไม่ได้"_s});
}

QTEST_MAIN(TestMessageBox)
#include "test_messagebox.moc"
