/*
 * A password line edit that hides or shows its text by echo mode alone, so the typed text stays
 * the same.
 */
#include "users/passwordbox.h"

#include <QCheckBox>

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

PasswordBox::PasswordBox(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(8);
    setEchoMode(QLineEdit::Password);
    // 42 is the character code of "*", which replaces the style's own mask character.
    setStyleSheet(u"QLineEdit { lineedit-password-character: 42; }"_s);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void PasswordBox::showTyped(bool on) { setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); }

void PasswordBox::showStoredMask() {
    clear();
    // Qt shows a placeholder just while the box is empty, hence the clear() before it.
    setPlaceholderText(QString(maxLength(), u'*'));
}

QCheckBox* showTypedBox(QWidget* parent) {
    auto* box = new QCheckBox(u"แสดงอักษรที่คีย์"_s, parent);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

}  // namespace ordavia
