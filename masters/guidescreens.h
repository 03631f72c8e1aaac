// fwizard1, fwizard2 (menus 201, 202): the lunch-break guide and the period wizards, with doors.
#pragma once

#include "masters/guides.h"
#include "shell/screen.h"

class QTabWidget;

namespace ordavia::masters {

// A guide screen: its texts, page by page, with the door buttons beside the
// sentences that name their steps. A door hides the guide, runs its menu
// code through the dispatcher (so the rights gate decides exactly as for the
// menu entry) and shows the guide again on the page it showed.
class GuideScreen : public Screen {
    Q_OBJECT
public:
    explicit GuideScreen(Guide guide, QWidget* parent = nullptr);

    // The page shown (0 for the one page of the lunch-break guide).
    int page() const;
    void setPage(int page);

protected:
    void closeRequested() override;

private:
    QWidget* makePage(const GuidePage& page, int number);

    GuideDescriptor m_guide;
    QTabWidget* m_tabs = nullptr;
};

// The lunch-break guide (menu code 201).
class LunchBreakGuide : public GuideScreen {
    Q_OBJECT
public:
    explicit LunchBreakGuide(QWidget* parent = nullptr);
    static void openScreen();
};

// The period wizards, four pages (menu code 202).
class PeriodWizardsScreen : public GuideScreen {
    Q_OBJECT
public:
    explicit PeriodWizardsScreen(QWidget* parent = nullptr);
    static void openScreen();
};

}  // namespace ordavia::masters
