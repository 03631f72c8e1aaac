#pragma once

#include <QList>
#include <QString>
#include <QVector>

namespace ordavia {
class Table;
}

namespace ordavia::masters {

// The four search pop-ups and the prefix rule they share with the editors'
// add boxes. A pop-up only reads: it moves its table's current row and, in
// pick mode, stores the pick in the transfer array.
enum class Search { Teacher, Class, Room, Subject };

struct SearchOption {
    QString caption;
    QString field;
    int width = 0;  // characters the search box takes
    QString tooltip;
};

struct SearchColumn {
    QString header;
    QString field;
};

struct SearchDescriptor {
    Search search = Search::Teacher;
    QString screen;   // fseekt, fseeks, fseekr, fseekv
    QString caption;  // the window caption
    QString table;
    QString optionsLabel;  // "ค้นหาตาม"
    QString boxLabel;      // "ค้นหา"
    QList<SearchOption> options;
    int chosenAtOpening = 0;  // index into options
    QList<SearchColumn> columns;
    int pickCell = 0;  // dta cell a pick fills in pick mode; 0 for none
    QString cancelCaption;
    QString cancelTooltip;
    QString firstPicture;
    QString firstTooltip;
    QString lastPicture;
    QString lastTooltip;
};

// `prestud` (option.prestud) chooses the class word of the class-group pop-up.
SearchDescriptor searchDescriptor(Search search, int prestud = 0);

// The class word of the pop-ups: any value but 0 to 4 gives "ชั้น ม.".
QString searchClassWord(int prestud);

// The prefix rule: with L the length of `typed` without its leading and
// trailing blanks, a value passes when its first L characters equal the first
// L characters of `typed`, taken from its first character (leading blanks
// included). L = 0 passes every value.
bool passesPrefix(const QString& value, const QString& typed);
// The part of `typed` that the rule compares.
QString comparedPrefix(const QString& typed);

// The rows of `t`, in its order and not deleted, whose `field` passes the
// rule; `t` moves to the first of them (and stays where it was when none).
QVector<int> applyPrefix(Table& t, const QString& field, const QString& typed);

// Opening a pop-up: dta(31) keeps the entry row of its table.
void openSearch(Table& t);
// A pick: the table stands on `recno`; in pick mode (dta(32) = 1) the record
// number also goes into the pop-up's cell, dta(1), dta(2) or dta(3).
void pickSearch(const SearchDescriptor& d, Table& t, int recno);
// Cancel: the table goes back to the entry row; no cell is written.
void cancelSearch(Table& t);

}  // namespace ordavia::masters
