#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "masters/mastereditor.h"
#include "masters/message.h"

namespace ordavia {
class Database;
class Record;
class Table;
}  // namespace ordavia

namespace ordavia::masters {

// The rules beneath the week settings screen `fperiod`: its boxes, the load,
// the usual values, the checks, the store into `option` and `open_kv`, the
// emblem choice of the sheet and the export through `ri_zivir2`. The screen
// keeps the boxes' texts in a WeekValues map and passes it to these rules.

// Where a box stands: above the pages, on the single-timetable page, on the
// combined-timetable page.
enum class WeekPlace { Top, Single, Combined };

struct WeekBox {
    QString field;  // the field of `option` the box shows
    WeekPlace place = WeekPlace::Top;
    int width = 0;          // characters the box takes
    QString mask;           // "99.99-99.99" for the times; empty: any character
    bool hasUsual = false;  // false: "ค่าปกติ F7" leaves the box alone
    QString usual;          // what "ค่าปกติ F7" puts in
    QString label;
    QString tooltip;
};

// The boxes' texts by field name. A text is taken as its box holds it: cut to
// the box's width (blanks the user typed stay, none are added), a time put
// into its mask.
using WeekValues = QMap<QString, QString>;

struct WeekButton {
    QString caption;
    int key = 0;  // Qt::Key, 0 for none
    QString tooltip;
    QString showTooltip;  // in show mode, where it differs
};

// Emblem choices of the sheet, values 1 to 5.
inline constexpr int kSchoolEmblem = 4;
inline constexpr int kNoEmblem = 5;

// Everything the screen shows, as data.
struct WeekScreen {
    QString titleEdit;
    QString titleShow;
    QList<WeekBox> boxes;  // in the screen's order
    QString singlePage;
    QString combinedPage;
    QString columnLabel;         // "ช่องที่" over the column numbers 1 to 14
    QStringList combinedLabels;  // the fixed labels sketching a combined head
    QString emblemLabel;
    QStringList emblemOptions;    // values 1..5 in this order
    QString schoolEmblemTooltip;  // of option 4
    int emblemAtOpening = kSchoolEmblem;
    QString notesHeading;
    QStringList notes;
    WeekButton save, cancel, revert, usual, print, paperSize, exportButton;
    QString helpPicture;
    QString helpTooltip;
    QString helpPage;
    QString helpTopic;
    Message paperQuestion;  // F5: No opens the printer-setup guide
};
const WeekScreen& weekScreen();
const WeekBox* weekBox(const QString& field);

// A typed time put into the mask "99.99-99.99": a digit or a blank in each
// digit position, the point and the hyphen fixed.
QString maskedTime(const QString& typed);
// A time that marks a column as not used: "00.00-00.00" or the blank form.
bool unusedTime(const QString& time);
// The text of a box as the box holds it.
QString boxText(const WeekValues& boxes, const QString& field);

// Load (at opening and on "ค่าเดิม F8"): every box from the current record of
// `option`, showing the stored text without the blanks that pad it.
WeekValues loadWeek(const Table& option);
// "ค่าปกติ F7": the usual values; term, year and the 14 times keep their texts.
WeekValues usualWeek(const WeekValues& boxes);

// The first failing check, in the screen's order; field empty when all pass.
struct WeekCheck {
    QString field;      // the box that failed
    Message message;    // stop message
    QString suggested;  // the text the box takes
    bool passed() const { return field.isEmpty(); }
};
WeekCheck checkWeek(const WeekValues& boxes);

enum class WeekResult {
    CheckFailed,  // a check failed: nothing stored, the box holds its suggestion
    Stored,       // both records stored
    NotStored,    // show mode: nothing stored
    Cancelled,    // the export question was not answered OK
    Exported,
};

struct WeekAnswer {
    WeekResult result = WeekResult::NotStored;
    QList<Message> messages;  // to show, in order
    QString focus;            // the box to put the focus in
    int emblem = 0;           // the emblem choice passed to the sheet (dta(2))
    QString file;             // the export file written
};

// The store: `open_kv` and `option` written in one write transaction, which
// the commit ends (a failure writes neither). Every week-setting field takes
// its box's text in its stored form, whatever is stored now: the last store
// wins. `privp1`..`privp14` lose their surrounding blanks, `n_period` keeps
// the first 10 characters of its box. Throws StoreError.
void storeWeek(Table& option, Table& openKv, const WeekValues& boxes);

// "บันทึก / จบ F12": in show mode nothing; else the checks (a failure sets the
// box to its suggestion) and the store. Stored means the screen closes.
WeekAnswer saveWeek(Table& option, Table& openKv, WeekValues& boxes);

// "ภาพก่อนพิมพ์ / พิมพ์ F6" up to the preview: the checks; the store in edit
// mode, in show mode `option` re-read so that the sheet shows what is stored;
// then the emblem for `choice`: 4 whose file (`address.imagepp1`) is missing
// becomes 5, with the stop message. Puts the emblem into dta(2). Unless the
// check failed, the sheet then runs over the current row of `option`.
WeekAnswer prepareWeekPrint(Table& option, Table& openKv, Table& address, WeekValues& boxes, int choice);

// The emblem passed for `choice`, and the message to show when 4 finds no file.
int emblemFor(int choice, const QString& imagepp1, QList<Message>* messages);

// The row of `ri_zivir2` written from the boxes (not from the table).
QVariantMap periodRow(const WeekValues& boxes, const QString& school);
// The exported fields of a `ri_zivir2` row: education, term, school1, then p1,
// p2, ... up to the last one before the first blank one.
QStringList periodFields(const Record& riZivir2);

// "Excel": the question, the export folder made, the one row of `ri_zivir2`
// in `local` overwritten, the sheet PERIOD written through `write` from that
// row, and the success message naming the real file. Runs in both modes, runs
// no check and writes nothing into the shared tables.
WeekAnswer exportWeek(const WeekValues& boxes, const QString& school, Database& local, const Ask& ask,
                      const SheetWriter& write);

// The export file the messages name: <exportFolder()>PERIOD.xlsx.
QString periodExportPath();
Message periodExportQuestion();
Message periodExportDone(const QString& path);

}  // namespace ordavia::masters
