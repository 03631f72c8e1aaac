// delrein (menu 113): pack and reindex the whole data, after a backup offer and two questions.
#pragma once

#include <QString>

#include "shell/platform.h"

namespace ordavia::admin {

// The dialogue of pack and reindex, as the messages it shows.
struct PackReindexTexts {
    Message backupOffer;  // OK and Cancel, OK the default
    Message backupDone;
    Message askPack;   // OK and Cancel, Cancel the default
    Message askAgain;  // the same question under "ถามอีกครั้ง !"
    Message done;
};
// `backupFolder` is the automatic backup folder as the offer names it.
PackReindexTexts packReindexTexts(const QString& backupFolder);

// Pack and reindex (menu code 113), run by the dispatcher on the server after
// the supervisor password and the work-alone confirmation, with no work area
// open. Offers the backup into today's automatic backup folder first (Cancel
// skips it), asks twice (Cancel ends the job with nothing removed), then packs
// with the data this program's alone (store/pack.h) and tells that it is done.
// Afterwards the data is open for shared use and no data table is open. A
// store failure goes to the error table and abandons the job at that point;
// the packing itself is all or nothing. Answers whether the job ran to its
// end (also when ended by a Cancel).
bool delrein();

}  // namespace ordavia::admin
