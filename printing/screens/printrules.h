#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "printing/engine/emblem.h"
#include "store/message.h"
#include "store/slot.h"

namespace ordavia {
class Database;
class Record;
struct TableDef;
}  // namespace ordavia

namespace ordavia::print {

// Emblem choices of every print page, values 1 to 5.
const QStringList& emblemCaptions();
QString schoolEmblemTooltip();
// The emblem passed to the layout for `choice` (emblemPassed); where the
// school's emblem falls to none, `refusal` gets the stop message.
int emblemFor(int choice, const QString& imagepp1, std::optional<Message>* refusal);

// One of the eight layouts of the one-by-one printouts.
struct LayoutChoice {
    int days;
    int periods;
    int perPage;            // timetables a page: 2 portrait, 1 landscape
    QString report;         // the layout file's name
    bool portrait = false;  // one a page on portrait paper (the portfolio sheet)
};
inline constexpr int kLayoutCount = 8;
// The eight of the pages without summary, and the five with summary.
const QList<LayoutChoice>& oneByOneLayouts();
const QList<LayoutChoice>& summaryLayouts();
// The five of the portfolio sheet: one teacher a page, portrait.
const QList<LayoutChoice>& portfolioLayouts();
// Choice 1..8 of oneByOneLayouts(); anything else reads as choice 1.
const LayoutChoice& layoutChoice(int choice);
// "จันทร์-ศุกร์ 7 คาบ (พิมพ์แนวตั้ง กระดาษ A4 หน้าละ 2 รายการ)" from the row of `option`.
QString layoutCaption(const LayoutChoice& layout, const Record& option);
// The same with the bracketed ending `tail` of a family's own.
QString layoutCaption(const LayoutChoice& layout, const Record& option, const QString& tail);

// The 34-character printed cell of a slot: subject, the middle 16, the room
// or class part.
inline constexpr int kCellWidth = 34;
QString teacherCell(const QString& slot);
QString cellWithName(const QString& slot, const QString& name16);

// The teacher display names of class and room cells for one press: one scan
// of the live teachers in teacher-code order gives, for every 13-character
// name cut, the first teacher's Pre title and first name (what seekt answers
// with the look-up on, without moving any work area for each slot).
class TeacherNames {
public:
    TeacherNames(Database& data, bool lookup);
    QString display(const QString& slot) const;  // 16 characters

private:
    bool m_lookup;
    QHash<QString, QString> m_first;
    // The 13 characters display() looks up, written over at each call (so
    // one thread at a time asks a TeacherNames).
    mutable QString m_key;
};

// The printed cell of an owner's slot: a teacher's as teacherCell(), a
// class group's or room's with the teacher's display name of `names` (the
// slot's own 13 characters without one).
QString ownerCell(Owner owner, const QString& slot, const TeacherNames* names);
// A free slot: blanks in all of its 41 characters. Its printed cell is a
// blank cell, whatever the owner and the names.
bool isFreeSlot(const QString& slot);

// Where the 98 fields `letter` + 101 .. `letter` + 714 stand in `def`, in
// day-major order, found once a table and letter (-1 for a field `def` has
// not): a press reads and puts them for every owner it prints.
QList<int> dayPeriodPlaces(const TableDef& def, QChar letter);
// Field `letter` + day-period `i` (0-97, day-major) of `row`, read and set
// by its place.
QString dayPeriodText(const Record& row, QChar letter, int i);
void setDayPeriod(Record& row, QChar letter, int i, const QString& text);

// A settings string's piece: its width and the range of its control, with
// the control's opening value for a piece that is not a number in range.
struct SettingPiece {
    int width;
    int low;
    int high;
    int opening;
};
QString settingsText(const QList<SettingPiece>& pieces, const QList<int>& values);
// The values of a stored string, piece by piece. A piece that is not a
// number, or lies outside its control's range, takes the opening value: a
// layout number outside its group would name no layout. With `blankIsZero`
// an all-blank piece reads as 0 first (a check box off), and the range
// check follows.
QList<int> settingsValues(const QList<SettingPiece>& pieces, const QString& text, bool blankIsZero = false);
int settingsWidth(const QList<SettingPiece>& pieces);

// The class word of `prestud` (0-4; anything else reads as 0): the column
// header, the start of a style-1 title, the start of title line 3.
enum class ClassWordForm { Header, Title1, Line3 };
QString classWord(int prestud, ClassWordForm form);

// Title lines of one owner (three; lines 2 and 3 empty for style 1).
using Titles = std::array<QString, 3>;
struct TitleContext {
    QString term;        // trimmed
    QString education;   // trimmed
    QString periodWord;  // trimmed n_period
    QString school;      // as stored
    int style = 1;
    bool total = true;
    int prestud = 0;
};
TitleContext titleContext(const Record& option, const QString& school, int style, bool total);
Titles teacherTitles(const Record& teach, const TitleContext& c);
Titles classTitles(const Record& stud, const TitleContext& c);
Titles roomTitles(const Record& room, const TitleContext& c);
// The owner fields the titles of `owner` read, in every style.
QStringList titleFields(Owner owner);

// The columns of a one-by-one export, in their order: the title lines, then
// per day its name and its cells, then the note.
// `summary`: the summary columns, after the days and before the note.
QStringList exportColumns(int titleLines, const LayoutChoice& layout, const QStringList& summary = {});

}  // namespace ordavia::print
