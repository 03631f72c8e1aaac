#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ordavia {

// Every screen that a door or a menu code opens, by its code: the screen's
// own name ("fedsubj", "flockt0", "fliteac", "fusepas104"), and for a bar of
// the main menu the menu code that opens it. The library that builds a
// screen registers it once at start (from its registration file, called by
// app/main.cpp), with the menu codes that open it:
//
//     registerScreen(u"fliteac"_s, [] { views::fliteac::launch(); }, {507});
//
// Screens take no parameters: an opener shows its screen modally on what the
// session holds (the work areas, the transfer array, dta(41) set by its
// caller) and returns when the screen has closed. Nobody opens a screen but
// through openScreen(), so a screen the program does not have yet says so in
// one way everywhere.
using ScreenOpener = std::function<void()>;
void registerScreen(const QString& code, ScreenOpener open, const QList<int>& menuCodes = {});

// Opens the screen `code` and returns when it has closed; true when a screen
// ran. A screen this version lacks shows notInThisVersion(name), `name`
// being the words the door uses for it. Errors of the screen reach the
// caller, as they would from the screen itself.
bool openScreen(const QString& code, const QString& name);
// Opens the screen of a menu code, named by the bar's caption when missing.
// Only the target: the dispatcher (wmenu) asks the code's guards first.
bool openScreen(int menuCode);

// What is registered under a code or a menu code (an empty function for none).
ScreenOpener screenOpener(const QString& code);
ScreenOpener screenOpener(int menuCode);
bool hasScreen(const QString& code);
// Every code registered, and the menu codes that open one (tests walk them all).
QStringList registeredScreens();
QList<int> menuCodesOf(const QString& code);
// Forgets every registration (tests).
void clearScreens();

// "หน้าจอ … ยังไม่มีในรุ่นนี้ จะมีในรุ่นต่อไป": the plain word for a screen
// that a later version brings.
void notInThisVersion(const QString& screenName);

}  // namespace ordavia
