#pragma once

#include <QJsonArray>
#include <QString>

namespace ordavia {

// A band's elements with every "repeat" element written out: a list page's
// forty lines, or a column of thirty-two entries, is one element of the file
// instead of one per line.
//
//   {"type": "repeat", "count": 32, "from": 1, "var": "n", "dx": 0, "dy": 6,
//    "elements": [{"type": "text", "x": 10, "y": 0, "text": "{ln{n}|mid:1:4}"}]}
//
// Copy i (from 0) of the inner elements has "{n}" (or "{VAR}") replaced by
// from + i in every text, and stands dx × i, dy × i mm further right and
// down. Repeats inside a repeat are written out the same way. Throws
// StoreError(kLayoutFault) for a malformed repeat; `where` names its band.
QJsonArray expandRepeats(const QJsonArray& elements, const QString& where);

}  // namespace ordavia
