#pragma once

#include <QLabel>
#include <array>

#include "arranging/arrangingstate.h"
#include "shell/screen.h"

class QAbstractButton;
class QLineEdit;

namespace ordavia {
class WeekGridWidget;
class GridPageFrame;
}  // namespace ordavia

namespace ordavia::arranging {

// The arranging screen: the current teacher's, class group's and room's
// weeks overlaid, their totals, pages and notes; a chosen cell opens the
// slot editor. Redrawn at every activation: its first show and the close of
// every screen it opens.
class fpelka1 : public Screen {
    Q_OBJECT
public:
    explicit fpelka1(QWidget* parent = nullptr);
    // Opens the screen over the open one and returns when it has closed.
    static void start();

    // The whole redraw from the current owners.
    void activate();
    const ArrangingState& state() const { return m_state; }
    WeekGridWidget* grid() const { return m_grid; }

protected:
    // The close box does what Esc does: the note being typed is saved first.
    void closeRequested() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The activation inside an event handler: a store failure is shown, never thrown on.
    void redraw();
    void leaveNote();
    void chooseCell(const QString& code);
    void search(bool (*popup)(QWidget*));
    void viewer(Owner owner);
    void planner();

    ArrangingState m_state;
    WeekGridWidget* m_grid = nullptr;
    GridPageFrame* m_pages = nullptr;
    QLabel* m_classWordLabel = nullptr;
    std::array<QLineEdit*, 11> m_header{};
    std::array<QLabel*, 3> m_noteLabels{};
    std::array<QLineEdit*, 3> m_notes{};
    QAbstractButton* m_exit = nullptr;
    bool m_drawing = false;
};

}  // namespace ordavia::arranging
