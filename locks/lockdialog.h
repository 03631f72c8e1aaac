// flockt1, flocks1, flockr1 (no menu code): the one-slot lock dialog of a teacher, a class group or a room.
#pragma once

#include <QString>
#include <array>

#include "locks/lockkind.h"
#include "locks/lockrules.h"
#include "shell/screen.h"

namespace ordavia {
class KeyButton;
class txtdata;
}  // namespace ordavia

namespace ordavia::locks {

// The slot of the current owner that dta(37) names, shown with its kind and
// offered by the own-kind rule: adding a lock on an empty slot, editing,
// deleting or moving a lock of the kind, nothing on any other slot. The
// three lines are remembered in dta(34)..dta(36) whenever one is left, after
// its free-line test. The dialog closes after every action but a refusal of
// a blank subject line; on closing the owner is read afresh.
class LockDialog : public Screen {
    Q_OBJECT
public:
    // Runs the dialog modally over `parent`, then the closing step.
    static void start(const LockKind& k, QWidget* parent);
    LockDialog(const LockKind& k, QWidget* parent = nullptr);

    LockMode mode() const { return m_mode; }

protected:
    void closeRequested() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void leave(int n);
    void act(LockAction action);
    void move();
    std::array<QString, 3> lines() const;

    const LockKind& m_k;
    QString m_code;      // dta(37)
    QString m_snapshot;  // dta(38)
    LockMode m_mode = LockMode::View;
    std::array<txtdata*, 3> m_boxes{};
    KeyButton* m_add = nullptr;
    KeyButton* m_delete = nullptr;
    KeyButton* m_edit = nullptr;
    KeyButton* m_move = nullptr;
    KeyButton* m_cancel = nullptr;
};

}  // namespace ordavia::locks
