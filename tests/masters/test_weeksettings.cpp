// The rules of the week settings screen: checks with their suggested values,
// the store into option and open_kv, show mode, usual values, the emblem.
#include <QDir>
#include <QFile>
#include <QTest>

#include "masterfixture.h"
#include "masters/weeksettings.h"
#include "store/database.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::masters;

namespace {

// Appending width blanks and then cutting to width fills a short text and shortens a long one:
// pad("4", 11) gives "4" and ten blanks. The fields compared below come back at full width, so
// expected values need the same blanks.
QString pad(const QString& text, int width) { return (text + QString(width, u' ')).left(width); }

// The two records as another computer reads them now.
struct Stored {
    Record option;
    Record openKv;
};

// Opens its own Database on the file at each call, apart from the session's, and reads record 1 of
// both tables. The result is a snapshot: a test that stores something must call this again to see
// it, which is why before and after can be compared.
Stored stored(MasterFixture& f) {
    auto other = Database::open(f.programFolder() + u"DATA/velmarin.db"_s, Folder::Data);
    Stored s;
    Table::readRecord(*other, tableDef(u"option"_s), 1, s.option);
    Table::readRecord(*other, tableDef(u"open_kv"_s), 1, s.openKv);
    return s;
}

// Plays the other user. It goes through a second Database with its own transaction, so the session
// under test gets no notice of the change. The fields are set first, then write() and commit()
// follow in that order.
void writeOther(MasterFixture& f, const QString& table, const QVariantMap& values) {
    auto other = Database::open(f.programFolder() + u"DATA/velmarin.db"_s, Folder::Data);
    WriteTransaction w(*other);
    Table t(*other, table);
    for (auto it = values.begin(); it != values.end(); ++it) t.set(it.key(), it.value());
    t.write();
    w.commit();
}

// The boxes as the screen holds them just after opening, read from the option record alone. A
// MasterFixture must already exist, since area() depends on what it sets up.
WeekValues opened() { return loadWeek(area(u"option"_s)); }

}  // namespace

class TestWeekSettings : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a case and feeds it the rows of the slot with the same
    // name plus _data, so the two names of a pair must change together.
    void checksRefuse_data();
    void checksRefuse();
    void secondConfirmStoresSuggestion();
    void storeWritesBothRecords();
    void lastStoreWins();
    void failedStoreWritesNeither();
    void showModeNeverStores();
    void usualValuesKeepTermYearAndTimes();
    void emblemChoice_data();
    void emblemChoice();
    void maskedTimes_data();
    void maskedTimes();
};

void TestWeekSettings::checksRefuse_data() {
    QTest::addColumn<QVariantMap>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<bool>("print");

    const QString termText = u"ชื่อภาคเรียนที่ ไม่ถูกต้อง"_s;
    const QString termTitle = u"ข้อมูลไม่ถูกต้อง"_s;
    const QString wordText = u"ช่วงเวลาแต่ละช่วงเรียกว่า ห้ามเป็นว่างคาบที่หรือชั่วโมงที่ ห้ามเป็นว่าง"_s;
    const QString wordTitle = u"ช่วงเวลาแต่ละช่วงห้ามเป็นว่าง"_s;
    const QString headText = u"ชื่อคาบที่หรือชั่วโมงที่ ห้ามเป็นว่าง(ข้อความหัวตารางเดี่ยวด้านบนสุดซ้ายสุด)"_s;
    const QString hour10 = u"ชั่วโมง   "_s;  // the word and three blanks
    const QString hourHead = u"ชั่วโมงที่ "_s;
    // Saving and printing must refuse alike, so every row below is added twice, and the suffix
    // keeps the row names distinct.
    for (bool print : {false, true}) {
        const char* how = print ? " (print)" : " (save)";
        QTest::addRow("term 3%s", how) << QVariantMap{{u"term"_s, u"3"_s}} << u"term"_s << termText << termTitle
                                       << u"1"_s << print;
        QTest::addRow("term blank%s", how)
            << QVariantMap{{u"term"_s, u" "_s}} << u"term"_s << termText << termTitle << u"1"_s << print;
        QTest::addRow("period word blank%s", how)
            << QVariantMap{{u"n_period"_s, u""_s}} << u"n_period"_s << wordText << wordTitle << hour10 << print;
        // The box takes 11 characters but the field holds 10, so the letter in place 11 would be
        // lost on storing. The check therefore looks at the first ten places and finds them blank.
        QTest::addRow("period word set only in its 11th place%s", how)
            << QVariantMap{{u"n_period"_s, QString(10, u' ') + u"ก"_s}} << u"n_period"_s << wordText << wordTitle
            << hour10 << print;
        // The suggestion for this box ends in a blank: ten characters and one more fill the 11
        // places of the field.
        QTest::addRow("privp0 blank%s", how) << QVariantMap{{u"privp0"_s, QString(11, u' ')}} << u"privp0"_s << headText
                                             << u"คำแนะนำ"_s << hourHead << print;
        // Two boxes are wrong here, yet one message is expected. The checks stop at the first
        // failure, and the term comes before the heading.
        QTest::addRow("term wrong and privp0 blank: the term first%s", how)
            << QVariantMap{{u"term"_s, u"x"_s}, {u"privp0"_s, u""_s}} << u"term"_s << termText << termTitle << u"1"_s
            << print;
    }
}

// Starts from the stored boxes, overlays the row's typed values, runs one of the two actions and
// then looks at three things: the answer, the boxes and the two records.
void TestWeekSettings::checksRefuse() {
    QFETCH(QVariantMap, typed);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, suggested);
    QFETCH(bool, print);
    MasterFixture f;
    const Stored before = stored(f);
    WeekValues boxes = opened();
    for (auto it = typed.begin(); it != typed.end(); ++it) boxes[it.key()] = it.value().toString();
    boxes[u"da1"_s] = u"วันแรก"_s;  // typed too, and never stored by a refused action

    // Both functions work on the caller's boxes directly, so a refusal can leave its suggestion in
    // them. Choice 1 is an emblem that needs no picture file, so no message about the emblem can
    // mix with the check's own.
    const WeekAnswer a = print ? prepareWeekPrint(area(u"option"_s), area(u"open_kv"_s), area(u"address"_s), boxes, 1)
                               : saveWeek(area(u"option"_s), area(u"open_kv"_s), boxes);

    QCOMPARE(a.result, WeekResult::CheckFailed);
    QCOMPARE(a.messages.size(), 1);
    QCOMPARE(a.messages[0].text, text);
    QCOMPARE(a.messages[0].title, title);
    QCOMPARE(a.messages[0].code(), 16);
    QCOMPARE(a.focus, field);
    QCOMPARE(boxes.value(field), suggested);
    // A refusal replaces the failing box only. What the user typed elsewhere must survive, or it
    // would have to be typed again.
    QCOMPARE(boxes.value(u"da1"_s), u"วันแรก"_s);
    const Stored after = stored(f);
    // Whole records are compared, so a stray write to a field the test never names would show up
    // too.
    QCOMPARE(after.option.values(), before.option.values());
    QCOMPARE(after.openKv.values(), before.openKv.values());
}

// The same boxes object goes into both calls. The first call changes "3" to the suggested "1" in
// it, so the second passes the checks without further typing and stores "1" in both records.
void TestWeekSettings::secondConfirmStoresSuggestion() {
    MasterFixture f;
    WeekValues boxes = opened();
    boxes[u"term"_s] = u"3"_s;
    QCOMPARE(saveWeek(area(u"option"_s), area(u"open_kv"_s), boxes).result, WeekResult::CheckFailed);
    const WeekAnswer again = saveWeek(area(u"option"_s), area(u"open_kv"_s), boxes);
    QCOMPARE(again.result, WeekResult::Stored);
    QVERIFY(again.messages.isEmpty());
    QCOMPARE(stored(f).option.text(u"term"_s), u"1"_s);
    QCOMPARE(stored(f).openKv.text(u"term"_s), u"1"_s);
}

void TestWeekSettings::storeWritesBothRecords() {
    MasterFixture f;
    // Read before the store, to prove later that writing term and year into open_kv leaves its
    // other field alone.
    const QString password = stored(f).openKv.text(u"password"_s);
    WeekValues boxes = opened();
    boxes[u"term"_s] = u"2"_s;
    boxes[u"education"_s] = u""_s;          // a blank year is stored without complaint
    boxes[u"n_period"_s] = u"ชั่วโมงเรียน"_s;  // 12 characters: the box takes 11, the field 10
    boxes[u"privp0"_s] = u" คาบที่"_s;        // kept with its leading blank
    boxes[u"privp4"_s] = u"พักเที่ยง"_s;
    boxes[u"privp5"_s] = u" 4"_s;  // stored without its blanks
    boxes[u"p1"_s] = u"08.30-09.20"_s;
    boxes[u"da1"_s] = u"วันจันทร์"_s;
    boxes[u"yoda7"_s] = u"อ"_s;
    boxes[u"n_total"_s] = u"ชั่วโมง"_s;
    boxes[u"publda42"_s] = u"พัก"_s;

    const WeekAnswer a = saveWeek(area(u"option"_s), area(u"open_kv"_s), boxes);

    QCOMPARE(a.result, WeekResult::Stored);
    const Stored s = stored(f);
    QCOMPARE(s.option.text(u"term"_s), u"2"_s);
    QCOMPARE(s.option.text(u"education"_s), u"    "_s);
    // The typed word has 12 characters and the field keeps the first ten, so the last two are cut
    // off without a message.
    QCOMPARE(s.option.text(u"n_period"_s), u"ชั่วโมงเรี"_s);
    QCOMPARE(s.option.text(u"privp0"_s), pad(u" คาบที่"_s, 11));
    QCOMPARE(s.option.text(u"privp4"_s), pad(u"พักเที่ยง"_s, 11));
    // Blanks around a column name are dropped before storing: " 4" becomes "4" and ten blanks. The
    // heading privp0 just above is the exception and keeps its leading blank.
    QCOMPARE(s.option.text(u"privp5"_s), pad(u"4"_s, 11));
    QCOMPARE(s.option.text(u"privp6"_s), pad(u"6"_s, 11));
    QCOMPARE(s.option.text(u"p1"_s), u"08.30-09.20"_s);
    // Column 2 was not touched. A time without digits is stored as the blank form with its marks,
    // 11 characters, and not as an empty text.
    QCOMPARE(s.option.text(u"p2"_s), u"  .  -  .  "_s);
    QCOMPARE(s.option.text(u"da1"_s), pad(u"วันจันทร์"_s, 11));
    QCOMPARE(s.option.text(u"yoda7"_s), pad(u"อ"_s, 3));
    QCOMPARE(s.option.text(u"n_total"_s), pad(u"ชั่วโมง"_s, 8));
    QCOMPARE(s.option.text(u"publda42"_s), pad(u"พัก"_s, 6));
    QCOMPARE(s.openKv.text(u"term"_s), u"2"_s);
    QCOMPARE(s.openKv.text(u"education"_s), u"    "_s);
    QCOMPARE(s.openKv.text(u"password"_s), password);
    // The options screen's fields are not this screen's.
    QCOMPARE(s.option.text(u"start_te"_s), area(u"option"_s).readRow().text(u"start_te"_s));
    // The write is over: another computer writes at once.
    auto other = Database::open(f.programFolder() + u"DATA/velmarin.db"_s, Folder::Data);
    // A second connection can begin a write only when saveWeek has ended its own transaction.
    // granted() would be false if the store had left it open.
    WriteTransaction w(*other, WriteTransaction::Mode::TryOnce);
    QVERIFY(w.granted());
}

// The boxes are loaded before the other user writes, so they hold older values. saveWeek writes
// every week box, not just the changed ones, and so puts the older da1, privp3 and year back over
// the newer ones.
void TestWeekSettings::lastStoreWins() {
    MasterFixture f;
    WeekValues boxes = opened();
    boxes[u"da2"_s] = u"อังคารนี้"_s;
    // Meanwhile another user stores other week settings and an option.
    writeOther(f, u"option"_s, {{u"da1"_s, u"วันที่หนึ่ง"_s}, {u"privp3"_s, u"สาม"_s}, {u"prestud"_s, 3}});
    writeOther(f, u"open_kv"_s, {{u"education"_s, u"2999"_s}});

    QCOMPARE(saveWeek(area(u"option"_s), area(u"open_kv"_s), boxes).result, WeekResult::Stored);

    const Stored s = stored(f);
    QCOMPARE(s.option.text(u"da1"_s), pad(u"จันทร์"_s, 11));
    QCOMPARE(s.option.text(u"da2"_s), pad(u"อังคารนี้"_s, 11));
    QCOMPARE(s.option.text(u"privp3"_s), pad(u"3"_s, 11));
    // prestud is no week box, so the store must leave the other user's 3 in place. Writing back a
    // whole record read earlier would lose it.
    QCOMPARE(s.option.number(u"prestud"_s), 3.0);
    QCOMPARE(s.openKv.text(u"education"_s), s.option.text(u"education"_s));
    // The comparison above would also pass if both records held 2999, so that case is ruled out
    // separately.
    QVERIFY(s.openKv.text(u"education"_s) != u"2999"_s);
}

// Both records must change together or not at all. Term and year are altered so that a write to
// open_kv that was not rolled back would show in the comparison.
void TestWeekSettings::failedStoreWritesNeither() {
    MasterFixture f;
    const Stored before = stored(f);
    WeekValues boxes = opened();
    boxes[u"term"_s] = u"2"_s;
    boxes[u"education"_s] = u"2570"_s;
    // open_kv is written first; a character no field can hold fails option.
    boxes[u"da7"_s] = u"อา\u2603"_s;

    QVERIFY_THROWS_EXCEPTION(StoreError, saveWeek(area(u"option"_s), area(u"open_kv"_s), boxes));

    const Stored after = stored(f);
    QCOMPARE(after.openKv.values(), before.openKv.values());
    QCOMPARE(after.option.values(), before.option.values());
    // The session's own area must fall back too. If it kept the typed "2", later readers in this
    // program would see a term that was never stored.
    QCOMPARE(area(u"open_kv"_s).text(u"term"_s), before.openKv.text(u"term"_s));
    QVERIFY(!session().data->inWrite());
}

void TestWeekSettings::showModeNeverStores() {
    MasterFixture f;
    // Switches to show mode. The fixture sets up the session, so this has to come after it.
    session().dta(41) = false;
    const Stored before = stored(f);
    WeekValues boxes = opened();
    boxes[u"term"_s] = u"2"_s;
    boxes[u"da1"_s] = u"พิมพ์ไว้"_s;
    boxes[u"p1"_s] = u"07.00-07.50"_s;

    const WeekAnswer save = saveWeek(area(u"option"_s), area(u"open_kv"_s), boxes);
    QCOMPARE(save.result, WeekResult::NotStored);
    QVERIFY(save.messages.isEmpty());

    const WeekAnswer print = prepareWeekPrint(area(u"option"_s), area(u"open_kv"_s), area(u"address"_s), boxes, 5);
    QCOMPARE(print.result, WeekResult::NotStored);
    // The emblem choice is still passed on in show mode, although none of the boxes are stored.
    QCOMPARE(print.emblem, 5);
    // The sheet runs over what is stored, whatever was typed.
    QCOMPARE(area(u"option"_s).text(u"da1"_s), pad(u"จันทร์"_s, 11));
    QCOMPARE(area(u"option"_s).text(u"term"_s), before.option.text(u"term"_s));

    const Stored after = stored(f);
    QCOMPARE(after.option.values(), before.option.values());
    QCOMPARE(after.openKv.values(), before.openKv.values());
}

void TestWeekSettings::usualValuesKeepTermYearAndTimes() {
    MasterFixture f;
    const Stored before = stored(f);
    WeekValues boxes = opened();
    boxes[u"term"_s] = u"2"_s;
    boxes[u"education"_s] = u"2570"_s;
    boxes[u"p1"_s] = u"08.00-08.50"_s;
    boxes[u"p3"_s] = u"00.00-00.00"_s;
    boxes[u"n_period"_s] = u"คาบ"_s;
    boxes[u"privp0"_s] = u"คาบที่"_s;
    boxes[u"privp2"_s] = u"พักเที่ยง"_s;
    boxes[u"n_time"_s] = u"ช่วง"_s;
    boxes[u"da1"_s] = u"Mon"_s;
    boxes[u"yoda3"_s] = u"W"_s;
    boxes[u"n_total"_s] = u"ชม."_s;
    boxes[u"publda11"_s] = u"a"_s;
    boxes[u"publda142"_s] = u"b"_s;

    // usualWeek gives back a new set built from the typed boxes: term, year and the times are
    // carried over, the names are replaced. Typed values come first here so that each kind of box
    // shows which way it goes.
    const WeekValues usual = usualWeek(boxes);

    QCOMPARE(usual.value(u"term"_s), u"2"_s);
    QCOMPARE(usual.value(u"education"_s), u"2570"_s);
    QCOMPARE(usual.value(u"p1"_s), u"08.00-08.50"_s);
    QCOMPARE(usual.value(u"p2"_s), u"  .  -  .  "_s);
    // A zero time means an unused column, but it is still a time and is carried over as typed, not
    // turned into the blank form.
    QCOMPARE(usual.value(u"p3"_s), u"00.00-00.00"_s);
    QCOMPARE(usual.value(u"n_period"_s), u"ชั่วโมง"_s);
    QCOMPARE(usual.value(u"privp0"_s), u"ชั่วโมงที่"_s);
    QCOMPARE(usual.value(u"privp2"_s), u"2"_s);
    QCOMPARE(usual.value(u"privp14"_s), u"14"_s);
    QCOMPARE(usual.value(u"n_time"_s), u"เวลา"_s);
    QCOMPARE(usual.value(u"da1"_s), u"จันทร์"_s);
    QCOMPARE(usual.value(u"da4"_s), u"พฤหัสฯ"_s);
    QCOMPARE(usual.value(u"yoda3"_s), u"พ."_s);
    QCOMPARE(usual.value(u"n_total"_s), u"คาบ"_s);
    QCOMPARE(usual.value(u"publda11"_s), QString());
    QCOMPARE(usual.value(u"publda142"_s), u"14"_s);
    QCOMPARE(usual.value(u"publda73"_s), QString());
    // Nothing is stored; "ค่าเดิม F8" brings the stored values back.
    QCOMPARE(stored(f).option.values(), before.option.values());
    QCOMPARE(opened().value(u"da1"_s), u"จันทร์"_s);
    QCOMPARE(opened().value(u"term"_s), before.option.text(u"term"_s));
}

void TestWeekSettings::emblemChoice_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("picture");  // "file", "missing", "folder" or empty
    QTest::addColumn<int>("passed");
    QTest::addColumn<bool>("told");
    // Only choice 4 looks for the school's picture, so a missing file changes nothing here and
    // gives no message.
    QTest::newRow("garuda") << 1 << u"missing"_s << 1 << false;
    QTest::newRow("OBEC") << 3 << u""_s << 3 << false;
    QTest::newRow("school emblem found") << 4 << u"file"_s << 4 << false;
    QTest::newRow("school emblem missing") << 4 << u"missing"_s << 5 << true;
    QTest::newRow("school emblem path unset") << 4 << u""_s << 5 << true;
    // The path exists but is a folder, so testing for existence alone would wrongly accept it.
    QTest::newRow("school emblem path is a folder") << 4 << u"folder"_s << 5 << true;
    QTest::newRow("no emblem") << 5 << u"file"_s << 5 << false;
}

void TestWeekSettings::emblemChoice() {
    QFETCH(int, choice);
    QFETCH(QString, picture);
    QFETCH(int, passed);
    QFETCH(bool, told);
    MasterFixture f;
    QString path;
    if (picture == u"file"_s) {
        path = f.programFolder() + u"emblem.png"_s;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // These three bytes are no real picture. The rule asks only whether the file is there and
        // does not read it.
        file.write("png");
    } else if (picture == u"missing"_s) {
        path = f.programFolder() + u"gone.png"_s;
    } else if (picture == u"folder"_s) {
        path = f.programFolder() + u"DATA"_s;
    }
    // The two leading blanks must be trimmed before the file is looked up. With no path the field
    // holds blanks only, which has to count as unset.
    writeOther(f, u"address"_s, {{u"imagepp1"_s, u"  "_s + path}});
    WeekValues boxes = opened();

    for (int run = 0; run < 2; ++run) {  // each print tells again
        const WeekAnswer a = prepareWeekPrint(area(u"option"_s), area(u"open_kv"_s), area(u"address"_s), boxes, choice);
        QCOMPARE(a.result, WeekResult::Stored);
        QCOMPARE(a.emblem, passed);
        // The emblem to print is handed on in dta(2) as well as in the answer, and the two must
        // agree.
        QCOMPARE(session().dta(2).toInt(), passed);
        if (told) {
            QCOMPARE(a.messages.size(), 1);
            QCOMPARE(a.messages[0].text,
                     u"พิมพ์ตราโรงเรียนไม่ได้ เพราะหาตำแหน่งและไฟล์ตราโรงเรียนไม่พบ โปรแกรมจะกำหนดให้ไม่พิมพ์ตราแทน"_s);
            QCOMPARE(a.messages[0].title, u"พิมพ์ตราโรงเรียนไม่ได้"_s);
            QCOMPARE(a.messages[0].code(), 16);
        } else {
            QVERIFY(a.messages.isEmpty());
        }
    }
}

void TestWeekSettings::maskedTimes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("unused");
    QTest::newRow("a time") << u"08.30-09.20"_s << u"08.30-09.20"_s << false;
    QTest::newRow("zero time") << u"00.00-00.00"_s << u"00.00-00.00"_s << true;
    QTest::newRow("blank form") << u"  .  -  .  "_s << u"  .  -  .  "_s << true;
    QTest::newRow("empty field") << u""_s << u"  .  -  .  "_s << true;
    // Each place is judged alone: a letter becomes a blank and a digit stays, so "0x" turns into
    // "0 ". One digit left is enough for the time not to count as unused.
    QTest::newRow("letters are no digits") << u"ab.cd-0x.12"_s << u"  .  -0 .12"_s << false;
    // Digits are not moved along to make room for the marks. In "0830009200" the third, sixth and
    // ninth characters sit where ".", "-" and "." belong and are lost, and the missing eleventh
    // becomes a blank.
    QTest::newRow("fixed places keep their marks") << u"0830009200"_s << u"08.00-92.0 "_s << false;
}

void TestWeekSettings::maskedTimes() {
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(bool, unused);
    QCOMPARE(maskedTime(typed), box);
    // unusedTime gets the raw text, not the masked one, so it has to cope with an empty field by
    // itself.
    QCOMPARE(unusedTime(typed), unused);
}

// The test class is declared in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestWeekSettings)
#include "test_weeksettings.moc"
