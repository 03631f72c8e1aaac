#include "arrangefixture.h"

#include <QTest>

#include "arranging/lessonwrite.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/starter.h"
#include "store/storeerror.h"
#include "store/summary.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

ArrangeFixture::ArrangeFixture() {
    if (!m_dir.isValid()) qFatal("no temporary folder");
    resetSession();
    installProgramFolder(m_dir.path(), {u"โรงเรียนทดสอบ"_s, u"super"_s, u"user"_s});
    openLocal(m_dir.path());
    openData(m_dir.path() + u"/DATA"_s);
    Database& db = *session().data;
    {
        WriteTransaction w(db);
        Table teach(db, u"teach"_s);
        teach.append({{u"no_teach"_s, u"0401"_s},
                      {u"presex"_s, u"นาย"_s},
                      {u"sex"_s, u"นาย"_s},
                      {u"name"_s, u"สมศักดิ์"_s},
                      {u"surname"_s, u"ใจดี"_s},
                      {u"sumte"_s, u"0 "_s}});
        teach.append({{u"no_teach"_s, u"0502"_s},
                      {u"presex"_s, u"นาง"_s},
                      {u"sex"_s, u"นาง"_s},
                      {u"name"_s, u"ประสิทธิ์ศักดิ์ชัย"_s},
                      {u"surname"_s, u"มีสุข"_s},
                      {u"sumte"_s, u"0 "_s}});
        Table stud(db, u"stud"_s);
        stud.append({{u"name_stud"_s, u"ม.1/2"_s},
                     {u"ruse"_s, u"222"_s},
                     {u"group"_s, 1},
                     {u"orderstud"_s, 2},
                     {u"leval"_s, u"ม.1"_s},
                     {u"n_order"_s, 2},
                     {u"sumst"_s, u"0 "_s}});
        stud.append({{u"name_stud"_s, u"ม.2/1"_s},
                     {u"ruse"_s, u"333"_s},
                     {u"group"_s, 2},
                     {u"orderstud"_s, 1},
                     {u"leval"_s, u"ม.2"_s},
                     {u"n_order"_s, 1},
                     {u"sumst"_s, u"0 "_s}});
        Table room(db, u"room"_s);
        room.append({{u"no_room"_s, u"222"_s}, {u"name_room"_s, u"ม.1/2"_s}});
        room.append({{u"no_room"_s, u"333"_s}, {u"name_room"_s, u"ม.2/1"_s}});
        Table subj(db, u"subj"_s);
        subj.append({{u"subject"_s, u"ค21101"_s}, {u"namesubj"_s, u"คณิตศาสตร์"_s}});
        subj.append({{u"subject"_s, u"ว21101"_s}, {u"namesubj"_s, u"วิทยาศาสตร์"_s}});
        w.commit();
    }
    usedata();
    m_other = Database::open(m_dir.path() + u"/DATA/velmarin.db"_s, Folder::Data);
}

ArrangeFixture::~ArrangeFixture() {
    m_other.reset();
    resetSession();
}

int ArrangeFixture::recnoOf(Owner owner, const QString& code) {
    Table t(other(), ownerTable(owner));
    return t.locate(ownerKeyField(owner), code) ? t.recno() : 0;
}

QString ArrangeFixture::stored(Owner owner, const QString& code, const QString& field) {
    Table t(other(), ownerTable(owner));
    if (!t.locate(ownerKeyField(owner), code)) {
        QTest::qFail("no such owner", __FILE__, __LINE__);
        return {};
    }
    return t.text(field);
}

QString ArrangeFixture::storedSlot(Owner owner, const QString& code, const QString& dayPeriod) {
    return stored(owner, code, tableLetter(owner) + dayPeriod);
}

QString ArrangeFixture::storedAt(Owner owner, int recno, const QString& field) {
    Record r;
    if (!Table::readRecord(other(), tableDef(ownerTable(owner)), recno, r, true)) {
        QTest::qFail("no such record", __FILE__, __LINE__);
        return {};
    }
    return r.text(field);
}

void ArrangeFixture::put(Owner owner, const QString& code, const QVariantMap& values) {
    WriteTransaction w(other());
    Table t(other(), ownerTable(owner));
    if (!t.locate(ownerKeyField(owner), code)) qFatal("no owner to write");
    for (auto it = values.begin(); it != values.end(); ++it) t.set(it.key(), it.value());
    t.write();
    w.commit();
}

void ArrangeFixture::putSlot(Owner owner, const QString& code, const QString& dayPeriod, const QString& text) {
    put(owner, code, {{tableLetter(owner) + dayPeriod, text}});
}

void ArrangeFixture::remove(Owner owner, const QString& code) {
    WriteTransaction w(other());
    Table t(other(), ownerTable(owner));
    if (!t.locate(ownerKeyField(owner), code)) qFatal("no owner to delete");
    t.markDeleted();
    w.commit();
}

void ArrangeFixture::arrange(const QString& teacher, const QString& clazz, const QString& room,
                             const QString& dayPeriod) {
    Session& s = session();
    s.dta(1) = recnoOf(Owner::Teacher, teacher);
    s.dta(2) = recnoOf(Owner::Class, clazz);
    s.dta(3) = recnoOf(Owner::Room, room);
    s.dta(4) = dayPeriod;
    for (const char* t : {"teach", "stud", "room", "subj"}) {
        area(QString::fromLatin1(t)).requery();
        area(QString::fromLatin1(t)).first();
    }
}

void ArrangeFixture::arrangeOn(const QString& teacher, const QString& clazz, const QString& room,
                               const QString& dayPeriod) {
    arrange(teacher, clazz, room, dayPeriod);
    area(u"teach"_s).go(recnoOf(Owner::Teacher, teacher));
    area(u"stud"_s).go(recnoOf(Owner::Class, clazz));
    area(u"room"_s).go(recnoOf(Owner::Room, room));
}

void ArrangeFixture::placeLesson(const QString& teacher, const QString& name, const QString& room,
                                 const QString& dayPeriod, const QString& subject) {
    putSlot(Owner::Teacher, teacher, dayPeriod, slotText(subject, u"ม.1/2"_s, room, u'7', name));
    putSlot(Owner::Class, u"ม.1/2"_s, dayPeriod, slotText(subject, teacher, room, u'7', name));
    putSlot(Owner::Room, room, dayPeriod, slotText(subject, teacher, u"ม.1/2"_s, u'7', name));
}

void ArrangeFixture::pickSubject(const QString& code) {
    if (!area(u"subj"_s).locate(u"subject"_s, code)) qFatal("no such subject");
}

RebuildOverride::RebuildOverride(std::function<void()> rebuild) { arranging::setSummaryRebuild(std::move(rebuild)); }

RebuildOverride::~RebuildOverride() { arranging::setSummaryRebuild({}); }

void failingRebuild() {
    chk_pe_te();
    throw StoreError(StoreError::SqlFailure, u"the class group's summaries could not be written"_s);
}

QString describe(const ordavia::Message& m) {
    return m.text + u" | "_s + m.title + u" | "_s + QString::number(m.code());
}

QString describe(const std::optional<ordavia::Message>& m) { return m ? describe(*m) : u"(none)"_s; }
