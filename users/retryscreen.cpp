/*
 * One two-button dialog serves both questions: fnotpa() and fn_pas() supply the texts, the buttons
 * end it with Accepted or Rejected, and ask() turns that into true or false for the caller.
 */
#include "users/retryscreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

RetryScreen::RetryScreen(const Texts& texts, QWidget* parent) : Screen(parent) {
    setWindowTitle(QString());
    // With no close box, the answer comes from the two buttons and their keys.
    setCloseBox(false);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(texts.text, this);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    auto* row = new QHBoxLayout;
    auto* retry = makeButton(u"ลองใหม่ F12"_s, Qt::Key_F12);
    auto* cancel = makeButton(u"ยกเลิก Esc"_s, Qt::Key_Escape);
    retry->setToolTip(texts.retryTip);
    cancel->setToolTip(texts.cancelTip);
    row->addWidget(retry);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(retry, &QPushButton::clicked, this, [this] { done(Accepted); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(Rejected); });
    // Retry holds the focus at the start, so it is the default choice.
    retry->setFocus();
}

bool RetryScreen::ask() { return run() == Accepted; }

bool fnotpa() {
    RetryScreen screen({u"ชื่อ-รหัสผ่านไม่ถูกต้อง"_s, u"คียรหัสผ่านใหม่"_s, u"ยกเลิกการเข้าโปรแกรมส่วนนี้"_s});
    return screen.ask();
}

bool fn_pas() {
    // The empty tips leave both buttons without a tooltip.
    RetryScreen screen({u"รหัสผ่านไม่ถูกต้อง"_s, {}, {}});
    return screen.ask();
}

}  // namespace ordavia
