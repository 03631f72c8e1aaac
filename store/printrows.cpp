/*
 * Blanks the print work rows, finds and creates the export folder, and makes the Thai name and
 * date texts for printouts. The clearing functions first set the fields in the table's buffer and
 * then go through storeRow, which writes them in one transaction. chk_ri_zivir takes its path from
 * exportFolder, and thaiDateTime is put together from the three date functions.
 */
#include "store/printrows.h"

#include <QDir>
#include <QSettings>

#include "store/database.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

void blankAll(Table& t, const QStringList& except = {}) {
    for (const auto& f : t.def().fields)
        if (!except.contains(f.name)) t.set(f.name, f.blank());
}

// The blanking is one small write of its own unless the caller already writes.
void storeRow(Table& t) {
    WriteTransaction w(t.database());
    t.write();
    w.commit();
}

}  // namespace

void clearln(Table& prtemp1) {
    for (int i = 1; i <= 40; ++i) prtemp1.set(u"ln"_s + QString::number(i), QString());
    storeRow(prtemp1);
}

void clearprtable1(Table& prtable1) {
    blankAll(prtable1);
    storeRow(prtable1);
}

void clearprtable2(Table& prtable) {
    blankAll(prtable);
    storeRow(prtable);
}

void clearri_zivir1(Table& riZivir1) {
    blankAll(riZivir1);
    riZivir1.set(u"del"_s, u" "_s);
    storeRow(riZivir1);
}

QString exportFolder() {
    const Session& s = session();
    if (!s.programFolder.isEmpty()) {
        // The folder is joined to the file name as it stands, so programFolder has to end in a
        // separator.
        QSettings settings(s.programFolder + u"ordavia.ini"_s, QSettings::IniFormat);
        const QString configured = settings.value(u"paths/export"_s).toString();
        // A relative setting names a folder beneath the program folder, not
        // beneath wherever the program happened to be started from.
        if (!configured.isEmpty()) return QDir::cleanPath(QDir(s.programFolder).absoluteFilePath(configured)) + u'/';
    }
#ifdef _WIN32
    return u"C:/RI_ZIVIR/"_s;
#else
    return QDir::homePath() + u"/RI_ZIVIR/"_s;
#endif
}

QString chk_ri_zivir() {
    const QString folder = exportFolder();
    // mkpath makes missing parent folders too, so a nested setting works at once.
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        throw StoreError(StoreError::BadPath, u"สร้างสารบบ %1 ไม่ได้"_s.arg(QDir::toNativeSeparators(folder)));
    return folder;
}

// Mode 1 answers the teacher's prefix and name, cut or padded to 16; other modes just pad the
// short name, 13 + 3 = 16 characters. The search compares the first 13 characters, takes the first
// match in table order, and leaves `teach` on a different row than before.
QString seekt(int mode, const QString& shortName, Table& teach) {
    const QString name13 = fit(shortName, 13);
    if (mode != 1) return name13 + u"   "_s;
    if (isBlank(name13)) return QString(16, u' ');
    for (bool more = teach.first(); more; more = teach.next()) {
        if (teach.text(u"name"_s).left(13) == name13)
            return fit(alltrim(teach.text(u"presex"_s)) + alltrim(teach.text(u"name"_s)), 16);
    }
    return name13 + u"   "_s;
}

QString monthName(int month) {
    static const QStringList names{u"มกราคม"_s,  u"กุมภาพันธ์"_s, u"มีนาคม"_s,  u"เมษายน"_s, u"พฤษภาคม"_s,  u"มิถุนายน"_s,
                                   u"กรกฎาคม"_s, u"สิงหาคม"_s,  u"กันยายน"_s, u"ตุลาคม"_s,  u"พฤศจิกายน"_s, u"ธันวาคม"_s};
    return month >= 1 && month <= 12 ? names[month - 1] : names[0];
}

QString daytoc(const QDate& date) { return QString::number(date.day()); }

QString monthtoc(const QDate& date) { return monthName(date.month()); }

// The Buddhist era runs 543 years ahead: 2026 gives 2569.
QString yeartoc(const QDate& date) { return QString::number(date.year() + 543); }

QString thaiDateTime(const QDateTime& when) {
    const QDate d = when.date();
    return daytoc(d) + u' ' + monthtoc(d) + u' ' + yeartoc(d) + u' ' + when.time().toString(u"hh:mm:ss"_s);
}

}  // namespace ordavia
