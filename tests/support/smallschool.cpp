/*
 * Fills a test database with a small fixed school and changes single rows, slots and marks in it.
 * The rows are plain data that writeRows() appends; later changes find their row by the key field
 * of its table. Lessons become one slot text per owner and are stored together. The writers here
 * open their own write transaction and commit it at the end, and the owners must be in the tables
 * before slots are placed for them.
 */
#include "smallschool.h"

#include <QTest>

#include "slottexts.h"
#include "store/database.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::test {

InstallSettings schoolSettings() { return {u"โรงเรียนทดสอบ"_s, u"super"_s, u"user"_s}; }

const QList<SchoolRow>& smallSchool() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<SchoolRow> rows{
        {u"teach"_s,
         {{u"no_teach"_s, u"0401"_s},
          {u"presex"_s, u"นาย"_s},
          {u"sex"_s, u"นาย"_s},
          {u"name"_s, u"สมศักดิ์"_s},
          {u"surname"_s, u"ใจดี"_s},
          {u"sumte"_s, u"0 "_s}}},
        {u"teach"_s,
         {{u"no_teach"_s, u"0502"_s},
          {u"presex"_s, u"นาง"_s},
          {u"sex"_s, u"นาง"_s},
          {u"name"_s, u"ประสิทธิ์ศักดิ์ชัย"_s},
          {u"surname"_s, u"มีสุข"_s},
          {u"sumte"_s, u"0 "_s}}},
        {u"stud"_s,
         {{u"name_stud"_s, u"ม.1/2"_s},
          {u"ruse"_s, u"222"_s},
          {u"group"_s, 1},
          {u"orderstud"_s, 2},
          {u"leval"_s, u"ม.1"_s},
          {u"n_order"_s, 2},
          {u"sumst"_s, u"0 "_s}}},
        {u"stud"_s,
         {{u"name_stud"_s, u"ม.2/1"_s},
          {u"ruse"_s, u"333"_s},
          {u"group"_s, 2},
          {u"orderstud"_s, 1},
          {u"leval"_s, u"ม.2"_s},
          {u"n_order"_s, 1},
          {u"sumst"_s, u"0 "_s}}},
        {u"room"_s, {{u"no_room"_s, u"222"_s}, {u"name_room"_s, u"ม.1/2"_s}}},
        {u"room"_s, {{u"no_room"_s, u"333"_s}, {u"name_room"_s, u"ม.2/1"_s}}},
        {u"subj"_s, {{u"subject"_s, u"ค21101"_s}, {u"namesubj"_s, u"คณิตศาสตร์"_s}}},
        {u"subj"_s, {{u"subject"_s, u"ว21101"_s}, {u"namesubj"_s, u"วิทยาศาสตร์"_s}}},
    };
    return rows;
}

// Takes the first row of each of the three owner tables in smallSchool() and copies just the
// listed fields. The result therefore depends on the order there: teacher 0401, class ม.1/2 and
// room 222.
QList<SchoolRow> firstOwnersPlain() {
    // The fields a master-data case may count on; the others start empty.
    static const QMap<QString, QStringList> plain{
        {u"teach"_s, {u"no_teach"_s, u"name"_s, u"sumte"_s}},
        {u"stud"_s, {u"name_stud"_s, u"group"_s, u"orderstud"_s, u"leval"_s, u"n_order"_s}},
        {u"room"_s, {u"no_room"_s}},
    };
    QList<SchoolRow> out;
    for (const QString& table : {u"teach"_s, u"stud"_s, u"room"_s})
        for (const SchoolRow& row : smallSchool())
            if (row.table == table) {
                SchoolRow first{table, {}};
                for (const QString& field : plain.value(table)) first.values[field] = row.values.value(field);
                out << first;
                break;
            }
    return out;
}

// A single commit after the loop makes the rows appear together to other connections.
void writeRows(Database& db, const QList<SchoolRow>& rows) {
    WriteTransaction w(db);
    for (const SchoolRow& row : rows) Table(db, row.table).append(row.values);
    w.commit();
}

namespace {

// Runs `change` on the live row whose key holds `code`, in one write.
template <typename Change>
void changeRow(Database& db, const QString& table, const QString& code, Change change) {
    WriteTransaction w(db);
    Table t(db, table);
    // A missing row is a mistake in the test itself, so qFatal ends the whole program instead of
    // failing one case.
    if (!t.locate(keyField(table), code)) qFatal("no row %s in %s", qPrintable(code), qPrintable(table));
    change(t);
    w.commit();
}

}  // namespace

// Any name other than the three tested here gets the room key, so a misspelt table name is not
// noticed at this point.
QString keyField(const QString& table) {
    if (table == u"subj"_s) return u"subject"_s;
    if (table == u"teach"_s) return ownerKeyField(Owner::Teacher);
    if (table == u"stud"_s) return ownerKeyField(Owner::Class);
    return ownerKeyField(Owner::Room);
}

int recnoOf(Database& db, const QString& table, const QString& code) {
    Table t(db, table);
    return t.locate(keyField(table), code) ? t.recno() : 0;
}

// All the fields are set before the one write(), so the row is stored once with its new values
// together.
void putRow(Database& db, const QString& table, const QString& code, const QVariantMap& values) {
    changeRow(db, table, code, [&](Table& t) {
        for (auto it = values.begin(); it != values.end(); ++it) t.set(it.key(), it.value());
        t.write();
    });
}

void removeRow(Database& db, const QString& table, const QString& code) {
    changeRow(db, table, code, [](Table& t) { t.markDeleted(); });
}

// The field name is the table's letter followed by day and period, such as T101 for a teacher.
void putSlot(Database& db, Owner owner, const QString& code, const QString& dayPeriod, const QString& text) {
    putOwner(db, owner, code, {{tableLetter(owner) + dayPeriod, text}});
}

namespace {

struct PlacedSlot {
    Owner owner;
    QString code;
    QString dayPeriod;
    QString text;
};

// All the slots share one transaction, so a reader does not find a lesson in the teacher's row
// while the class and room still lack it.
void placeSlots(Database& db, const QList<PlacedSlot>& placed) {
    WriteTransaction w(db);
    for (const PlacedSlot& s : placed) {
        Table t(db, ownerTable(s.owner));
        if (!t.locate(ownerKeyField(s.owner), s.code)) qFatal("no owner %s", qPrintable(s.code));
        t.set(tableLetter(s.owner) + s.dayPeriod, s.text);
        t.write();
    }
    w.commit();
}

// Each owner's text names the other two: the teacher's slot holds class and room, the class's
// holds teacher and room, the room's holds teacher and class. Changing the order of one text would
// make the three disagree.
QList<PlacedSlot> lessonSlots(const QString& teacher, const QString& name, const QString& clazz, const QString& room,
                              const QString& dayPeriod, const QString& subject) {
    return {{Owner::Teacher, teacher, dayPeriod, slotText(subject, clazz, room, u'7', name)},
            {Owner::Class, clazz, dayPeriod, slotText(subject, teacher, room, u'7', name)},
            {Owner::Room, room, dayPeriod, slotText(subject, teacher, clazz, u'7', name)}};
}

}  // namespace

void placeLesson(Database& db, const QString& teacher, const QString& name, const QString& clazz, const QString& room,
                 const QString& dayPeriod, const QString& subject) {
    placeSlots(db, lessonSlots(teacher, name, clazz, room, dayPeriod, subject));
}

void addTeachers(Database& db, int n) {
    WriteTransaction w(db);
    Table teach(db, u"teach"_s);
    for (int i = 1; i <= n; ++i) {
        // The number is padded to two digits: 1 gives code 0601 and 12 gives 0612. From 100 on the
        // code grows to five characters.
        teach.append({{u"no_teach"_s, u"06%1"_s.arg(i, 2, 10, QChar(u'0'))}, {u"name"_s, u"ครู%1"_s.arg(i)}});
        teach.write();
    }
    w.commit();
}

// Goes through all live rows, not just the listed ones, because owners outside `codes` must lose a
// mark set earlier. Stored codes are trimmed before the comparison, so pass `codes` without
// padding.
void markOnly(Database& db, Owner owner, const QString& markField, const QStringList& codes) {
    WriteTransaction w(db);
    Table t(db, ownerTable(owner));
    for (bool more = t.first(); more; more = t.next()) {
        t.set(markField, codes.contains(t.text(ownerKeyField(owner)).trimmed()) ? u"#"_s : u" "_s);
        t.write();
    }
    w.commit();
}

void placeSchoolWeek(Database& db) {
    // The first 13 characters of the teacher's 18 character name, exactly the width of the name
    // part in a slot.
    const QString prasit = u"ประสิทธิ์ศักด"_s;
    QList<PlacedSlot> week = lessonSlots(u"0502"_s, prasit, u"ม.1/2"_s, u"222"_s, u"101"_s, u"ว21101"_s);
    // The teacher's lock is stored in the teacher's row alone, though it names room 222. At 103
    // that room's own slot holds the class's lock, so the two locks do not overwrite each other.
    week << PlacedSlot{Owner::Teacher, u"0502"_s, u"103"_s, slotText(u"ประชุม"_s, u"-"_s, u"222"_s, u'5', prasit)}
         << PlacedSlot{Owner::Class, u"ม.1/2"_s, u"103"_s,
                       slotText(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"222"_s, u'6', u"ครูพิเศษ"_s)}
         << PlacedSlot{Owner::Room, u"222"_s, u"103"_s,
                       slotText(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"ม.1/2"_s, u'6', u"ครูพิเศษ"_s)};
    placeSlots(db, week);
}

}  // namespace ordavia::test
