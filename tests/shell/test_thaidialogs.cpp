// Qt's own dialogs speak Thai like the rest of the program: the folder and
// file pickers of the platform layer (Qt's own, not the desktop's) with
// every label, button, tooltip, context menu and column head in Thai; and
// the printer choice, a screen of the program's own.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "fixture.h"
#include "shell/basecontrols.h"
#include "shell/desktopplatform.h"
#include "shell/printerchoice.h"
#include "support/screenfit.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// Latin words that are the program's own: keys as its captions and the
// keyboard write them ("ยกเลิก Esc", "Ctrl+A"), and "PDF".
const QStringList kOwnWords{u"PDF"_s, u"Esc"_s, u"Ctrl"_s, u"Shift"_s, u"Alt"_s, u"Del"_s};

// The words of `texts` that are English: Latin letters that are neither the
// program's own words nor a part of `fileData` (names and paths of files,
// which are the user's, not the program's).
QStringList englishIn(const QStringList& texts, const QStringList& fileData) {
    // Two letters at least, so a drive letter or the "A" of "Ctrl+A" is not taken for an English
    // word.
    static const QRegularExpression latin(u"[A-Za-z]{2,}"_s);
    QStringList english;
    for (QString t : texts) {
        // File data goes before the words are looked for. The match is case-sensitive: "jpg" in
        // the list does not excuse "JPG" outside a filter's brackets.
        for (const QString& d : fileData)
            if (!d.isEmpty()) t.remove(d);
        t.remove(QRegularExpression(u"\\(\\*[^)]*\\)"_s));  // a filter's patterns: "(*.jpg *.bmp)"
        for (auto it = latin.globalMatch(t); it.hasNext();) {
            const QString word = it.next().captured();
            // The whole word has to match in the same case: "Esc" passes, "ESC" would be reported.
            if (!kOwnWords.contains(word)) english << word;
        }
    }
    // The same word often comes from several widgets, and the failure message should name it once.
    english.removeDuplicates();
    return english;
}

// Every text of `root` a user can read or hover: the title, captions,
// tooltips, list items, column heads and the actions' texts.
QStringList shownTexts(QWidget* root, const QList<QWidget*>& fileBoxes = {}) {
    QStringList texts{root->windowTitle()};
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Asked relative to the root, so parts hidden inside it are left out even though they
        // exist. A dialog with two views has to be read once in each.
        if (!w->isVisibleTo(root)) continue;
        texts << w->toolTip() << w->accessibleName();
        // These boxes hold the user's paths and names, so their contents are skipped, but only
        // after their tooltip and accessible name have been taken.
        if (fileBoxes.contains(w)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) texts << l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) texts << g->title();
        if (auto* e = qobject_cast<QLineEdit*>(w)) texts << e->placeholderText();
        // The entries are read from the box itself, so its list need not be opened.
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
        // A header may have no model yet; the loop's condition tests that before asking for the
        // columns.
        if (auto* h = qobject_cast<QHeaderView*>(w))
            for (int i = 0; h->model() && i < h->model()->columnCount(); ++i)
                if (!h->isSectionHidden(i)) texts << h->model()->headerData(i, h->orientation()).toString();
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    }
    // Actions are not widgets, so the loop above misses them. An action without a tooltip of its
    // own answers with its text, which may then appear twice.
    for (QAction* a : root->findChildren<QAction*>())
        if (a->isVisible()) texts << a->text() << a->toolTip();
    return texts;
}

// The texts of the context menu that `open` brings up, the menu closed
// again: one that runs its own loop (exec) and one that only pops up.
QStringList contextMenuTexts(const std::function<void()>& open) {
    QStringList texts;
    bool seen = false;
    QTimer reader;
    reader.setInterval(10);
    // The timer ticks inside whichever event loop is running: the menu's own while open() is
    // blocked in exec, or the wait below when the menu only pops up. Closing the menu is what lets
    // a blocked open() return.
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // No popup yet means trying again at the next tick; once the menu has been read, later
        // ticks must not add its texts again.
        if (!menu || seen) return;
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator()) texts << a->text();
        seen = true;
        menu->close();
    });
    // Started before open(), because a menu that runs its own loop would otherwise never be read
    // or closed.
    reader.start();
    open();
    // The words added here are English on purpose: englishIn reports them, so a menu that never
    // appears fails the test instead of passing as an empty list.
    if (!QTest::qWaitFor([&seen] { return seen; }, 3000)) texts << u"no context menu"_s;
    return texts;
}

// A click on an option's caption, where the option takes it.
void clickOption(QRadioButton* option) {
    // mouseClick aims at the middle by default, which can lie beyond the caption when the option
    // is wider than its text. Six pixels from the left edge stays near the round mark.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// Selects which of the platform's three pickers a row calls, and with it the button and caption
// expected.
enum class Pick { File, NewFile, Folder };

}  // namespace

// Lets Pick be a column of test data. The macro has to stand outside the namespace and ahead of
// the first addColumn<Pick>.
Q_DECLARE_METATYPE(Pick)

class TestThaiDialogs : public QObject {
    Q_OBJECT
private slots:
    // The picker tests run the real DesktopPlatform and steer its dialog from a timer. The printer
    // tests use the scripted platform, which supplies the printers and picked files and records
    // the messages.
    void pickersSpeakThai_data();
    void pickersSpeakThai();
    void pickerCancelledAnswersNothing();
    void printerChoice_data();
    void printerChoice();
    void printerChoiceRefusesAFileItCannotWrite_data();
    void printerChoiceRefusesAFileItCannotWrite();
    void printerChoiceWithoutPrinters();
    void printerChoiceFitsAndSpeaksThai();
};

void TestThaiDialogs::pickersSpeakThai_data() {
    QTest::addColumn<Pick>("kind");
    QTest::addColumn<QString>("typed");
    QTest::newRow("a picture file (emblem, pictures)") << Pick::File << u"ตรา.jpg"_s;
    // The setup does not create this file, so saving to it raises no question about overwriting;
    // the file and folder of the other two rows do exist.
    QTest::newRow("a file to write (printing to a PDF file)") << Pick::NewFile << u"ตารางสอน.pdf"_s;
    QTest::newRow("a folder (backup, restore)") << Pick::Folder << u"สำรอง"_s;
}

// The real picker, driven offscreen: Qt's own dialog, in Thai in list and
// detail view, in its context menus, and answering the path picked.
void TestThaiDialogs::pickersSpeakThai() {
    QFETCH(Pick, kind);
    QFETCH(QString, typed);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"สำรอง"_s));
    // These give the detail view rows to show. At 3000 bytes the size column has to write a unit
    // larger than the byte.
    for (const QString& name : {u"ตรา.jpg"_s, u"ภาพพื้น.bmp"_s, u"ตารางเดิม.pdf"_s}) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3000, 'x'));
    }
    const QStringList fileData{
        dir.path(),       QDir::toNativeSeparators(dir.path()), u"jpg"_s, u"bmp"_s, u"pdf"_s, QDir::rootPath(),
        QDir::homePath(), QDir(QDir::homePath()).dirName()};

    DesktopPlatform desktop;
    bool nonNative = false;
    QStringList english;
    // Queued before the picker is called, since that call blocks until the dialog closes; the code
    // runs inside the dialog's own event loop. A failed check here leaves only this lambda, so the
    // results are handed out through the captured variables.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()), 5000);
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // A check that fails returns early: the picker still closes.
        const auto closed = qScopeGuard([dialog] {
            // After a successful pick the dialog is already hidden and must not be rejected as
            // well.
            if (dialog->isVisible()) dialog->reject();
        });
        nonNative = dialog->testOption(QFileDialog::DontUseNativeDialog);
        // The object names are those Qt gives the parts of its own dialog; a native picker would
        // have none of them.
        auto* lookIn = dialog->findChild<QComboBox*>(u"lookInCombo"_s);
        auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
        QVERIFY(lookIn && name);
        const QList<QWidget*> fileBoxes{lookIn, name};
        QStringList texts = shownTexts(dialog, fileBoxes);
        // The detail view: its column heads and the sizes, types and dates.
        auto* detail = dialog->findChild<QToolButton*>(u"detailModeButton"_s);
        QVERIFY(detail);
        // The texts above came from the view the dialog opened in. The switch makes the tree and
        // its column heads visible for the second reading.
        detail->click();
        auto* tree = dialog->findChild<QTreeView*>(u"treeView"_s);
        QVERIFY(tree && tree->isVisible());
        // The file model reads the folder in the background, so the rows may arrive late.
        QTRY_VERIFY_WITH_TIMEOUT(tree->model()->rowCount(tree->rootIndex()) > 0, 5000);
        texts << shownTexts(dialog, fileBoxes);
        // Column 0 holds the file names, which are the user's, so reading begins at column 1.
        for (int r = 0; r < tree->model()->rowCount(tree->rootIndex()); ++r)
            for (int c = 1; c < tree->model()->columnCount(tree->rootIndex()); ++c)
                texts << tree->model()->index(r, c, tree->rootIndex()).data().toString();
        texts << contextMenuTexts([tree] {
            // A current row gives the menu a file to act on.
            tree->setCurrentIndex(tree->model()->index(0, 0, tree->rootIndex()));
            emit tree->customContextMenuRequested(QPoint(4, 4));
        });
        texts << contextMenuTexts([name] {
            // The line edit builds its menu when it receives this event, so a real one is sent,
            // with both the local and the screen position.
            QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(4, 4), name->mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(name, &e);
        });
        english = englishIn(texts, fileData);
        name->setText(typed);
        // The folder picker uses the Open button too, only with the caption "เลือก" in place of
        // "เปิด".
        auto* accept = dialog->findChild<QDialogButtonBox*>()->button(kind == Pick::NewFile ? QDialogButtonBox::Save
                                                                                            : QDialogButtonBox::Open);
        QVERIFY(accept);
        QCOMPARE(accept->text(), kind == Pick::File ? u"เปิด"_s : kind == Pick::NewFile ? u"บันทึก"_s : u"เลือก"_s);
        // Accepting ends the dialog's loop, and the pick call below then returns the path.
        accept->click();
    });
    QString picked;
    switch (kind) {
        case Pick::File:
            picked = desktop.pickFile(u"เลือกไฟล์ภาพ"_s, u"ไฟล์ภาพ (*.jpg *.JPG *.bmp *.BMP)"_s, dir.path());
            break;
        case Pick::NewFile:
            picked = desktop.pickNewFile(u"เลือกไฟล์ PDF ที่จะพิมพ์ลงไป"_s, u"ไฟล์ PDF (*.pdf)"_s, dir.path());
            break;
        case Pick::Folder:
            picked = desktop.pickFolder(u"เลือกไดร์ฟ:โฟลเดอร์"_s, dir.path());
            break;
    }
    // Stays false if the dialog was never reached. An empty list of English words would prove
    // nothing in that case.
    QVERIFY(nonNative);
    QVERIFY2(english.isEmpty(), qPrintable(english.join(u", "_s)));
    // Both sides are made absolute, so a difference in how the path is written does not count.
    QCOMPARE(QFileInfo(picked).absoluteFilePath(), QFileInfo(dir.filePath(typed)).absoluteFilePath());
}

void TestThaiDialogs::pickerCancelledAnswersNothing() {
    DesktopPlatform desktop;
    // Queued ahead of the blocking call, as in the test above.
    QTimer::singleShot(0, [] {
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()), 5000);
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* cancel = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
        QCOMPARE(cancel->text(), u"ยกเลิก"_s);
        cancel->click();
    });
    // A cancelled picker answers an empty path, not the folder it started in.
    QCOMPARE(desktop.pickFolder(u"เลือกไดร์ฟ:โฟลเดอร์"_s, QDir::tempPath()), QString());
}

void TestThaiDialogs::printerChoice_data() {
    QTest::addColumn<QString>("currentPrinter");
    QTest::addColumn<QString>("currentFile");
    // A step list split at blanks and carried out in order: "file F4 F12" clicks the file option,
    // opens the picker and accepts.
    QTest::addColumn<QString>("act");  // what the user does
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("file");  // under the test's folder
    QTest::newRow("the default printer stands chosen, F12 takes it")
        << QString() << QString() << u"F12"_s << true << u"ห้องธุรการ"_s << QString();
    // The default printer is second in the list, so one step up reaches the first.
    QTest::newRow("another printer, by the arrow key")
        << QString() << QString() << u"Up F12"_s << true << u"ห้องวิชาการ"_s << QString();
    // The default is the other printer, so this row shows that the choice in force comes before
    // it.
    QTest::newRow("the printer in force stands chosen")
        << u"ห้องวิชาการ"_s << QString() << u"F12"_s << true << u"ห้องวิชาการ"_s << QString();
    // The scripted picker answers a name without an ending, and the expected file has ".pdf"
    // added. The printer is empty because a file was chosen.
    QTest::newRow("a PDF file picked with F4, .pdf added")
        << QString() << QString() << u"file F4 F12"_s << true << QString() << u"ตารางสอน.pdf"_s;
    QTest::newRow("the PDF file in force stands chosen")
        << QString() << u"เดิม.pdf"_s << u"F12"_s << true << QString() << u"เดิม.pdf"_s;
    QTest::newRow("a picker cancelled keeps the file in force")
        << QString() << u"เดิม.pdf"_s << u"F4cancel F12"_s << true << QString() << u"เดิม.pdf"_s;
    // The arrow key moves the selection before Esc, so an answer would show that the move had
    // leaked out. The last two columns are not compared when nothing is chosen.
    QTest::newRow("Esc keeps the choice before")
        << u"ห้องวิชาการ"_s << QString() << u"Down Esc"_s << false << QString() << QString();
    QTest::newRow("the close box keeps the choice before")
        << QString() << QString() << u"close"_s << false << QString() << QString();
}

void TestThaiDialogs::printerChoice() {
    QFETCH(QString, currentPrinter);
    QFETCH(QString, currentFile);
    QFETCH(QString, act);
    QFETCH(bool, chosen);
    QFETCH(QString, printer);
    QFETCH(QString, file);
    QTemporaryDir dir;
    ScriptedPlatform& p = scripted();
    p.printerNames = {u"ห้องวิชาการ"_s, u"ห้องธุรการ"_s};
    p.systemPrinter = u"ห้องธุรการ"_s;
    p.picks = {dir.filePath(u"ตารางสอน"_s)};
    // Registered before ask(), which answers only once the screen has been dealt with; the steps
    // must end in a key or a close that shuts it.
    p.onNextScreen([&](QWidget* w) {
        auto* screen = qobject_cast<PrinterChoiceScreen*>(w);
        QVERIFY(screen);
        for (const QString& step : act.split(u' ')) {
            if (step == u"Up"_s) QTest::keyClick(screen->printerList(), Qt::Key_Up);
            if (step == u"Down"_s) QTest::keyClick(screen->printerList(), Qt::Key_Down);
            if (step == u"file"_s) clickOption(screen->fileOption());
            if (step == u"F4"_s) QTest::keyClick(screen, Qt::Key_F4);
            if (step == u"F4cancel"_s) {
                // With no pick left to hand out, the scripted picker acts as if the user had
                // cancelled.
                scripted().picks.clear();
                QTest::keyClick(screen, Qt::Key_F4);
            }
            if (step == u"F12"_s) QTest::keyClick(screen, Qt::Key_F12);
            if (step == u"Esc"_s) QTest::keyClick(screen, Qt::Key_Escape);
            if (step == u"close"_s) screen->close();
        }
    });
    // An empty name stays empty: filePath would turn it into the folder's own path, and a file
    // would seem to be in force.
    const PrinterChoice current{currentPrinter, currentFile.isEmpty() ? QString() : dir.filePath(currentFile)};
    const std::optional<PrinterChoice> answer = PrinterChoiceScreen::ask(current);
    QCOMPARE(answer.has_value(), chosen);
    // Without an answer there is no value to read below.
    if (!chosen) return;
    QCOMPARE(answer->printer, printer);
    QCOMPARE(answer->pdfFile, file.isEmpty() ? QString() : dir.filePath(file));
    QVERIFY(p.messages.isEmpty());
}

void TestThaiDialogs::printerChoiceRefusesAFileItCannotWrite_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("no file named") << QString() << u"กรุณาเลือกไฟล์ PDF ที่จะพิมพ์ลงไป"_s;
    QTest::newRow("a folder that does not exist")
        << u"/ไม่มี/โฟลเดอร์นี้/ตาราง.pdf"_s << u"ไม่มีไดร์ฟ หรือ โฟลเดอร์ตามที่เลือก กรุณาเลือก ไดร์ฟ:โฟลเดอร์ใหม่"_s;
}

// The screen stays open with the refusal; Esc then keeps the choice before.
void TestThaiDialogs::printerChoiceRefusesAFileItCannotWrite() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ScriptedPlatform& p = scripted();
    p.printerNames = {u"ห้องธุรการ"_s};
    bool stayed = false;
    p.onNextScreen([&](QWidget* w) {
        auto* screen = qobject_cast<PrinterChoiceScreen*>(w);
        QVERIFY(screen);
        clickOption(screen->fileOption());
        // The path goes straight into the box, so the check made at F12 is tested without a
        // picker.
        screen->fileBox()->setText(typed);
        QTest::keyClick(screen, Qt::Key_F12);
        // Read between the two keys: F12 must leave the screen open, and Esc then closes it so
        // that ask() can return.
        stayed = screen->isVisible();
        QTest::keyClick(screen, Qt::Key_Escape);
    });
    QVERIFY(!PrinterChoiceScreen::ask(PrinterChoice{}).has_value());
    QVERIFY(stayed);
    // Exactly one message is expected, so a refusal shown twice fails as well.
    QCOMPARE(p.texts(), QStringList{message});
}

// A computer without printers: only a PDF file can be chosen.
void TestThaiDialogs::printerChoiceWithoutPrinters() {
    // No printer names are set here, so the test depends on none being left over from an earlier
    // one.
    ScriptedPlatform& p = scripted();
    QTemporaryDir dir;
    p.picks = {dir.filePath(u"ตาราง.pdf"_s)};
    p.onNextScreen([&](QWidget* w) {
        auto* screen = qobject_cast<PrinterChoiceScreen*>(w);
        QVERIFY(screen);
        QVERIFY(!screen->printerOption()->isEnabled());
        QVERIFY(screen->fileOption()->isChecked());
        QVERIFY(!screen->printerList()->isEnabled());
        QTest::keyClick(screen, Qt::Key_F4);
        QTest::keyClick(screen, Qt::Key_F12);
    });
    // The choice in force names a printer that is not in the empty list. It must not come back in
    // the answer, which holds the picked file alone.
    const auto answer = PrinterChoiceScreen::ask(PrinterChoice{u"ห้องที่ถอดออกไปแล้ว"_s, {}});
    QVERIFY(answer.has_value());
    QCOMPARE(answer->pdfFile, dir.filePath(u"ตาราง.pdf"_s));
    QCOMPARE(answer->printer, QString());
}

void TestThaiDialogs::printerChoiceFitsAndSpeaksThai() {
    ScriptedPlatform& p = scripted();
    p.printerNames = {u"ห้องวิชาการ"_s, u"ห้องธุรการ"_s};
    p.systemPrinter = u"ห้องธุรการ"_s;
    // Built directly and not through ask(), so the screen can be examined without a blocking loop.
    PrinterChoiceScreen screen(PrinterChoice{});
    QVERIFY(activate(&screen));
    QStringList misfits = test::misfits(&screen, {.boxTextsWhole = true});
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u"; "_s)));
    // No boxes are exempted and no file data is given, so every visible text of the screen has to
    // pass.
    const QStringList english = englishIn(shownTexts(&screen), {});
    QVERIFY2(english.isEmpty(), qPrintable(english.join(u", "_s)));
    QCOMPARE(screen.windowTitle(), u"กำหนดเครื่องพิมพ์"_s);
    // The list marks the default printer with a suffix. That is for display only: the answers
    // compared in printerChoice carry the bare name.
    QCOMPARE(screen.printerList()->currentItem()->text(), u"ห้องธุรการ (เครื่องพิมพ์หลัก)"_s);
}

// The Q_OBJECT class lives in this source, so its generated code has to be included after it.
QTEST_MAIN(TestThaiDialogs)
#include "test_thaidialogs.moc"
