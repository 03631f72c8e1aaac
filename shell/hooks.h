#pragma once

#include <QString>
#include <functional>

namespace ordavia {

// The services that libraries above the shell provide: the sign-in and the
// guard screens that answer a truth value, the about box, the help, the
// toolbar and the main menu. The
// shell calls them through here; each library fills its hooks when the
// program starts (users: installUserScreens). Screens that a door opens are
// kept in the screen registry (screenregistry.h) instead.
struct ScreenHooks {
    std::function<bool()> login;                                          // fusepas101: true when a user signed in
    std::function<bool()> rightsGate;                                     // fmenupa, for the rights index in sele_menu
    std::function<bool()> supervisorPrompt;                               // fopass
    std::function<void()> aboutBox;                                       // fmprog
    std::function<void(const QString& hint, const QString& topic)> help;  // hw
    std::function<void()> networkGuide;                                   // hw4
    std::function<void(bool on)> enableToolbar;                           // enatool
    std::function<void(bool show)> showToolbar;                           // showtool
    // The main menu of a signed-in user, installed in the main window.
    std::function<void()> installMainMenu;
    std::function<void()> removeMainMenu;
};

ScreenHooks& screenHooks();

// The rights gate for the index in sele_menu, and the supervisor prompt.
bool askRightsGate();
bool askSupervisorPassword();
void fmprog();
void hw(const QString& hint, const QString& topic);
void hw4();
void enatool(bool on);
void showtool(bool show);

}  // namespace ordavia
