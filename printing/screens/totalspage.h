#pragma once

// The print page of the period-total printouts (frete5, frest5, frero5,
// frete7, frete8, frest7, fresubj7): the paged listing built at the page's
// entry, shown in a read-only grid, pressed a page or all pages at a time
// through the printout's layout, exported, with its header and footer lines
// and saved settings.

#include "printing/screens/printfamily.h"
#include "printing/screens/printrun.h"
#include "printing/totals/totalsbuild.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ordavia::print {

class PageSpinner;

class TotalsPage : public OwnPage {
    Q_OBJECT
public:
    TotalsPage(totals::Family family, Screen& screen, QWidget* parent = nullptr);
    ~TotalsPage() override;

    // A build (the wait text and cursor up) when `prepare`, else the
    // listing as it stands; the grid takes the focus. A build that fails
    // leaves the listing empty and the buttons disabled.
    bool enter(bool prepare) override;

    totals::Family family() const { return m_family; }
    const totals::Listing& listing() const { return m_listing; }
    QTableView* grid() const { return m_grid; }
    QLineEdit* headerBox(int line) const { return m_header[line - 1]; }  // 1..3
    QLineEdit* footerBox(int line) const { return m_footer[line - 1]; }  // 1..3
    QCheckBox* allPagesBox() const { return m_allPages; }
    QCheckBox* pageNumbersBox() const { return m_pageNumbers; }
    QButtonGroup* emblemGroup() const { return m_emblem; }
    QButtonGroup* footerGroup() const { return m_footerMode; }
    QLineEdit* pageCountBox() const { return m_pageCount; }
    PageSpinner* pageSpinner() const { return m_page; }
    QPushButton* previewButton() const { return m_preview; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* paperButton() const { return m_paper; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* loadButton() const { return m_load; }
    QPushButton* exportButton() const { return m_export; }

    // The page's controls as a press reads them, and the saved family's share of them.
    totals::PressInput input() const;
    totals::TotalsSettings settings() const;
    void setSettings(const totals::TotalsSettings& s);

    // One press to `where`: the spinner's page or all pages, one report a
    // page. Answers the pages sent.
    int press(Destination where, const QString& pdfFile = {});
    void exportSheet();
    void saveSettings();
    void loadSettings();

private:
    void showListing();

    totals::Family m_family;
    Screen& m_screen;
    totals::Listing m_listing;
    class Rows;
    Rows* m_rows = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_header[3] = {};
    QLineEdit* m_footer[3] = {};
    QCheckBox* m_allPages = nullptr;
    QCheckBox* m_pageNumbers = nullptr;
    QButtonGroup* m_emblem = nullptr;
    QButtonGroup* m_footerMode = nullptr;
    QLineEdit* m_pageCount = nullptr;
    PageSpinner* m_page = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_paper = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_export = nullptr;
};

// The print page of printout `family` on the frame.
PrintPage totalsPrintPage(totals::Family family);

}  // namespace ordavia::print
