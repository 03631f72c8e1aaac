// The program-folder fixture and the small school: the folder goes with the
// fixture, a second connection sees what the session wrote, and the school
// and its week stand in the tables as written out by hand here.
#include <QDir>
#include <QTest>

#include "installedfolder.h"
#include "smallschool.h"
#include "store/session.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::test;

// Qt Test runs the private slots as cases and calls a case once for each row that its _data
// partner adds. The cases create their own folders, so none relies on what another has written.
class TestFolder : public QObject {
    Q_OBJECT

private slots:
    void cleanedUp_data();
    void cleanedUp();
    void secondComputerSeesTheSession();
    void schoolWeek_data();
    void schoolWeek();
    void firstOwnersPlain();
};

void TestFolder::cleanedUp_data() {
    QTest::addColumn<bool>("opened");
    QTest::newRow("opened as the session's: the session goes too") << true;
    QTest::newRow("never opened: a session of its own stays") << false;
}

// A second folder opens the session first, so there is a session whose fate can be observed. If
// the inner folder takes the session over, destroying it must close the tables; if not, the outer
// session must still have them open.
void TestFolder::cleanedUp() {
    QFETCH(bool, opened);
    InstalledFolder other(schoolSettings());
    other.openSession();
    // Kept outside the inner block because the folder's removal is checked after the fixture is
    // gone.
    QString path;
    {
        InstalledFolder folder(schoolSettings());
        QVERIFY(folder.isValid());
        path = folder.path();
        QVERIFY(QFile::exists(folder.dataFile()));
        QVERIFY(QFile::exists(folder.localFile()));
        if (opened) folder.openSession();
        // Checks both directions: the session points at this folder when it was opened and must
        // not when it was not.
        QCOMPARE(session().programFolder == path, opened);
    }
    QVERIFY(!QDir(path).exists());
    QCOMPARE(isOpen(u"teach"_s), !opened);
}

// Writes go both ways across two connections to one folder: the session adds the school, the
// second connection reads it, renames a room and then deletes it, and the session must see both
// changes.
void TestFolder::secondComputerSeesTheSession() {
    InstalledFolder folder(schoolSettings());
    folder.openSession();
    writeSmallSchool(*session().data);
    auto second = folder.openData();
    QCOMPARE(recnoOf(*second, Owner::Teacher, u"0502"_s), 3);  // after the starter teacher and 0401
    putOwner(*second, Owner::Room, u"333"_s, {{u"name_room"_s, u"ห้องดนตรี"_s}});
    Table room(*session().data, u"room"_s);
    QVERIFY(room.locate(u"no_room"_s, u"333"_s));
    QCOMPARE(room.text(u"name_room"_s).trimmed(), u"ห้องดนตรี"_s);
    removeOwner(*second, Owner::Room, u"333"_s);
    // A row marked deleted is no longer found by its key, so the record number is 0.
    QCOMPARE(recnoOf(*session().data, Owner::Room, u"333"_s), 0);
}

void TestFolder::schoolWeek_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("slot");  // 9 + 9 + 9 + kind + 13, spelt out
    QTest::newRow("teacher's lesson") << u"T101"_s << u"0502"_s << u"ว21101   ม.1/2    222      7ประสิทธิ์ศักด"_s;
    QTest::newRow("class's lesson") << u"S101"_s << u"ม.1/2"_s << u"ว21101   0502     222      7ประสิทธิ์ศักด"_s;
    QTest::newRow("room's lesson") << u"R101"_s << u"222"_s << u"ว21101   0502     ม.1/2    7ประสิทธิ์ศักด"_s;
    QTest::newRow("teacher's lock") << u"T103"_s << u"0502"_s << u"ประชุม   -        222      5ประสิทธิ์ศักด"_s;
    QTest::newRow("class's lock") << u"S103"_s << u"ม.1/2"_s << u"ลูกเสือ  ครูพิเศษ 222      6ครูพิเศษ     "_s;
    QTest::newRow("room's lock") << u"R103"_s << u"222"_s << u"ลูกเสือ  ครูพิเศษ ม.1/2    6ครูพิเศษ     "_s;
    // A period next to the filled ones shows that placing the week leaves other slots blank, at
    // the full width of 41 spaces.
    QTest::newRow("nothing else") << u"T102"_s << u"0502"_s << QString(41, u' ');
}

void TestFolder::schoolWeek() {
    QFETCH(QString, field);
    QFETCH(QString, code);
    QFETCH(QString, slot);
    InstalledFolder folder(schoolSettings());
    auto db = folder.openData();
    writeSmallSchool(*db);
    placeSchoolWeek(*db);
    // The first letter of the field tells the table: T for teach, S for stud, anything else for
    // room.
    const QString table = field[0] == u'T' ? u"teach"_s : field[0] == u'S' ? u"stud"_s : u"room"_s;
    Table t(*db, table);
    QVERIFY(t.locate(keyField(table), code));
    // Guards the texts typed by hand above: a miscounted space is reported as a wrong length
    // before the contents are compared. The stored text is then compared untrimmed, so its padding
    // counts.
    QCOMPARE(slot.size(), 41);
    QCOMPARE(t.text(field), slot);
}

void TestFolder::firstOwnersPlain() {
    InstalledFolder folder(schoolSettings());
    auto db = folder.openData();
    // The test:: prefix is needed because this member function has the same name and would hide
    // the free one.
    writeRows(*db, test::firstOwnersPlain());
    Table teach(*db, u"teach"_s);
    QVERIFY(teach.locate(u"no_teach"_s, u"0401"_s));
    QCOMPARE(teach.text(u"name"_s).trimmed(), u"สมศักดิ์"_s);
    QCOMPARE(teach.text(u"surname"_s).trimmed(), QString());
    // The second teacher, and the subjects checked below, must be missing: the plain set holds one
    // row for each kind of owner and no subject.
    QCOMPARE(recnoOf(*db, Owner::Teacher, u"0502"_s), 0);
    Table stud(*db, u"stud"_s);
    QVERIFY(stud.locate(u"name_stud"_s, u"ม.1/2"_s));
    QCOMPARE(stud.text(u"ruse"_s).trimmed(), QString());
    QCOMPARE(stud.value(u"group"_s).toInt(), 1);
    QCOMPARE(recnoOf(*db, Owner::Room, u"222"_s) > 0, true);
    QCOMPARE(recnoOf(*db, u"subj"_s, u"ค21101"_s), 0);
}

// Supplies main() and the application object. The moc file is included after it because the class
// with Q_OBJECT is declared in a source file, not a header.
QTEST_MAIN(TestFolder)
#include "test_folder.moc"
