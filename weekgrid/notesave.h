#pragma once

#include <QString>
#include <optional>

#include "shell/platform.h"
#include "store/slot.h"

namespace ordavia {

// The note save of every week-grid screen, run when a note box is left,
// changed or not. The owner's work area stands on the owner as the screen
// read it. Under the write lock the record-conflict check (chkteach1,
// chkstud1, chkroom1) compares that read with the stored row: when it passes
// the note is written; otherwise the typed note is discarded, the row read
// afresh and the refusal handed back for the screen to show. An owner that
// is no longer there (deleted) is refused the same way. Throws StoreError for
// a character Windows-874 cannot hold, before anything is locked.
std::optional<Message> saveNote(Owner owner, const QString& note);

}  // namespace ordavia
