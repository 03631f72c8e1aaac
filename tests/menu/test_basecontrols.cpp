// The base controls: the key written at the end of a caption presses its
// button only while the button is visible and enabled, and first moves the
// focus to it, so that the box being left saves before the button acts; a
// box gives a button's key to the button; a box refuses characters outside
// Windows-874, naming them whole, and moves on when the user types its last
// position, and takes typing while it is padded with blanks to its width;
// the exit button closes its screen; Enter leaves a box as Tab does unless
// the screen gives Enter a meaning of its own.
#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "../shell/fixture.h"
#include "shell/basecontrols.h"
#include "shell/pictures.h"
#include "shell/screen.h"
#include "store/session.h"
#include "support/typing.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// Types text the way a keyboard does, Thai characters included.
void type(QWidget* box, const QString& text) {
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Presses the keys named, "Home Shift+Right", on `box`.
void pressKeys(QWidget* box, const QString& keys) {
    for (const QString& k : keys.split(u' ', Qt::SkipEmptyParts)) {
        const QKeyCombination key = QKeySequence::fromString(k, QKeySequence::PortableText)[0];
        QTest::keyClick(box, key.key(), key.keyboardModifiers());
    }
}

// A screen with a box that saves when it is left and a save button "F12".
struct SaveScreen {
    Screen screen;
    txtdata* box;
    cdadd* save;
    txtdata* other;
    QStringList log;

    SaveScreen() {
        auto* layout = new QVBoxLayout(&screen);
        box = new txtdata(&screen);
        other = new txtdata(&screen);
        save = new cdadd(u"บันทึก F12"_s, &screen);
        layout->addWidget(box);
        layout->addWidget(other);
        layout->addWidget(save);
        QObject::connect(box, &QLineEdit::editingFinished, &screen, [this] { log << u"saved "_s + box->text(); });
        save->onPress([this] { log << (save->hasFocus() ? u"pressed with focus"_s : u"pressed without focus"_s); });
    }
};

// A screen with a box, plain or txtdata, and a box after it.
struct BoxScreen {
    Screen screen;
    QVBoxLayout* layout = new QVBoxLayout(&screen);
    QLineEdit* box;
    txtdata* next;

    explicit BoxScreen(bool plain) {
        box = plain ? new QLineEdit(&screen) : new txtdata(&screen);
        next = new txtdata(&screen);
        layout->addWidget(box);
        layout->addWidget(next);
    }
};

}  // namespace

class TestBaseControls : public QObject {
    Q_OBJECT
private slots:
    void init() { scripted(); }
    void captionKeys_data();
    void captionKeys();
    void defaults();
    void keyPressesOnlyAVisibleEnabledButton_data();
    void keyPressesOnlyAVisibleEnabledButton();
    void hiddenPageLeavesTheKeyToTheShownOne();
    void boxGivesAButtonItsKey();
    void foreignCharacterRefused();
    void pictureButtonFallsBack_data();
    void pictureButtonFallsBack();
    void paddedBoxTakesTyping_data();
    void paddedBoxTakesTyping();
    void lastPositionMovesOn_data();
    void lastPositionMovesOn();
    void exitButtonClosesItsScreen();
    void enterLeavesABox_data();
    void enterLeavesABox();
};

void TestBaseControls::captionKeys_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("F12") << u"ตกลง F12"_s << QKeySequence(Qt::Key_F12);
    QTest::newRow("Esc") << u"ยกเลิก Esc"_s << QKeySequence(Qt::Key_Escape);
    QTest::newRow("F2 after a mark") << u"กำหนด # เลือกนักเรียน F2"_s << QKeySequence(Qt::Key_F2);
    QTest::newRow("Ctrl+B") << u"หน้าที่ 2 Ctrl+B"_s << QKeySequence(Qt::CTRL | Qt::Key_B);
    QTest::newRow("^F2") << u"Lock คาบครู ^F2"_s << QKeySequence(Qt::CTRL | Qt::Key_F2);
    QTest::newRow("Alt+F1") << u"แสดง Alt+F1"_s << QKeySequence(Qt::ALT | Qt::Key_F1);
    QTest::newRow("no key") << u"พิมพ์"_s << QKeySequence();
    QTest::newRow("a number") << u"ข้อ 1."_s << QKeySequence();
    QTest::newRow("F13 is none") << u"ต่อไป F13"_s << QKeySequence();
    QTest::newRow("empty") << QString() << QKeySequence();
}

void TestBaseControls::captionKeys() {
    QFETCH(QString, caption);
    QFETCH(QKeySequence, key);
    QCOMPARE(captionKey(caption), key);
    cdprint button(caption.isEmpty() ? u"พิมพ์"_s : caption);
    QCOMPARE(button.key(), key);
}

void TestBaseControls::defaults() {
    QCOMPARE(cdprint().text(), u"พิมพ์"_s);
    QCOMPARE(cdprint().toolTip(), u"พิมพ์รายการทั้งหมด"_s);
    QCOMPARE(cdadd().text(), u"เพิ่ม"_s);
    QCOMPARE(cdadd().toolTip(), u"เพิ่มรายการใหม่"_s);
    QCOMPARE(cddelete().text(), u"ลบ"_s);
    QCOMPARE(cddelete().toolTip(), u"ลบ รายการนี้"_s);
    QCOMPARE(cdexit().text(), u"จบ"_s);
    QCOMPARE(lbitem().text(), u"รหัสผ่าน"_s);
    QCOMPARE(lbtitle().text(), u"เพิ่ม ลบ แก้ไข ชื่อ-รหัสผ่าน"_s);
    // Enter belongs to the box with the focus.
    QVERIFY(!cdadd().autoDefault());
}

void TestBaseControls::keyPressesOnlyAVisibleEnabledButton_data() {
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("visible and enabled") << true << true << QStringList{u"saved ค21101"_s, u"pressed with focus"_s};
    QTest::newRow("hidden") << false << true << QStringList{};
    QTest::newRow("disabled") << true << false << QStringList{};
}

void TestBaseControls::keyPressesOnlyAVisibleEnabledButton() {
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QFETCH(QStringList, log);
    SaveScreen s;
    s.save->setVisible(visible);
    s.save->setEnabled(enabled);
    QVERIFY(activate(&s.screen));
    s.box->setFocus();
    type(s.box, u"ค21101"_s);
    QTest::keyClick(s.box, Qt::Key_F12);
    QCOMPARE(s.log, log);
    // With Shift the key is another key.
    s.log.clear();
    s.save->setVisible(true);
    s.save->setEnabled(true);
    s.box->setFocus();
    QTest::keyClick(s.box, Qt::Key_F12, Qt::ShiftModifier);
    QVERIFY(s.log.isEmpty());
}

// Two buttons with one key on two pages: the shown page's button takes it.
void TestBaseControls::hiddenPageLeavesTheKeyToTheShownOne() {
    Screen screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* pages = new QTabWidget(&screen);
    layout->addWidget(pages);
    QStringList log;
    for (const QString& name : {u"one"_s, u"two"_s}) {
        auto* page = new QWidget;
        auto* b = new cdprint(u"เริ่มกำหนด F6"_s, page);
        b->onPress([&log, name] { log << name; });
        pages->addTab(page, name);
    }
    QVERIFY(activate(&screen));
    QTest::keyClick(&screen, Qt::Key_F6);
    pages->setCurrentIndex(1);
    QTest::keyClick(&screen, Qt::Key_F6);
    QCOMPARE(log, (QStringList{u"one"_s, u"two"_s}));
}

void TestBaseControls::boxGivesAButtonItsKey() {
    Screen screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* box = new txtdata(&screen);
    auto* page = new cdprint(u"หน้าที่ 1 Ctrl+A"_s, &screen);
    layout->addWidget(box);
    layout->addWidget(page);
    int pressed = 0;
    page->onPress([&pressed] { ++pressed; });
    QVERIFY(activate(&screen));
    box->setFocus();
    type(box, u"abc"_s);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(pressed, 1);
    // Without such a button Ctrl+A stays the box's own.
    page->hide();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(pressed, 1);
    QCOMPARE(box->selectedText(), u"abc"_s);
}

void TestBaseControls::foreignCharacterRefused() {
    ScriptedPlatform& p = scripted();
    Screen screen;
    auto* box = new txtdata(&screen);
    QVERIFY(activate(&screen));
    box->setFocus();
    type(box, u"ครู"_s);
    type(box, u"中"_s);
    QCOMPARE(box->text(), u"ครู"_s);
    QCOMPARE(p.messages.size(), 1);
    QVERIFY(p.messages[0].text.contains(u"中"_s));
    QCOMPARE(p.messages[0].icon, Icon::Warning);
    type(box, u"€1"_s);  // the euro sign is a Windows-874 character
    QCOMPARE(box->text(), u"ครู€1"_s);
    QCOMPARE(p.messages.size(), 1);
    // A character beyond the 16-bit range comes as one key; the message
    // names it whole, not half of it.
    const QString face = QString::fromUcs4(U"\U0001F600", 1);
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, face, Qt::NoModifier);
    QCOMPARE(box->text(), u"ครู€1"_s);
    QCOMPARE(p.messages.size(), 2);
    QCOMPARE(p.messages[1].text,
             u"อักษร \""_s + face + u"\" ไม่มีในชุดอักษรภาษาไทย (Windows-874) ที่โปรแกรมใช้ จึงคีย์ลงในช่องนี้ไม่ได้"_s);
}

void TestBaseControls::lastPositionMovesOn_data() {
    QTest::addColumn<bool>("plain");  // a plain box of a screen (Screen::advanceWhenFull), else txtdata
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("held");  // loaded, not typed
    QTest::addColumn<QString>("keys");  // pressed before typing
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("moved");
    const QString time = u"00.00-00.00; "_s;
    for (bool plain : {false, true}) {
        const QByteArray kind = plain ? "plain box: " : "txtdata: ";
        auto row = [&](const char* name) -> QTestData& { return QTest::newRow(kind + name) << plain; };
        row("typed to its width") << QString() << 4 << QString() << QString() << u"0101"_s << u"0101"_s << true;
        row("full, its first character replaced")
            << QString() << 4 << u"0101"_s << u"Home Shift+Right"_s << u"9"_s << u"9101"_s << false;
        row("full, its last character replaced")
            << QString() << 4 << u"0101"_s << u"End Shift+Left"_s << u"2"_s << u"0102"_s << true;
        row("the same character over its last")
            << QString() << 4 << u"0101"_s << u"End Shift+Left"_s << u"1"_s << u"0101"_s << true;
        row("filled from its front") << QString() << 6 << u"ลำดับ"_s << u"Home"_s << u"ก"_s << u"กลำดับ"_s << false;
        row("a time typed at its start") << time << 0 << u"08.30-09.20"_s << u"Home"_s << u"1030"_s << u"10.30-09.20"_s
                                         << false;
        row("a time's last digit typed over the same digit")
            << time << 0 << u"08.30-09.20"_s << u"End Left"_s << u"0"_s << u"08.30-09.20"_s << true;
        row("no width of its own") << QString() << 0 << QString() << QString() << QString(40, u'ก') << QString(40, u'ก')
                                   << false;
    }
    // Refused, the character leaves the box as it was and the focus in it.
    QTest::newRow("txtdata: a refused character in its last position")
        << false << QString() << 4 << u"010"_s << u"End"_s << u"中"_s << u"010"_s << false;
}

void TestBaseControls::lastPositionMovesOn() {
    QFETCH(bool, plain);
    QFETCH(QString, mask);
    QFETCH(int, width);
    QFETCH(QString, held);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(bool, moved);
    BoxScreen s(plain);
    Screen& screen = s.screen;
    QLineEdit* box = s.box;
    txtdata* next = s.next;
    if (plain) screen.advanceWhenFull(box);
    if (!mask.isEmpty()) box->setInputMask(mask);
    if (width > 0) box->setMaxLength(width);
    box->setText(held);
    QVERIFY(activate(&screen));
    box->setFocus();
    pressKeys(box, keys);
    test::typeOn(box, typed);
    QCOMPARE(box->displayText(), text);
    QCOMPARE(next->hasFocus(), moved);
    QCOMPARE(next->text(), QString());
}

void TestBaseControls::pictureButtonFallsBack_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("present");  // the program folder holds the file
    QTest::addColumn<bool>("drawn");    // else a drawing stands for it
    QTest::newRow("help picture present") << u"cd33.bmp"_s << true << false;
    for (const char* file :
         {"cd33.bmp", "cd1.bmp", "CD12.BMP", "save.bmp", "wztopf2.bmp", "wzendf4.bmp", "modiftbl1.bmp", "thai.jpg"})
        QTest::addRow("%s missing", file) << QString::fromLatin1(file) << false << true;
    QTest::newRow("a picture nothing stands for") << u"cd34.bmp"_s << false << false;
}

// A picture button shows its file, or when the file is missing the drawing
// of it, or else its caption: never nothing.
void TestBaseControls::pictureButtonFallsBack() {
    QFETCH(QString, file);
    QFETCH(bool, present);
    QFETCH(bool, drawn);
    QTemporaryDir folder;
    session().programFolder = folder.path() + u'/';
    if (present) {
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        QVERIFY(picture.save(folder.filePath(file), "PNG"));
    }
    QPushButton button;
    setPicture(&button, file, u"?"_s);
    QCOMPARE(button.icon().isNull(), !present && !drawn);
    QCOMPARE(button.text(), present || drawn ? QString() : u"?"_s);
    if (!button.icon().isNull()) {
        const QImage shown = button.icon().pixmap(16, 16).toImage();
        QCOMPARE(shown.pixelColor(8, 8) == QColor(Qt::red), present);
    }
    session().programFolder.clear();
}

void TestBaseControls::paddedBoxTakesTyping_data() {
    QTest::addColumn<bool>("plain");  // a plain box given takeTypingOverPadding, else txtdata
    QTest::addColumn<QString>("held");
    QTest::addColumn<double>("at");  // clicked at this share of its width; below 0: entered by code
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");  // without the padding
    QTest::addColumn<bool>("moved");
    QTest::addColumn<bool>("readOnly");
    const QString blank(9, u' ');
    for (bool plain : {false, true}) {
        const QByteArray kind = plain ? "plain box: " : "txtdata: ";
        auto row = [&](const char* name) -> QTestData& { return QTest::newRow(kind + name) << plain; };
        row("blank, clicked at its start") << blank << 0.05 << QString() << u"ค"_s << u"ค"_s << false << false;
        row("blank, clicked at its end") << blank << 0.95 << QString() << u"คณ"_s << u"คณ"_s << false << false;
        row("blank, entered by code") << blank << -1.0 << QString() << u"ค"_s << u"ค"_s << false << false;
        row("blank, a leading blank typed first")
            << blank << 0.5 << QString() << u" 0101"_s << u" 0101"_s << false << false;
        row("padded text, clicked after it")
            << u"ม.1"_s.leftJustified(9) << 0.9 << QString() << u"/2"_s << u"ม.1/2"_s << false << false;
        row("padded text, typed before it")
            << u"ม.1"_s.leftJustified(9) << 0.9 << u"Home"_s << u"ก"_s << u"กม.1"_s << false << false;
        row("blank, typed to its width") << blank << 0.5 << QString() << u"ประชุมครู"_s << u"ประชุมครู"_s << true << false;
        row("full text, a character more")
            << u"ประชุมครู"_s << 0.5 << u"End"_s << u"x"_s << u"ประชุมครู"_s << false << false;
        row("read-only, typed into") << blank << 0.5 << QString() << u"ค"_s << QString() << false << true;
    }
}

// A box padded with blanks to its width takes typing wherever it is clicked,
// as the text alone would, and keeps its width.
void TestBaseControls::paddedBoxTakesTyping() {
    QFETCH(bool, plain);
    QFETCH(QString, held);
    QFETCH(double, at);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(bool, moved);
    QFETCH(bool, readOnly);
    Screen screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* first = new txtdata(&screen);
    QLineEdit* box = plain ? new QLineEdit(&screen) : new txtdata(&screen);
    auto* next = new txtdata(&screen);
    layout->addWidget(first);
    layout->addWidget(box);
    layout->addWidget(next);
    if (plain) {
        takeTypingOverPadding(box);
        screen.advanceWhenFull(box);
    }
    box->setMaxLength(9);
    box->setText(held);
    box->setReadOnly(readOnly);
    QVERIFY(activate(&screen));
    first->setFocus();
    if (at < 0)
        box->setFocus();
    else
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(int(box->width() * at), box->height() / 2));
    QVERIFY(box->hasFocus());
    pressKeys(box, keys);
    test::typeOn(box, typed);
    QCOMPARE(box->text(), text.leftJustified(9));
    QCOMPARE(next->hasFocus(), moved);
}

void TestBaseControls::exitButtonClosesItsScreen() {
    {
        QDialog screen;
        auto* exit = new cdexit(u"จบ Esc"_s, &screen);
        QVERIFY(activate(&screen));
        QTest::keyClick(&screen, Qt::Key_Escape);
        QVERIFY(!screen.isVisible());
        QCOMPARE(screen.result(), int(QDialog::Rejected));
        Q_UNUSED(exit);
    }
    {
        QDialog screen;
        auto* exit = new cdexit(u"ยกเลิก Esc"_s, &screen);
        int own = 0;
        exit->onPress([&own] { ++own; });
        QVERIFY(activate(&screen));
        QTest::mouseClick(exit, Qt::LeftButton);
        QCOMPARE(own, 1);
        QVERIFY(screen.isVisible());
    }
}

// What a screen makes of Enter in a box: nothing of its own (the box is left
// as by Tab, its leave step runs), or its own meaning, which then acts once
// and alone.
enum class EnterMeaning { None, Heard, TakenByBox, DefaultButton, CellEditor };
Q_DECLARE_METATYPE(EnterMeaning)

void TestBaseControls::enterLeavesABox_data() {
    QTest::addColumn<bool>("plain");  // a plain box, else txtdata
    QTest::addColumn<EnterMeaning>("meaning");
    QTest::addColumn<bool>("moved");
    for (bool plain : {false, true}) {
        const QByteArray kind = plain ? "plain box: " : "txtdata: ";
        auto row = [&](const char* name) -> QTestData& { return QTest::newRow(kind + name) << plain; };
        row("no meaning of the screen's") << EnterMeaning::None << true;
        row("the screen hears Enter") << EnterMeaning::Heard << false;
        row("the box takes Enter itself") << EnterMeaning::TakenByBox << false;
        row("a default button") << EnterMeaning::DefaultButton << false;
    }
    QTest::newRow("a grid's cell editor") << false << EnterMeaning::CellEditor << false;
}

void TestBaseControls::enterLeavesABox() {
    QFETCH(bool, plain);
    QFETCH(EnterMeaning, meaning);
    QFETCH(bool, moved);
    QStringList log;  // outlives the screen, whose closing leaves the box too
    BoxScreen s(plain);
    Screen& screen = s.screen;
    QVBoxLayout* layout = s.layout;
    QLineEdit* box = s.box;
    txtdata* next = s.next;
    // The leave step: what the screen does when the box loses the focus.
    struct Leave : QObject {
        QStringList& log;
        explicit Leave(QStringList& l, QObject* parent) : QObject(parent), log(l) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::FocusOut) log << u"left"_s;
            if (e->type() == QEvent::KeyPress && property("takes").toBool()) {
                const int key = static_cast<QKeyEvent*>(e)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    log << u"taken"_s;
                    return true;
                }
            }
            return false;
        }
    };
    auto* leave = new Leave(log, box);
    box->installEventFilter(leave);
    switch (meaning) {
        case EnterMeaning::None:
        case EnterMeaning::CellEditor:
            break;
        case EnterMeaning::Heard:
            QObject::connect(box, &QLineEdit::returnPressed, &screen, [&log] { log << u"heard"_s; });
            break;
        case EnterMeaning::TakenByBox:
            leave->setProperty("takes", true);
            break;
        case EnterMeaning::DefaultButton: {
            auto* ok = new QPushButton(u"ตกลง"_s, &screen);
            ok->setDefault(true);
            layout->addWidget(ok);
            QObject::connect(ok, &QPushButton::clicked, &screen, [&log] { log << u"pressed"_s; });
            break;
        }
    }
    QVERIFY(activate(&screen));
    QWidget* typedInto = box;
    QTableWidget* grid = nullptr;
    if (meaning == EnterMeaning::CellEditor) {
        grid = new QTableWidget(2, 1, &screen);
        grid->setItemDelegate(new QStyledItemDelegate(grid));
        layout->addWidget(grid);
        grid->show();
        grid->setCurrentCell(0, 0);
        grid->setFocus();
        grid->setItem(0, 0, new QTableWidgetItem);
        grid->editItem(grid->item(0, 0));
        typedInto = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(typedInto));
    } else {
        box->setFocus();
    }
    log.clear();  // only what Enter does counts
    type(typedInto, u"ก"_s);
    QTest::keyClick(typedInto, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(next->hasFocus(), moved);
    QVERIFY(screen.isVisible());
    const QStringList expected = [&]() -> QStringList {
        switch (meaning) {
            case EnterMeaning::None:
                return {u"left"_s};
            case EnterMeaning::Heard:
                return {u"heard"_s};
            case EnterMeaning::TakenByBox:
                return {u"taken"_s};
            case EnterMeaning::DefaultButton:
                return {u"pressed"_s};
            case EnterMeaning::CellEditor:
                return {};
        }
        return {};
    }();
    QCOMPARE(log, expected);
    if (grid) {
        // The editor handed its text to the cell and the grid kept the focus.
        QCOMPARE(grid->item(0, 0)->text(), u"ก"_s);
        QVERIFY(grid->hasFocus());
    }
}

QTEST_MAIN(TestBaseControls)
#include "test_basecontrols.moc"
