/*
 * Resets the store for a new term or a new start by bulk statements inside the caller's write
 * transaction. The list of fields to blank is built in one place, and the timetable clearing turns
 * each of its entries into a single UPDATE. Nothing here commits, so a failure part way leaves the
 * rollback to the caller.
 */
#include "store/newterm.h"

#include "store/database.h"
#include "store/schema.h"
#include "store/starter.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

QString quoted(const QString& identifier) { return u'"' + identifier + u'"'; }

}  // namespace

QList<TermFields> newTermFields() {
    QStringList teach = slotFieldNames(u'T');
    for (int i = 1; i <= 24; ++i) teach << u"T"_s + QString::number(i);
    for (int line = 1; line <= 5; ++line)
        for (int cell = 1; cell <= 12; ++cell) teach << boardFieldName(line, cell);
    teach << u"A61"_s << u"A62"_s;
    QStringList stud = slotFieldNames(u'S');
    for (int i = 1; i <= 24; ++i) stud << u"S"_s + QString::number(i);
    // Rooms carry no total, so theirs stays empty and the clearing leaves that assignment out.
    return {{u"teach"_s, teach, u"sumte"_s}, {u"stud"_s, stud, u"sumst"_s}, {u"room"_s, slotFieldNames(u'R'), {}}};
}

QString newTermSubject() { return u"กก.อ"_s; }
QString newStartSubject() { return u"กก.อ."_s; }

void resetSubjects(Database& data, const QString& code) {
    // With no WHERE, this also removes rows only marked deleted, so the row appended next is the
    // sole one left.
    data.exec(u"DELETE FROM \"subj\""_s);
    Table(data, u"subj"_s).append({{u"subject"_s, code}, {u"namesubj"_s, u"กิจกรรมอิสระ"_s}});
}

void clearTimetables(Database& data) {
    // One statement a table: every field is written padded to its width, as
    // a row write would store it.
    for (const TermFields& t : newTermFields()) {
        const TableDef& def = tableDef(t.table);
        QStringList sets;
        QVariantList values;
        // `sets` and `values` must grow in step, since each ? is bound by position. A field of
        // width 3 gets three blanks.
        for (const QString& f : t.blanked) {
            sets << quoted(f) + u" = ?"_s;
            values << QString(def.field(f).width, u' ');
        }
        if (!t.total.isEmpty()) {
            sets << quoted(t.total) + u" = ?"_s;
            values << u"0 "_s;
        }
        data.exec(u"UPDATE %1 SET %2 WHERE %3 = 0"_s.arg(quoted(t.table), sets.join(u", "_s),
                                                         QString::fromLatin1(kDeletedColumn)),
                  values);
    }
}

void writeNewStart(Database& data, const QString& hashedPassword) {
    writeNewStartMasters(data, false);
    // There is no WHERE, so each row of `open_kv` takes the value. It is stored as it comes; the
    // caller must have hashed it already.
    data.exec(u"UPDATE \"open_kv\" SET \"password\" = ?"_s, {hashedPassword});
}

}  // namespace ordavia
