/*
 * Finds files of the program folder and puts pictures on buttons, trying the file, then a drawn
 * picture, then a caption.
 */
#include "shell/pictures.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QIcon>

#include "shell/toolicons.h"
#include "store/session.h"
#include "store/text.h"

namespace ordavia {

QString programFile(const QString& name) {
    const QString n = alltrim(name);
    if (n.isEmpty()) return {};
    // Nothing is put between the two parts, so programFolder must end with its own separator.
    return QFileInfo(n).isAbsolute() ? n : session().programFolder + n;
}

void setPicture(QAbstractButton* button, const QString& file, const QString& fallback) {
    const QString path = programFile(file);
    // A blank name gives an empty path, which is no file, and so falls through to the drawn
    // picture or the caption.
    if (QFileInfo(path).isFile()) {
        button->setIcon(QIcon(path));
        // Clears a caption left by an earlier call.
        button->setText(QString());
    } else if (const QIcon drawn = drawnPicture(file); !drawn.isNull()) {
        button->setIcon(drawn);
        button->setText(QString());
    } else {
        button->setIcon(QIcon());
        button->setText(fallback);
    }
}

}  // namespace ordavia
