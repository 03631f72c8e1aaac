#include "masterfixture.h"

#include <QSettings>
#include <QTest>

#include "masters/mastereditor.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/slot.h"
#include "store/starter.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

QString keyOf(const QString& table) {
    if (table == u"subj"_s) return u"subject"_s;
    if (table == u"teach"_s) return ownerKeyField(Owner::Teacher);
    if (table == u"stud"_s) return ownerKeyField(Owner::Class);
    return ownerKeyField(Owner::Room);
}

}  // namespace

MasterFixture::MasterFixture() {
    if (!m_dir.isValid()) qFatal("no temporary folder");
    resetSession();
    installProgramFolder(m_dir.path(), {u"โรงเรียนทดสอบ"_s, u"super"_s, u"user"_s});
    QSettings(programFolder() + u"ordavia.ini"_s, QSettings::IniFormat).setValue(u"paths/export"_s, exportFolder());
    openLocal(m_dir.path());
    openData(m_dir.path() + u"/DATA"_s);
    usedata();
    session().dta(41) = true;
}

MasterFixture::~MasterFixture() { resetSession(); }

Database& MasterFixture::db() { return *session().data; }

int MasterFixture::add(const QString& table, const QVariantMap& values) {
    WriteTransaction w(db());
    const int recno = Table(db(), table).append(values);
    w.commit();
    return recno;
}

void MasterFixture::put(const QString& table, const QString& code, const QVariantMap& values) {
    WriteTransaction w(db());
    Table t(db(), table);
    if (!t.locate(keyOf(table), code)) qFatal("no row to write");
    for (auto it = values.begin(); it != values.end(); ++it) t.set(it.key(), it.value());
    t.write();
    w.commit();
}

QString MasterFixture::text(const QString& table, const QString& code, const QString& field) {
    Table t(db(), table);
    return t.locate(keyOf(table), code) ? t.text(field) : QString();
}

int MasterFixture::recnoOf(const QString& table, const QString& code) {
    Table t(db(), table);
    return t.locate(keyOf(table), code) ? t.recno() : 0;
}

void MasterFixture::addOwners() {
    add(u"teach"_s, {{u"no_teach"_s, u"0401"_s}, {u"name"_s, u"สมศักดิ์"_s}, {u"sumte"_s, u"0 "_s}});
    add(u"stud"_s, {{u"name_stud"_s, u"ม.1/2"_s},
                    {u"group"_s, 1},
                    {u"orderstud"_s, 2},
                    {u"leval"_s, u"ม.1"_s},
                    {u"n_order"_s, 2}});
    add(u"room"_s, {{u"no_room"_s, u"222"_s}});
    reopenAreas();
}

void MasterFixture::reopenAreas() {
    unusedata();
    usedata();
}

QString slot(const QString& subject, const QString& first, const QString& second, QChar kind, const QString& name) {
    return fit(subject, 9) + fit(first, 9) + fit(second, 9) + kind + fit(name, 13);
}

Ask ScriptedAsk::fn() {
    return [this](const Message& m) {
        asked << m;
        if (watch && watch->inWrite()) writeOpenWhileAsked = true;
        return answers.isEmpty() ? true : answers.takeFirst();
    };
}

masters::Answer editCell(masters::Master master, const QString& code, const QString& field, const QVariant& value,
                         ScriptedAsk& ask) {
    const masters::MasterDescriptor d = masters::masterDescriptor(master);
    Table& t = area(d.table);
    if (!t.locate(d.keyField, code)) qFatal("no row to edit");
    const QVariant onEntry = t.value(field);
    t.set(field, value);
    ask.watch = session().data.get();
    return masters::leaveCell(d, t, field, onEntry, ask.fn());
}

void markGone(MasterFixture& f, const QString& table, const QString& code) {
    WriteTransaction w(f.db());
    Table t(f.db(), table);
    if (!t.locate(keyOf(table), code)) qFatal("no row to delete");
    t.markDeleted();
    w.commit();
}

void expectMessage(const masters::Answer& a, const QString& text, const QString& title, int code) {
    QCOMPARE(a.messages.size(), 1);
    QCOMPARE(a.messages[0].text, text);
    QCOMPARE(a.messages[0].title, title);
    QCOMPARE(a.messages[0].code(), code);
}
