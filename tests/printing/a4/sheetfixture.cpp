/*
 * Points the export path at a temporary folder and diverts printed reports into lists for as long
 * as a fixture lives. The free functions work on the session's local database, so they need a
 * fixture alive first: one seeds an owner's print and export tables, the others read rows back.
 */
#include "sheetfixture.h"

#include <QSettings>

#include "shell/scriptedplatform.h"
#include "store/database.h"
#include "store/session.h"
#include "store/workpair.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace a4test {

SheetFixture::SheetFixture() : m_platform(&ScriptedPlatform::install()), m_school(std::make_unique<ArrangeFixture>()) {
    QSettings(session().programFolder + u"ordavia.ini"_s, QSettings::IniFormat)
        .setValue(u"paths/export"_s, m_exports.path());
    // The sink holds this fixture's address; both lists grow together, so equal indexes describe
    // one report.
    print::setReportSink([this](const Report& r, print::Destination to) {
        reports << r;
        where << to;
    });
}

// Drops the sink before the lists it appends to are destroyed.
SheetFixture::~SheetFixture() { print::setReportSink({}); }

Record rowOf(const QString& table, int recno) {
    Record r;
    Table::readRecord(*session().local, tableDef(table), recno, r, true);
    return r;
}

QStringList allHeadings(const QString& table) {
    QStringList out;
    for (int recno : recnosIncludingDeleted(*session().local, table)) {
        const Record r = rowOf(table, recno);
        out << (r.deleted() ? u"*"_s : QString()) + r.text(u"name"_s).trimmed();
    }
    return out;
}

void oldPair(const SheetOwner& owner, int rows, bool live) {
    QList<PairRow> old;
    for (int i = 1; i <= rows; ++i) {
        const QVariantMap r{{u"get"_s, u"#"_s}, {u"name"_s, u"เก่า %1"_s.arg(i)}, {u"t1011"_s, u"เก่า"_s}};
        // One map fills both twins, so print and export rows start equal.
        old << PairRow{r, r, !live};
    }
    Database& local = *session().local;
    WriteTransaction w(local);
    refillPair(local, owner.printTable, owner.exportTable, old);
    w.commit();
}

}  // namespace a4test
