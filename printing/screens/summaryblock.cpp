/*
 * Turns the summary rows of a teacher or class record into fixed-width texts and hands them to a
 * page row and the layout's parameters. teacherSummary() and classSummary() share fillCells() and
 * differ in field letter, cell format and lines, which stay blank for a class. The finished block
 * then goes to putSummary() and putSummaryDta(). A field newly read by either summary must be
 * added to summaryFields() too.
 */
#include "printing/screens/summaryblock.h"

#include "printing/screens/printrules.h"
#include "store/schema.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

namespace {

constexpr int kSummaryRows = 24;

// The cells of the rows, six a field, and the state of rows 1 and 13.
template <typename CellOf>
void fillCells(SummaryBlock& b, const Record& owner, QChar letter, CellOf cellOf) {
    bool first = false, thirteenth = false;
    for (int i = 1; i <= kSummaryRows; ++i) {
        const QString row = owner.text(letter + QString::number(i));
        // Only the first kCellWidth characters count for the state, while the cell below is blank
        // only if the whole row is.
        const bool filled = !isBlank(row.left(kCellWidth));
        if (i == 1) first = filled;
        if (i == 13) thirteenth = filled;
        // Rows 1-6 fill cell 0, and row 13 gives 12 / 6 = 2, the first of cell 2. A blank row
        // still adds its full width, so later rows keep their place.
        b.cells[size_t((i - 1) / 6)] += isBlank(row) ? QString(kCellWidth, u' ') : cellOf(row);
    }
    // Row 13 decides first: filled, it gives 2 even when row 1 is blank.
    b.state = thirteenth ? 2 : first ? 1 : 0;
}

}  // namespace

SummaryBlock teacherSummary(const Record& teach) {
    SummaryBlock b;
    fillCells(b, teach, u'T', [](const QString& row) { return teacherCell(row); });
    for (int line = 1; line <= 5; ++line) {
        QString joined;
        for (int cell = 1; cell <= 12; ++cell) joined += teach.text(boardFieldName(line, cell));
        if (isBlank(joined)) {
            b.lines[size_t(line - 1)] = QString(173, u' ');
            continue;
        }
        b.lines[size_t(line - 1)] = fit(QString::number(line) + u") "_s + joined, 173);
        b.lastBoardLine = line;
    }
    const QString a61 = teach.text(u"A61"_s), a62 = teach.text(u"A62"_s);
    // An A62 of "0 " counts as empty, so it does not bring up the line by itself.
    if (isBlank(a61) && (a62 == u"0 "_s || isBlank(a62))) {
        b.lines[5] = QString(158, u' ');
    } else {
        // The label's 6 characters, 150 of A61 and 2 of A62 make the 158.
        b.lines[5] = fit(u"อื่นๆ "_s + fit(a61, 150) + fit(a62, 2), 158);
        b.othersLine = 1;
    }
    return b;
}

SummaryBlock classSummary(const Record& stud, const TeacherNames& names) {
    SummaryBlock b;
    fillCells(b, stud, u'S', [&names](const QString& row) { return cellWithName(row, names.display(row)); });
    b.lines = {QString(173, u' '), QString(173, u' '), QString(173, u' '),
               QString(173, u' '), QString(173, u' '), QString(158, u' ')};
    return b;
}

QStringList summaryFields(bool teacher) {
    QStringList fields;
    const QChar letter = teacher ? u'T' : u'S';
    for (int i = 1; i <= kSummaryRows; ++i) fields << letter + QString::number(i);
    if (!teacher) return fields;
    for (int line = 1; line <= 5; ++line)
        for (int cell = 1; cell <= 12; ++cell) fields << boardFieldName(line, cell);
    return fields << u"A61"_s << u"A62"_s;
}

void putSummary(Record& row, QChar side, const SummaryBlock& block) {
    // Any side other than b is written as side a.
    const QString n = side == u'b' ? u"2"_s : u"1"_s;
    for (int i = 0; i < 4; ++i) row.set(u"p"_s + n + QString::number(i + 1), block.cells[size_t(i)]);
    for (int i = 0; i < 6; ++i) row.set(u"s"_s + n + QString::number(i + 1), block.lines[size_t(i)]);
}

void putSummaryDta(QHash<int, QVariant>& dta, QChar side, const SummaryBlock& block) {
    const bool a = side != u'b';
    dta.insert(a ? 11 : 12, block.state);
    dta.insert(a ? 13 : 15, block.lastBoardLine);
    dta.insert(a ? 14 : 16, block.othersLine);
}

}  // namespace ordavia::print
