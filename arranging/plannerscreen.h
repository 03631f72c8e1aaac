// fkv3 (the arranging screen's F9): where the current teacher, the current room and up to 18 class groups are free.
#pragma once

#include <QList>

#include "arranging/planner.h"
#include "weekgrid/weekscreen.h"

class QLineEdit;

namespace ordavia::arranging {

// The free-period planner, opened over the arranging screen on the teacher
// and the room the work areas stand on. Each cell shows, at choice k's
// place, the marker of choice k's class group where that class group is
// free; the middle box is the teacher band, the bottom box the room band.
// It writes no table; the choices stay in dta(11)..dta(28) for its next
// opening from the same arranging screen.
class fkv3 : public WeekScreen {
    Q_OBJECT
public:
    explicit fkv3(QWidget* parent = nullptr);
    // Opens the planner over the open screen and returns when it has closed.
    static void start();

    const PlannerState& state() const { return m_state; }
    QLineEdit* choiceBox(int k) const { return m_choices[k - 1]; }
    QLineEdit* countBox(int k) const { return m_counts[k - 1]; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    WeekScreenDescriptor weekScreen();
    WeekData read();
    // Shows what the state holds now, without reading the owners again.
    void showState();
    void viewer(const QString& table, const QString& code, const QString& name);
    void choiceLeft(int k);

    PlannerState m_state;
    WeekData m_shown;
    QWidget* m_choiceGrid = nullptr;
    QList<QLineEdit*> m_choices;
    QList<QLineEdit*> m_counts;
};

}  // namespace ordavia::arranging
