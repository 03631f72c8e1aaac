#include "printing/screens/celledit.h"

#include <QApplication>
#include <QTableWidget>

#include "shell/errhnd.h"
#include "shell/messagebox.h"
#include "store/database.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

CellEdit::CellEdit(const PrintFamily& family, bool keepsCells) : m_family(family), m_keepsCells(keepsCells) {}

CellEdit::~CellEdit() = default;

void CellEdit::forget() { m_row.reset(); }

void CellEdit::onLeavingGrid(QTableWidget* grid, std::function<void()> left) {
    // The application's focus change comes after the focus events, so an
    // open editor has committed its text by then, whichever delegate made it.
    auto inside = [grid](QWidget* w) { return w && (w == grid || grid->isAncestorOf(w)); };
    QObject::connect(qApp, &QApplication::focusChanged, grid, [inside, left](QWidget* old, QWidget* now) {
        if (inside(old) && !inside(now)) left();
    });
}

void CellEdit::enter(QTableWidget* grid, int row, int column, int recno) {
    m_row.reset();
    if (row < 0 || column < 0 || column >= m_family.columns.size() || recno <= 0) return;
    auto t = std::make_unique<Table>(*session().data, ownerTable(m_family.owner));
    if (!t->go(recno)) return;
    // Another user's change since the grid was filled shows now; else
    // leaving the cell would write the older text back over it.
    if (row < grid->rowCount())
        for (int c = 0; c < m_family.columns.size(); ++c)
            if (QTableWidgetItem* item = grid->item(row, c)) item->setText(rtrim(t->text(m_family.columns[c].field)));
    m_remembered = t->text(m_family.columns[column].field);
    // The page's own cells: the value that has the focus and the column entered.
    if (m_keepsCells) {
        session().dta(4) = m_remembered;
        session().dta(17) = QString::number(column + 1);
    }
    m_recno = recno;
    m_row = std::move(t);
}

void CellEdit::leave(QTableWidget* grid, int row, int column) {
    if (!m_row || row < 0 || row >= grid->rowCount() || column < 0 || column >= m_family.columns.size()) return;
    if (m_keepsCells) session().dta(18) = QString::number(column + 1);  // the column left
    std::unique_ptr<Table> t = std::move(m_row);
    Database& data = *session().data;
    const Field& f = t->def().field(m_family.columns[column].field);
    const QString now = fit(grid->item(row, column)->text(), f.width);
    if (now == m_remembered && !m_family.writeEveryExit) return;  // unchanged: nothing to write
    runAction([&] {
        // The row's held changes: the cell left, and on a write at every
        // exit the row's other editable cells as they stand.
        for (int c = 0; c < m_family.columns.size(); ++c)
            if (c == column || (m_family.writeEveryExit && m_family.columns[c].editable))
                t->set(m_family.columns[c].field, grid->item(row, c)->text());
        WriteTransaction w(data);
        if (t->unchangedSinceRead()) {
            t->write();
            w.commit();
        } else {
            w.rollback();
            t->discard();
            showMessage(Message{m_family.refusal, u"เขียนแฟ้มข้อมูลไม่ได้"_s, Icon::Stop, Buttons::Ok, 1});
        }
        // The row shows what is stored now.
        Record stored;
        if (Table::readRecord(data, t->def(), m_recno, stored)) {
            for (int c = 0; c < m_family.columns.size(); ++c)
                grid->item(row, c)->setText(rtrim(stored.text(m_family.columns[c].field)));
        }
    });
}

}  // namespace ordavia::print
