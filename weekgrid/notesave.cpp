/*
 * Saves a typed note into the current row of its owner's work area. The text is put into the
 * record first; the conflict check and the write then share one transaction, so no other write can
 * come between them.
 */
#include "weekgrid/notesave.h"

#include "store/database.h"
#include "store/session.h"
#include "weekgrid/gridtexts.h"
#include "weekgrid/summarypages.h"

namespace ordavia {

namespace {

bool unchanged(Owner owner) {
    switch (owner) {
        case Owner::Teacher:
            return chkteach1();
        case Owner::Class:
            return chkstud1();
        case Owner::Room:
            return chkroom1();
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return false;
}

}  // namespace

std::optional<Message> saveNote(Owner owner, const QString& note) {
    Table& t = area(ownerTable(owner));
    if (t.eof()) return gridtext::kNoteConflict;
    t.set(noteField(owner), note);
    try {
        WriteTransaction w(t.database());
        if (unchanged(owner)) {
            t.write();
            w.commit();
            return std::nullopt;
        }
    } catch (...) {
        t.discard();
        throw;
    }
    // The transaction object has gone out of scope here, uncommitted, before the typed text is
    // dropped.
    t.discard();
    return gridtext::kNoteConflict;
}

}  // namespace ordavia
