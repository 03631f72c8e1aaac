#pragma once

#include <QLabel>
#include <QTabWidget>
#include <array>

#include "weekgrid/summarypages.h"

class QLineEdit;

namespace ordavia {

// A header box of the week-grid screens: read-only, outside the tab order,
// `width` characters wide.
QLineEdit* headerBox(QWidget* parent, const QString& name, int width);

// A summary rows page: 24 rows of three boxes in two blocks, and the total.
// `teacherSide` picks the headings ("วิชา", "ชั้น", "รวม" / "วิชา", "ครู", "รวม").
class RowsPageView : public QWidget {
    Q_OBJECT
public:
    RowsPageView(bool teacherSide, QWidget* parent = nullptr);
    void draw(const RowsPage& page);
    QLabel* box(int row, int part) const { return m_boxes[row - 1][part]; }  // row 1..24
    QLabel* totalBox() const { return m_total; }

private:
    std::array<std::array<QLabel*, 3>, 24> m_boxes{};
    QLabel* m_total = nullptr;
};

// The teacher's subject board: five lines of twelve cells, "อื่นๆ", the total.
class BoardPageView : public QWidget {
    Q_OBJECT
public:
    explicit BoardPageView(QWidget* parent = nullptr);
    void draw(const BoardPage& page);

private:
    std::array<std::array<QLabel*, 12>, 5> m_cells{};
    QLabel* m_others = nullptr;
    QLabel* m_othersTotal = nullptr;
    QLabel* m_total = nullptr;
};

// The page frame of the week-grid screens: up to four pages, Ctrl+A .. Ctrl+D
// showing the first to the fourth. The screen sees these keys before its
// controls: they turn the page from any box (a note box would take Ctrl+A as
// "select all"), except the quick day-period entry while it is open.
class GridPageFrame : public QTabWidget {
    Q_OBJECT
public:
    explicit GridPageFrame(QWidget* parent = nullptr);
    ~GridPageFrame() override;
    // Shows page `index`; a box of the page being left is left first, so
    // that it does its work (a note save) before the page changes.
    void showPage(int index);
    int addPage(QWidget* page, const QString& caption);
    // The tab that shows `page`, or -1.
    int pageIndex(QWidget* page) const;
    void setCaption(QWidget* page, const QString& caption);
    // The width that stands beside the frame on its screen (buttons, a
    // list), which its captions leave free of the desktop's width.
    void setRoomBeside(int pixels);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Captions stand whole; when long names make the tabs wider than the
    // desktop, the tabs take a smaller font rather than the screen a
    // scroll bar.
    void fitCaptions();

    int m_beside = 0;
};

}  // namespace ordavia
