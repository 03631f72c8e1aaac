/*
 * Shows one day-period of two owners side by side and lets the user add a pair lock to both, or
 * edit, delete or move the one found on either side. The constructor re-reads both owners and
 * keeps what it saw in m_o, which the actions pass on to the pair rules as the opening state.
 * Typed text is remembered in session cells as each box loses the focus, so it is there for the
 * next dialog. Actions run through runAction, show a refusal only afterwards, and then close the
 * dialog. Since they may shift the work areas, `start` notes both record numbers first and returns
 * to them at the end.
 */
#include "locks/pairdialog.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "locks/locktexts.h"
#include "locks/pairmove.h"
#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "weekgrid/gridcaptions.h"
#include "weekgrid/gridtexts.h"
#include "weekgrid/screenframe.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::locks {

namespace {

// Returns a reference, so an assignment changes the session's own cell, which other screens read.
QVariant& dta(int cell) { return session().dta(cell); }

QString fit9(const QString& line) { return line.leftJustified(9, u' ', true); }

lbitem* label(const QString& text, QWidget* parent, const QString& name = {}) {
    auto* l = new lbitem(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

// The parties of a slot of `owner`, in the order of its two party parts.
std::array<Owner, 2> partiesOfSlot(Owner owner) {
    switch (owner) {
        case Owner::Teacher:
            return {Owner::Class, Owner::Room};
        case Owner::Class:
            return {Owner::Teacher, Owner::Room};
        case Owner::Room:
            break;
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    // A room's parts are teacher, then class. The subject case also ends here, so that each path
    // returns a value.
    return {Owner::Teacher, Owner::Class};
}

// The origin of a side's slot after its owner and " > ". A class group's
// class-with-room lock reads as on the room side, without the word "คาบ"
// that the class-group lock dialog gives it.
QString originHeading(const LockKind& single, const Record& row, const QString& slot) {
    // The free test stands before the kind test, so an empty slot gets its ordinary heading.
    if (single.owner != Owner::Class || isFreeSlot(slot) || kindOf(slot) != u'6')
        return existingHeading(single, row, slot);
    // Only the label is borrowed from the room kind; the name in front of it is still the class
    // group's own.
    for (const auto& [code, label] : lockKind(Owner::Room).kindLabels)
        if (code == u'6') return alltrim(row.def() ? row.text(u"name_stud"_s) : QString()) + u" > "_s + label;
    return {};
}

// Both work areas back on the records the dialog opened on.
void putBack(const PairKind& k, const std::array<int, 2>& recno) {
    for (int s = 0; s < 2; ++s) {
        const QString table = ownerTable(k.owners[s]);
        // A record number of 0 means there was no record to go back to, and that work area is left
        // where it stands.
        if (isOpen(table) && recno[s] > 0) area(table).go(recno[s]);
    }
}

}  // namespace

void PairDialog::start(const PairKind& k, QWidget* parent) {
    std::array<int, 2> recno{};
    for (int s = 0; s < 2; ++s) recno[s] = area(ownerTable(k.owners[s])).recno();
    runMade([&] { return std::make_unique<PairDialog>(k, parent); });
    runAction([&] { putBack(k, recno); });
}

PairDialog::PairDialog(const PairKind& k, QWidget* parent) : Screen(parent), m_k(k) {
    namespace t = locktext;
    setObjectName(k.dialogCode);
    setWindowTitle(QString());
    m_o.dayPeriod = dta(37).toString();
    const GridCaptions captions = GridCaptions::read(area(u"option"_s).row());
    // The rows are copied here because the headings are built in a later loop, after both owners
    // have been read.
    std::array<Record, 2> rows;
    for (int s = 0; s < 2; ++s) {
        Table& owner = area(ownerTable(k.owners[s]));
        if (!owner.eof()) owner.reread();
        rows[s] = owner.row();
        // An owner table standing at its end yields record number 0 and an empty code instead of a
        // real owner.
        m_o.recno[s] = owner.eof() ? 0 : owner.recno();
        m_o.snapshot[s] = slotOf(owner.row(), k.owners[s], m_o.dayPeriod);
        m_o.code[s] = owner.eof() ? QString() : fit9(owner.row().text(ownerKeyField(k.owners[s])));
        if (k.owners[s] == Owner::Teacher && !owner.eof()) m_o.teacherName = owner.row().text(u"name"_s);
    }
    // The transfer cells the other parts of the program know them by.
    dta(38) = m_o.snapshot[0];
    dta(39) = m_o.recno[0];
    dta(44) = m_o.snapshot[1];
    dta(45) = m_o.recno[1];
    dta(46) = m_o.code[1];
    // A teacher code is cut to four characters before it is padded to nine, so "ABCDE" is passed
    // on as "ABCD" and five blanks.
    dta(47) = fit9(k.owners[0] == Owner::Teacher ? m_o.code[0].left(4) : m_o.code[0]);
    dta(48) = m_o.teacherName;
    m_adding = isFreeSlot(m_o.snapshot[0]) && isFreeSlot(m_o.snapshot[1]);

    auto* main = new QVBoxLayout(this);
    main->addWidget(new lbtitle(k.heading, this));
    // Adds one line with day, period heading and period. The suffix keeps the object names apart,
    // as in dayShown1 and dayNew2, and the hiding of the second side's new line depends on these
    // names.
    auto when = [&](QGridLayout* grid, int row, const QString& suffix) {
        auto* line = new QHBoxLayout;
        line->addWidget(label(captions.dayOf(m_o.dayPeriod), this, u"day"_s + suffix));
        line->addWidget(label(captions.periodHeading, this, u"periodHeading"_s + suffix));
        line->addWidget(label(captions.periodOf(m_o.dayPeriod), this, u"period"_s + suffix));
        line->addStretch();
        grid->addLayout(line, row, 0, 1, 4);
    };
    // One row for each side, in the order delete, edit, move. The button, name and tooltip arrays
    // below are indexed in the same order.
    const std::array<std::array<QString, 3>, 2> keys{{{u"F2"_s, u"F3"_s, u"F4"_s}, {u"F6"_s, u"F7"_s, u"F8"_s}}};
    auto* buttons = new QHBoxLayout;
    for (int s = 0; s < 2; ++s) {
        Side& side = m_sides[s];
        side.owner = k.owners[s];
        const LockKind& single = lockKind(side.owner);
        const QString& snap = m_o.snapshot[s];
        // Each side is judged by its own slot, so one side can have working buttons while the
        // other is greyed out.
        side.own = !m_adding && kindOf(snap) == k.kind;
        const std::array<Owner, 2> parties = partiesOfSlot(side.owner);
        // The free line takes the part whose party is the pair's freeLine, and the partner takes
        // the other, since 3 - lineAt turns 1 into 2 and 2 into 1. On a teacher side the parts are
        // class and room: with the room as free line, lineAt is 2 and the partner stands in part
        // 1.
        side.lineAt = parties[0] == k.freeLine ? 1 : 2;
        const QString n = QString::number(s + 1);

        auto* grid = new QGridLayout;
        auto* heading = label(originHeading(single, rows[s], snap), this, u"existingHeading"_s + n);
        heading->setToolTip(t::kExistingTooltip);
        grid->addWidget(heading, 0, 0, 1, 4);
        when(grid, 1, u"Shown"_s + n);
        for (int p = 0; p < 3; ++p) {
            grid->addWidget(label(single.rowLabels[p], this), 2, p + 1);
            const SlotRange r = single.shownParts[p];
            grid->addWidget(label(snap.mid(r.start, r.length), this, u"shown%1_%2"_s.arg(n).arg(p + 1)), 3, p + 1);
        }
        when(grid, 4, u"New"_s + n);
        side.subject = new txtdata(this);
        side.subject->setObjectName(u"subject"_s + n);
        side.line = new txtdata(this);
        side.line->setObjectName(u"line"_s + n);
        side.partner = label(QString(), this, u"partner"_s + n);
        for (txtdata* box : {side.subject, side.line}) {
            // Nine is the width fit9 produces, so typed text is padded later but not cut.
            box->setMaxLength(9);
            box->installEventFilter(this);
        }
        side.subject->setToolTip(t::kLineTooltips[0]);
        side.line->setToolTip(t::kLineTooltips[side.lineAt]);
        std::array<QWidget*, 3> inputs{side.subject, nullptr, nullptr};
        inputs[side.lineAt] = side.line;
        inputs[3 - side.lineAt] = side.partner;
        for (int p = 0; p < 3; ++p) {
            auto* caption = label(single.rowLabels[p], this);
            // The partner's caption gets no tooltip, because that part is a label and cannot be
            // typed in.
            if (p != 3 - side.lineAt) caption->setToolTip(t::kLineTooltips[p == 0 ? 0 : side.lineAt]);
            grid->addWidget(caption, 5, p + 1);
            grid->addWidget(inputs[p], 6, p + 1);
            // An add is typed on the first side alone.
            if (m_adding && s == 1) {
                caption->hide();
                inputs[p]->hide();
            }
        }
        if (m_adding && s == 1)
            for (const QString& name : {u"dayNew"_s, u"periodHeadingNew"_s, u"periodNew"_s})
                findChild<QWidget*>(name + n)->hide();
        grid->setColumnStretch(4, 1);
        main->addLayout(grid);

        side.remove = new cddelete(u"ลบ "_s + keys[s][0], this);
        side.edit = new cdadd(u"แก้ไข "_s + keys[s][1], this);
        side.move = new cdadd(u"ย้าย "_s + keys[s][2], this);
        const std::array<KeyButton*, 3> own{side.remove, side.edit, side.move};
        const std::array<QString, 3> names{u"delete"_s, u"edit"_s, u"move"_s};
        for (int b = 0; b < 3; ++b) {
            own[b]->setObjectName(names[b] + n);
            own[b]->setToolTip(QString());
            buttons->addWidget(own[b]);
            if (m_adding)
                own[b]->hide();
            else if (!side.own) {
                // The buttons stay visible but disabled, and the tooltip takes the place of the
                // missing action.
                own[b]->setEnabled(false);
                own[b]->setToolTip(k.notOwnTooltips[b]);
            }
        }
        side.remove->onPress([this, s] { change(s, LockAction::Delete); });
        side.edit->onPress([this, s] { change(s, LockAction::Edit); });
        side.move->onPress([this, s] { move(s); });

        if (m_adding) {
            // An add starts from the subject and free line last remembered in the session. Only
            // trailing blanks are trimmed, so a leading blank that sets the line apart from a real
            // code survives.
            side.subject->setText(rtrim(fit9(dta(34).toString())));
            side.line->setText(rtrim(fit9(dta(35).toString())));
            // The partner of each side is the other owner: side 0 shows code[1] and side 1 shows
            // code[0].
            side.partner->setText(m_o.code[1 - s]);
        } else if (side.own) {
            side.subject->setText(rtrim(subjectPart(snap)));
            side.line->setText(rtrim(freeLineOf(k, side.owner, snap)));
            const SlotRange r = single.shownParts[3 - side.lineAt];
            side.partner->setText(snap.mid(r.start, r.length));
        } else {
            // A slot that is not a pair of this kind leaves its boxes empty and locked.
            side.subject->setReadOnly(true);
            side.line->setReadOnly(true);
        }
    }
    m_add = new cdadd(k.addCaption, this);
    m_add->setObjectName(u"add"_s);
    m_add->setToolTip(QString());
    // Created last but inserted at index 0, so the add button stands before the others.
    buttons->insertWidget(0, m_add);
    m_add->setVisible(m_adding);
    m_add->onPress([this] { add(); });
    buttons->addStretch();
    m_cancel = new cdexit(gridtext::kCancel, this);
    m_cancel->setObjectName(u"cancel"_s);
    buttons->addWidget(m_cancel);
    main->addLayout(buttons);

    // The focus goes to the first subject box that can be typed in, or to cancel when neither side
    // offers one.
    if (m_adding || m_sides[0].own)
        m_sides[0].subject->setFocus();
    else if (m_sides[1].own)
        m_sides[1].subject->setFocus();
    else
        m_cancel->setFocus();
}

// Leaving a box remembers it; the free line first passes its test: a line
// equal to a real code of its party is refused and blanked.
void PairDialog::leave(QObject* box) {
    for (Side& side : m_sides) {
        if (box == side.subject) dta(34) = fit9(side.subject->text());
        // A read-only line is left like any other: its blanks are remembered.
        if (box != side.line) continue;
        bool taken = false;
        // The line is blanked before the message appears. If the test itself could not run,
        // `taken` stays false and the line is kept as typed.
        if (runAction([&] { taken = pairLineTaken(m_k, side.line->text()); }) && taken) {
            side.line->setText(QString());
            platform().message(m_k.freeLineRefusal);
        }
        // Read from the box again after the test, so a refused line is remembered as nine blanks
        // and not as the real code.
        dta(35) = fit9(side.line->text());
    }
}

void PairDialog::add() {
    const Side& side = m_sides[0];
    // Trimming makes a subject of blanks alone count as empty. This is the one refusal here that
    // leaves the dialog open.
    if (side.subject->text().trimmed().isEmpty()) {
        platform().message(locktext::kBlankSubjectAdd);
        return;
    }
    std::optional<Message> refusal;
    const bool ran = runAction([&] { refusal = addPair(m_k, m_o, side.subject->text(), side.line->text()); });
    // The message comes once the write has ended, and the dialog closes.
    if (ran && refusal) platform().message(*refusal);
    // Closes after a success, a refusal and an error alike. m_o is not read again, so a second
    // attempt would still work from the opening state.
    closeScreen(Accepted);
}

void PairDialog::change(int s, LockAction action) {
    const Side& side = m_sides[s];
    // A delete needs no subject, so only an edit is held back by a blank one.
    if (action == LockAction::Edit && side.subject->text().trimmed().isEmpty()) {
        platform().message(locktext::kBlankSubjectEdit);
        return;
    }
    std::optional<Message> refusal;
    const bool ran =
        runAction([&] { refusal = changePair(m_k, m_o, side.owner, action, side.subject->text(), side.line->text()); });
    if (ran && refusal) platform().message(*refusal);
    closeScreen(Accepted);
}

// The move runs from the first owner of the pair: this side's own record,
// or the first owner the second side's slot names. No lock is taken here.
void PairDialog::move(int s) {
    const Owner first = m_k.owners[0];
    std::optional<Message> refusal;
    int recno = 0;
    const bool ran = runAction([&] {
        if (s == 0) {
            Table& t = area(ownerTable(first));
            // The record the dialog opened on must still be reachable; otherwise recno stays 0 and
            // the owner is reported as deleted.
            if (t.go(m_o.recno[0]) && !t.eof()) recno = m_o.recno[0];
            if (!recno) refusal = lockKind(first).deleted;
            return;
        }
        // The first owner is looked up from the second side's snapshot, because that slot may name
        // someone other than the owner shown on the first side. A result of 0 means no such record
        // was found.
        recno = partnerRecno(m_k, m_k.owners[1], m_o.snapshot[1]);
        if (!recno) refusal = partnerMissingForMove(m_k);
    });
    if (!ran || refusal) {
        if (refusal) platform().message(*refusal);
        closeScreen(Accepted);
        return;
    }
    // The move screen is given the dialog's parent, since the dialog itself is hidden while the
    // move runs.
    QWidget* over = parentWidget();
    runHidden([this, over, recno] {
        PairMove::start(m_k, recno, over);
        // Closing comes after the move, which lets `start` put both work areas back from wherever
        // the move left them.
        closeScreen(Accepted);
    });
}

void PairDialog::closeRequested() { closeAsEsc(this, m_cancel); }

bool PairDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        // Losing the focus to another window (a message box) is not leaving the box.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) leave(watched);
    }
    // The event is passed on in each case, so the box still does its own handling of the lost
    // focus.
    return Screen::eventFilter(watched, e);
}

}  // namespace ordavia::locks
