#pragma once

#include <QLabel>
#include <array>

#include "arranging/lessonmoverules.h"
#include "shell/screen.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace ordavia {
class WeekGridWidget;
class GridPageFrame;
}  // namespace ordavia

namespace ordavia::arranging {

// The lesson move: the lesson's teacher, class group and the chosen room
// overlaid, the lesson's cell marked; one click on a cell is one attempt,
// after which the screen closes.
class fkv2 : public Screen {
    Q_OBJECT
public:
    explicit fkv2(QWidget* parent = nullptr);
    // Activates and shows the screen, unless the activation refuses: then
    // the refusal is shown and nothing opens.
    static void start(QWidget* parent);

    // The lesson snapshot again, the room list back on the lesson room, the
    // whole redraw. Answers the refusal, if any.
    std::optional<Message> activate();
    const LessonMoveRules& rules() const { return m_rules; }
    WeekGridWidget* grid() const { return m_grid; }
    QComboBox* roomList() const { return m_rooms; }

protected:
    // The close box does what Esc does: closes, nothing written.
    void closeRequested() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void draw();
    void chooseRoom(int row);
    void moveTo(const QString& target);

    LessonMoveRules m_rules;
    WeekGridWidget* m_grid = nullptr;
    GridPageFrame* m_pages = nullptr;
    QComboBox* m_rooms = nullptr;
    QAbstractButton* m_cancel = nullptr;
    std::array<QLineEdit*, 7> m_header{};
    QLabel* m_classWordLabel = nullptr;
    bool m_filling = false;
};

}  // namespace ordavia::arranging
