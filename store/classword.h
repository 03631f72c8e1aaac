#pragma once

#include <QString>
#include <optional>

namespace ordavia {

// The word the school calls its class groups by, chosen in the week settings
// by `prestud` 0-4 ("ชั้น ม.", "ชั้น ป.", "นักเรียน", "นิสิต", "นักศึกษา");
// none outside that range, where each caller says what stands instead.
std::optional<QString> classWord(int prestud);

// Whether the word names a level ("ชั้น ม.", "ชั้น ป."), which titles and
// headings set apart by a blank, rather than the pupils themselves.
bool classWordIsLevel(int prestud);

}  // namespace ordavia
