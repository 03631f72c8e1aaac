// flocts1, floctr1, flocsr1 (no menu code): the pair-lock dialog of one day-period of both owners.
#pragma once

#include <QString>
#include <array>

#include "locks/pairrules.h"
#include "shell/screen.h"

namespace ordavia {
class KeyButton;
class lbitem;
class txtdata;
}  // namespace ordavia

namespace ordavia::locks {

// Both owners' slots at dta(37), each in a side of its own. A pair is added
// only where both were free; otherwise each side edits, deletes and moves
// only a pair of the kind, found from its own slot (which may name another
// partner than the screen's). The subject and the free line are remembered
// in dta(34) and dta(35) whenever a box is left, the free line after its
// test. Every action closes the dialog but a refusal of a blank subject;
// closing puts both work areas back on the records it opened on.
class PairDialog : public Screen {
    Q_OBJECT
public:
    // Runs the dialog modally over `parent`, then puts the owners back.
    static void start(const PairKind& k, QWidget* parent);
    PairDialog(const PairKind& k, QWidget* parent = nullptr);

    bool adding() const { return m_adding; }

protected:
    void closeRequested() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Side {
        Owner owner;
        bool own = false;
        int lineAt = 2;  // the part (1 or 2) that holds the free line
        txtdata* subject = nullptr;
        txtdata* line = nullptr;
        lbitem* partner = nullptr;
        KeyButton* remove = nullptr;
        KeyButton* edit = nullptr;
        KeyButton* move = nullptr;
    };

    void leave(QObject* box);
    void add();
    void change(int side, LockAction action);
    void move(int side);

    const PairKind& m_k;
    PairOpening m_o;
    bool m_adding = false;
    std::array<Side, 2> m_sides;
    KeyButton* m_add = nullptr;
    KeyButton* m_cancel = nullptr;
};

}  // namespace ordavia::locks
