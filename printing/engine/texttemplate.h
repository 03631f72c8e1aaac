#pragma once

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "printing/engine/layoutfault.h"

namespace ordavia {

// Everything a layout's texts and conditions can read while one band of one
// page is painted. The pointers are borrowed from the running report.
struct ReportScope {
    const QVariantMap* row = nullptr;           // the detail row (a page's first row in its header)
    const QHash<int, QVariant>* dta = nullptr;  // the report parameters, by cell number
    const QVariantMap* values = nullptr;        // named values given by the caller
    const QString* cell = nullptr;              // the value of the grid cell being painted
    int rowNumber = 0;                          // 1-based, over the whole report
    int page = 0;
    int pages = 0;

    // The row's field `name`, null where the row has none. The field last
    // asked is remembered while the row stays (the row itself must not
    // change while a scope reads it): a row's conditions most often all
    // test one field.
    const QVariant* rowField(const QString& name) const;

private:
    mutable const QVariantMap* m_askedRow = nullptr;
    mutable QString m_askedName;
    mutable const QVariant* m_asked = nullptr;
};

// A grid position, written into a grid's texts before they are compiled, so
// that "{da{day}}" names the field da3 on the third day's row.
struct GridPosition {
    int day = 0;     // 0: not inside a day row
    int period = 0;  // 0: not inside a period column
};
QString expandGridPosition(const QString& source, const GridPosition& at);

// A text with placeholders, compiled once when the layout is read:
//   {name}       a field of the row            {dta:N}   report parameter N
//   {v:name}     a named value                 {cell}    the grid cell's value
//   {page} {pages} {row}                       {{ and }} literal braces
// each optionally followed by filters: |trim |ltrim |rtrim |mid:FROM:LEN (1-based).
// A field, cell or value that is missing reads as an empty text.
class TextTemplate {
public:
    TextTemplate() = default;
    // Throws StoreError(kLayoutFault) naming the fault, for an unclosed brace,
    // an unknown source or an unknown filter.
    static TextTemplate compile(const QString& source);

    QString eval(const ReportScope& scope) const;
    // The one field this template is, as it stands (no filters, nothing
    // around it); null when it is anything else.
    const QString* loneField() const;
    bool isEmpty() const { return m_parts.isEmpty(); }
    // Whether it reads the row, the grid cell or the row number: else it
    // reads the same all over a page.
    bool readsRow() const { return m_readsRow; }
    const QString& source() const { return m_source; }

private:
    struct Filter {
        enum Kind { Trim, LTrim, RTrim, Mid } kind = Trim;
        int from = 1;
        int length = -1;
    };
    struct Part {
        enum Kind { Literal, Field, Dta, Value, Cell, Page, Pages, Row } kind = Literal;
        QString text;  // the literal, or the field or value name
        int cell = 0;  // the dta cell
        QList<Filter> filters;
    };
    static Part parsePlaceholder(const QString& inner, const QString& source);
    // The text a part reads, as the scope holds it where it holds a text
    // (`own` holds it else), and that text cut by the part's filters.
    static const QString& partText(const Part& part, const ReportScope& scope, QString& own);
    static QStringView filtered(QStringView text, const QList<Filter>& filters);

    QString m_source;
    QList<Part> m_parts;
    bool m_readsRow = false;
};

// A visibility test over templates, written in JSON as one of
//   {"value": T, "blank": true}     T is empty or blanks only
//   {"value": T, "in": [..]}         T equals one of the texts (both sides trimmed)
//   {"value": T, "notIn": [..]}
//   {"any": [C, ..]}  {"all": [C, ..]}  {"not": C}
// A null condition (no JSON given) is neither true nor false: callers ask isNull().
class Condition {
public:
    Condition() = default;
    // Throws StoreError(kLayoutFault) for a malformed condition; `where` names its place.
    static Condition parse(const QJsonValue& json, const GridPosition& at, const QString& where);

    bool isNull() const { return !m_node; }
    bool test(const ReportScope& scope) const;

private:
    struct Node;
    std::shared_ptr<const Node> m_node;
};

// Whether an element with these conditions is painted: "when" must hold and
// "unless" must not, where given.
bool shown(const Condition& when, const Condition& unless, const ReportScope& scope);

}  // namespace ordavia
