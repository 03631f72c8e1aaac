/*
 * Ends an arranging screen through its Esc button if that can be pressed, otherwise directly with
 * a rejected result.
 */
#include "arranging/closebox.h"

#include <QAbstractButton>
#include <QDialog>

#include "shell/screen.h"

namespace ordavia::arranging {

void closeAsEsc(QDialog* screen, QAbstractButton* escButton) {
    if (screen->isVisible() && escButton && escButton->isVisible() && escButton->isEnabled()) {
        pressByKey(escButton);
        return;
    }
    screen->done(QDialog::Rejected);
}

}  // namespace ordavia::arranging
