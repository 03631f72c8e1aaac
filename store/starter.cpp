/*
 * Builds a fresh installation on disk: two new databases filled with the rows a first run starts
 * from. Control enters at installProgramFolder, which does its checks before touching the disk,
 * then has installData and installLocal each create one file and fill it in a single transaction.
 * A failure in either removes both files, so a half-filled pair is not left to block the next
 * attempt. The starter masters are written by a separate public function that relies on its
 * caller's transaction, so they can also be reset in an existing database.
 */
#include "store/starter.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include "store/database.h"
#include "store/newterm.h"
#include "store/password.h"
#include "store/schema.h"
#include "store/storeerror.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

// The result is 100 characters: 75 flags padded with 25 spaces. The listed positions count from 1,
// hence the `off - 1`; position 2, for example, clears r[1].
QString defaultRights() {
    QString r(75, u'1');
    for (int off : {2, 13, 15, 16, 17}) r[off - 1] = u'0';
    return r + QString(25, u' ');
}

QString firstStartMarker() { return u"ติดตั้งและเข้าทำงานครั้งแรก"_s; }

// The three tables are emptied first, so a repeated call still ends with one row in each. The
// class group's `ruse` and the room's `no_room` are both "111"; change them together.
void writeNewStartMasters(Database& data, bool newSubjects) {
    for (const auto& t : {u"teach"_s, u"stud"_s, u"room"_s}) data.exec(u"DELETE FROM \"%1\""_s.arg(t));
    Table(data, u"teach"_s)
        .append({{u"no_teach"_s, u"0101"_s},
                 {u"sex"_s, u"นาย"_s},
                 {u"name"_s, u"เริ่มต้น"_s},
                 {u"note_te"_s, starterNote()},
                 {u"sumte"_s, u"0 "_s}});
    Table(data, u"stud"_s)
        .append({{u"name_stud"_s, u"1/1"_s},
                 {u"ruse"_s, u"111"_s},
                 {u"orderstud"_s, 1},
                 {u"group"_s, 0},
                 {u"leval"_s, u"ม.1"_s},
                 {u"n_order"_s, 1},
                 {u"note_st"_s, starterNote()},
                 {u"sumst"_s, u"0 "_s}});
    Table(data, u"room"_s)
        .append({{u"no_room"_s, u"111"_s}, {u"name_room"_s, u"ม. 1/1"_s}, {u"note_ro"_s, starterNote()}});
    if (newSubjects) resetSubjects(data, newStartSubject());
}

namespace {

// With the default empty `values`, this adds rows that name no field.
void appendRows(Database& db, const QString& table, int count, const QVariantMap& values = {}) {
    Table t(db, table);
    for (int i = 0; i < count; ++i) t.append(values);
}

void installLocal(const QString& file) {
    auto db = Database::create(file, Folder::Local);
    // Declared after `db`, so it is destroyed before the database it refers to, also when an
    // exception unwinds.
    WriteTransaction w(*db);
    appendRows(*db, u"mysystem"_s, 1);
    appendRows(*db, u"screenpic"_s, 1);
    appendRows(*db, u"prtemp2"_s, 1, {{u"ln1"_s, firstStartMarker()}});
    appendRows(*db, u"getorder"_s, 24);
    // The lesson rows of one owner: a week has at most 98 groups.
    appendRows(*db, u"getorder1"_s, 98);
    appendRows(*db, u"getorder2"_s, 98);
    appendRows(*db, u"ri_zivir1"_s, 20);
    appendRows(*db, u"ri_zivir2"_s, 1);
    w.commit();
}

void installData(const QString& file, const InstallSettings& s) {
    auto db = Database::create(file, Folder::Data);
    WriteTransaction w(*db);
    writeNewStartMasters(*db, true);
    // Thai Buddhist Era year, 543 ahead of the Gregorian one: 2024 gives "2567".
    const QString year = QString::number(QDate::currentDate().year() + 543);
    appendRows(*db, u"option"_s, 1, {{u"education"_s, year}});
    appendRows(*db, u"open_kv"_s, 1,
               {{u"password"_s, hashPassword(s.supervisorPassword)},
                {u"education"_s, year},
                {u"userpass"_s, hashPassword(s.userPassword)}});
    // The period-total printouts start on one page at a time, with page
    // numbers, the school's emblem and the footer on every page.
    QVariantMap address{{u"school"_s, s.school}};
    for (const auto* family :
         {"p_sumte1_", "p_sumst1_", "p_sumro1_", "p_sumte2_", "p_sumte3_", "p_sumst2_", "p_subj_"}) {
        const QString stem = QString::fromLatin1(family);
        address.insert(stem + u"7"_s, 0);
        address.insert(stem + u"8"_s, 1);
        address.insert(stem + u"9"_s, 4);
        // The key suffix differs for one family: "p_sumte1_" yields "p_sumte1_0", but "p_subj_"
        // yields "p_subj_10".
        address.insert(stem + (stem == u"p_subj_"_s ? u"10"_s : u"0"_s), 1);
    }
    appendRows(*db, u"address"_s, 1, address);
    appendRows(*db, u"login"_s, 1,
               {{u"cusername"_s, u"ผู้ใช้งาน"_s},
                {u"fullname"_s, u"ผู้ใช้งานเริ่มต้น"_s},
                {u"cpassword"_s, hashPassword(s.userPassword)},
                {u"menupass"_s, defaultRights()}});
    appendRows(*db, u"period"_s, 1);
    appendRows(*db, u"prtemp"_s, 1);
    appendRows(*db, u"prtemp1"_s, 10);
    appendRows(*db, u"prtable1"_s, 10);
    for (const auto* t : {"prtable2", "prtable3", "prtable4"}) appendRows(*db, QString::fromLatin1(t), 8);
    w.commit();
}

}  // namespace

void installProgramFolder(const QString& programFolder, const InstallSettings& settings) {
    const QDir folder(programFolder);
    const QString local = folder.absoluteFilePath(u"local.db"_s);
    const QString data = folder.absoluteFilePath(u"DATA/velmarin.db"_s);
    // Both files are checked before anything is created. The cleanup below depends on this:
    // whatever it deletes was not there when the call began.
    for (const auto& f : {data, local})
        if (QFileInfo::exists(f))
            throw StoreError(StoreError::FolderExists,
                             u"มีแฟ้ม %1 อยู่แล้ว จะไม่เขียนทับข้อมูลเดิม"_s.arg(QDir::toNativeSeparators(f)));
    // The normalised text is discarded; the call matters for its exception, raised while the disk
    // is still untouched.
    for (const QString* text : {&settings.school, &settings.supervisorPassword, &settings.userPassword})
        Record::normalise(Field{u"setting"_s, FieldType::Memo, 0, 0, {}}, *text);  // refuses foreign characters
    if (!QDir().mkpath(folder.absoluteFilePath(u"DATA"_s)))
        throw StoreError(StoreError::BadPath, u"สร้างสารบบ %1 ไม่ได้"_s.arg(QDir::toNativeSeparators(data)));
    try {
        installData(data, settings);
        installLocal(local);
    } catch (...) {
        // By now unwinding has destroyed the installers' local database objects. Removing a file
        // that was never created merely returns false, so both are tried whichever step failed.
        QFile::remove(data);
        QFile::remove(local);
        throw;
    }
}

}  // namespace ordavia
