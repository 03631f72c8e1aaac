#include "shell/dispatcher.h"

#include "shell/errhnd.h"
#include "shell/hooks.h"
#include "shell/menucodes.h"
#include "shell/menutargets.h"
#include "shell/platform.h"
#include "shell/runstate.h"
#include "shell/screenregistry.h"
#include "shell/shutdown.h"
#include "shell/workaloneconfirm.h"
#include "store/session.h"
#include "store/summary.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// The closing steps of every code: the work areas closed if they are open,
// and the toolbar on again, whatever happened before, unless the program has
// ended.
class Closing {
public:
    Closing() = default;
    Closing(const Closing&) = delete;
    Closing& operator=(const Closing&) = delete;
    ~Closing() {
        if (runState().ended) return;
        closeAreas();
        enatool(true);
    }

    void openAreas() {
        runStep([] { usedata(); });
        m_open = true;
    }
    void closeAreas() {
        if (m_open) {
            m_open = false;
            unusedata();
        }
    }

private:
    bool m_open = false;
};

int& depth() {
    static int n = 0;
    return n;
}

bool summariesAfter(int code) { return code >= 107 && code <= 110; }

// A server-only code on a workstation: the work areas closed, then the refusal.
bool onServer(const MenuCode& c, Closing& closing) {
    if (session().isServer()) return true;
    closing.closeAreas();
    msg(c.refusal, c.refusalTitle, Icon::Stop);
    return false;
}

void runTarget(int code) {
    // The target's failures go to the error table as one step of the code.
    runStep([code] { openScreen(code); });
}

void openTarget(const MenuCode& c) {
    if (c.mode != MenuMode::None) session().dta(41) = c.mode == MenuMode::Edit;
    runTarget(c.code);
}

void recomputeSummaries() {
    wait_win();
    runStep([] { getsrup(); });
}

void endAfterRestore() {
    msg(u"เพื่อความถูกต้อง จบออกจากโปรแกรม และ Login เข้าโปรแกรมใหม่อีกครั้ง"_s, u"เพื่อความถูกต้อง"_s, Icon::Warning);
    end2();
}

void restore(const MenuCode& c, Closing& closing) {
    QString outcome = u"0"_s;
    if (RestoreTarget target = restoreTarget())
        runStep([&] { outcome = target(); });
    else
        notInThisVersion(fullCaption(c));
    if (outcome == u"1"_s) {
        endAfterRestore();
    } else if (outcome == u"2"_s) {
        msg(u"ต่อไปกำหนดหรือตรวจสอบ ระดับชั้นและห้อง ให้ถูกต้อง"_s, u"กำหนดหรือตรวจสอบ ระดับชั้นและห้อง"_s, Icon::Warning);
        runStep([] { opendata(); });
        closing.openAreas();
        session().dta(41) = true;
        runTarget(108);  // the class-group editor, for editing
        recomputeSummaries();
        closing.closeAreas();
        endAfterRestore();
    }
}

void runSteps(const MenuCode& c, Closing& closing) {
    Session& s = session();
    switch (c.steps) {
        case MenuSteps::Gate: {
            s.sele_menu = c.rightsIndex;
            closing.openAreas();
            if (askRightsGate()) openTarget(c);
            // The master editors write no summaries: they are rebuilt here,
            // whether or not the gate let the user in.
            if (summariesAfter(c.code)) recomputeSummaries();
            closing.closeAreas();
            return;
        }
        case MenuSteps::Supervisor:
            closing.openAreas();
            if (askSupervisorPassword()) openTarget(c);
            closing.closeAreas();
            return;
        case MenuSteps::WholeData:
            // Each job opens the data exclusively for itself: no work areas.
            if (onServer(c, closing) && askSupervisorPassword() && WorkAloneConfirm::ask()) openTarget(c);
            return;
        case MenuSteps::Backup: {
            s.sele_menu = c.rightsIndex;
            closing.openAreas();
            if (!onServer(c, closing)) return;
            const bool in = askRightsGate();
            closing.closeAreas();
            if (in && WorkAloneConfirm::ask()) openTarget(c);
            return;
        }
        case MenuSteps::Restore:
            if (onServer(c, closing) && askSupervisorPassword() && WorkAloneConfirm::ask()) restore(c, closing);
            return;
        case MenuSteps::PeriodColumn:
            closing.openAreas();
            if (onServer(c, closing) && askSupervisorPassword() && WorkAloneConfirm::ask()) openTarget(c);
            closing.closeAreas();
            return;
        case MenuSteps::ServerPrint: {
            if (!onServer(c, closing)) return;
            s.sele_menu = c.rightsIndex;
            closing.openAreas();
            const bool in = askRightsGate();
            closing.closeAreas();
            // The A4 printouts open their own tables.
            if (in) openTarget(c);
            return;
        }
    }
}

}  // namespace

void wmenu(int code) {
    struct Depth {
        Depth() { ++depth(); }
        ~Depth() { --depth(); }
    } running;
    enatool(false);
    Closing closing;
    const MenuCode* c = menuCode(code);
    if (!c) return;
    runAction([&] { runSteps(*c, closing); });
}

bool dispatching() { return depth() > 0; }

}  // namespace ordavia
