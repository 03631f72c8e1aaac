// fchkte, fchkst, fchkro (no menu code): a teacher's, class group's or room's filled periods counted by subject and
// partner.
#pragma once

#include <QList>
#include <array>
#include <memory>
#include <optional>

#include "shell/screen.h"
#include "store/periodcount.h"
#include "store/slot.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ordavia {
class GridPageFrame;
class Record;
class RowsPageView;
class BoardPageView;
}  // namespace ordavia

namespace ordavia::views {

// The period-count check of the current record of teach, stud or room. A
// counting pass runs at every activation (its opening, each return to it
// from another window) and on F4: the owner's 98 slots copied in one read,
// then nine groups a screen, F5 for the next, the total row at the end. The
// teacher's check shows the stored summary pages beside the list, the class
// group's its stored summary rows; the room's none. It writes nothing.
class PeriodCheckScreen : public Screen {
    Q_OBJECT
public:
    explicit PeriodCheckScreen(Owner owner, QWidget* parent = nullptr);
    ~PeriodCheckScreen() override;
    static void start(Owner owner);

    // A new counting pass from the first group. Throws StoreError.
    void pass();

    // The list row `row` 1..9: box 0 the subject, 1 the partner, 2 the week
    // count, 3..9 days 1 to 7.
    QLineEdit* listBox(int row, int box) const { return m_rows[row - 1][box]; }
    // Box 0 the week total, 1..7 days 1 to 7.
    QLineEdit* totalBox(int box) const { return m_totals[box]; }
    QWidget* totalRow() const { return m_totalRow; }
    QPushButton* continueButton() const { return m_continue; }

protected:
    void closeRequested() override;
    void changeEvent(QEvent* e) override;

private:
    void showGroups();
    void clearRows();
    void fillSummary(const Record& row);

    Owner m_owner;
    std::optional<PeriodCount> m_count;
    std::array<QLabel*, 7> m_days{};
    QLabel* m_heading = nullptr;  // the class check's word-chosen heading
    std::array<QLineEdit*, 4> m_head{};
    std::array<std::array<QLineEdit*, 10>, PeriodCount::kRowsPerScreen> m_rows{};
    std::array<QLineEdit*, 8> m_totals{};
    QWidget* m_totalRow = nullptr;
    QPushButton* m_continue = nullptr;
    QPushButton* m_exit = nullptr;
    GridPageFrame* m_pages = nullptr;
    RowsPageView* m_summaryRows = nullptr;
    BoardPageView* m_board = nullptr;
    QLabel* m_summaryCaption = nullptr;
    bool m_left = false;  // another window has been active since the last pass
};

}  // namespace ordavia::views
