// fkv2 (the slot editor's move): moves a lesson to another period, or into another room.
#pragma once

#include "arranging/lessonmoverules.h"
#include "weekgrid/weekscreen.h"

class QComboBox;

namespace ordavia::arranging {

// The lesson move: the lesson's teacher, class group and the chosen room
// overlaid, the lesson's cell marked; one click on a cell is one attempt,
// after which the screen closes.
class fkv2 : public WeekScreen {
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
    QComboBox* roomList() const { return m_rooms; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    WeekScreenDescriptor weekScreen();
    WeekData read() const;
    void chooseRoom(int row);
    void moveTo(const QString& target);

    LessonMoveRules m_rules;
    QComboBox* m_rooms = nullptr;
    bool m_filling = false;
};

}  // namespace ordavia::arranging
