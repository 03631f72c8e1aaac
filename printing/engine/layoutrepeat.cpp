/*
 * Replaces each repeat element by its numbered, shifted copies and passes other elements through.
 * The outer number is put in before the inner repeats are expanded, so an inner repeat needs a
 * "var" of its own: with the same name, the outer number would take its place.
 */
#include "printing/engine/layoutrepeat.h"

#include <QJsonObject>

#include "printing/engine/layoutfault.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

const QStringList kRepeatKeys{u"type"_s, u"count"_s, u"from"_s,     u"var"_s,
                              u"dx"_s,   u"dy"_s,    u"elements"_s, u"comment"_s};

// Walks arrays and objects to any depth and changes string values only, not keys. A replaced text
// stays a string: "{n}" becomes "3", not the number 3.
QJsonValue substituted(const QJsonValue& v, const QString& placeholder, const QString& number) {
    if (v.isString()) return QString(v.toString()).replace(placeholder, number);
    if (v.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : v.toArray()) out << substituted(item, placeholder, number);
        return out;
    }
    if (v.isObject()) {
        QJsonObject out = v.toObject();
        for (auto it = out.begin(); it != out.end(); ++it) it.value() = substituted(it.value(), placeholder, number);
        return out;
    }
    return v;
}

// Moves an element's box, or a line's two ends, by dx and dy.
QJsonObject moved(QJsonObject o, double dx, double dy) {
    // Touches only keys that already hold a number, so one list of keys serves both boxes and
    // lines, and no coordinate is added to an element that lacks it.
    auto shift = [&o](const QString& key, double by) {
        if (by != 0 && o.value(key).isDouble()) o.insert(key, o.value(key).toDouble() + by);
    };
    shift(u"x"_s, dx);
    shift(u"y"_s, dy);
    shift(u"x1"_s, dx);
    shift(u"x2"_s, dx);
    shift(u"y1"_s, dy);
    shift(u"y2"_s, dy);
    return o;
}

// The fallback stands for a missing key only; a null or a quoted number is a fault.
double numberOf(const QJsonObject& o, const QString& key, double fallback, const QString& where) {
    const QJsonValue v = o.value(key);
    if (v.isUndefined()) return fallback;
    if (!v.isDouble()) layoutFault(u"%1: \"%2\" must be a number"_s.arg(where, key));
    return v.toDouble();
}

}  // namespace

QJsonArray expandRepeats(const QJsonArray& elements, const QString& where) {
    QJsonArray out;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const QJsonObject o = elements.at(i).toObject();
        if (o.value(u"type"_s).toString() != u"repeat"_s) {
            out << o;
            continue;
        }
        const QString here = where + u" repeat "_s + QString::number(i + 1);
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!kRepeatKeys.contains(it.key())) layoutFault(u"%1: unknown key \"%2\""_s.arg(here, it.key()));
        // A missing count becomes -1 and is refused by the range check.
        const double count = numberOf(o, u"count"_s, -1, here);
        if (count != int(count) || count < 1 || count > 1000)
            layoutFault(u"%1: \"count\" must be a whole number from 1 to 1000"_s.arg(here));
        const double from = numberOf(o, u"from"_s, 1, here);
        if (from != int(from)) layoutFault(u"%1: \"from\" must be a whole number"_s.arg(here));
        const QString var = o.value(u"var"_s).toString(u"n"_s);
        if (var.isEmpty() || var.contains(u'{') || var.contains(u'}'))
            layoutFault(u"%1: \"var\" must be a plain name"_s.arg(here));
        const double dx = numberOf(o, u"dx"_s, 0, here);
        const double dy = numberOf(o, u"dy"_s, 0, here);
        const QJsonArray inner = o.value(u"elements"_s).toArray();
        const QString placeholder = u"{"_s + var + u"}"_s;
        for (int copy = 0; copy < int(count); ++copy) {
            const QString number = QString::number(int(from) + copy);
            // With "from" 1, copy 2 gets the number 3. The number also goes into `where`, so a
            // fault in a nested repeat names the copy it came from.
            const QJsonArray written =
                expandRepeats(substituted(inner, placeholder, number).toArray(), here + u" copy "_s + number);
            // The shift counts from copy 0, which stays in place: with "dy" 6, copy 2 moves down
            // 12. Elements of a nested repeat already carry its shift, so the two add up.
            for (const QJsonValue& e : written) out << moved(e.toObject(), dx * copy, dy * copy);
        }
    }
    return out;
}

}  // namespace ordavia
