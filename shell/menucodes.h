#pragma once

#include <QList>
#include <QString>

namespace ordavia {

// Which steps a menu code goes through before its target opens.
enum class MenuSteps {
    Gate,          // work areas, rights gate (and for 107-110 the summaries after)
    Supervisor,    // 102: work areas, supervisor prompt
    WholeData,     // 113, 116, 117: server only, supervisor prompt, work alone; no work areas
    Backup,        // 114: work areas, server only, rights gate, areas closed, work alone
    Restore,       // 115: server only, supervisor prompt, work alone, then the restore outcome
    PeriodColumn,  // 402: work areas, server only, supervisor prompt, work alone
    ServerPrint,   // 626-628: server only, then work areas around the rights gate only
};

// What the mode cell dta(41) is set to before the target opens.
enum class MenuMode { None, Edit, Show };

// One of the 72 menu codes.
struct MenuCode {
    int code;
    int rightsIndex;  // 0 for the codes guarded by the supervisor password
    MenuSteps steps;
    MenuMode mode;
    QString caption;  // the bar's prompt
    QString group;    // the print sub-menu the bar stands in, empty for none
    QString key;      // the bar's hot key ("Alt+F1", "Ctrl+F2"), empty for none
    QString refusal;  // server-only codes: the workstation's refusal and its title
    QString refusalTitle;
};

// The bar and its sub-menu as one name ("พิมพ์ตารางเดี่ยว ตารางสอนครู (ทีละคน)").
QString fullCaption(const MenuCode& c);

// Every menu code in menu order.
const QList<MenuCode>& menuCodes();
// The menu code `code`, or null for a number that is no menu code.
const MenuCode* menuCode(int code);

}  // namespace ordavia
