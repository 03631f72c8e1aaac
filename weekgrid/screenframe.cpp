/*
 * Closes a week screen by way of its Esc button where that can be pressed, and picks button
 * pictures from disk or the built-in set.
 */
#include "weekgrid/screenframe.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileInfo>

#include "shell/pictures.h"
#include "shell/screen.h"

namespace ordavia {

void closeAsEsc(QDialog* screen, QAbstractButton* escButton) {
    if (screen->isVisible() && escButton && escButton->isVisible() && escButton->isEnabled()) {
        pressByKey(escButton);
        return;
    }
    screen->done(QDialog::Rejected);
}

QIcon programPicture(const QString& file, const QIcon& builtIn) {
    const QString path = programFile(file);
    // A folder of that name does not count.
    return QFileInfo(path).isFile() ? QIcon(path) : builtIn;
}

}  // namespace ordavia
