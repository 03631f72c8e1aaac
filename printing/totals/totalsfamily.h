#pragma once

// The seven period-total printouts as data: what each one's listing reads,
// how it prints, where it exports and where its settings are kept.

#include <QString>
#include <QStringList>

#include "printing/totals/listing.h"

namespace ordavia::totals {

enum class Family { Frete5, Frest5, Frero5, Frete7, Frete8, Frest7, Fresubj7 };

struct FamilyInfo {
    Family id;
    QString screen;     // frete5 ...
    int menuCode;       // 619 ...
    QString caption;    // the screen's caption
    QString printPage;  // the print page's caption
    QString table;      // the owner table
    QString order;      // its index order
    QString mark;       // the selection mark
    Shape shape;
    QString report;           // the layout
    int dta2;                 // owner kind of the type-1 layout; 0 leaves dta(2) alone
    QString stem;             // settings family "p_sumte1_"
    QString exportBase;       // "T_PERIOD_SUM_1"
    QString subjectText;      // "จำนวนคาบรวมครู แบบที่ 1"
    QString gridTitle;        // the label over the listing grid
    QStringList gridHeaders;  // the grid's columns, in the export's order
};

const FamilyInfo& familyInfo(Family f);
const QList<Family>& allFamilies();

// The export's file (its question is the frame's, naming this file), the
// done message and the Excel button's tooltip, naming the real file of the
// export folder.
QString exportFile(const FamilyInfo& f);
QString exportDoneText(const FamilyInfo& f);
QString exportTooltip(const FamilyInfo& f);

}  // namespace ordavia::totals
