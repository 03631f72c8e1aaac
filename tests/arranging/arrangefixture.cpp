/*
 * Writes a small school into a program folder and opens it twice: as the session, whose work areas
 * the tests drive, and as a second database that writes test data and reads back what was stored.
 * Checks made through the second database therefore see what reached the store, not what a work
 * area holds. arrange() sets the dta values and moves the work areas, so pickSubject() has to come
 * after it. The rebuild helpers at the end let a test make the summary step fail partway.
 */
#include "arrangefixture.h"

#include <QTest>

#include "arranging/lessonwrite.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/starter.h"
#include "store/storeerror.h"
#include "store/summary.h"
#include "store/table.h"
#include "support/smallschool.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

ArrangeFixture::ArrangeFixture() : m_folder(test::schoolSettings()) {
    if (!m_folder.isValid()) qFatal("no program folder");
    // Seeded before the work areas open, so that they read the school.
    test::writeSmallSchool(*m_folder.openData());
    m_folder.openSession();
    m_other = m_folder.openData();
}

ArrangeFixture::~ArrangeFixture() {
    // The second database closes before the session, and m_folder, a member, outlives both because
    // members are destroyed after this body.
    m_other.reset();
    resetSession();
}

int ArrangeFixture::recnoOf(Owner owner, const QString& code) { return test::recnoOf(other(), owner, code); }

QStringList ArrangeFixture::storedSummaries(Owner owner, const QString& code) {
    QStringList values;
    for (const QString& field : summaryFields(owner)) values << stored(owner, code, field);
    return values;
}

QStringList ArrangeFixture::routineSummaries(Owner owner, const QString& code) {
    Slots grid;
    // Slot fields count from 1 and the grid from 0, so field 1 fills grid[0] and field kSlotCount
    // fills the last place.
    for (int i = 1; i <= kSlotCount; ++i) grid[i - 1] = stored(owner, code, slotFieldAt(owner, i));
    return summaryValues(other(), owner, grid);
}

QString ArrangeFixture::stored(Owner owner, const QString& code, const QString& field) {
    Table t(other(), ownerTable(owner));
    if (!t.locate(ownerKeyField(owner), code)) {
        // qFail records the failure but does not leave the function, so the caller carries on with
        // an empty string.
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
    // Reading by record number needs no key lookup, so an owner can still be inspected after
    // remove().
    if (!Table::readRecord(other(), tableDef(ownerTable(owner)), recno, r, true)) {
        QTest::qFail("no such record", __FILE__, __LINE__);
        return {};
    }
    return r.text(field);
}

void ArrangeFixture::put(Owner owner, const QString& code, const QVariantMap& values) {
    test::putOwner(other(), owner, code, values);
}

void ArrangeFixture::putSlot(Owner owner, const QString& code, const QString& dayPeriod, const QString& text) {
    test::putSlot(other(), owner, code, dayPeriod, text);
}

void ArrangeFixture::remove(Owner owner, const QString& code) { test::removeOwner(other(), owner, code); }

void ArrangeFixture::arrange(const QString& teacher, const QString& clazz, const QString& room,
                             const QString& dayPeriod) {
    Session& s = session();
    s.dta(1) = recnoOf(Owner::Teacher, teacher);
    s.dta(2) = recnoOf(Owner::Class, clazz);
    s.dta(3) = recnoOf(Owner::Room, room);
    s.dta(4) = dayPeriod;
    // The requery lets the areas see rows the other computer has written since they were opened.
    for (const char* t : {"teach", "stud", "room", "subj"}) {
        area(QString::fromLatin1(t)).requery();
        area(QString::fromLatin1(t)).first();
    }
}

void ArrangeFixture::arrangeOn(const QString& teacher, const QString& clazz, const QString& room,
                               const QString& dayPeriod) {
    arrange(teacher, clazz, room, dayPeriod);
    // These moves must follow arrange(), which leaves every area on its first record.
    area(u"teach"_s).go(recnoOf(Owner::Teacher, teacher));
    area(u"stud"_s).go(recnoOf(Owner::Class, clazz));
    area(u"room"_s).go(recnoOf(Owner::Room, room));
}

void ArrangeFixture::placeLesson(const QString& teacher, const QString& name, const QString& room,
                                 const QString& dayPeriod, const QString& subject) {
    test::placeLesson(other(), teacher, name, u"ม.1/2"_s, room, dayPeriod, subject);
}

void ArrangeFixture::placeSchoolWeek() { test::placeSchoolWeek(other()); }

void ArrangeFixture::pickSubject(const QString& code) {
    if (!area(u"subj"_s).locate(u"subject"_s, code)) qFatal("no such subject");
}

RebuildOverride::RebuildOverride(std::function<void()> rebuild) { arranging::setSummaryRebuild(std::move(rebuild)); }

// An empty function goes in, not the previous one, so nested overrides would not restore the outer
// one.
RebuildOverride::~RebuildOverride() { arranging::setSummaryRebuild({}); }

void failingRebuild() {
    // This runs before the throw, so the failure arrives with part of the work already done.
    chk_pe_te();
    throw StoreError(StoreError::SqlFailure, u"the class group's summaries could not be written"_s);
}

QString describe(const ordavia::Message& m) {
    return m.text + u" | "_s + m.title + u" | "_s + QString::number(m.code());
}

QString describe(const std::optional<ordavia::Message>& m) { return m ? describe(*m) : u"(none)"_s; }
