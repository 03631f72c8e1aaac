// fmprog (the help menu, the sign-in's F8): the about box.
#pragma once

#include "shell/screen.h"

class QLabel;
class QTabWidget;

namespace ordavia {

class txtdata;

// The build date as the about box shows it: "dd/mm/" and the Buddhist-era
// year of the two-digit year 20yy ("01/03/22" shows "01/03/2565").
QString shownBuildDate(const QString& ddmmyy);
// This program's build date as "dd/mm/yy".
QString buildDate();

// The about box `fmprog`: version, school, build date, the colour legend of
// the text boxes, and the version pages. F2 to F6 switch its pages, Esc and
// "ตกลง Esc" close it. The toolbar is off while it is active.
class AboutScreen : public Screen {
    Q_OBJECT
public:
    explicit AboutScreen(QWidget* parent = nullptr);
    static void showAbout();

    QTabWidget* pages() const { return m_pages; }
    txtdata* schoolBox() const { return m_school; }
    txtdata* sample(int n) const { return m_samples[n - 1]; }  // 1..3

protected:
    void closeRequested() override { done(Accepted); }
    bool event(QEvent* e) override;

private:
    void fill();

    QTabWidget* m_pages;
    txtdata* m_school;
    QLabel* m_version;
    QLabel* m_build;
    txtdata* m_samples[3];
};

// Puts the about box behind the shell's hook (fmprog).
void installAboutScreen();

}  // namespace ordavia
