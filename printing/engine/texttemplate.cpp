/*
 * Turns a layout's placeholder texts and its JSON conditions into prepared objects once, then
 * evaluates them against a ReportScope while bands are painted. A template becomes a list of
 * parts, literals between placeholders; eval fetches the text of each part from the scope, cuts it
 * by the part's filters and joins the results. A condition becomes a tree whose leaves hold such
 * templates, and testing walks that tree. Malformed input is refused while compiling or parsing,
 * so evaluation has no error path: what is missing in the scope reads as empty text.
 */
#include "printing/engine/texttemplate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

#include "store/storeerror.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

// Always throws, so the code after a call relies on the checked state without a return of its own.
void layoutFault(const QString& message) { throw StoreError(kLayoutFault, message); }

namespace {

// Booleans become "1" or "0", not the "true" or "false" QVariant would give, so a layout's
// condition lists have to name them as digits. An invalid or null value gives an empty text.
QString variantText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? u"1"_s : u"0"_s;
    return v.toString();
}

// The text of `v` where it holds one, else made in `own` as variantText makes it.
const QString& variantText(const QVariant& v, QString& own) {
    // A stored string is returned by reference, without a copy or a conversion. The result
    // therefore lives only as long as `v` or `own`, whichever holds it, and neither may change
    // while it is read.
    if (v.typeId() == QMetaType::QString) return *static_cast<const QString*>(v.constData());
    own = variantText(v);
    return own;
}

// The text of what `map` (null: none) holds under `key`, as variantText
// gives it; null where it holds nothing there.
template <typename Map, typename Key>
const QString* heldText(const Map* map, const Key& key, QString& own) {
    // Null means that the map or the key is absent; a key held with a null value still gives a
    // text, an empty one. partText treats both alike.
    if (!map) return nullptr;
    const auto it = map->constFind(key);
    return it != map->cend() ? &variantText(*it, own) : nullptr;
}

// Only the space character is cut, so tabs and other white space stay. The result is a view into
// the caller's text and must not outlive it.
QStringView rtrimmed(QStringView text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ') --end;
    return text.first(end);
}

QStringView ltrimmed(QStringView text) {
    qsizetype begin = 0;
    while (begin < text.size() && text[begin] == u' ') ++begin;
    return text.sliced(begin);
}

// `kept`, a part of `whole`, as a text: `whole` itself where it is all of it.
QString keptText(const QString& whole, QStringView kept) {
    // Comparing sizes is enough because the filters only shorten: a view of equal length is the
    // whole text, and returning `whole` shares its data instead of allocating.
    return kept.size() == whole.size() ? whole : kept.toString();
}

}  // namespace

const QVariant* ReportScope::rowField(const QString& name) const {
    if (!row) return nullptr;
    // The memory is keyed by the row's address and the name together, so moving to another row or
    // asking for another field looks up again. A field the row lacks is remembered too, as null,
    // and is not searched for a second time.
    if (m_askedRow != row || m_askedName != name) {
        const auto it = row->constFind(name);
        m_asked = it != row->cend() ? &*it : nullptr;
        m_askedRow = row;
        m_askedName = name;
    }
    return m_asked;
}

QString expandGridPosition(const QString& source, const GridPosition& at) {
    QString out = source;
    // Plain text replacement, which has to run before compile because a brace inside a placeholder
    // is a fault there. On day 3 "{da{day}}" becomes "{da3}". With day 0 nothing is replaced, and
    // a lone "{day}" is later compiled as a row field of that name.
    if (at.day > 0) out.replace(u"{day}"_s, QString::number(at.day));
    if (at.period > 0) {
        // The padded form gives at least two digits: period 5 turns "{p{period:02}}" into "{p05}",
        // while "{p{period}}" becomes "{p5}".
        out.replace(u"{period:02}"_s, QString::number(at.period).rightJustified(2, u'0'));
        out.replace(u"{period}"_s, QString::number(at.period));
    }
    return out;
}

// `inner` is the text between the braces: a source, then filters separated by "|". `source` is the
// whole template and serves only the fault messages. The fixed words are tested before field
// names, so a row field called "page", "pages", "row" or "cell" cannot be reached by a
// placeholder.
TextTemplate::Part TextTemplate::parsePlaceholder(const QString& inner, const QString& source) {
    const QStringList pieces = inner.split(u'|');
    const QString head = pieces.first().trimmed();
    Part part;
    if (head == u"page"_s) {
        part.kind = Part::Page;
    } else if (head == u"pages"_s) {
        part.kind = Part::Pages;
    } else if (head == u"row"_s) {
        part.kind = Part::Row;
    } else if (head == u"cell"_s) {
        part.kind = Part::Cell;
    } else if (head.startsWith(u"dta:"_s)) {
        bool ok = false;
        part.kind = Part::Dta;
        part.cell = head.mid(4).toInt(&ok);
        // "dta:7" gives cell 7; "dta:0", "dta:61" and "dta:x" are refused here, when the layout is
        // read, instead of printing as blanks later.
        if (!ok || part.cell < 1 || part.cell > 60) layoutFault(u"dta cell out of 1..60 in \"%1\""_s.arg(source));
    } else if (head.startsWith(u"v:"_s)) {
        part.kind = Part::Value;
        // The name keeps everything after "v:", colons included, whereas a field name may hold no
        // colon. This way a mistyped prefix is reported as unknown and not taken for a field.
        part.text = head.mid(2);
    } else if (!head.isEmpty() && !head.contains(u':') && !head.contains(u'{')) {
        part.kind = Part::Field;
        part.text = head;
    } else {
        layoutFault(u"unknown placeholder {%1} in \"%2\""_s.arg(inner, source));
    }
    // Filters are kept in the order written, and that order matters. From " 12345 " the chain
    // trim, mid:2:3 gives "234", but mid:2:3, trim gives "123".
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QStringList args = pieces.at(i).trimmed().split(u':');
        Filter f;
        const QString& name = args.first();
        if (name == u"trim"_s && args.size() == 1) {
            f.kind = Filter::Trim;
        } else if (name == u"ltrim"_s && args.size() == 1) {
            f.kind = Filter::LTrim;
        } else if (name == u"rtrim"_s && args.size() == 1) {
            f.kind = Filter::RTrim;
        } else if (name == u"mid"_s && (args.size() == 2 || args.size() == 3)) {
            bool okFrom = false, okLength = true;
            f.kind = Filter::Mid;
            f.from = args.at(1).toInt(&okFrom);
            // Without a third piece the length stays -1, which QStringView::mid takes as "to the
            // end". A written length must be 0 or more, so that a layout cannot pass the marker
            // itself.
            if (args.size() == 3) f.length = args.at(2).toInt(&okLength);
            if (!okFrom || !okLength || f.from < 1 || (args.size() == 3 && f.length < 0))
                layoutFault(u"bad mid filter in \"%1\""_s.arg(source));
        } else {
            layoutFault(u"unknown filter |%1 in \"%2\""_s.arg(pieces.at(i), source));
        }
        part.filters << f;
    }
    return part;
}

// Scans the source once, gathering literal characters until a placeholder begins. "{{a}} {b|trim}"
// yields two parts: the literal "{a} " and the field b with one filter. An empty source yields no
// parts and evaluates to an empty text.
TextTemplate TextTemplate::compile(const QString& source) {
    TextTemplate t;
    t.m_source = source;
    QString literal;
    // Adds the gathered literal as a part and empties it. It must run before a placeholder's part
    // is added, to keep the parts in source order, and once more after the loop for the trailing
    // text.
    auto flush = [&] {
        if (!literal.isEmpty()) {
            Part p;
            p.text = literal;
            t.m_parts << p;
            literal.clear();
        }
    };
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source.at(i);
        // Doubled braces are tested before single ones; otherwise "{{" would be taken as the start
        // of a placeholder. The extra step of `i` skips the second brace.
        if (c == u'{' && i + 1 < source.size() && source.at(i + 1) == u'{') {
            literal += u'{';
            ++i;
        } else if (c == u'}' && i + 1 < source.size() && source.at(i + 1) == u'}') {
            literal += u'}';
            ++i;
        } else if (c == u'{') {
            const qsizetype close = source.indexOf(u'}', i + 1);
            const qsizetype nested = source.indexOf(u'{', i + 1);
            // Another "{" before the closing brace is a fault as well, so "{a{b}" is refused
            // rather than read as a field with a brace in its name.
            if (close < 0 || (nested >= 0 && nested < close)) layoutFault(u"unclosed { in \"%1\""_s.arg(source));
            flush();
            t.m_parts << parsePlaceholder(source.mid(i + 1, close - i - 1), source);
            // Leaves `i` on the closing brace; the loop's own step moves past it.
            i = close;
        } else if (c == u'}') {
            layoutFault(u"stray } in \"%1\""_s.arg(source));
        } else {
            literal += c;
        }
    }
    flush();
    // Settled once here so that readsRow costs nothing while painting. Fixed words such as {page},
    // parameters and named values do not count, since they do not vary from row to row.
    t.m_readsRow = std::any_of(t.m_parts.cbegin(), t.m_parts.cend(), [](const Part& p) {
        return p.kind == Part::Field || p.kind == Part::Cell || p.kind == Part::Row;
    });
    return t;
}

// The returned reference points into the template, the scope or `own`. It has to be used before
// the next call with the same `own`, which may overwrite it, and eval does so part by part.
const QString& TextTemplate::partText(const Part& part, const ReportScope& scope, QString& own) {
    switch (part.kind) {
        case Part::Literal:
            return part.text;
        case Part::Field:
            if (const QString* text = heldText(scope.row, part.text, own)) return *text;
            break;
        case Part::Dta:
            if (const QString* text = heldText(scope.dta, part.cell, own)) return *text;
            break;
        case Part::Value:
            if (const QString* text = heldText(scope.values, part.text, own)) return *text;
            break;
        case Part::Cell:
            if (scope.cell) return *scope.cell;
            break;
        case Part::Page:
            own = QString::number(scope.page);
            return own;
        case Part::Pages:
            own = QString::number(scope.pages);
            return own;
        case Part::Row:
            own = QString::number(scope.rowNumber);
            return own;
    }
    // Reached when the source is missing from the scope. `own` is cleared because it may still
    // hold the text of an earlier part.
    own = QString();
    return own;
}

QStringView TextTemplate::filtered(QStringView text, const QList<Filter>& filters) {
    for (const Filter& f : filters) {
        switch (f.kind) {
            case Filter::Trim:
                text = ltrimmed(rtrimmed(text));
                break;
            case Filter::LTrim:
                text = ltrimmed(text);
                break;
            case Filter::RTrim:
                text = rtrimmed(text);
                break;
            case Filter::Mid:
                // Layouts count from 1 and views from 0. A start beyond the end gives an empty
                // view and a length running past the end is cut, so short values need no check.
                text = text.mid(f.from - 1, f.length);
                break;
        }
    }
    return text;
}

QString TextTemplate::eval(const ReportScope& scope) const {
    // The filters cut views of the value: a text is made only where they
    // leave a part of it, and most texts are one placeholder.
    QString own;
    // A lone part returns its text directly, so an unfiltered string field shares the row's data
    // instead of being appended to a new string.
    if (m_parts.size() == 1) {
        const Part& only = m_parts.first();
        const QString& text = partText(only, scope, own);
        return only.filters.isEmpty() ? text : keptText(text, filtered(text, only.filters));
    }
    QString out;
    for (const Part& p : m_parts) {
        const QString& text = partText(p, scope, own);
        out += p.filters.isEmpty() ? text : keptText(text, filtered(text, p.filters));
    }
    return out;
}

// Lets a condition look at the raw field value and skip building a text. A filter rules this out,
// since the filtered text may differ from the stored value.
const QString* TextTemplate::loneField() const {
    if (m_parts.size() != 1 || m_parts.first().kind != Part::Field || !m_parts.first().filters.isEmpty()) return nullptr;
    return &m_parts.first().text;
}

namespace {

// Whether `v` holds a whole number, and which: its text is then the number's
// digits, so that it is compared with a list's texts without being written.
// Read where the variant holds it: a row's every condition asks, and a
// conversion through the variant's types costs more than the test.
bool wholeNumber(const QVariant& v, qlonglong& n) {
    switch (v.typeId()) {
        case QMetaType::Int:
            n = *static_cast<const int*>(v.constData());
            return true;
        case QMetaType::LongLong:
            n = *static_cast<const qlonglong*>(v.constData());
            return true;
        case QMetaType::Short:
            n = *static_cast<const short*>(v.constData());
            return true;
        case QMetaType::Long:
            n = *static_cast<const long*>(v.constData());
            return true;
        // Doubles, booleans and strings land here and are compared as texts by the caller.
        default:
            return false;
    }
}

}  // namespace

// One node of the tree. Blank, In and NotIn use `value`, the latter two also the lists; Any, All
// and Not use `children`, and Not has exactly one.
struct Condition::Node {
    enum Kind { Blank, In, NotIn, Any, All, Not } kind = Blank;
    TextTemplate value;
    QStringList texts;  // trimmed
    // The texts that are a whole number written as QString::number writes
    // it, as those numbers; every text is one of them when `allNumbers`.
    QList<qlonglong> numbers;
    // With the texts "1", "2", "3" it is true. A text such as "007" makes it false, because 7 is
    // written "7": an integer 7 must not match it.
    bool allNumbers = false;
    QList<Condition> children;

    // Whether the value is one of the texts.
    bool listed(const ReportScope& scope) const {
        // The short way for a bare field holding an integer. Anything else, a missing field
        // included, goes through eval below; a missing field is then an empty text, which matches
        // only if the list holds an empty text.
        if (const QString* field = value.loneField(); field && scope.row) {
            const QVariant* v = scope.rowField(*field);
            qlonglong n = 0;
            if (v && wholeNumber(*v, n)) {
                // A number's digits equal a text only where the text is
                // those digits; a text that is not a number's digits never.
                if (allNumbers) return numbers.contains(n);
                return texts.contains(QString::number(n));
            }
        }
        return texts.contains(alltrim(value.eval(scope)));
    }
};

// Builds the tree recursively. Missing or null JSON gives a null condition, not a fault. `at` and
// `where` are handed down unchanged, so nested templates get the same grid position and nested
// faults name the same place.
Condition Condition::parse(const QJsonValue& json, const GridPosition& at, const QString& where) {
    if (json.isUndefined() || json.isNull()) return {};
    if (!json.isObject()) layoutFault(u"%1: a condition must be an object"_s.arg(where));
    const QJsonObject o = json.toObject();
    auto node = std::make_shared<Node>();
    auto children = [&](const QString& key) {
        // The key must be alone in its object: {"any": [..], "value": ..} is refused rather than
        // having one half ignored.
        if (!o.value(key).isArray() || o.size() != 1)
            layoutFault(u"%1: \"%2\" takes a list of conditions and nothing beside it"_s.arg(where, key));
        for (const QJsonValue& v : o.value(key).toArray()) node->children << parse(v, at, where);
    };
    if (o.contains(u"any"_s)) {
        node->kind = Node::Any;
        children(u"any"_s);
    } else if (o.contains(u"all"_s)) {
        node->kind = Node::All;
        children(u"all"_s);
    } else if (o.contains(u"not"_s)) {
        if (o.size() != 1) layoutFault(u"%1: \"not\" stands alone"_s.arg(where));
        node->kind = Node::Not;
        node->children << parse(o.value(u"not"_s), at, where);
    } else {
        // Exactly two keys: "value" and one test. The size check also rules out "in" together with
        // "notIn", so the branches below need not settle which one wins.
        if (!o.value(u"value"_s).isString() || o.size() != 2)
            layoutFault(u"%1: a test is {\"value\": text} with one of blank, in, notIn"_s.arg(where));
        node->value = TextTemplate::compile(expandGridPosition(o.value(u"value"_s).toString(), at));
        if (o.contains(u"blank"_s)) {
            if (!o.value(u"blank"_s).toBool())
                layoutFault(u"%1: \"blank\" must be true (wrap it in \"not\" for the opposite)"_s.arg(where));
            node->kind = Node::Blank;
        } else if (o.contains(u"in"_s) || o.contains(u"notIn"_s)) {
            const bool in = o.contains(u"in"_s);
            node->kind = in ? Node::In : Node::NotIn;
            const QJsonValue list = o.value(in ? u"in"_s : u"notIn"_s);
            if (!list.isArray()) layoutFault(u"%1: \"in\" and \"notIn\" take a list of texts"_s.arg(where));
            for (const QJsonValue& v : list.toArray())
                node->texts << alltrim(v.isDouble() ? QString::number(v.toDouble()) : v.toString());
            // Starts true and is lost at the first text that does not survive the round trip from
            // text to number and back. An empty list keeps it true, and then no number is found in
            // it.
            node->allNumbers = true;
            for (const QString& t : std::as_const(node->texts)) {
                bool ok = false;
                const qlonglong n = t.toLongLong(&ok);
                if (ok && QString::number(n) == t)
                    node->numbers << n;
                else
                    node->allNumbers = false;
            }
        } else {
            layoutFault(u"%1: a test needs blank, in or notIn"_s.arg(where));
        }
    }
    // The node is not changed after this point, so copies of the condition share it.
    Condition c;
    c.m_node = node;
    return c;
}

bool Condition::test(const ReportScope& scope) const {
    // A null condition tests false. Inside a tree this counts: a null entry makes "all" false, and
    // "not" around null is true.
    if (!m_node) return false;
    const Node& n = *m_node;
    switch (n.kind) {
        case Node::Blank:
            return isBlank(n.value.eval(scope));
        case Node::In:
            return n.listed(scope);
        case Node::NotIn:
            return !n.listed(scope);
        case Node::Any:
            // Stops at the first child that holds. An empty list gives false here and true for All
            // below.
            for (const Condition& c : n.children)
                if (c.test(scope)) return true;
            return false;
        case Node::All:
            for (const Condition& c : n.children)
                if (!c.test(scope)) return false;
            return true;
        case Node::Not:
            return !n.children.first().test(scope);
    }
    return false;
}

bool shown(const Condition& when, const Condition& unless, const ReportScope& scope) {
    // The isNull checks are needed because a null condition tests false: without this one, an
    // element with no "when" would never be shown. When both are given and both hold, "unless"
    // wins and the element is hidden.
    if (!when.isNull() && !when.test(scope)) return false;
    return unless.isNull() || !unless.test(scope);
}

}  // namespace ordavia
