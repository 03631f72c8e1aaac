/*
 * Keeps the program's single hook table and single run state, and passes the shell's calls on to
 * the hooks that are filled. Both objects are built on first use and handed out by reference, so a
 * hook set at start is seen by each later call. An empty hook is allowed for: the call falls back
 * or does nothing.
 */
#include "shell/hooks.h"

#include "shell/platform.h"
#include "shell/runstate.h"
#include "shell/screenregistry.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

ScreenHooks& screenHooks() {
    static ScreenHooks hooks;
    return hooks;
}

RunState& runState() {
    static RunState state;
    return state;
}

// With no hook filled the answer is false, the same as a refusal.
bool askRightsGate() { return screenHooks().rightsGate && screenHooks().rightsGate(); }

bool askSupervisorPassword() { return screenHooks().supervisorPrompt && screenHooks().supervisorPrompt(); }

void fmprog() {
    if (screenHooks().aboutBox)
        screenHooks().aboutBox();
    else
        notInThisVersion(u"เกี่ยวกับโปรแกรม"_s);
}

void hw(const QString& hint, const QString& topic) {
    if (screenHooks().help) {
        screenHooks().help(hint, topic);
        return;
    }
    // Until the help chooser comes: the manual at the hinted page.
    msg(u"[ Ctrl+Shift+N = หน้า = "_s + hint + u" ] "_s + topic, u"คู่มือ"_s, Icon::Warning);
    platform().openDocument(session().programFolder + u"readme.pdf"_s);
}

void hw4() {
    if (screenHooks().networkGuide)
        screenHooks().networkGuide();
    else
        platform().openDocument(session().programFolder + u"lan.pdf"_s);
}

void enatool(bool on) {
    if (screenHooks().enableToolbar) screenHooks().enableToolbar(on);
}

void showtool(bool show) {
    // Recorded even when no toolbar hook is filled, so the session still holds the last wish.
    session().tool1 = show;
    if (screenHooks().showToolbar) screenHooks().showToolbar(show);
}

}  // namespace ordavia
