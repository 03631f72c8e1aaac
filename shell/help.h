#pragma once

#include <QString>

namespace ordavia {

// The help hooks. The manuals readme.pdf, lan.pdf and Printer.pdf lie in the
// program folder and open with the desktop's PDF viewer; the maker's web
// site and tutorial-video page are settings of ordavia.ini (help/siteName,
// help/site, help/video). A missing manual or a desktop that cannot open it
// is said plainly; the calling screen carries on either way.

// The name of the maker's web site, as the help menu and the chooser show it.
QString makerSiteName();
// The page of readme.pdf that a page hint names: its leading number ("46
// หรือ 2-11" is page 46), 1 when it names none.
int manualPage(const QString& hint);

// The help chooser every screen's help button calls (`hw`): the manual, the
// web site or the tutorial video.
void helpChooser(const QString& hint, const QString& topic);
// The manual at the hinted page, after telling the user the page.
void hw3(const QString& hint, const QString& topic);
void hw1();       // the maker's web site
void hw2();       // the tutorial-video page
void lanGuide();  // `hw4`: lan.pdf
void hw7();       // Printer.pdf
// The four notices on publishing printouts as PDF files.
void internet();

// Puts the chooser and the network guide behind the shell's hooks (hw, hw4).
void installHelp();

}  // namespace ordavia
