#include "arranging/columnjob.h"

#include "store/database.h"
#include "store/pack.h"
#include "store/schema.h"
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
void shiftDay(Table& t, Owner owner, int day, ColumnAction action, int n) {
    auto field = [&](int period) { return slotField(owner, day, period); };
    QString cols[15];
    for (int p = 1; p <= 14; ++p) cols[p] = t.text(field(p));
    QString moved[15];
    for (int p = 1; p <= 14; ++p) moved[p] = cols[p];
    if (action == ColumnAction::Insert) {
        for (int j = 14; j > n; --j) moved[j] = cols[j - 1];
        moved[n] = freeSlot();
    } else {
        for (int j = n; j < 14; ++j) moved[j] = cols[j + 1];
        moved[14] = freeSlot();
    }
    for (int p = 1; p <= 14; ++p)
        if (moved[p] != cols[p]) t.set(field(p), moved[p]);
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
    ColumnJobResult result;
    const int column = scannedColumn(action, n);
    {
        WriteTransaction w(m_data);
        Table option(m_data, u"option"_s);
        option.first();
        QString days[8];
        for (int d = 1; d <= 7; ++d) days[d] = option.eof() ? QString() : option.text(u"da"_s + QString::number(d));

        // The scan runs to the end of all three tables, so the list is whole.
        for (Owner owner : kOwners) {
            Table t(m_data, ownerTable(owner), indexOrder(owner));
            for (bool at = t.first(); at; at = t.next()) {
                bool cleared = false;
                for (int d = 1; d <= 7; ++d) {
                    const QString field = slotField(owner, d, column);
                    const QString slot = t.text(field);
                    if (isFreeSlot(slot)) continue;
                    if (blocks(kindOf(slot))) {
                        result.rows[int(owner)] << blockingRow(owner, t.row(), days[d], slot);
                        result.blocked = true;
                    } else {
                        // A kind no table holds cannot be moved with its
                        // partners: it goes, and is named after the commit.
                        t.set(field, freeSlot());
                        result.foreign << ForeignSlot{owner, t.text(ownerKeyField(owner)), dayPeriodCode(d, column)};
                        cleared = true;
                    }
                }
                if (cleared) t.write();
            }
        }
        if (!result.blocked) {
            // All three tables move alike, so the partners of a pair lock or
            // a lesson stay at one day-period.
            for (Owner owner : kOwners) {
                Table t(m_data, ownerTable(owner), indexOrder(owner));
                for (bool at = t.first(); at; at = t.next()) {
                    for (int d = 1; d <= 7; ++d) shiftDay(t, owner, d, action, n);
                    t.write();
                }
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
    return ordavia::Message{lines.join(u'\n'), u"โปรแกรมผิดพลาด"_s, Icon::Stop, Buttons::Ok, 1};
}

}  // namespace ordavia::arranging
