// frete1, frete1_1, frest1, frero1 (menu 606, 607, 608, 609): the print-screen frame, a mark page and print pages of a
// family.
#pragma once

// The frame is driven by a family's descriptor (printfamily.h): the mark
// page, the print pages with their controls, settings, layouts and exports.
// This class joins the frame's roles, each in a file of its own:
// printscreen.cpp (the pages and their entries), printpage.cpp (a print page
// built from the descriptor), printpress.cpp (the press), printsettings.cpp
// (the settings kept in the school record), printexport.cpp (the export).

#include <QVector>
#include <functional>
#include <memory>

#include "printing/screens/celledit.h"
#include "printing/screens/printfamily.h"
#include "printing/screens/printrun.h"
#include "printing/screens/runlocks.h"
#include "shell/screen.h"

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace ordavia::print {

class MarkPage;
class TextPage;

class PrintScreen : public Screen {
    Q_OBJECT
public:
    explicit PrintScreen(const PrintFamily& family, QWidget* parent = nullptr);
    ~PrintScreen() override;
    // Opens the family's screen modally over the session's work areas.
    static void start(const PrintFamily& family);

    const PrintFamily& family() const { return m_family; }
    MarkPage* markPage() const { return m_markPage; }
    TextPage* textPage() const { return m_textPage; }
    QTabWidget* pages() const { return m_pages; }
    // The controls of the print page shown last (page 2 until another is entered).
    QTableWidget* list() const { return c().list; }
    QPushButton* previewButton() const { return c().preview; }
    QPushButton* printButton() const { return c().print; }
    QPushButton* exportButton() const { return c().exporter; }
    QPushButton* saveButton() const { return c().save; }
    QPushButton* loadButton() const { return c().load; }
    QSpinBox* spinner(Setting s) const;
    QButtonGroup* layoutGroup() const { return c().layout; }
    QButtonGroup* emblemGroup() const { return c().emblem; }
    QButtonGroup* styleGroup() const { return c().style; }
    QCheckBox* preTitleBox() const { return c().pre; }
    QCheckBox* halfBox() const { return c().half; }
    // The page a family draws whole, on the print page shown last; null on the frame's own pages.
    OwnPage* ownPage() const { return c().own; }

    // A page printed a list page at a time: the page-count box, the page
    // spinner and the paging of its last count.
    QLineEdit* pageCountBox() const { return c().pageCount; }
    QSpinBox* pageSpinner() const { return c().pageSpin; }
    const ListPaging& paging() const { return c().paging; }

    // The page's controls as values, and back.
    PageValues values() const;
    void setValues(const PageValues& v);

    // Page entries: the mark page, and the print page.
    void enterMarkPage();
    // Print page `index` (0 page 2, 1 page 3).
    void enterPrintPage(int index = 0);
    // One press (Cp) to `where`: answers the pages sent.
    int press(Destination where, const QString& pdfFile = {});
    void exportSheet();
    void saveSettings();
    void loadSettings();
    qsizetype position() const { return m_pos; }
    const QVector<int>& owners() const { return m_owners; }

protected:
    void closeRequested() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Runs `job` with the screen stepped aside, once however many sheets it
    // sends, and brings the screen back also when the job fails.
    void stepAside(const std::function<void()>& job);
    // Print page `index` from the family's descriptor, in parts: the list,
    // the layout choice, the option groups (emblem, the family's own, title
    // style, summary kind), the spinners and text boxes (answering the
    // settings' next row), the check boxes with the remarks, the buttons.
    void buildPrintPage(int index);
    void buildList(QWidget* page, QGridLayout* grid);
    void buildLayoutChoice(QWidget* page, QGridLayout* grid);
    void buildOptionGroups(QWidget* settings, QGridLayout* s, bool remarksLeft);
    int buildSpinners(QWidget* settings, QGridLayout* s, int index);
    void buildChecks(QWidget* settings, QGridLayout* s, bool remarksLeft, int row);
    void buildButtons(QWidget* page, QGridLayout* grid);
    // The family's cell of the page state.
    QVariant& state() const;
    OwnerSet markedOwners() const;
    // The print page's list from the marked owners.
    void fillList();
    void chooseLayout(int choice, bool applyCount);
    // The highest value spinner `sp` of print page `index` takes: the
    // layout's places for a count bound by them.
    int spinnerHigh(int index, const Spinner& sp) const;
    void updateButtons();
    // The list's current row at the next owner to print, none past the end.
    void showPosition();
    void enterListCell(int row, int column);
    void pageChanged(int index);
    OwnerPrint read(const Record& owner, const PrintContext& c) const;
    // A page printed a list page at a time: the count under a waiting read,
    // its controls, and one press of the spinner's page after the recount.
    void countPaged();
    void showPaging();
    int pressPage(Destination where, const QString& pdfFile);
    PrintContext context(const TeacherNames* names, const Record& option) const;

    // The controls of one print page.
    struct PageControls {
        QWidget* page = nullptr;
        QTableWidget* list = nullptr;
        QButtonGroup* layout = nullptr;
        QButtonGroup* emblem = nullptr;
        QButtonGroup* style = nullptr;
        QButtonGroup* kind = nullptr;
        QCheckBox* total = nullptr;
        QCheckBox* note = nullptr;
        QCheckBox* half = nullptr;
        QLabel* halfLabel = nullptr;
        QCheckBox* pre = nullptr;
        QList<QSpinBox*> spinners;
        QList<QButtonGroup*> choices;  // the family's own option groups
        QList<QLineEdit*> texts;       // the family's text boxes
        QList<QWidget*> withNote;      // shown only while the note check box is on
        QLineEdit* tp = nullptr;       // 1 preview, 2 printer
        QPushButton* cp = nullptr;     // the page's one print routine
        QPushButton* preview = nullptr;
        QPushButton* print = nullptr;
        QPushButton* exporter = nullptr;
        QPushButton* save = nullptr;
        QPushButton* load = nullptr;
        QPushButton* paper = nullptr;
        OwnPage* own = nullptr;          // a page the family draws whole
        QLineEdit* pageCount = nullptr;  // a page printed a list page at a time
        QSpinBox* pageSpin = nullptr;
        ListPaging paging;
    };
    PageControls& c() { return m_print[m_active]; }
    const PageControls& c() const { return m_print[m_active]; }
    const PrintPage& pg() const { return m_family.pages[m_active]; }

    const PrintFamily& m_family;
    QTabWidget* m_pages = nullptr;
    MarkPage* m_markPage = nullptr;
    TextPage* m_textPage = nullptr;
    int m_firstPrintTab = 1;  // the tab of print page 0
    CellEdit m_listEdit;      // the cell of an editable list that has the focus
    bool m_listLoading = false;
    QList<PageControls> m_print;
    qsizetype m_active = 0;  // the print page shown last
    QVector<int> m_owners;   // the marked owners of the print page, in order
    qsizetype m_pos = 0;     // the next owner to print
    bool m_entering = false;
    bool m_sized = false;          // sized to its pages once, at its first showing
    QString* m_refusal = nullptr;  // where a press standing aside keeps the printer's refusal
    mutable QVariant m_ownState;   // the page state of a family that keeps none in dta
};

}  // namespace ordavia::print
