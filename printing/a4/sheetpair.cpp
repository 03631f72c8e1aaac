#include "printing/a4/sheetpair.h"

#include <algorithm>

#include "printing/export/xlsxexport.h"
#include "store/database.h"
#include "store/masterstore.h"
#include "store/table.h"
#include "store/workpair.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::a4 {

namespace {

bool allBlanks(QStringView s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u' '; });
}

// The period lines of a master record's slots, cut to one table's widths.
void putLines(QVariantMap& row, const SheetOwner& owner, const Record& master, PairSide side) {
    for (int d = 1; d <= kDays; ++d)
        for (int p = 1; p <= kPeriods; ++p) {
            const QString slot = master.text(owner.slotLetter + dayPeriodCode(d, p));
            for (int k = 1; k <= 3; ++k) {
                const SheetLine& l = owner.lines[k - 1];
                row.insert(lineField(d, p, k), slot.mid(l.from - 1, owner.width(k, side)));
            }
        }
}

QVariantMap copiedRow(const SheetOwner& owner, const Record& master, const QString& heading, PairSide side) {
    QVariantMap row{{u"get"_s, u"#"_s}, {u"lum"_s, QString(4, u' ')}, {u"sumtotal"_s, QString(2, u' ')}};
    for (int d = 0; d <= kDays; ++d) row.insert(headingField(d), heading);
    putLines(row, owner, master, side);
    return row;
}

// Writes `values` into row `recno` of `table`, inside the caller's write.
void writeRow(Database& local, const QString& table, int recno, const QVariantMap& values) {
    setRowFields(local, table, recno, values);
}

}  // namespace

QString lineField(int day, int period, int line) { return u"t"_s + dayPeriodCode(day, period) + QString::number(line); }

QString headingField(int day) { return day == 0 ? u"name"_s : u"name"_s + QString::number(day); }

int weekCopy(Database& data, Database& local, const SheetOwner& owner, bool withExtra) {
    const TableDef& def = tableDef(owner.master);
    QList<PairRow> rows;
    {
        // The file lock of the copy: writers of the master wait meanwhile.
        WriteTransaction hold(data);
        Record master;
        for (int recno : recnosIncludingDeleted(data, owner.master, owner.order)) {
            if (!Table::readRecord(data, def, recno, master, true)) continue;
            const QString heading = owner.heading(master, withExtra).left(kHeadingWidth);
            PairRow row{copiedRow(owner, master, heading, PairSide::Print),
                        copiedRow(owner, master, heading, PairSide::Export), master.deleted()};
            row.print.insert(u"setcopy"_s, withExtra ? 1 : 2);
            rows << row;
        }
        hold.commit();
    }
    WriteTransaction w(local);
    refillPair(local, owner.printTable, owner.exportTable, rows);
    w.commit();
    return int(rows.size());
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
    Table t(local, owner.printTable);
    return t.first() ? int(t.number(u"setcopy"_s)) : 0;
}

int periodCount(const Record& row) {
    int count = 0;
    for (int d = 1; d <= kDays; ++d)
        for (int p = 1; p <= kPeriods; ++p)
            for (int k = 1; k <= 3; ++k)
                if (!allBlanks(row.text(lineField(d, p, k)))) {
                    ++count;
                    break;
                }
    return count;
}

QString countText(int count) { return QString::number(count).rightJustified(2, u' '); }

QVector<int> renumber(Database& local, const SheetOwner& owner) {
    const QVector<int> chosen = chosenRows(local, owner.printTable);
    WriteTransaction w(local);
    Table print(local, owner.printTable);
    for (qsizetype n = 0; n < chosen.size(); ++n) {
        if (!print.go(chosen[n])) continue;
        const QVariantMap values{{u"lum"_s, QString::number(n + 1).rightJustified(4, u' ')},
                                 {u"sumtotal"_s, countText(periodCount(print.row()))}};
        setRowFields(local, owner.printTable, chosen[n], values);
        setRowFields(local, owner.exportTable, chosen[n], values);
    }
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
