/*
 * Carries out the editors' jobs on a work area: saving a cell, adding, deleting and clearing
 * records, the exit check and the export. What differs between tables comes from the
 * MasterDescriptor, and questions go out through the Ask callback before inWrite() opens a
 * transaction. Inside it each job makes its checks, writes, and commits or rolls back itself. The
 * list is then read again, so the Answer names a row that shows stored values.
 */
#include "masters/mastereditor.h"

#include <QDir>

#include "masters/slotcarry.h"
#include "store/database.h"
#include "store/masterstore.h"
#include "store/printrows.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::masters {

namespace {

// Reads the row number at the moment of the call, so the work area must be moved first.
Answer answer(Outcome outcome, const Table& t, QList<Message> messages = {}) {
    return {outcome, std::move(messages), t.recno()};
}

// The work area after a job: the list re-read in its order (a changed code or
// number moves the row), standing on `recno` with its stored values.
void standOn(Table& t, int recno) {
    t.requery();
    // The row may have left the list, for instance when another user deleted it.
    if (!t.go(recno)) t.first();
}

// Runs `job` in one write transaction. A failure anywhere rolls all of it
// back; the work area then shows the stored row again and the error goes on.
template <typename Job>
auto inWrite(Table& t, Job job) {
    const int recno = t.recno();
    try {
        // `w` is destroyed before the handler below is entered, so standOn() reads after the
        // transaction has ended.
        WriteTransaction w(t.database());
        return job(w);
    } catch (...) {
        standOn(t, recno);
        throw;
    }
}

bool sameValue(const Field& f, const QVariant& a, const QVariant& b) {
    const QVariant x = Record::normalise(f, a);
    const QVariant y = Record::normalise(f, b);
    // The tolerance absorbs rounding: 0.1 + 0.2 and 0.3 count as the same number.
    if (f.type == FieldType::Number) return qAbs(x.toDouble() - y.toDouble()) < 1e-9;
    return x == y;
}

// Gives up what was typed: the re-read replaces it with the stored values.
Answer dropped(Outcome outcome, Table& t, QList<Message> messages = {}) {
    standOn(t, t.recno());
    return answer(outcome, t, std::move(messages));
}

Answer savePlain(Table& t) {
    return inWrite(t, [&](WriteTransaction& w) {
        if (!t.unchangedSinceRead()) {
            w.rollback();
            return dropped(Outcome::Conflict, t, {conflictMessage()});
        }
        t.write();
        w.commit();
        standOn(t, t.recno());
        return answer(Outcome::Saved, t);
    });
}

// A new code or first name: unique among the live records, the row unchanged
// since it was read, and for a subject code standing in no slot yet. The
// record and its carry are one write, so a failure leaves neither.
Answer saveKey(const MasterDescriptor& d, Table& t, const QString& field, CellKind kind) {
    Database& db = t.database();
    const int recno = t.recno();
    const QString value = t.text(field);
    return inWrite(t, [&](WriteTransaction& w) {
        // 0 means no match. This test comes before the conflict check, so a duplicate is reported
        // even when the row has changed too.
        if (liveRecnoWith(db, d.table, field, value, recno) != 0) {
            w.rollback();
            return dropped(Outcome::Duplicate, t, {kind == CellKind::Key ? d.keyTaken : d.nameTaken});
        }
        if (!t.unchangedSinceRead()) {
            w.rollback();
            return dropped(Outcome::Conflict, t, {conflictMessage()});
        }
        QList<Message> faults;
        if (!d.owner) {
            if (subjectStandsInSlots(db, value)) {
                w.rollback();
                return dropped(Outcome::InSlot, t, {d.keyInSlot});
            }
            // `t` already holds the new code, so the old one is read from the stored row, and
            // before write() replaces it.
            const QString old = t.readRow().text(field);
            t.write();
            renameSubjectInSlots(db, old, value);
        } else {
            // carryOwnerCode() is given just the recno, so the new value has to be in the table
            // first. Faults it reports do not undo the save.
            t.write();
            faults = carryOwnerCode(db, *d.owner, recno);
        }
        w.commit();
        standOn(t, recno);
        return answer(Outcome::Saved, t, faults);
    });
}

}  // namespace

bool editMode() { return session().dta(41).toBool(); }

// The order of the tests matters. An untouched cell is Unchanged even outside edit mode, and a
// blank code is dropped before the user is asked anything.
Answer leaveCell(const MasterDescriptor& d, Table& t, const QString& field, const QVariant& onEntry, const Ask& ask) {
    const MasterColumn* column = d.column(field);
    if (!column) throw StoreError(StoreError::NoSuchField, u"ไม่มีช่อง %1 ในตาราง %2"_s.arg(field, d.screen));
    if (t.eof()) return answer(Outcome::Unchanged, t);
    const Field& f = t.def().field(field);
    if (sameValue(f, t.value(field), onEntry)) return dropped(Outcome::Unchanged, t);
    if (!editMode()) return dropped(Outcome::NotAllowed, t);
    if (column->kind == CellKind::Plain) return savePlain(t);
    if (isBlank(t.text(field))) return dropped(Outcome::Blank, t);
    if (!ask(column->kind == CellKind::Key ? d.askKey : d.askName)) return dropped(Outcome::Cancelled, t);
    return saveKey(d, t, field, column->kind);
}

// 12 gives 13 and 998.98 gives 999.98, but 998.99 gives 999.999. The tolerance also catches a
// 998.99 that reads back slightly low.
double orderAfter(double last) {
    // The list ends at 999.999: from 998.99 on, every class group added takes it.
    return last >= 998.99 - 1e-9 ? 999.999 : last + 1;
}

QVariantMap starterValues(const MasterDescriptor& d, Database& db, const QString& code) {
    QVariantMap v{{d.keyField, code}};
    switch (d.master) {
        case Master::Teacher:
            v.insert({{u"presex"_s, u"ครู"_s},
                      {u"sex"_s, u"นาย"_s},
                      {u"name"_s, u"รายการใหม่"_s},
                      {u"surname"_s, u"รายการใหม่"_s},
                      {u"note_te"_s, editorNote()},
                      {u"sumte"_s, u"0 "_s}});
            break;
        case Master::Class: {
            // A table of its own, so finding the last row does not move the caller's. After a last
            // row with group 3 and number 12, the new one gets 3 and 13; in an empty table it gets
            // 0 and 1.
            Table list(db, d.table, d.order);
            const bool any = list.last();
            v.insert({{u"group"_s, any ? list.number(u"group"_s) : 0.0},
                      {u"orderstud"_s, any ? orderAfter(list.number(u"orderstud"_s)) : 1.0},
                      {u"note_st"_s, editorNote()},
                      {u"sumst"_s, u"0 "_s}});
            break;
        }
        case Master::Room:
            v.insert(u"note_ro"_s, editorNote());
            break;
        case Master::Subject:
            break;
    }
    return v;
}

Answer addRecord(const MasterDescriptor& d, Table& t, const QString& typed) {
    if (!editMode()) return answer(Outcome::NotAllowed, t);
    // Fitted to the field's width first, so the blank and duplicate tests see the very code that
    // is appended.
    const QString code = fit(typed, t.def().field(d.keyField).width);
    if (isBlank(code)) {
        t.first();
        return answer(Outcome::Blank, t, {d.addBlank});
    }
    return inWrite(t, [&](WriteTransaction& w) {
        Database& db = t.database();
        if (liveRecnoWith(db, d.table, d.keyField, code) != 0) {
            w.rollback();
            t.requery();
            t.first();
            return answer(Outcome::Duplicate, t, {d.addExists});
        }
        Table added(db, d.table);
        const int recno = added.append(starterValues(d, db, code));
        w.commit();
        standOn(t, recno);
        return answer(Outcome::Added, t);
    });
}

Answer deleteRecord(const MasterDescriptor& d, Table& t, const Ask& ask) {
    if (!editMode()) return answer(Outcome::NotAllowed, t);
    if (!d.owner) return answer(Outcome::Refused, t, {d.deleteRefused});
    // Advice only; the answer is not used.
    ask(d.deleteAdvice);
    for (const Message& q : d.deleteQuestions)
        if (!ask(q)) return answer(Outcome::Cancelled, t);
    if (t.eof()) return answer(Outcome::Unchanged, t);
    const int recno = t.recno();
    // The row that takes the deleted one's place: the one before it in the
    // list, or after it when it was the first.
    const QVector<int>& rows = t.recnos();
    const qsizetype at = rows.indexOf(recno);
    // Chosen before the delete, while the row is still listed. In 5, 2, 9 deleting 2 leads to 5,
    // and deleting 5 leads to 2; 0 means there is no other row.
    const int neighbour = at > 0 ? rows[at - 1] : at + 1 < rows.size() ? rows[at + 1] : 0;
    return inWrite(t, [&](WriteTransaction& w) {
        Database& db = t.database();
        // Counted inside the transaction on a fresh table, not on the caller's list, which may be
        // out of date.
        if (Table(db, d.table).count() <= 1) {
            w.rollback();
            return dropped(Outcome::LastRecord, t, {d.lastRecord});
        }
        // The slots are cleared while the owner's record is still live, and both changes commit
        // together.
        const QList<Message> faults = clearOwnerSlots(db, *d.owner, recno);
        Table own(db, d.table);
        if (own.go(recno)) own.markDeleted();
        w.commit();
        standOn(t, neighbour);
        return answer(Outcome::Deleted, t, faults);
    });
}

Answer clearPeriods(const MasterDescriptor& d, Table& t, const Ask& ask) {
    // An editor without an owner has no slots to clear.
    if (!editMode() || !d.owner) return answer(Outcome::NotAllowed, t);
    for (const Message& q : d.clearQuestions)
        if (!ask(q)) return answer(Outcome::Cancelled, t);
    if (t.eof()) return answer(Outcome::Unchanged, t);
    const int recno = t.recno();
    return inWrite(t, [&](WriteTransaction& w) {
        QList<Message> messages = clearOwnerSlots(t.database(), *d.owner, recno);
        w.commit();
        standOn(t, recno);
        messages << d.clearDone;
        return answer(Outcome::Cleared, t, messages);
    });
}

Answer exitCheck(const MasterDescriptor& d, Table& t) {
    if (!d.exitCheck || !editMode()) return answer(Outcome::MayClose, t);
    // Walks a second table, so the user's row moves only when an incomplete one is found. A room
    // number of 0 counts as missing.
    Table list(t.database(), d.table, d.order);
    for (bool more = list.first(); more; more = list.next()) {
        if (isBlank(list.text(u"leval"_s)) || list.number(u"n_order"_s) == 0) {
            standOn(t, list.recno());
            return answer(Outcome::Incomplete, t, {incompleteClassMessage()});
        }
    }
    return answer(Outcome::MayClose, t);
}

QList<QVariantList> exportRows(const MasterDescriptor& d, Database& db) {
    QList<QVariantList> rows;
    Table list(db, d.table, d.order);
    for (bool more = list.first(); more; more = list.next()) {
        QVariantList row;
        for (const QString& f : d.exportFields) row << list.value(f);
        rows << row;
    }
    return rows;
}

QString exportPath(const MasterDescriptor& d) {
    return QDir::toNativeSeparators(exportFolder() + d.exportBase + u".xlsx"_s);
}

Message exportQuestion(const MasterDescriptor& d) {
    return Message::coded(d.exportQuestion.arg(exportPath(d)), d.exportQuestionTitle, kQuestion);
}

Message exportDoneMessage(const MasterDescriptor& d, const QString& path) {
    return Message::coded(d.exportDone.arg(QDir::toNativeSeparators(path)), d.exportDoneTitle, kIconWarning);
}

// Needs no edit mode, since it writes no table. Afterwards the list stands on its first row.
Answer exportList(const MasterDescriptor& d, Table& t, const Ask& ask, const SheetWriter& write) {
    if (!ask(exportQuestion(d))) return answer(Outcome::Cancelled, t);
    const QString path = write(d.exportBase, d.exportFields, exportRows(d, t.database()));
    t.requery();
    t.first();
    return answer(Outcome::Exported, t, {exportDoneMessage(d, path)});
}

}  // namespace ordavia::masters
