/*
 * Passes emblem choices through, looking at the disk only when the school's own picture is chosen.
 */
#include "printing/engine/emblem.h"

#include <QFileInfo>

#include "store/text.h"

namespace ordavia::print {

int emblemPassed(int choice, const QString& imagepp1) {
    if (choice != kSchoolEmblem) return choice;
    return QFileInfo(alltrim(imagepp1)).isFile() ? kSchoolEmblem : kNoEmblem;
}

}  // namespace ordavia::print
