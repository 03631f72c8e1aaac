// The store's quick ways of binding and reading against its general ones:
// a text bound by the store's own statements is stored byte for byte as Qt
// Sql stores it, and a row handed on by readEach() holds what readRecord()
// reads of the same row, whatever the rows before it held.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include "store/storeerror.h"
#include "storefixture.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::test;

namespace {

// What the file holds of row `recno` of the scratch table: each column's
// type and its bytes in hexadecimal, read with plain SQL.
QStringList stored(Database& db, qint64 recno) {
    QSqlQuery q = db.exec(u"SELECT typeof(a), hex(a), typeof(b), hex(b), typeof(c), hex(c) FROM scratch WHERE rowid = ?"_s,
                          {recno});
    QStringList out;
    if (!q.next()) return {u"<no row>"_s};
    for (int i = 0; i < 6; ++i) out << q.value(i).toString();
    return out;
}

qint64 lastRow(Database& db) {
    QSqlQuery q = db.exec(u"SELECT max(rowid) FROM scratch"_s);
    return q.next() ? q.value(0).toLongLong() : -1;
}

QString fromUnits(std::initializer_list<char16_t> units) {
    QString s;
    for (char16_t u : units) s += QChar(u);
    return s;
}

}  // namespace

class TestRowReads : public QObject {
    Q_OBJECT
private slots:
    void boundTextsAreStoredAsQtSqlStoresThem_data();
    void boundTextsAreStoredAsQtSqlStoresThem();
    void eachRowHoldsWhatItsOwnReadHolds();
    void aRowTakenAwayLeavesTheNextWhole();
    void logicalFieldsOfEachRow();
    void scannedTextsDecodeAsQtDoes_data();
    void scannedTextsDecodeAsQtDoes();
    void shortPathsDecodeAsQtDoes_data();
    void shortPathsDecodeAsQtDoes();
};

void TestRowReads::boundTextsAreStoredAsQtSqlStoresThem_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("Thai with tone marks") << u"ครูสมศักดิ์ ม.3/2"_s;
    QTest::newRow("blanks") << QString(41, u' ');
    QTest::newRow("empty") << u""_s;
    QTest::newRow("null") << QString();
    QTest::newRow("digits") << u"  12.50"_s;
    QTest::newRow("two-byte letters") << u"José Ñandú"_s;
    QTest::newRow("surrogate pair") << u"ครู😀ดี"_s;
    QTest::newRow("lone high surrogate") << fromUnits({u'a', 0xd83d, u'b'});
    QTest::newRow("lone low surrogate at the end") << fromUnits({0x0e01, 0xde00});
    QTest::newRow("private use and noncharacters") << fromUnits({0xe000, 0xfdd0, 0xfffe, 0xffff});
    QTest::newRow("replacement character and BOM") << fromUnits({0xfffd, 0xfeff, u'x'});
    QTest::newRow("last below surrogates") << fromUnits({0xd7ff, 0x07ff, 0x0080, 0x007f});
}

void TestRowReads::boundTextsAreStoredAsQtSqlStoresThem() {
    QFETCH(QString, text);
    ProgramFolder folder;
    Database& db = folder.data();
    db.exec(u"CREATE TEMP TABLE scratch (a, b, c)"_s);
    const QString insert = u"INSERT INTO scratch (a, b, c) VALUES (?, ?, ?)"_s;
    // The text beside others in one statement, twice over (the second run
    // reuses what the first laid down), and once through Qt Sql.
    const QVariantList values{u"ก"_s, text, u"ห้อง 2"_s};
    db.run(insert, values);
    const qint64 first = lastRow(db);
    db.run(insert, QVariantList{text, QString(120, u'ข'), text});
    const qint64 second = lastRow(db);
    db.exec(insert, values);
    const QStringList qtSql = stored(db, lastRow(db));
    // The store writes what toUtf8() makes of a text; Qt Sql hands SQLite
    // the UTF-16, which ends alike for every well-formed text (a lone
    // surrogate half is a '?' in the store's UTF-8).
    const QString utf8 = QString::fromLatin1(text.toUtf8().toHex().toUpper());
    const QStringList own = stored(db, first);
    QCOMPARE(own.at(2), u"text"_s);
    QCOMPARE(own.at(3), utf8);
    if (text.isValidUtf16()) QCOMPARE(own, qtSql);
    const QStringList again = stored(db, second);
    QCOMPARE(again.at(0), u"text"_s);
    QCOMPARE(again.at(1), utf8);
    QCOMPARE(again.at(5), utf8);
    QCOMPARE(again.at(3), QString::fromLatin1(QString(120, u'ข').toUtf8().toHex().toUpper()));
}

void TestRowReads::eachRowHoldsWhatItsOwnReadHolds() {
    ProgramFolder folder;
    Database& db = folder.data();
    const TableDef& def = tableDef(u"stud"_s);
    {
        // Rows another program wrote: texts and numbers, then blanks, empty
        // texts, numbers as texts, short texts and Thai, so that every kind of value follows every other.
        WriteTransaction w(db);
        const QString ins = u"INSERT INTO stud (name_stud, S101, \"group\", orderstud, leval, delmark) "
                            "VALUES (?, ?, ?, ?, ?, 0)"_s;
        db.exec(ins, {u"ม.1/1"_s, u"MATH     T01      111      7สมชาย"_s, 3, 1.25, u"ม1"_s});
        db.exec(ins, {QString(9, u' '), QString(41, u' '), 0, 0, QString(3, u' ')});
        db.exec(u"INSERT INTO stud (name_stud, S101, \"group\", orderstud, leval, delmark) "
                "VALUES ('', '', 0, 0, '', 0)"_s);
        db.exec(ins, {u"ป.2"_s, u"ไทย"_s, u"7"_s, u"2.5"_s, u"ยาวเกินกว่าสามตัว"_s});
        db.exec(ins, {u"ม.1/1"_s, u"MATH     T01      111      7สมชาย"_s, 3, 1.25, u"ม1"_s});
        w.commit();
    }
    const QStringList fields{u"name_stud"_s, u"S101"_s, u"group"_s, u"orderstud"_s, u"leval"_s};
    QList<Record> kept;
    QList<Record> seen;
    int n = 0;
    Table::readEach(db, def, {}, fields, [&](Record& r) {
        // Every other row is kept, so that the next row is both read into a
        // shared record and into one of its own.
        if (n++ % 2 == 0) kept << r;
        Record copy = r;
        seen << copy;
    });
    QVERIFY(seen.size() >= 5);
    for (const Record& r : std::as_const(seen)) {
        Record general;
        QVERIFY(Table::readRecord(db, def, r.recno(), general));
        for (const QString& f : fields) {
            const int i = def.fieldIndex(f);
            QCOMPARE(r.value(i).typeId(), general.value(i).typeId());
            QCOMPARE(r.value(i), general.value(i));
        }
        // The fields not read keep their blanks.
        QCOMPARE(r.text(u"S102"_s), QString(41, u' '));
    }
    for (const Record& r : std::as_const(kept))
        for (const Record& s : std::as_const(seen))
            if (s.recno() == r.recno()) QCOMPARE(r.values(), s.values());
}

void TestRowReads::aRowTakenAwayLeavesTheNextWhole() {
    ProgramFolder folder;
    Database& db = folder.data();
    const TableDef& def = tableDef(u"room"_s);
    {
        WriteTransaction w(db);
        db.exec(u"INSERT INTO room (no_room, name_room, delmark) VALUES ('201', 'ห้องดนตรี', 0)"_s);
        db.exec(u"INSERT INTO room (no_room, name_room, delmark) VALUES ('202', '', 0)"_s);
        w.commit();
    }
    QList<Record> taken;
    Table::readEach(db, def, u"roomnd"_s, {u"no_room"_s, u"name_room"_s},
                    [&](Record& r) { taken << std::move(r); });
    QVERIFY(taken.size() >= 2);
    const Record blank(&def);
    for (const Record& r : std::as_const(taken)) {
        QCOMPARE(r.values().size(), def.fields.size());
        const Record general = storedRow(db, u"room"_s, r.recno());
        for (qsizetype i = 0; i < def.fields.size(); ++i) {
            const QString& f = def.fields[i].name;
            const bool read = f == u"no_room"_s || f == u"name_room"_s;
            QCOMPARE(r.value(int(i)), read ? general.value(int(i)) : blank.value(int(i)));
        }
    }
}

void TestRowReads::logicalFieldsOfEachRow() {
    ProgramFolder folder;
    Database& local = *session().local;
    const TableDef& def = tableDef(u"screenpic"_s);
    {
        WriteTransaction w(local);
        local.exec(u"DELETE FROM screenpic"_s);
        local.exec(u"INSERT INTO screenpic (usepic, namepic, delmark) VALUES (1, 'a.png', 0)"_s);
        local.exec(u"INSERT INTO screenpic (usepic, namepic, delmark) VALUES ('', '', 0)"_s);
        local.exec(u"INSERT INTO screenpic (usepic, namepic, delmark) VALUES ('true', 'ข.png', 0)"_s);
        local.exec(u"INSERT INTO screenpic (usepic, namepic, delmark) VALUES (0, '', 0)"_s);
        w.commit();
    }
    QList<QVariant> each, general;
    Table::readEach(local, def, {}, {u"usepic"_s, u"namepic"_s}, [&](Record& r) {
        each << r.value(u"usepic"_s).toBool() << r.value(u"namepic"_s);
        Record g;
        QVERIFY(Table::readRecord(local, def, r.recno(), g));
        general << g.value(u"usepic"_s).toBool() << g.value(u"namepic"_s);
    });
    QCOMPARE(each.size(), 8);
    QCOMPARE(each, general);
    QCOMPARE(each.at(0), QVariant(true));
    QCOMPARE(each.at(2), QVariant(false));
}

void TestRowReads::scannedTextsDecodeAsQtDoes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Thai with tone marks") << u"ครูสมศักดิ์ ม.3/2"_s.toUtf8();
    QTest::newRow("blanks") << QByteArray(41, ' ');
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("two and three bytes") << u"José\u00a0€…"_s.toUtf8();
    QTest::newRow("replacement character and BOM") << QByteArray("\xef\xbf\xbd\xef\xbb\xbfx");
    QTest::newRow("four bytes") << u"ครู😀ดี"_s.toUtf8();
    QTest::newRow("last below surrogates, first above") << QByteArray("\xed\x9f\xbf\xee\x80\x80");
    QTest::newRow("overlong") << QByteArray("a\xc0\xaf" "b\xe0\x80\xaf");
    QTest::newRow("cut short") << QByteArray("\xe0\xb8");
    QTest::newRow("lead without its continuation") << QByteArray("\xc3(x");
    QTest::newRow("stray continuation") << QByteArray("\x80\xe0\xb8\x81");
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80");
    QTest::newRow("beyond the last character") << QByteArray("\xf4\x90\x80\x80");
}

// A text read by scan() is what Qt makes of well-formed UTF-8, and what
// Qt Sql reads of anything else.
void TestRowReads::scannedTextsDecodeAsQtDoes() {
    QFETCH(QByteArray, bytes);
    ProgramFolder folder;
    Database& db = folder.data();
    db.exec(u"CREATE TEMP TABLE scratch (a)"_s);
    db.exec(u"INSERT INTO scratch (a) VALUES (CAST(? AS TEXT))"_s, {bytes});
    QSqlQuery q = db.exec(u"SELECT a, typeof(a) FROM scratch"_s);
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), u"text"_s);
    const QString want = bytes.isValidUtf8() ? QString::fromUtf8(bytes) : q.value(0).toString();
    QString got;
    bool isNull = true;
    db.scan(u"SELECT a FROM scratch"_s, {}, [&](const RowView& r) {
        got = r.text(0);
        isNull = got.isNull();
    });
    QCOMPARE(got, want);
    QCOMPARE(isNull, want.isNull());
}

// ASCII runs are taken eight bytes at a time and Thai letters on a path of
// their own: runs that end at and around a word's end, the Thai block's
// edges and its neighbour, and faults right after either.
void TestRowReads::shortPathsDecodeAsQtDoes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a slot: ASCII runs between Thai words") << u"ค21101   ม.1/2           222      สมศักดิ์"_s.toUtf8();
    QTest::newRow("eight ASCII, then the end") << QByteArray("abcdefgh");
    QTest::newRow("seven ASCII, then Thai") << (QByteArray("abcdefg") + u"ก"_s.toUtf8());
    QTest::newRow("nine ASCII, then Thai") << (QByteArray("abcdefghi") + u"ก"_s.toUtf8());
    QTest::newRow("sixteen ASCII, then a stray continuation") << QByteArray("abcdefghijklmnop\x80q");
    QTest::newRow("a fault inside the second word") << QByteArray("abcdefghij\xc3(klmnop");
    QTest::newRow("the Thai block's first and last, and the Lao after it") << QByteArray("\xe0\xb8\x80\xe0\xb9\xbf\xe0\xba\x80");
    QTest::newRow("a Thai lead without its last byte") << QByteArray("\xe0\xb8(abc");
    QTest::newRow("a Thai lead with a lead after it") << QByteArray("\xe0\xb8\xe0\xb8\x81");
}

void TestRowReads::shortPathsDecodeAsQtDoes() { scannedTextsDecodeAsQtDoes(); }

QTEST_MAIN(TestRowReads)
#include "test_rowreads.moc"
