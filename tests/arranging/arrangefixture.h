#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "slottexts.h"
#include "store/database.h"
#include "store/message.h"
#include "store/slot.h"
#include "support/installedfolder.h"

// The small school of the support library (support/smallschool.h), beside
// the starter records of a new start: teachers 0401 สมศักดิ์ and 0502
// ประสิทธิ์ศักดิ์ชัย (a first name of 18 characters), class groups ม.1/2 and
// ม.2/1, rooms 222 and 333, subjects ค21101 and ว21101. The session is this
// computer, with the work areas of a menu action open; other() is another
// computer.
class ArrangeFixture {
public:
    ArrangeFixture();
    ~ArrangeFixture();
    ArrangeFixture(const ArrangeFixture&) = delete;
    ArrangeFixture& operator=(const ArrangeFixture&) = delete;

    ordavia::Database& other() { return *m_other; }

    int recnoOf(ordavia::Owner owner, const QString& code);
    // A field of the owner as stored, read by the other computer.
    QString stored(ordavia::Owner owner, const QString& code, const QString& field);
    QString storedSlot(ordavia::Owner owner, const QString& code, const QString& dayPeriod);
    // A field of a record as stored, deleted or not.
    QString storedAt(ordavia::Owner owner, int recno, const QString& field);
    // The owner's summary fields as stored, and as the summary routine makes
    // them of the owner's week as stored.
    QStringList storedSummaries(ordavia::Owner owner, const QString& code);
    QStringList routineSummaries(ordavia::Owner owner, const QString& code);
    // Writes fields of the owner from the other computer, in one write.
    void put(ordavia::Owner owner, const QString& code, const QVariantMap& values);
    void putSlot(ordavia::Owner owner, const QString& code, const QString& dayPeriod, const QString& text);
    // Marks the owner deleted from the other computer.
    void remove(ordavia::Owner owner, const QString& code);

    // The arranging screen's current owners (dta(1)..dta(3)), the chosen cell
    // (dta(4)), and the work areas back on their first records, as after a
    // menu action opened them.
    void arrange(const QString& teacher, const QString& clazz, const QString& room, const QString& dayPeriod);
    // arrange(), with the work areas standing on these owners, as when the
    // arranging screen opens on them.
    void arrangeOn(const QString& teacher, const QString& clazz, const QString& room, const QString& dayPeriod);
    // The lesson of `teacher` (first name `name`, as the slots hold it) with
    // class group ม.1/2 in `room` at `dayPeriod`, written by the other computer.
    void placeLesson(const QString& teacher, const QString& name, const QString& room, const QString& dayPeriod,
                     const QString& subject = QStringLiteral("ว21101"));
    // The small school's week (support/smallschool.h), written by the other
    // computer: the longest texts the screens show.
    void placeSchoolWeek();
    // Puts the subject work area on a code, as a pick in the subject search does.
    void pickSubject(const QString& code);

private:
    ordavia::test::InstalledFolder m_folder;
    std::unique_ptr<ordavia::Database> m_other;
};

// Replaces the summary rebuild for as long as it lives.
class RebuildOverride {
public:
    explicit RebuildOverride(std::function<void()> rebuild);
    ~RebuildOverride();
};

// A rebuild that recomputes the teacher's summaries and then fails.
void failingRebuild();

// QCOMPARE-friendly text of a message.
QString describe(const std::optional<ordavia::Message>& m);
QString describe(const ordavia::Message& m);
