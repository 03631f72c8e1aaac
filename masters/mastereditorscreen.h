// MasterEditorScreen (no code of its own): the frame the four master editors fedteac..fedsubj stand on.
#pragma once

#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

#include "masters/masterdescriptor.h"
#include "shell/screen.h"

class QFrame;
class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace ordavia {
class KeyButton;
class Table;
class txtdata;
}  // namespace ordavia

namespace ordavia::masters {

struct Answer;

// The master-editor pattern on screen: the grid of the descriptor's columns
// over the editor's work area, cells saved as they are left, the add box with
// its live prefix filter, delete, clear periods, export, search, help and
// exit. Every rule is the library's (mastereditor.h); the screen shows what
// the rules answer. The mode comes from dta(41) each time it becomes active.
class MasterEditorScreen : public Screen {
    Q_OBJECT
public:
    MasterEditorScreen(MasterDescriptor d, QWidget* parent = nullptr);

    const MasterDescriptor& descriptor() const { return m_d; }
    QTableWidget* grid() const { return m_grid; }
    txtdata* addBox() const { return m_addBox; }
    QLabel* title() const { return m_title; }
    // The grid row of a record; -1 when it is not listed.
    int rowOf(int recno) const { return int(m_rows.indexOf(recno)); }
    int columnOf(const QString& field) const;
    const QVector<int>& rows() const { return m_rows; }

protected:
    void closeRequested() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void applyMode();
    void fill();
    void refreshInPlace();
    void standOnCurrent(int column = -1);
    void cellEntered(int row, int column);
    void cellLeft(QTableWidgetItem* item);
    void afterJob(const Answer& a);
    void openAdd();
    void submitAdd();
    void typedInAdd(const QString& text);
    void remove();
    void clear();
    void exportSheet();
    void search();
    void viewer();
    void exitPressed();
    QString cellText(const QString& field, const QVariant& v) const;

    MasterDescriptor m_d;
    Table& m_t;
    QLabel* m_title = nullptr;
    QTableWidget* m_grid = nullptr;
    QFrame* m_addFrame = nullptr;
    txtdata* m_addBox = nullptr;
    KeyButton* m_addButton = nullptr;
    KeyButton* m_removeButton = nullptr;
    KeyButton* m_clearButton = nullptr;
    QVector<int> m_rows;
    std::optional<QVector<int>> m_filter;
    int m_entryRow = -1;
    int m_entryColumn = -1;
    QVariant m_onEntry;
    bool m_filling = false;
    bool m_submitting = false;
};

}  // namespace ordavia::masters
