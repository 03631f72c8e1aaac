#pragma once

#include <QFont>

namespace ordavia {

// A Thai font by the name the screens use ("angsanaUPC"), mapped to a
// Thai font installed here: the setting `fonts/<name>` of ordavia.ini, or
// the desktop's own substitute, with the TLWG fonts behind it.
QFont thaiFont(const QString& name, int pointSize);

// The screens' fonts come from the font packages the program installs
// (fonts-dejavu-core, fonts-thai-tlwg), never from whatever the machine
// offers for "sans" or "monospace" and its Thai fallbacks, so that a screen
// looks and fits the same on every machine.

// The font of every screen's captions and boxes, of the desktop's usual
// size: Latin in DejaVu Sans, Thai in a TLWG font.
QFont screenFont();
// A TLWG font of one width for every character, Thai marks included, of
// `pointSize` (0: the screen font's size).
QFont fixedThaiFont(int pointSize = 0);
// Makes screenFont() the application's font; idempotent. Called at start
// and by every screen, so that a screen opened however draws in it.
void useScreenFonts();

}  // namespace ordavia
