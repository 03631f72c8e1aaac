// fgette (302), fgetst (304), fgetro (306): lock one period, or set one field, for many teachers, class groups or rooms
// at once.
#pragma once

#include <QList>
#include <array>

#include "locks/batchkind.h"
#include "shell/screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace ordavia::locks {

// Three pages over the kind's owner table: page 1 marks owners with "#" in
// the shared `get` (by click, by + and -, by prefix, all or none) and edits
// their fields in the list, each row stored when its cell is left; page 2
// writes, replaces or clears one lock of the kind at one day and period for
// every marked owner; page 3 sets one field of every marked owner. Pages 2
// and 3 list the marked owners only.
class BatchScreen : public Screen {
    Q_OBJECT
public:
    // Opens the screen of the kind over the open screen and runs it modally.
    static void start(const BatchKind& k);
    explicit BatchScreen(const BatchKind& k, QWidget* parent = nullptr);
    ~BatchScreen() override;

    // Shows page 0, 1 or 2 the way its key does.
    void showPage(int page);

protected:
    void closeRequested() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* markPage();
    QWidget* lockPage();
    QWidget* fieldPage();
    QTableWidget* makeList(QWidget* page, bool editable);
    QPushButton* button(QWidget* page, const QString& caption, const QString& tooltip);

    void prepare(int page, bool moveFocus = true);
    void fill(QTableWidget* list, bool markedOnly, bool editable);
    void filterByPrefix();
    void storePending();
    void enterRow(int row);
    void toggleMark(int row, std::optional<bool> marked = std::nullopt);
    void prefixLeft();
    void lineLeft(int n);
    void runLocks();
    void runFields();
    void openViewer();
    void search();
    void focusChanged(QWidget* old, QWidget* now);

    const BatchKind& m_k;
    QTabWidget* m_tabs = nullptr;
    std::array<QTableWidget*, 3> m_lists{};
    std::array<QPushButton*, 3> m_run{};     // pages 2 and 3: "เริ่มกำหนด F6"
    std::array<QPushButton*, 3> m_viewer{};  // "แสดงครู F8" / "แสดงครู F7"
    QList<QRadioButton*> m_prefixChoices;
    QList<QLabel*> m_prefixLabels;
    QList<QLineEdit*> m_prefixBoxes;
    QComboBox* m_day = nullptr;
    QComboBox* m_period = nullptr;
    std::array<QLineEdit*, 3> m_lines{};
    QList<QRadioButton*> m_fieldChoices;
    QList<QLineEdit*> m_fieldBoxes;
    bool m_filling = false;
    bool m_storing = false;
};

}  // namespace ordavia::locks
