#pragma once

#include <QChar>
#include <QString>

// Slot texts built for the tests, with the padding written out here on
// purpose, independent of the store's helpers.
QString pad(const QString& text, int width);
// A slot text from its parts: 9, 9, 9, the kind, 13.
QString slotText(const QString& subject, const QString& first, const QString& second, QChar kind, const QString& name);
QString blankSlot();
