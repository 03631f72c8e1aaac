/*
 * Turns a setting's number into a word by its place in a fixed list.
 */
#include "store/classword.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

std::optional<QString> classWord(int prestud) {
    // The order matters: classWordIsLevel() relies on the two levels standing at 0 and 1.
    static const std::array<QString, 5> words{u"ชั้น ม."_s, u"ชั้น ป."_s, u"นักเรียน"_s, u"นิสิต"_s, u"นักศึกษา"_s};
    if (prestud < 0 || prestud >= int(words.size())) return std::nullopt;
    return words[prestud];
}

bool classWordIsLevel(int prestud) { return prestud == 0 || prestud == 1; }

}  // namespace ordavia
