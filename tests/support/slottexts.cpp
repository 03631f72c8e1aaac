/*
 * Builds 41-character slot texts, padding or cutting each part to its width: 9 + 9 + 9 + 1 + 13.
 */
#include "slottexts.h"

QString pad(const QString& text, int width) { return (text + QString(width, u' ')).left(width); }

QString slotText(const QString& subject, const QString& first, const QString& second, QChar kind, const QString& name) {
    return pad(subject, 9) + pad(first, 9) + pad(second, 9) + kind + pad(name, 13);
}

QString blankSlot() { return QString(41, u' '); }
