// SearchPopup (no code of its own): the frame the four search pop-ups fseekt..fseekv stand on.
#pragma once

#include <QList>
#include <QVector>

#include "masters/search.h"
#include "shell/screen.h"

class QRadioButton;
class QTableWidget;

namespace ordavia {
class KeyButton;
class Table;
class txtdata;
}  // namespace ordavia

namespace ordavia::masters {

// One search pop-up, parametrised by its descriptor: the search options with
// their boxes, the read-only list of the table in its work area's order, the
// live prefix filter, F2 and F4 for the first and last row, Esc back to the
// row it opened on, and a pick by Enter or a click (pickSearch, dta(32)).
class SearchPopup : public Screen {
    Q_OBJECT
public:
    explicit SearchPopup(SearchDescriptor d, QWidget* parent = nullptr);

    bool picked() const { return m_picked; }
    QTableWidget* grid() const { return m_grid; }
    txtdata* box(int option) const { return m_boxes.value(option); }
    QRadioButton* option(int option) const { return m_options.value(option); }
    const QVector<int>& rows() const { return m_rows; }

protected:
    void closeRequested() override {}
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void choose(int option);
    void typed(int option, const QString& text);
    void fill();
    void pick(int row);
    void cancel();
    void toEnd(bool last);

    SearchDescriptor m_d;
    Table& m_t;
    QList<QRadioButton*> m_options;
    QList<txtdata*> m_boxes;
    QTableWidget* m_grid = nullptr;
    QVector<int> m_rows;
    bool m_filtered = false;
    bool m_picked = false;
};

}  // namespace ordavia::masters
