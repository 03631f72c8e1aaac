#pragma once

#include <QString>

namespace ordavia {

// Pads with blanks on the right, or keeps the first `width` characters.
QString fit(const QString& text, int width);
// Right-aligns in `width`, keeping the last characters when too long.
QString fitRight(const QString& text, int width);
// Removes leading and trailing blanks (only blanks, as the fixed-width fields hold).
QString alltrim(const QString& text);
QString rtrim(const QString& text);
// The same as a view of `text`, for a reader that only looks.
QStringView rtrimView(const QString& text);
QStringView alltrimView(const QString& text);
bool isBlank(QStringView text);
// A text of `width` blanks, a field's blank. Up to the width of 255 it is
// one copy shared by every caller, so that a row's blank fields hold no
// text of their own and isSharedBlank() knows one of them at once.
QString blanks(int width);
// True when `text` is such a shared copy, known without a look at its
// characters (false does not mean that it is not blank).
bool isSharedBlank(const QString& text);

// True when every character has a place in Windows-874 (TIS-620 and its extras).
bool fitsWindows874(const QString& text);
// The first character that does not, or a null QChar.
QChar firstForeignChar(const QString& text);

// A number written `width` positions wide with `decimals` decimals, right-aligned.
QString numberText(double value, int width, int decimals);

}  // namespace ordavia
