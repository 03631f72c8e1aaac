/*
 * Turns stored teacher and class records into the texts of the summary pages, without any drawing.
 * Each page function trims the total, builds a caption around it and copies the row or cell
 * fields; rowView() cuts a stored row into its three boxes. The Owner functions at the end supply
 * the label and the field name that belong to an owner's note.
 */
#include "weekgrid/summarypages.h"

#include "store/schema.h"
#include "store/table.h"
#include "store/text.h"
#include "weekgrid/gridtexts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

QString teacherTitle(const Record& teach) {
    // Title and first name are joined without a blank between them.
    return alltrim(teach.text(u"presex"_s)) + alltrim(teach.text(u"name"_s)) + u' ' + alltrim(teach.text(u"surname"_s));
}

SummaryRowView rowView(const QString& row, int secondStart, int secondLength) {
    SummaryRowView v;
    v.boxes = {row.mid(0, 9), row.mid(secondStart, secondLength), row.mid(18, 9)};
    // Character 27, counted from 0, holds the kind; a row too short to have one is looked up with
    // a blank.
    v.tooltip = isBlank(row) ? QString() : kindShort(row.size() > 27 ? row[27] : QChar(u' '));
    return v;
}

}  // namespace

RowsPage teacherRowsPage(const Record& teach, QChar letter) {
    RowsPage p;
    p.total = alltrim(teach.text(u"sumte"_s));
    p.caption = teacherTitle(teach) + u" ["_s + p.total + gridtext::kTeacherRowsEnd + letter;
    for (int i = 0; i < 24; ++i) p.rows[i] = rowView(teach.text(u"T"_s + QString::number(i + 1)), 9, 9);
    return p;
}

BoardPage boardPage(const Record& teach, QChar letter) {
    BoardPage p;
    p.total = alltrim(teach.text(u"sumte"_s));
    p.caption = teacherTitle(teach) + u" ["_s + p.total + gridtext::kBoardEnd + letter;
    // Field names count lines and cells from 1, the arrays from 0.
    for (int line = 1; line <= 5; ++line)
        for (int cell = 1; cell <= 12; ++cell) p.lines[line - 1][cell - 1] = teach.text(boardFieldName(line, cell));
    p.others = teach.text(u"A61"_s);
    p.othersTotal = teach.text(u"A62"_s);
    return p;
}

RowsPage classRowsPage(const Record& stud, const QString& classWord, QChar letter) {
    RowsPage p;
    p.total = alltrim(stud.text(u"sumst"_s));
    // Code "1/2", total "30" and letter B give the class word followed by "1/2 [30] ^B".
    p.caption = classWord + u' ' + alltrim(stud.text(u"name_stud"_s)) + u" ["_s + p.total + u"] ^"_s + letter;
    // The middle box takes characters 28-40, counted from 0, just past the kind; teacher rows take
    // 9-17 instead.
    for (int i = 0; i < 24; ++i) p.rows[i] = rowView(stud.text(u"S"_s + QString::number(i + 1)), 28, 13);
    return p;
}

QString notesPageCaption(QChar letter) { return gridtext::kNotesCaption + letter; }

QString ownerLabel(Owner owner, const Record& row, const QString& classWord) {
    switch (owner) {
        case Owner::Teacher:
            return teacherTitle(row);
        case Owner::Class:
            return classWord + u' ' + alltrim(row.text(u"name_stud"_s));
        case Owner::Room:
            return gridtext::kRoomLabelPrefix + alltrim(row.text(u"no_room"_s));
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return {};
}

QString noteField(Owner owner) {
    switch (owner) {
        case Owner::Teacher:
            return u"note_te"_s;
        case Owner::Class:
            return u"note_st"_s;
        case Owner::Room:
            return u"note_ro"_s;
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    // An owner without a week has no note field, so the name comes back empty.
    return {};
}

}  // namespace ordavia
