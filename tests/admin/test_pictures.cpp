// The emblem screen and the pictures screen: what each key, picker and
// typed path stores, the previews, and that no row of the background list
// is ever deleted.
#include <QImage>
#include <QLabel>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

#include "admin/pictures.h"
#include "masterfixture.h"
#include "screendriver.h"
#include "shell/basecontrols.h"
#include "shell/scriptedplatform.h"
#include "store/session.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// Appends 100 blanks before cutting, so the result has exactly 100 characters for short and long
// text alike: "/old.jpg" gets 92 blanks, and a longer path loses what stands past 100. Expected
// values need this form because the stored fields are compared untrimmed.
QString pad100(const QString& text) { return (text + QString(100, u' ')).left(100); }

// A path longer than a path field: 120 characters.
QString longPath() { return u"/"_s + QString(110, u'x') + u"/pic.bmp"_s; }

// A real picture in the fixture's folder.
QString pictureFile(MasterFixture& f) {
    // Writes to the same name at each call, so expanding the placeholder once for the input and
    // once for the expected value gives the same path.
    const QString file = f.programFolder() + u"emblem.bmp"_s;
    QImage image(8, 8, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::red);
    // Stops the program at once: without the file the preview cases would fail for a reason that
    // has nothing to do with the screen.
    if (!image.save(file)) qFatal("cannot write the picture");
    return file;
}

// The data rows are built before a fixture exists, so they can't name a file in its folder. They
// carry placeholders, which are turned into paths here once the test has its fixture; other text,
// a null string included, passes unchanged.
QString expand(QString text, MasterFixture& f) {
    if (text == u"<picture>"_s) return pictureFile(f);
    if (text == u"<long>"_s) return longPath();
    return text;
}

// Gives the field with its padding, so that a test can tell a full 100-character value from a
// shorter one.
QString storedEmblem(Database& db) {
    Table address(db, u"address"_s);
    address.first();
    return address.text(u"imagepp1"_s);
}

// The login picture lies in the local database of the session, unlike the emblem, which belongs to
// the school's data.
QString storedLogin() {
    Table mysystem(*session().local, u"mysystem"_s);
    mysystem.first();
    return mysystem.text(u"picture1"_s);
}

// Every row of screenpic as "T path" or "F path", in stored order.
QStringList backgrounds() {
    // The path is trimmed but the mark keeps its blank, so a row without a path reads "T " and not
    // "T".
    QStringList out;
    Table rows(*session().local, u"screenpic"_s);
    // first() and next() tell whether there is a row, so an empty table gives an empty list.
    for (bool more = rows.first(); more; more = rows.next())
        out << (rows.value(u"usepic"_s).toBool() ? u"T "_s : u"F "_s) + rows.text(u"namepic"_s).trimmed();
    return out;
}

// Reverses the notation of backgrounds(): "F /b.jpg" becomes the mark false and the path "/b.jpg",
// since mid(2) skips the letter and its blank.
void setBackgrounds(const QStringList& rows) {
    Database& local = *session().local;
    WriteTransaction w(local);
    // Removes the rows for good instead of marking them, so the list holds just the seeded rows;
    // the deletion and the new rows are committed together.
    local.exec(u"DELETE FROM \"screenpic\""_s);
    Table t(local, u"screenpic"_s);
    for (const QString& r : rows) t.append({{u"usepic"_s, r.startsWith(u'T')}, {u"namepic"_s, r.mid(2)}});
    w.commit();
}

}  // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void emblem_data();
    void emblem();
    void backgroundList_data();
    void backgroundList();
    void backgroundPreview();
    void loginPicture_data();
    void loginPicture();
};

void TestPictures::emblem_data() {
    QTest::addColumn<QString>("seeded");
    QTest::addColumn<QString>("typed");  // typed into the box, a null string for none
    QTest::addColumn<Qt::KeyboardModifiers>("pickWith");
    QTest::addColumn<QStringList>("picks");  // the picker's answers, F4 pressed once per answer
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("previewShown");
    const auto none = Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("typed path stored by Esc")
        << u"/old.jpg"_s << u"/school/emblem.jpg"_s << none << QStringList{} << u"/school/emblem.jpg"_s << false;
    QTest::newRow("emptied box stores a blank path")
        << u"/old.jpg"_s << u""_s << none << QStringList{} << QString() << false;
    // A null string among the picks stands for a picker closed without a choice.
    QTest::newRow("cancelled picker keeps the path")
        << u"/old.jpg"_s << QString() << none << QStringList{QString()} << u"/old.jpg"_s << false;
    // The 100 characters left are "/" and 99 times "x": the cut goes through the long folder name,
    // and the file name is lost.
    QTest::newRow("picked path cut at 100")
        << u"/old.jpg"_s << QString() << none << QStringList{u"<long>"_s} << longPath().left(100) << false;
    QTest::newRow("picked picture shown")
        << QString() << QString() << none << QStringList{u"<picture>"_s} << u"<picture>"_s << true;
    QTest::newRow("typed picture shown, path untested beyond that")
        << QString() << u"<picture>"_s << none << QStringList{} << u"<picture>"_s << true;
    // The pick is queued but must stay unused; had Shift+F4 opened the picker, "/new.jpg" would be
    // stored.
    QTest::newRow("Shift+F4 picks nothing") << u"/old.jpg"_s << QString() << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                            << QStringList{u"/new.jpg"_s} << u"/old.jpg"_s << false;
}

void TestPictures::emblem() {
    QFETCH(QString, seeded);
    QFETCH(QString, typed);
    QFETCH(Qt::KeyboardModifiers, pickWith);
    QFETCH(QStringList, picks);
    QFETCH(QString, stored);
    QFETCH(bool, previewShown);
    MasterFixture f;
    // The row is changed behind the open areas, which are therefore reopened before the screen
    // reads the path.
    f.db().exec(u"UPDATE \"address\" SET \"imagepp1\" = ?"_s, {pad100(seeded)});
    f.reopenAreas();
    ScriptedPlatform& p = ScriptedPlatform::install();
    for (const QString& pick : picks) p.picks.push_back(expand(pick, f));
    bool shownStored = false;
    bool shown = false;
    // Runs while openScreen() is showing the screen. It only notes what it sees; the checks follow
    // after the return, because a failed QVERIFY in here would leave the lambda and not the test.
    // Both notes start as false, so a screen that never opened fails at shownStored.
    p.onNextScreen([&](QWidget* w) {
        auto* s = qobject_cast<admin::ftra*>(w);
        // The field is stored with 100 characters but compared with the bare path, so the box must
        // show it without the padding.
        shownStored = s->pathBox()->text() == seeded;
        // Asks for null and not for empty: the row that empties the box passes an empty string,
        // which must still be typed.
        if (!typed.isNull()) typeInto(w, u"imagepp1"_s, expand(typed, f));
        for (qsizetype i = 0; i < picks.size(); ++i) QTest::keyClick(w, Qt::Key_F4, pickWith);
        // A typed path is taken, and previewed, when Esc leaves the box.
        press(w, Qt::Key_Escape);
        shown = !s->preview()->pixmap().isNull();
    });
    admin::ftra::openScreen();
    QVERIFY(shownStored);
    // Padding the expected value makes an emptied box mean 100 blanks in the field.
    QCOMPARE(storedEmblem(f.db()), pad100(expand(stored, f)));
    QCOMPARE(shown, previewShown);
    // A missing picture, a cancelled picker and a cut path must all pass without a message.
    QVERIFY(p.messages.isEmpty());
}

void TestPictures::backgroundList_data() {
    QTest::addColumn<QStringList>("seeded");
    QTest::addColumn<QStringList>("steps");  // keys F5..F8, "row N", "mark X" (typed into the current row's mark)
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("shown");  // the messages' texts
    // The expected texts come from the functions of the screen itself, so a change of wording
    // needs no change in these rows.
    const QString add = admin::addBackgroundQuestion().text;
    const QString noDelete = admin::noDeleteMessage().text;
    const QString edit = admin::editInListMessage().text;
    QTest::newRow("added to an empty list: one row, T, blank")
        << QStringList{} << QStringList{u"F5"_s} << QList<Answer>{Answer::Ok} << QStringList{} << QStringList{u"T "_s}
        << QStringList{add};
    // A new row takes over the path of the last one but not its mark: after "F /a.jpg" both
    // additions are "T /a.jpg".
    QTest::newRow("added twice: the last path twice, both T")
        << QStringList{u"F /a.jpg"_s} << QStringList{u"F5"_s, u"F5"_s} << QList<Answer>{Answer::Ok, Answer::Ok}
        << QStringList{} << QStringList{u"F /a.jpg"_s, u"T /a.jpg"_s, u"T /a.jpg"_s} << QStringList{add, add};
    // No answer is queued, so the question falls back to its default button, the second one, and
    // nothing is added.
    QTest::newRow("add answered with Enter: Cancel")
        << QStringList{u"T /a.jpg"_s} << QStringList{u"F5"_s} << QList<Answer>{} << QStringList{}
        << QStringList{u"T /a.jpg"_s} << QStringList{add};
    // Rows count from 0: F6 is pressed on the first row and then, after "row 1", on the second,
    // with the same message for a T and an F row.
    QTest::newRow("F6 never deletes, whatever row")
        << QStringList{u"T /a.jpg"_s, u"F /b.jpg"_s} << QStringList{u"F6"_s, u"row 1"_s, u"F6"_s} << QList<Answer>{}
        << QStringList{} << QStringList{u"T /a.jpg"_s, u"F /b.jpg"_s} << QStringList{noDelete, noDelete};
    QTest::newRow("F7 tells to edit in the list")
        << QStringList{u"T /a.jpg"_s} << QStringList{u"F7"_s} << QList<Answer>{} << QStringList{}
        << QStringList{u"T /a.jpg"_s} << QStringList{edit};
    // Only the path changes. The first row and the T of the second show that F8 touches neither
    // the other rows nor the mark.
    QTest::newRow("F8 picks the current row's picture")
        << QStringList{u"T /a.jpg"_s, u"T /b.jpg"_s} << QStringList{u"row 1"_s, u"F8"_s} << QList<Answer>{}
        << QStringList{u"/c.bmp"_s} << QStringList{u"T /a.jpg"_s, u"T /c.bmp"_s} << QStringList{};
    QTest::newRow("F8 cancelled keeps the path")
        << QStringList{u"T /a.jpg"_s} << QStringList{u"F8"_s} << QList<Answer>{} << QStringList{QString()}
        << QStringList{u"T /a.jpg"_s} << QStringList{};
    QTest::newRow("F8 picked path cut at 100")
        << QStringList{u"T /a.jpg"_s} << QStringList{u"F8"_s} << QList<Answer>{} << QStringList{longPath()}
        << QStringList{u"T "_s + longPath().left(100)} << QStringList{};
    // The small letter is typed on purpose: "f" must be stored as the mark F.
    QTest::newRow("the mark typed F in the list is stored")
        << QStringList{u"T /a.jpg"_s, u"T /b.jpg"_s} << QStringList{u"row 1"_s, u"mark f"_s} << QList<Answer>{}
        << QStringList{} << QStringList{u"T /a.jpg"_s, u"F /b.jpg"_s} << QStringList{};
    QTest::newRow("a mark other than T or F is not taken")
        << QStringList{u"T /a.jpg"_s} << QStringList{u"mark x"_s} << QList<Answer>{} << QStringList{}
        << QStringList{u"T /a.jpg"_s} << QStringList{};
    // The keys count only without a modifier; with one there is neither a question nor a message.
    QTest::newRow("Shift+F5 and Ctrl+F6 do nothing")
        << QStringList{u"T /a.jpg"_s} << QStringList{u"Shift+F5"_s, u"Ctrl+F6"_s} << QList<Answer>{} << QStringList{}
        << QStringList{u"T /a.jpg"_s} << QStringList{};
}

void TestPictures::backgroundList() {
    QFETCH(QStringList, seeded);
    QFETCH(QStringList, steps);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, picks);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, shown);
    MasterFixture f;
    setBackgrounds(seeded);
    ScriptedPlatform& p = ScriptedPlatform::install();
    p.answers.assign(answers.begin(), answers.end());
    p.picks.assign(picks.begin(), picks.end());
    // Stays true only if the list has the focus again after every function key, so that the user
    // can go on with the arrow keys.
    bool focusBack = true;
    p.onNextScreen([&](QWidget* w) {
        auto* s = qobject_cast<admin::flogo*>(w);
        QTableWidget* list = s->list();
        for (const QString& step : steps) {
            if (step.startsWith(u"row "_s)) {
                // "row 1" gives 1 from its fifth character on; column 1 is the path, column 0 the
                // mark.
                list->setCurrentCell(step.mid(4).toInt(), 1);
            } else if (step.startsWith(u"mark "_s)) {
                list->setFocus();
                list->setCurrentCell(list->currentRow(), 0);
                // The letter goes to the viewport to start editing in the cell, and Return goes to
                // whichever widget then has the focus, to finish the entry. The character is the
                // one after "mark ".
                QTest::keyClick(list->viewport(), step.at(5).toLatin1());
                if (QWidget* editor = QApplication::focusWidget()) QTest::keyClick(editor, Qt::Key_Return);
            } else {
                // Reads steps such as "F5" and "Shift+F5" alike, splitting them into the key and
                // its modifiers.
                const QKeySequence key = QKeySequence::fromString(step);
                QTest::keyClick(w, Qt::Key(key[0].key()), key[0].keyboardModifiers());
                focusBack = focusBack && list->hasFocus();
            }
        }
        press(w, Qt::Key_Escape);
    });
    admin::flogo::openScreen();
    QCOMPARE(backgrounds(), rows);
    // Compares number and order of the messages, so an extra message fails as well as a missing
    // one.
    QCOMPARE(p.texts(), shown);
    QVERIFY(focusBack);
    if (!p.messages.isEmpty()) {
        QCOMPARE(p.messages[0].title, QString());
        // shown[0] exists here because the two lists were found equal above and the messages are
        // not empty.
        if (shown[0] == admin::addBackgroundQuestion().text) {
            QCOMPARE(p.messages[0].icon, Icon::Question);
            QCOMPARE(p.messages[0].buttons, Buttons::OkCancel);
            // The second button of OK and Cancel is Cancel, which is what makes Enter harmless in
            // the row without an answer.
            QCOMPARE(p.messages[0].defaultButton, 2);
        }
    }
    // The screen must close the table mysystem behind it.
    QVERIFY(!isOpen(u"mysystem"_s));
}

// The preview follows the current row: its picture when the file is there,
// marked T or F alike, and nothing for a missing file or a blank path.
void TestPictures::backgroundPreview() {
    MasterFixture f;
    const QString picture = pictureFile(f);
    // The picture stands in the first and the last row with two rows without one between them, so
    // the preview has to be cleared and then filled again.
    setBackgrounds({u"F "_s + picture, u"T /missing.jpg"_s, u"T "_s, u"T "_s + picture});
    ScriptedPlatform& p = ScriptedPlatform::install();
    QList<bool> shown;
    p.onNextScreen([&](QWidget* w) {
        auto* s = qobject_cast<admin::flogo*>(w);
        for (int row = 0; row < 4; ++row) {
            s->list()->setCurrentCell(row, 1);
            // Read at once after the move: the preview must be up to date without a further key.
            shown << !s->backgroundPreview()->pixmap().isNull();
        }
        press(w, Qt::Key_Escape);
    });
    admin::flogo::openScreen();
    QCOMPARE(shown, (QList<bool>{true, false, false, true}));
}

void TestPictures::loginPicture_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("picks");  // F9 once per answer
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("previewShown");
    QTest::newRow("typed path stored by Esc") << u"/login.jpg"_s << QStringList{} << u"/login.jpg"_s << false;
    // "/first.jpg" is the path loginPicture() stores before it opens the screen.
    QTest::newRow("cancelled picker keeps the path") << QString() << QStringList{QString()} << u"/first.jpg"_s << false;
    QTest::newRow("picked picture shown") << QString() << QStringList{u"<picture>"_s} << u"<picture>"_s << true;
    QTest::newRow("picked path cut at 100") << QString() << QStringList{u"<long>"_s} << longPath().left(100) << false;
}

void TestPictures::loginPicture() {
    QFETCH(QString, typed);
    QFETCH(QStringList, picks);
    QFETCH(QString, stored);
    QFETCH(bool, previewShown);
    MasterFixture f;
    // Stored with its padding, as the screen would store it; the box must then show the bare path.
    session().local->exec(u"UPDATE \"mysystem\" SET \"picture1\" = ?"_s, {pad100(u"/first.jpg"_s)});
    ScriptedPlatform& p = ScriptedPlatform::install();
    for (const QString& pick : picks) p.picks.push_back(expand(pick, f));
    bool shownStored = false;
    bool shown = false;
    p.onNextScreen([&](QWidget* w) {
        auto* s = qobject_cast<admin::flogo*>(w);
        shownStored = s->loginBox()->text() == u"/first.jpg"_s;
        if (!typed.isNull()) typeInto(w, u"picture1"_s, typed);
        for (qsizetype i = 0; i < picks.size(); ++i) press(w, Qt::Key_F9);
        // Taken before Esc, unlike in emblem(): the one row that expects a picture gets it from
        // the picker, not by leaving the box.
        shown = !s->loginPreview()->pixmap().isNull();
        press(w, Qt::Key_Escape);
    });
    admin::flogo::openScreen();
    QVERIFY(shownStored);
    // Esc must store the path at its full width, so a short path is expected with its blanks.
    QCOMPARE(storedLogin(), pad100(expand(stored, f)));
    QCOMPARE(shown, previewShown);
}

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
