#pragma once

// frete1, frest1, frero1: the print-screen frame, a mark page and a print
// page driven by a family's descriptor.

#include <QVector>

#include "printing/screens/printfamily.h"
#include "printing/screens/printrun.h"
#include "shell/screen.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace ordavia::print {

class MarkPage;

class PrintScreen : public Screen {
    Q_OBJECT
public:
    explicit PrintScreen(const PrintFamily& family, QWidget* parent = nullptr);
    ~PrintScreen() override;
    // Opens the family's screen modally over the session's work areas.
    static void start(const PrintFamily& family);

    const PrintFamily& family() const { return m_family; }
    MarkPage* markPage() const { return m_markPage; }
    QTabWidget* pages() const { return m_pages; }
    QTableWidget* list() const { return m_list; }
    QPushButton* previewButton() const { return m_preview; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* exportButton() const { return m_export; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* loadButton() const { return m_load; }
    QSpinBox* spinner(Setting s) const;
    QButtonGroup* layoutGroup() const { return m_layout; }
    QButtonGroup* emblemGroup() const { return m_emblem; }
    QButtonGroup* styleGroup() const { return m_style; }
    QCheckBox* preTitleBox() const { return m_pre; }
    QCheckBox* halfBox() const { return m_half; }

    // The page's controls as values, and back.
    PageValues values() const;
    void setValues(const PageValues& v);

    // Page entries: the mark page, and the print page.
    void enterMarkPage();
    void enterPrintPage();
    // One press (Cp) to `where`: answers the pages sent.
    int press(Destination where, const QString& pdfFile = {});
    void exportSheet();
    void saveSettings();
    void loadSettings();
    qsizetype position() const { return m_pos; }
    const QVector<int>& owners() const { return m_owners; }

protected:
    void closeRequested() override;

private:
    void buildPrintPage(QWidget* page);
    void chooseLayout(int choice, bool applyCount);
    void updateButtons();
    void pageChanged(int index);
    OwnerPrint read(const Record& owner, const PrintContext& c) const;
    PrintContext context(const TeacherNames* names) const;

    const PrintFamily& m_family;
    QTabWidget* m_pages = nullptr;
    MarkPage* m_markPage = nullptr;
    QTableWidget* m_list = nullptr;
    QButtonGroup* m_layout = nullptr;
    QButtonGroup* m_emblem = nullptr;
    QButtonGroup* m_style = nullptr;
    QCheckBox* m_total = nullptr;
    QCheckBox* m_note = nullptr;
    QCheckBox* m_half = nullptr;
    QLabel* m_halfLabel = nullptr;
    QCheckBox* m_pre = nullptr;
    QList<QSpinBox*> m_spinners;
    QLineEdit* m_tp = nullptr;    // 1 preview, 2 printer
    QPushButton* m_cp = nullptr;  // the page's one print routine
    QPushButton* m_preview = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_paper = nullptr;
    QVector<int> m_owners;  // the marked owners of the print page, in order
    qsizetype m_pos = 0;    // the next owner to print
    bool m_entering = false;
};

}  // namespace ordavia::print
