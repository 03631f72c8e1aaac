// frete6, frest6, frero6 (menus 626-628): the A4 sheets of many teachers,
// class groups or rooms, one screen on the owner descriptor of each.
#pragma once

#include <QVector>

#include "printing/a4/sheetowner.h"
#include "shell/screen.h"

class QButtonGroup;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace ordavia {
class Database;
class Record;
class Report;
}  // namespace ordavia

namespace ordavia::a4 {

class SheetGrid;
class TitleButtons;

// The report of one sheet: the rows `rows` of the print table, dta(5) the
// title, dta(6) the page text, dta(7) the heading caption, the row of
// `option` as named values.
Report sheetReport(Database& local, const SheetOwner& owner, const QVector<int>& rows, int periods,
                   const QString& title, const QString& pageText, const QString& caption, const Record& option);

class SheetScreen : public Screen {
    Q_OBJECT
public:
    explicit SheetScreen(const SheetOwner& owner, QWidget* parent = nullptr);
    ~SheetScreen() override;
    static void start(const SheetOwner& owner);

    QTabWidget* pages() const { return m_pages; }
    QTabWidget* sheetPages() const { return m_sheetPages; }
    QTableWidget* selection() const { return m_selection; }
    SheetGrid* printGrid() const { return m_printGrid; }
    SheetGrid* exportGrid() const { return m_exportGrid; }
    QLineEdit* sheetCountBox() const { return m_count; }
    QSpinBox* sheetSpinner() const { return m_sheet; }
    QLineEdit* titleBox() const { return m_title; }
    TitleButtons* titleButtons() const { return m_titleButtons; }
    QButtonGroup* printPeriods() const { return m_printPeriods; }
    QButtonGroup* exportPeriods() const { return m_exportPeriods; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* previewButton() const { return m_preview; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* printExportButton() const { return m_printExport; }
    QPushButton* fullExportButton() const { return m_fullExport; }
    const QVector<int>& chosen() const { return m_chosen; }

    void enterSelectionPage();
    void enterSheetPage();
    // The sheet print routine: to the preview (1) or the printer (2).
    void printSheet(int output);
    void exportRows(bool full);
    void weekCopyAsked();

protected:
    void closeRequested() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSelectionPage();
    QWidget* buildPrintPage();
    QWidget* buildExportPage();
    void bindKeys();
    // The heading caption of `setcopy` on the selection grid and both grids.
    void showCaption(int setcopy);
    void fillSelection();
    void setMark(int row, const QString& mark);
    void showSheets();
    int periods(bool full) const;
    void finishEdits();
    bool onSheetPage() const;

    const SheetOwner& m_owner;
    Database& m_local;
    QString m_caption;
    QVector<int> m_chosen;
    QVector<int> m_rows;  // the selection grid's rows
    QTabWidget* m_pages = nullptr;
    QTabWidget* m_sheetPages = nullptr;
    QTableWidget* m_selection = nullptr;
    SheetGrid* m_printGrid = nullptr;
    SheetGrid* m_exportGrid = nullptr;
    QLineEdit* m_count = nullptr;
    QSpinBox* m_sheet = nullptr;
    QLineEdit* m_title = nullptr;
    TitleButtons* m_titleButtons = nullptr;
    QButtonGroup* m_printPeriods = nullptr;
    QButtonGroup* m_exportPeriods = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_markAll = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_paper = nullptr;
    QPushButton* m_printExport = nullptr;
    QPushButton* m_fullExport = nullptr;
    QList<QPushButton*> m_exits;
    bool m_switching = false;
};

}  // namespace ordavia::a4
