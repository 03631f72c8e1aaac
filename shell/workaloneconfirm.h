// fchkclo (before every whole-data job): the work-alone confirmation.
#pragma once

#include "shell/screen.h"

namespace ordavia {

class cdprint;

// The work-alone confirmation before every whole-data job: true when the user
// says the others have stopped, false when the user cancels. It checks
// nothing itself; only its two buttons close it.
class WorkAloneConfirm : public Screen {
    Q_OBJECT
public:
    explicit WorkAloneConfirm(QWidget* parent = nullptr);
    static bool ask();

    cdprint* okButton() const { return m_ok; }
    cdprint* cancelButton() const { return m_cancel; }

private:
    cdprint* m_ok;
    cdprint* m_cancel;
};

}  // namespace ordavia
