/*
 * Opens a session on a temporary program folder and gives tests short ways to seed rows, read them
 * back and play a user's cell edit. Seeding goes through the database, while editCell works on the
 * session's open work areas, so rows seeded late may need reopenAreas first. Questions raised by
 * an edit go to ScriptedAsk, which answers them from a list.
 */
#include "masterfixture.h"

#include <QTest>

#include "masters/mastereditor.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/slot.h"
#include "store/starter.h"
#include "store/table.h"
#include "store/text.h"
#include "support/slottexts.h"
#include "support/smallschool.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

MasterFixture::MasterFixture() : m_folder(test::schoolSettings()) {
    if (!m_folder.isValid()) qFatal("no program folder");
    // Set before the session opens, so the session starts with this export path.
    m_folder.setSetting(u"paths/export"_s, exportFolder());
    m_folder.openSession();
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
    test::putRow(db(), table, code, values);
}

QString MasterFixture::text(const QString& table, const QString& code, const QString& field) {
    Table t(db(), table);
    return t.locate(test::keyField(table), code) ? t.text(field) : QString();
}

int MasterFixture::recnoOf(const QString& table, const QString& code) { return test::recnoOf(db(), table, code); }

void MasterFixture::addOwners() {
    test::writeRows(db(), test::firstOwnersPlain());
    reopenAreas();
}

void MasterFixture::reopenAreas() {
    // Closed before being opened again, so the areas start afresh on the seeded rows.
    unusedata();
    usedata();
}

QString slot(const QString& subject, const QString& first, const QString& second, QChar kind, const QString& name) {
    return slotText(subject, first, second, kind, name);
}

Ask ScriptedAsk::fn() {
    // The function keeps a pointer to this object, which must outlive it.
    return [this](const Message& m) {
        asked << m;
        if (watch && watch->inWrite()) writeOpenWhileAsked = true;
        // Each answer is used up: with one false listed, the first question gets Cancel and later
        // ones OK.
        return answers.isEmpty() ? true : answers.takeFirst();
    };
}

masters::Answer editCell(masters::Master master, const QString& code, const QString& field, const QVariant& value,
                         ScriptedAsk& ask) {
    const masters::MasterDescriptor d = masters::masterDescriptor(master);
    Table& t = area(d.table);
    if (!t.locate(d.keyField, code)) qFatal("no row to edit");
    // Taken before the new value is set, since leaveCell needs both.
    const QVariant onEntry = t.value(field);
    t.set(field, value);
    ask.watch = session().data.get();
    return masters::leaveCell(d, t, field, onEntry, ask.fn());
}

void markGone(MasterFixture& f, const QString& table, const QString& code) { test::removeRow(f.db(), table, code); }

void expectMessage(const masters::Answer& a, const QString& text, const QString& title, int code) {
    // A failed check leaves only this helper, but it does keep messages[0] from being read on an
    // empty list.
    QCOMPARE(a.messages.size(), 1);
    QCOMPARE(a.messages[0].text, text);
    QCOMPARE(a.messages[0].title, title);
    QCOMPARE(a.messages[0].code(), code);
}
