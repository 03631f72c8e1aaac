#pragma once

// The build of a period-total listing, the saved settings families and the
// pages of one press: what the print page of each printout runs.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "printing/engine/report.h"
#include "printing/totals/listing.h"
#include "printing/totals/totalsfamily.h"

namespace ordavia {
class Database;
}

namespace ordavia::totals {

// Builds the listing of `f` from the owners marked "#" in its owner table, in
// the table's order. The whole read runs inside one waiting write of `data`
// (the owner table's file lock: `teach` and then `subj` for the subject
// totals), taken before the first marked owner is read and released after
// the last row, so the listing shows one state and other writers wait. The
// store's errors pass through (StoreError); the write is then released and
// nothing is built. `afterOwner`, when given, runs after each owner's block
// with the hold still taken.
Listing buildListing(Database& data, Family f, const std::function<void()>& afterOwner = {});

// This computer's table of the listing of `f`: `srup_tsr1` for the type-1
// listings, `srup_subj` for the subject codes, `srup_sumte` for the others.
QString listingTable(Family f);
// Writes `listing` into its table of `local` in listing order, reusing the
// table's rows first and appending past its end; rows past the listing stay
// deleted. Runs in a write of its own. Throws StoreError.
void storeListing(Database& local, Family f, const Listing& listing);
// The rows of the table of `f` that are not deleted, in table order.
Listing storedListing(Database& local, Family f);
// What storedListing() reads back after storeListing() of `listing`, made
// from the listing itself: each text cut or padded to its field's width,
// `csum` and `sum_week` without the blanks after them, the fields of the
// other shape empty. None when a text holds a surrogate: how the table
// codes one (a pair the cut splits, a lone half) is the engine's own.
std::optional<Listing> asStored(const Listing& listing, Family f);
// Stores `listing` as storeListing() does and answers it as the table now
// holds it: made from the listing where asStored() can, read back where not.
Listing keepListing(Database& local, Family f, const Listing& listing);
// The build of the print page's entry: the earlier rows of the table of `f`
// marked deleted first (so that a build that fails leaves none of them to
// be shown), the listing built from `data` and kept in `local`. Throws
// StoreError.
Listing rebuildListing(Database& data, Database& local, Family f);

// One saved settings family: eight `address` fields.
struct TotalsSettings {
    QString header2;                    // trimmed
    QString footer1, footer2, footer3;  // as typed, leading blanks kept
    int allPages = 0;
    int pageNumbers = 0;
    int emblem = 0;      // 0 leaves the group unchosen
    int footerMode = 0;  // 1 every page, 2 the last page only; 0 unchosen
    bool operator==(const TotalsSettings&) const = default;
};
// The eight field names: stem + 2, 4, 5, 6, 7, 8, 9 and 0 (10 for `p_subj_`).
QStringList settingsFields(Family f);
TotalsSettings loadSettings(Database& data, Family f);
// Writes the family under a waiting write of the school record; the last save wins.
void saveSettings(Database& data, Family f, const TotalsSettings& s);

// Header line 3 as every screen start builds it from `option`.
QString termLine(Database& data);

// What the print page holds at a press.
struct PressInput {
    QString header1, header2, header3;
    QString footer1, footer2, footer3;
    bool allPages = false;
    bool pageNumbers = false;
    int emblem = 0;
    int footerMode = 0;
    int page = 1;  // the spinner
};

// One report run: a page's rows and its parameters.
struct PressPage {
    int page = 0;
    QHash<int, QVariant> dta;
    QList<QVariantMap> rows;
};
struct Press {
    QList<PressPage> pages;
    bool emblemMissing = false;  // choice 4 without the school's picture: 5 passed, told once
};
// "หน้า  12/13".
QString pageText(int page, int count);
// The pages of one press: the spinner's page (out of range: 1), or all pages;
// dta(2) the owner kind of a type-1 listing, dta(9)..dta(18).
Press pressPages(const Listing& listing, Family f, const PressInput& in, const QString& imagepp1);

// One report a page of `press` on the family's layout (read from the layouts
// folder, or `layoutsFolder`), ready for the print frame to send one after
// the other. Throws StoreError when the layout is missing or faulty.
QList<Report> pressReports(const Press& press, Family f, const QString& emblemFile, const QString& layoutsFolder = {});

// Writes the listing's rows, in listing order and without the row kind, to
// the family's export file; answers the file written. Throws StoreError as
// writeExport does.
QString exportListing(const Listing& listing, Family f);

}  // namespace ordavia::totals
