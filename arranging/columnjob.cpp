#include "arranging/columnjob.h"

#include "store/database.h"
#include "store/pack.h"
#include "store/schema.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/text.h"
#include "store/worklist.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::arranging {

namespace {

constexpr Owner kOwners[3] = {Owner::Teacher, Owner::Class, Owner::Room};

// The index order of each owner's table: teacher, class group, room.
QString indexOrder(Owner owner) {
    static const QString orders[3] = {u"teachnd"_s, u"studnd"_s, u"roomnd"_s};
    return orders[int(owner)];
}

bool blocks(QChar kind) { return kind >= u'1' && kind <= u'7'; }

// One blocking row of `owner`'s slot on the day named `day`.
QVariantMap blockingRow(Owner owner, const Record& r, const QString& day, const QString& slot) {
    QVariantMap row{{u"dayno"_s, day}, {u"subj"_s, subjectPart(slot)}, {u"bab"_s, kindName(kindOf(slot))}};
    switch (owner) {
        case Owner::Teacher:
            row.insert(u"no_teach"_s, r.text(u"no_teach"_s));
            row.insert(u"name"_s,
                       alltrim(r.text(u"sex"_s)) + alltrim(r.text(u"name"_s)) + u' ' + alltrim(r.text(u"surname"_s)));
            row.insert(u"stud"_s, firstPartyPart(slot));
            row.insert(u"room"_s, secondPartyPart(slot));
            break;
        case Owner::Class:
            row.insert(u"name_stud"_s, r.text(u"name_stud"_s));
            row.insert(u"teach"_s, namePart(slot));
            row.insert(u"room"_s, secondPartyPart(slot));
            break;
        case Owner::Room:
            row.insert(u"no_room"_s, r.text(u"no_room"_s));
            row.insert(u"name_room"_s, r.text(u"name_room"_s));
            row.insert(u"teach"_s, namePart(slot));
            row.insert(u"stud"_s, secondPartyPart(slot));
            break;
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return row;
}

// The day of every slot stays; within it the columns move one place.
// `places` holds the record's places of the owner's 98 slots, day by day.
// Answers whether a slot of the day changed.
bool shiftDay(Record& r, const QList<int>& places, int day, ColumnAction action, int n) {
    auto at = [&](int period) { return places[(day - 1) * 14 + period - 1]; };
    QString cols[15];
    for (int p = 1; p <= 14; ++p) cols[p] = r.value(at(p)).toString();
    QString moved[15];
    for (int p = 1; p <= 14; ++p) moved[p] = cols[p];
    if (action == ColumnAction::Insert) {
        for (int j = 14; j > n; --j) moved[j] = cols[j - 1];
        moved[n] = freeSlot();
    } else {
        for (int j = n; j < 14; ++j) moved[j] = cols[j + 1];
        moved[14] = freeSlot();
    }
    bool changed = false;
    for (int p = 1; p <= 14; ++p)
        if (moved[p] != cols[p]) {
            r.setAt(at(p), moved[p]);
            changed = true;
        }
    return changed;
}

// An owner's row as it is to be stored, and whether that differs from
// what the job read.
struct OwnerRow {
    Record now;
    bool changed = false;
};

// What the job reads of an owner: its 98 slots and what names it in the
// blocking list and the foreign-slot message.
const QStringList& readFields(Owner owner) {
    static const std::array<QStringList, 3> fields = [] {
        std::array<QStringList, 3> f;
        const QStringList names[3] = {
            {u"no_teach"_s, u"sex"_s, u"name"_s, u"surname"_s}, {u"name_stud"_s}, {u"no_room"_s, u"name_room"_s}};
        for (Owner o : kOwners) f[int(o)] = slotFieldNames(tableLetter(o)) + names[int(o)];
        return f;
    }();
    return fields[int(owner)];
}

}  // namespace

int scannedColumn(ColumnAction action, int n) { return action == ColumnAction::Insert ? 14 : n; }

QString blockingTable(Owner owner) {
    static const QString tables[3] = {u"chk14te"_s, u"chk14st"_s, u"chk14ro"_s};
    return tables[int(owner)];
}

ColumnJob::ColumnJob(Database& data, Database& local, DataFolderHold& hold)
    : m_data(data), m_local(local), m_alone(std::make_unique<ExclusiveDataUse>(hold)) {}

ColumnJob::~ColumnJob() = default;

ColumnJobResult ColumnJob::run(ColumnAction action, int n) {
    // A column outside the week would move slots out of it or read past it.
    if (n < 1 || n > 14) throw StoreError(StoreError::OutOfRange, u"ช่องที่ %1 ไม่มีในสัปดาห์ (ช่องที่ 1 ถึง 14)"_s.arg(n));
    ColumnJobResult result;
    const int column = scannedColumn(action, n);
    {
        WriteTransaction w(m_data);
        Table option(m_data, u"option"_s);
        option.first();
        QString days[8];
        for (int d = 1; d <= 7; ++d) days[d] = option.eof() ? QString() : option.text(u"da"_s + QString::number(d));

        // Each table is read once, with one statement; the scan runs to the
        // end of all three, so the list is whole.
        std::array<QList<OwnerRow>, 3> owners;
        for (Owner owner : kOwners) {
            QList<OwnerRow>& rows = owners[int(owner)];
            const QStringList& fields = readFields(owner);
            Table::readEach(m_data, tableDef(ownerTable(owner)), indexOrder(owner), fields, [&](Record& r) {
                OwnerRow row{std::move(r), false};
                for (int d = 1; d <= 7; ++d) {
                    const QString field = slotField(owner, d, column);
                    const QString slot = row.now.text(field);
                    if (isFreeSlot(slot)) continue;
                    if (blocks(kindOf(slot))) {
                        result.rows[int(owner)] << blockingRow(owner, row.now, days[d], slot);
                        result.blocked = true;
                    } else {
                        // A kind no table holds cannot be moved with its
                        // partners: it goes, and is named after the commit.
                        row.now.set(field, freeSlot());
                        result.foreign << ForeignSlot{owner, row.now.text(ownerKeyField(owner)),
                                                      dayPeriodCode(d, column)};
                        row.changed = true;
                    }
                }
                rows << std::move(row);
            });
        }
        // All three tables move alike, so the partners of a pair lock or a
        // lesson stay at one day-period. Only rows that change are written.
        for (Owner owner : kOwners) {
            const QStringList slotFields = slotFieldNames(tableLetter(owner));
            QList<int> places;
            for (const QString& f : slotFields) places << tableDef(ownerTable(owner)).fieldIndex(f);
            for (OwnerRow& row : owners[int(owner)]) {
                if (!result.blocked)
                    for (int d = 1; d <= 7; ++d) row.changed = shiftDay(row.now, places, d, action, n) || row.changed;
                if (row.changed) Table::writeFields(m_data, row.now, row.now.recno(), slotFields);
            }
        }
        w.commit();
    }
    WriteTransaction w(m_local);
    for (Owner owner : kOwners) refillWorkTable(m_local, blockingTable(owner), result.rows[int(owner)]);
    w.commit();
    return result;
}

std::optional<ordavia::Message> foreignSlotsMessage(const QList<ForeignSlot>& foreign) {
    if (foreign.isEmpty()) return std::nullopt;
    static const QString kOwnerWords[3] = {u"ครู"_s, u"นักเรียน"_s, u"ห้องเรียน"_s};
    QStringList lines{u"ข้อมูลในช่องต่อไปนี้ไม่ได้เกิดจาก Lock คาบหรือจัดตารางสอน จึงถูกล้างเป็นว่าง"_s};
    for (const ForeignSlot& f : foreign)
        lines << kOwnerWords[int(f.owner)] + u' ' + alltrim(f.code) + u" วัน/คาบ "_s + f.dayPeriod;
    // A report of what the job did, not of a fault.
    return ordavia::Message{lines.join(u'\n'), u"ล้างข้อมูลในช่องเป็นว่าง"_s, Icon::Information, Buttons::Ok, 1};
}

}  // namespace ordavia::arranging
