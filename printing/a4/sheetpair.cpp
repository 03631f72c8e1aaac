#include "printing/a4/sheetpair.h"

#include <QHash>
#include <algorithm>

#include "printing/export/xlsxexport.h"
#include "store/database.h"
#include "store/masterstore.h"
#include "store/schema.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/workpair.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::a4 {

namespace {

template <typename Text, typename Char>
bool allOf(const Text& s, Char c) {
    return std::all_of(s.begin(), s.end(), [c](auto x) { return x == c; });
}

bool allBlanks(QStringView s) { return allOf(s, u' '); }

int fieldAt(const TableDef& def, const QString& field) {
    const int i = def.fieldIndex(field);
    if (i < 0) throw StoreError(StoreError::NoSuchField, u"ไม่มีเขตข้อมูล %1 ในแฟ้ม %2"_s.arg(field, def.name));
    return i;
}

// The fields of the periods' lines and the slot of each, made once: the
// copy and the counts go through them for every row.
struct LineFields {
    QStringList lines;  // day, period, line in turn: 210
    QStringList periods;  // "101".."514": 70
    LineFields() {
        for (int d = 1; d <= kDays; ++d)
            for (int p = 1; p <= kPeriods; ++p) {
                periods << dayPeriodCode(d, p);
                for (int k = 1; k <= 3; ++k) lines << u"t"_s + periods.last() + QString::number(k);
            }
    }
};

const LineFields& lineFields() {
    static const LineFields fields;
    return fields;
}

// The places of the 210 period lines in a table of the pair.
QVector<int> lineIndices(const TableDef& def) {
    QVector<int> at;
    for (const QString& f : lineFields().lines) at << def.fieldIndex(f);
    return at;
}

// The periods of days 1-5 and 1-14 whose three lines are not all blanks,
// line k (0..209, day, period and line in turn) being blank when
// `blank(k)` says so.
template <typename Blank>
int filledPeriods(const Blank& blank) {
    int count = 0;
    for (int i = 0; i < kDays * kPeriods * 3; i += 3)
        if (!blank(i) || !blank(i + 1) || !blank(i + 2)) ++count;
    return count;
}

// A text field as a record holds it (cut and padded to the field) is all
// blanks exactly when the first `width` bytes of its stored text, or all of
// a shorter one, are blanks: a blank is one byte, and a character before it
// is never decoded into one.
bool blankStored(const RowView& row, int column, int width) {
    const QByteArrayView bytes = row.bytes(column);
    return allOf(bytes.first(std::min<qsizetype>(bytes.size(), width)), ' ');
}

// The week of one master record as the copy cuts it: the texts of the 70
// slots of days 1-5 in day and period order, read once for both tables,
// and which of them are free (all blanks, as most of a week is).
struct Week {
    QList<QString> texts;
    QList<bool> free;
    void take(const Record& master, const QVector<int>& slotAt) {
        texts.resize(slotAt.size());
        free.resize(slotAt.size());
        for (qsizetype i = 0; i < slotAt.size(); ++i) {
            const QVariant& slot = master.values()[slotAt[i]];
            texts[i] = slot.metaType() == QMetaType::fromType<QString>() ? *static_cast<const QString*>(slot.constData())
                                                                          : slot.toString();
            free[i] = allBlanks(texts[i]);
        }
    }
};

// Where each field of one work table takes its value from in the week copy:
// the row a master record makes is `get` "#", `lum` four blanks, `sumtotal`
// two blanks, the heading in the six heading fields, each period line cut
// from its slot, `setcopy` in the print table; every other field its blank.
class CopyPlan {
public:
    CopyPlan(const TableDef& def, const SheetOwner& owner, PairSide side, int setcopy) : m_def(def) {
        for (const Field& f : def.fields) m_cells.append({Cell::Fixed, f.blank()});
        fix(u"get"_s, u"#"_s);
        fix(u"lum"_s, QString(4, u' '));
        fix(u"sumtotal"_s, QString(2, u' '));
        if (side == PairSide::Print) fix(u"setcopy"_s, setcopy);
        for (int d = 0; d <= kDays; ++d) m_cells[fieldAt(def, headingField(d))] = {Cell::Heading, {}};
        const QStringList& lines = lineFields().lines;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const SheetLine& l = owner.lines[i % 3];
            const int at = fieldAt(def, lines[i]);
            m_cells[at] = {Cell::Line, def.fields[at].blank(), int(i / 3), l.from - 1, owner.width(int(i % 3) + 1, side)};
        }
    }
    // Every field of the row that a master record with `week` makes, as a
    // record holds it, set into `values`: in full when it holds no row of
    // this table yet, else only where the row before differs (its headings,
    // and its lines that were not blank or are not now).
    void fill(QVariantList& values, const Week& week, const QString& heading) const {
        if (values.size() != m_cells.size()) {
            values.clear();
            for (const Cell& c : m_cells) values << c.value;
        }
        // The heading fields share one width: the heading is made to it once.
        const Field* headingMade = nullptr;
        QVariant madeHeading;
        for (qsizetype i = 0; i < m_cells.size(); ++i) {
            const Cell& c = m_cells[i];
            const Field& f = m_def.fields[i];
            if (c.source == Cell::Heading) {
                if (!headingMade || !sameKind(*headingMade, f)) {
                    madeHeading = Record::normalise(f, heading);
                    headingMade = &f;
                }
                values[i] = madeHeading;
            } else if (c.source == Cell::Line) {
                if (!week.free[c.slot])
                    line(values[i], c, f, week.texts[c.slot]);
                else if (!sameText(values[i], c.value))
                    values[i] = c.value;
            }
        }
    }

private:
    struct Cell {
        enum Source { Fixed, Heading, Line } source;
        QVariant value;  // a fixed value, normalised; a line's blank
        int slot = 0;    // a line's slot in the week
        int from = 0, width = 0;
    };
    // True when `v` holds the very text of `blank` (one shared copy), as a
    // line left blank by the row before does.
    static bool sameText(const QVariant& v, const QVariant& blank) {
        const QMetaType text = QMetaType::fromType<QString>();
        if (v.metaType() != text || blank.metaType() != text) return false;
        const auto* a = static_cast<const QString*>(v.constData());
        const auto* b = static_cast<const QString*>(blank.constData());
        return a->constData() == b->constData() && a->size() == b->size();
    }
    // Fields that normalise a text alike.
    static bool sameKind(const Field& a, const Field& b) {
        return a.type == b.type && a.width == b.width && a.carried == b.carried;
    }
    // A line cut from its slot into `value`; a blank one (most of a week) is
    // the field's blank, made once. A line of a row before that no one else
    // holds takes the new one in its own characters, when the field is one
    // that takes what it is given (no character test), cut and padded: a
    // row costs no allocation for each of its lines.
    static void line(QVariant& value, const Cell& c, const Field& f, const QString& slot) {
        const QStringView part = QStringView(slot).mid(c.from, c.width);
        if (part.size() == f.width && allBlanks(part)) {
            if (!sameText(value, c.value)) value = c.value;
            return;
        }
        if (f.type == FieldType::Text && f.carried && part.size() <= f.width &&
            value.metaType() == QMetaType::fromType<QString>()) {
            auto* held = static_cast<QString*>(value.data());
            if (held->size() == f.width && held->isDetached()) {
                QChar* out = held->data();
                std::copy(part.begin(), part.end(), out);
                std::fill(out + part.size(), out + f.width, QChar(u' '));
                return;
            }
        }
        value = Record::normalise(f, part.toString());
    }
    void fix(const QString& field, const QVariant& value) {
        const int i = fieldAt(m_def, field);
        m_cells[i] = {Cell::Fixed, Record::normalise(m_def.fields[i], value)};
    }
    const TableDef& m_def;
    QVector<Cell> m_cells;
};

// Writes `values` into row `recno` of `table`, inside the caller's write.
void writeRow(Database& local, const QString& table, int recno, const QVariantMap& values) {
    setRowFields(local, table, recno, values);
}

}  // namespace

QString lineField(int day, int period, int line) {
    const bool made = day >= 1 && day <= kDays && period >= 1 && period <= kPeriods && line >= 1 && line <= 3;
    return made ? lineFields().lines.at(((day - 1) * kPeriods + (period - 1)) * 3 + (line - 1))
                : u"t"_s + dayPeriodCode(day, period) + QString::number(line);
}

QString headingField(int day) { return day == 0 ? u"name"_s : u"name"_s + QString::number(day); }

int weekCopy(Database& data, Database& local, const SheetOwner& owner, bool withExtra) {
    const TableDef& def = tableDef(owner.master);
    // Of each master record only the fields the copy takes are read: the
    // heading's and the 70 slots of days 1-5.
    QStringList fields = owner.headingFields;
    QVector<int> slotAt;
    for (const QString& slot : lineFields().periods) {
        const QString name = owner.slotLetter + slot;
        slotAt << fieldAt(def, name);
        fields << name;
    }
    const CopyPlan print(tableDef(owner.printTable), owner, PairSide::Print, withExtra ? 1 : 2);
    const CopyPlan exported(tableDef(owner.exportTable), owner, PairSide::Export, 0);
    // Of each master record what its two rows are made of: its week, its
    // heading and its deleted mark. The rows themselves are made as they
    // are written.
    struct Copied {
        Week week;
        QString heading;
        bool deleted = false;
    };
    QList<Copied> copied;
    {
        // The file lock of the copy: writers of the master wait meanwhile.
        WriteTransaction hold(data);
        Table::readEach(
            data, def, owner.order, fields,
            [&](Record& master) {
                Copied& c = copied.emplace_back();
                c.heading = owner.heading(master, withExtra).left(kHeadingWidth);
                c.week.take(master, slotAt);
                c.deleted = master.deleted();
            },
            {}, true);
        hold.commit();
    }
    PairFill rows;
    rows.count = copied.size();
    rows.deleted = [&copied](qsizetype k) { return copied[k].deleted; };
    rows.print = [&](qsizetype k, QVariantList& values) { print.fill(values, copied[k].week, copied[k].heading); };
    rows.exported = [&](qsizetype k, QVariantList& values) {
        exported.fill(values, copied[k].week, copied[k].heading);
    };
    WriteTransaction w(local);
    refillPair(local, owner.printTable, owner.exportTable, rows);
    w.commit();
    return int(copied.size());
}

QVector<int> visibleRows(Database& local, const QString& table) {
    return recnosWithPrefix(local, table, {}, u"get"_s, {});
}

QVector<int> chosenRows(Database& local, const QString& table) {
    return recnosWithPrefix(local, table, {}, u"get"_s, u"#"_s);
}

void markOne(Database& local, const SheetOwner& owner, int recno, const QString& mark) {
    WriteTransaction w(local);
    setFieldOfRows(local, owner.printTable, {recno}, u"get"_s, mark);
    setFieldOfRows(local, owner.exportTable, {recno}, u"get"_s, mark);
    w.commit();
}

void markAll(Database& local, const SheetOwner& owner, const QString& mark) {
    WriteTransaction w(local);
    for (const QString& table : {owner.exportTable, owner.printTable})
        setFieldOfRows(local, table, visibleRows(local, table), u"get"_s, mark);
    w.commit();
}

int firstSetcopy(Database& local, const SheetOwner& owner) {
    const TableDef& def = tableDef(owner.printTable);
    if (!local.hasTable(def.name))
        throw StoreError(StoreError::DatabaseNotOpen, u"ไม่พบแฟ้มข้อมูล %1"_s.arg(def.name));
    // Only the first visible row's field is read, as a record holds it.
    const Field& setcopy = def.field(u"setcopy"_s);
    int first = 0;
    local.scan(u"SELECT \"%1\" FROM \"%2\" WHERE %3 = 0 ORDER BY \"%4\" LIMIT 1"_s.arg(
                   setcopy.name, def.name, QString::fromLatin1(kDeletedColumn), QString::fromLatin1(kRecnoColumn)),
               {}, [&](const RowView& row) {
                   first = int(Record::normalise(setcopy, row.isNull(0) ? setcopy.blank() : QVariant(row.real(0)))
                                   .toDouble());
               });
    return first;
}

int periodCount(const Record& row) {
    const QVector<int> lineAt = lineIndices(*row.def());
    return filledPeriods([&](int k) {
        return allBlanks(lineAt[k] < 0 ? row.text(lineFields().lines[k]) : row.value(lineAt[k]).toString());
    });
}

QString countText(int count) { return QString::number(count).rightJustified(2, u' '); }

void scanRows(Database& local, const TableDef& def, const QStringList& fields, const QVector<int>& recnos,
              const std::function<void(int recno, const RowView& row)>& row) {
    if (recnos.isEmpty()) return;
    const QString recno = u'"' + QString::fromLatin1(kRecnoColumn) + u'"';
    QStringList columns{recno};
    for (const QString& f : fields) columns << u'"' + def.field(f).name + u'"';
    QVariantList values;
    values.reserve(recnos.size());
    for (int r : recnos) values << r;
    local.scan(u"SELECT %1 FROM \"%2\" WHERE %3 = 0 AND %4 IN (%5) ORDER BY %4"_s.arg(
                   columns.join(u", "_s), def.name, QString::fromLatin1(kDeletedColumn), recno,
                   QStringList(recnos.size(), u"?"_s).join(u", "_s)),
               values, [&row](const RowView& v) { row(int(v.integer(0)), v); });
}

QVector<int> renumber(Database& local, const SheetOwner& owner) {
    const QVector<int> chosen = chosenRows(local, owner.printTable);
    const TableDef& def = tableDef(owner.printTable);
    QVector<int> widths;
    for (const QString& f : lineFields().lines) widths << def.field(f).width;
    WriteTransaction w(local);
    // The chosen rows' period lines, read with one statement and looked at
    // as stored, since only their blanks count; a row gone meanwhile keeps
    // its place in the numbering and is not written.
    QHash<int, int> counts;
    scanRows(local, def, lineFields().lines, chosen, [&](int recno, const RowView& row) {
        counts.insert(recno, filledPeriods([&](int k) { return blankStored(row, k + 1, widths[k]); }));
    });
    const QStringList fields{u"lum"_s, u"sumtotal"_s};
    FieldsWriter print(local, owner.printTable, fields), exported(local, owner.exportTable, fields);
    // Each table in turn, row after row of it by the same statement.
    for (FieldsWriter* table : {&print, &exported})
        for (qsizetype n = 0; n < chosen.size(); ++n)
            if (const auto count = counts.constFind(chosen[n]); count != counts.cend())
                table->write(chosen[n], {QString::number(n + 1).rightJustified(4, u' '), countText(*count)});
    w.commit();
    return chosen;
}

int rowsPerSheet(int periods) { return periods == 14 ? 8 : 12; }

int sheetCount(int rows, int periods) { return rows <= 0 ? 0 : (rows - 1) / rowsPerSheet(periods) + 1; }

int sheetNumber(int typed, int count) { return typed < 1 || typed > count ? 1 : typed; }

QVector<int> sheetRows(const QVector<int>& chosen, int sheet, int periods) {
    const int per = rowsPerSheet(periods);
    const qsizetype from = qsizetype(sheet - 1) * per;
    if (sheet < 1 || from >= chosen.size()) return {};
    return chosen.mid(from, per);
}

QString pageText(int sheet, int count) { return u"หน้า %1/%2"_s.arg(sheet).arg(count); }

int slotColumn(int day, int period, int line) { return 5 + 43 * (day - 1) + 3 * (period - 1) + (line - 1); }

int headingColumn(int day) { return day == 0 ? 3 : 4 + 43 * day; }

GridColumn gridColumn(int column) {
    switch (column) {
        case 1:
            return {u"get"_s, 0, 0, 0, false, true};
        case 2:
            return {u"lum"_s, 0, 0, 0, false, true};
        case 3:
            return {u"name"_s, 0, 0, 0, true, false};
        case 4:
            return {u"sumtotal"_s, 0, 0, 0, false, true};
        default:
            break;
    }
    const int day = (column - 5) / 43 + 1;
    const int within = (column - 5) % 43;  // 0..41 the lines, 42 the heading after the day
    if (within == 42) return {headingField(day), day, 0, 0, true, false};
    const int period = within / 3 + 1;
    const int line = within % 3 + 1;
    return {lineField(day, period, line), day, period, line, false, false};
}

QString slotCaption(const SheetOwner& owner, const Record& option, int day, int period, int line) {
    return option.text(u"yoda"_s + QString::number(day)).trimmed() +
           option.text(u"privp"_s + QString::number(period)).trimmed() + owner.lines[line - 1].ending;
}

SheetRules::SheetRules(Database& local, const SheetOwner& owner, PairSide side)
    : m_local(local), m_owner(owner), m_side(side), m_table(owner.table(side)) {}

void SheetRules::store(int recno, const QString& field, const QString& text) {
    WriteTransaction w(m_local);
    writeRow(m_local, m_table, recno, {{field, text}});
    w.commit();
}

QString SheetRules::recount_total(int recno) {
    Record row;
    if (!Table::readRecord(m_local, tableDef(m_table), recno, row)) return {};
    const QString total = countText(periodCount(row));
    WriteTransaction w(m_local);
    writeRow(m_local, m_table, recno, {{u"sumtotal"_s, total}});
    w.commit();
    return total;
}

QString SheetRules::set_heading(int recno, int column, const QString& text, const QString& noted) {
    const QString typed = text.leftJustified(kHeadingWidth, u' ', true);
    const QString before = noted.leftJustified(kHeadingWidth, u' ', true);
    if (typed == before) return typed;
    WriteTransaction w(m_local);
    if (allBlanks(typed)) {
        writeRow(m_local, m_table, recno, {{gridColumn(column).field, before}});
        w.commit();
        return before;
    }
    QVariantMap six;
    for (int d = 0; d <= kDays; ++d) six.insert(headingField(d), typed);
    writeRow(m_local, m_table, recno, six);
    w.commit();
    return typed;
}

QStringList exportFields(int periods) {
    QStringList f{u"lum"_s, u"name"_s, u"sumtotal"_s};
    for (int d = 1; d <= kDays; ++d) {
        for (int p = 1; p <= periods; ++p)
            for (int k = 1; k <= 3; ++k) f << lineField(d, p, k);
        f << headingField(d);
    }
    return f;
}

ExportSheet exportRows(Database& local, const QString& table, const QVector<int>& recnos, int periods) {
    ExportSheet sheet{exportFields(periods), {}};
    const TableDef& def = tableDef(table);
    Record row;
    for (int recno : recnos) {
        if (!Table::readRecord(local, def, recno, row)) continue;
        QVariantList values;
        values.reserve(sheet.fields.size());
        for (const QString& f : sheet.fields) values << row.value(f);
        sheet.rows << values;
    }
    return sheet;
}

}  // namespace ordavia::a4
