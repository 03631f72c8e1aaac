#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <array>

#include "weekgrid/gridcaptions.h"
#include "weekgrid/quickentry.h"
#include "weekgrid/weekgridmodel.h"

class QHBoxLayout;

namespace ordavia {

// One display box of a week cell: takes no typing, is outside the tab order,
// and tells its cell when it is clicked.
class GridBox : public QLabel {
    Q_OBJECT
public:
    GridBox(const QString& code, QWidget* parent);
    const QString& code() const { return m_code; }

signals:
    void clicked(const QString& code);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    QString m_code;
};

// The three-character box beside "วัน/คาบ". While it holds the focus every
// key is its own: the screen's shortcuts do nothing.
class QuickEntryBox : public QLineEdit {
    Q_OBJECT
public:
    explicit QuickEntryBox(QWidget* parent);
    bool active() const { return m_entry.active(); }
    void start(QChar digit);

signals:
    void chosen(const QString& code);

protected:
    bool event(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void finish(bool passFocusOn);

    QuickEntry m_entry;
};

// The week grid of every screen that shows a week: 7 day rows of three boxes
// (teacher, class-group and room rows) by 14 period columns, captioned from
// the option record, drawn from what the week-grid model says. Screens whose
// cells lead on let a click choose a cell; the screens that have it get the
// quick day-period entry, which listens to the keys of the whole screen.
class WeekGridWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QStringList rowLabels;  // beside every day: teacher, class-group, room row
        bool clickable = true;
        bool quickEntry = false;
    };
    WeekGridWidget(const GridCaptions& captions, const Options& options, QWidget* parent = nullptr);
    ~WeekGridWidget() override;

    // Sets every box's text, tooltip and the colours the view gives (an
    // invalid colour leaves the box's colour as it was).
    void draw(const WeekView& week);

    // A box by row (0 teacher, 1 class group, 2 room) and slot index 1..98.
    GridBox* box(int row, int index) const { return m_boxes[index - 1][row]; }
    QuickEntryBox* quickEntryBox() const { return m_quick; }
    // The line of the quick entry, where a screen may put its buttons beside
    // it (after a stretch); null without the quick entry.
    QHBoxLayout* quickEntryLine() const { return m_quickLine; }

signals:
    void cellChosen(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::array<std::array<GridBox*, 3>, 98> m_boxes{};
    QuickEntryBox* m_quick = nullptr;
    QHBoxLayout* m_quickLine = nullptr;
};

}  // namespace ordavia
