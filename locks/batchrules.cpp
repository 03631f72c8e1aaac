/*
 * Finds, marks and rewrites many owners at once through the work area of the kind's owner table. A
 * caller first sets marks in `get`; the two batches then take their list of record numbers from
 * markedRecnos once at the start, so a mark changed while they run does not alter that list. The
 * lock batch gives each owner writes of its own and keeps its questions outside them, while the
 * field batch holds all owners in one transaction. Both end by querying the area again and going
 * back to a marked owner.
 */
#include "locks/batchrules.h"

#include "locks/lockrules.h"
#include "masters/search.h"
#include "store/database.h"
#include "store/masterstore.h"
#include "store/rowupdate.h"
#include "store/session.h"
#include "store/slotwrite.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::locks {

namespace {

// The hook is a function-local static, so it exists from the first call on. While empty it tests
// false, and runFieldBatch then skips it.
std::function<void(int)>& fieldStep() {
    static std::function<void(int)> step;
    return step;
}

Table& owners(const BatchKind& k) { return area(ownerTable(k.owner)); }

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

// Sets `get` of the rows in one write; the area then stands on its first
// row, read afresh.
void writeMarks(const BatchKind& k, const QVector<int>& recnos, bool marked) {
    Table& t = owners(k);
    {
        WriteTransaction w(t.database());
        setFieldOfRows(t.database(), t.def().name, recnos, u"get"_s, marked ? QString(kMarked) : u" "_s);
        w.commit();
    }
    t.requery();
    t.first();
}

// The first decision of one owner, in a write of its own: what the slot holds.
struct FirstLook {
    bool gone = false;
    QString name;
    QString slot;
};

}  // namespace

bool isMarked(const Record& row) { return row.text(u"get"_s).startsWith(kMarked); }

QList<Record> batchRows(const BatchKind& k, bool markedOnly) {
    Table& t = owners(k);
    const int at = t.recno();
    t.requery();
    if (at) t.go(at);
    QList<Record> rows;
    for (int recno : t.recnos()) {
        Record r;
        // A row that cannot be read is left out of the list; the others still come.
        if (!Table::readRecord(t.database(), t.def(), recno, r)) continue;
        if (!markedOnly || isMarked(r)) rows << r;
    }
    return rows;
}

QVector<int> markedRecnos(const BatchKind& k) {
    Table& t = owners(k);
    return recnosWithPrefix(t.database(), t.def().name, t.order(), u"get"_s, QString(kMarked));
}

std::optional<Message> storeBatchRow(const BatchKind& k) {
    Table& t = owners(k);
    if (t.eof()) return std::nullopt;
    // The callback changes nothing itself: the screen has already put the mark and the edits into
    // the area's row with Table::set.
    const RowUpdate r = updateRow(t, RowBasis::AsRead, [](Table&) { return true; });
    if (r == RowUpdate::Changed || r == RowUpdate::Gone)
        return Message{u"ไม่สามารถจัดการเขียนแฟ้มข้อมูลได้ เนื่องจากข้อมูลถูกแก้ไขโดยผู้ใช้ท่านอื่น"_s, u"เขียนแฟ้มข้อมูลไม่ได้"_s, Icon::Stop};
    return std::nullopt;
}

void setAllMarks(const BatchKind& k, bool marked) {
    Table& t = owners(k);
    t.requery();
    writeMarks(k, t.recnos(), marked);
}

// A blank box returns before writeMarks, so the area stays where it is. A prefix that no owner
// passes still goes through writeMarks and leaves the area on its first row.
int markByPrefix(const BatchKind& k, const QString& field, const QString& typed) {
    if (blank(typed)) return 0;
    Table& t = owners(k);
    const QVector<int> rows =
        recnosWithPrefix(t.database(), t.def().name, t.order(), field, masters::comparedPrefix(typed));
    writeMarks(k, rows, true);
    return int(rows.size());
}

// The subject line decides first: when it is filled the answer is Write, whatever the other two
// hold. Blank, "A", blank gives BlankSubject; three blank lines give AskDelete.
BatchLines batchLines(const std::array<QString, 3>& lines) {
    if (!blank(lines[0])) return BatchLines::Write;
    return blank(lines[1]) && blank(lines[2]) ? BatchLines::AskDelete : BatchLines::BlankSubject;
}

// The result is one digit for the day and two for the period: day 3 with period 7 gives "307",
// with period 12 "312". A name that matches nothing counts as number 1, so two unknown names give
// "101".
QString batchDayPeriod(const Record& option, const QString& day, const QString& period) {
    int d = 1;
    for (int i = 1; i <= 7; ++i)
        if (option.text(u"da"_s + QString::number(i)).trimmed() == day.trimmed()) {
            d = i;
            break;
        }
    int p = 1;
    for (int i = 1; i <= 14; ++i)
        if (option.text(u"privp"_s + QString::number(i)).trimmed() == period.trimmed()) {
            p = i;
            break;
        }
    return QString::number(d) + QString::number(p).rightJustified(2, u'0');
}

Message batchQuestion(const BatchKind&, const QString& name, const QString& slot) {
    return {u"ข้อมูล "_s + alltrim(name) + u" เดิมเป็น "_s + subjectPart(slot) + u' ' + firstPartyPart(slot) + u' ' +
                secondPartyPart(slot) + u" ต้องการเปลี่ยน "_s,
            u"เปลี่ยนแปลงข้อมูล"_s, Icon::Question, Buttons::OkCancel, 1};
}

Message batchChanged(const BatchKind& k, const QString& name) {
    return {k.changedPrefix + alltrim(name) + u" ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถเพิ่ม Lock คาบได้"_s, k.changedTitle,
            Icon::Stop};
}

std::optional<Message> batchRefusal(const BatchKind& k, const QString& name, QChar kind) {
    for (const auto& [code, ending] : k.refusedKinds)
        if (code == kind) return Message{u"ข้อมูล "_s + alltrim(name) + ending, u"เพิ่ม Lock คาบไม่ได้"_s, Icon::Stop};
    return std::nullopt;
}

void runLockBatch(const BatchKind& k, const QString& dayPeriod, const std::array<QString, 3>& lines, bool deleting,
                  const Ask& tell, QSet<int>* settled) {
    const QString slotField = QString(tableLetter(k.owner)) + dayPeriod;
    const bool teacher = k.owner == Owner::Teacher;
    // Only a teacher's slot text takes the owner's name, so the text is built anew for each owner
    // from the name read in the same write.
    auto newText = [&](const QString& name) {
        return deleting ? freeSlot() : lockSlotText(*k.lock, lines, teacher ? name : QString());
    };
    const QVector<int> marked = markedRecnos(k);
    auto decide = [&](int recno) {
        FirstLook look;
        // In both steps the lambda returns true on the paths that write nothing and false after
        // w.write(). The name and slot are copied to `look`, so the question can be asked once
        // this write is closed.
        inSlotWrite([&] {
            SlotWrite w(k.kind);
            const int row = w.row(k.owner, recno);
            w.read(row, slotField);
            w.read(row, k.nameField);
            if (w.check()) {
                look.gone = true;
                return true;
            }
            look.name = w.stored(row, k.nameField);
            look.slot = w.stored(row, slotField);
            if (!isFreeSlot(look.slot) || deleting) return true;
            w.put(row, dayPeriod, newText(look.name));
            w.write();
            return false;
        });
        // A free slot needs nothing more here: in write mode it has just been filled, in delete
        // mode there is nothing to clear.
        if (look.gone || isFreeSlot(look.slot)) return;
        const QChar kind = kindOf(look.slot);
        if (kind != k.kind) {
            if (const auto refusal = batchRefusal(k, look.name, kind)) tell(*refusal);
            return;
        }
        if (!tell(batchQuestion(k, look.name, look.slot))) return;
        bool changed = false;
        QString name = look.name;
        inSlotWrite([&] {
            SlotWrite w(k.kind);
            const int row = w.row(k.owner, recno);
            w.read(row, k.nameField);
            // The user may take long to answer, so the slot must still equal the text the question
            // showed. If it differs, the owner is reported as changed and left alone; an owner
            // deleted meanwhile is passed over without a message.
            w.expect(row, dayPeriod, look.slot);
            if (const auto r = w.check()) {
                changed = !r->gone;
                return true;
            }
            name = w.stored(row, k.nameField);
            w.put(row, dayPeriod, newText(name));
            w.write();
            return false;
        });
        if (changed) tell(batchChanged(k, name));
    };
    for (int recno : marked) {
        // A batch run again after a failure (Retry) goes on from the owner
        // it failed on: those decided before are not asked about again.
        if (settled && settled->contains(recno)) continue;
        decide(recno);
        // Reached only when decide returned, so an owner whose write threw stays out of the set
        // and is tried again. An owner answered with Cancel or refused does go in.
        if (settled) settled->insert(recno);
    }
    Table& t = owners(k);
    t.requery();
    for (int recno : marked)
        if (t.go(recno)) break;
}

void runFieldBatch(const BatchKind& k, const QString& field, const QString& text) {
    Table& t = owners(k);
    const QVector<int> marked = markedRecnos(k);
    const int width = t.def().field(field).width;
    // Pads and cuts to the width: at width 5, "ab" becomes "ab" and three blanks, "abcdefg"
    // becomes "abcde".
    const QString value = text.leftJustified(width, u' ', true);
    try {
        WriteTransaction w(t.database());
        for (int recno : marked) {
            if (!t.go(recno)) continue;
            t.set(field, value);
            t.write();
            // Called before the commit, so an exception from the hook takes the same way out as a
            // failed write: no owner of the batch keeps the new value.
            if (fieldStep()) fieldStep()(recno);
        }
        w.commit();
    } catch (...) {
        // What the area holds goes back to what is stored.
        t.requery();
        if (!t.eof()) t.reread();
        throw;
    }
    t.requery();
    if (!marked.isEmpty()) t.go(marked.first());
}

void setFieldBatchStep(std::function<void(int recno)> step) { fieldStep() = std::move(step); }

}  // namespace ordavia::locks
