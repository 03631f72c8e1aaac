/*
 * Lets the user choose the main window's place and size by example: a dialog opens at the stored
 * geometry, is moved and sized, and its own rectangle is written back to the settings row. The
 * button leads to confirm(), which checks the ranges before anything is stored. The main window is
 * not moved here, so a new geometry shows once someone reads storedGeometry() and applies it.
 */
#include "shell/geometryscreen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/errhnd.h"
#include "shell/platform.h"
#include "store/rowupdate.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

bool geometryInRange(const QRect& g) {
    // All bounds are inclusive: 638 x 460 at (-10, -10) passes, while a width of 637 fails
    // whatever the other values are.
    return g.left() >= -10 && g.left() <= 100 && g.top() >= -10 && g.top() <= 100 && g.width() >= 638 &&
           g.width() <= 2048 && g.height() >= 460 && g.height() <= 1536;
}

void storeGeometry(Table& mysystem, const QRect& g) {
    updateRow(mysystem,
              {{u"xleft"_s, g.left()}, {u"ytop"_s, g.top()}, {u"xwidth"_s, g.width()}, {u"yheight"_s, g.height()}});
}

QRect storedGeometry(const Table& mysystem) {
    return QRect(int(mysystem.number(u"xleft"_s)), int(mysystem.number(u"ytop"_s)), int(mysystem.number(u"xwidth"_s)),
                 int(mysystem.number(u"yheight"_s)));
}

GeometryScreen::GeometryScreen(Table& mysystem, QWidget* parent) : Screen(parent), m_mysystem(mysystem) {
    setWindowTitle(u"กำหนดขนาดหน้าจอโปรแกรม (ดับเบิ้ลคลิกที่ไตเติ้ลบาร์นี้ หรือ คลิกปุ่ม Max Button หรือ ปรับหน้าจอตามต้องการ)"_s);
    // No close box, but it can be maximised.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowStaysOnTopHint);
    setTogglesToolbar(true);
    // Far below the accepted 638 x 460, so the screen can be made too small; confirm() is what
    // turns such a size down.
    setMinimumSize(200, 120);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    auto* ok = makeButton(u"ตกลง F12"_s, Qt::Key_F12);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    layout->addStretch();
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    const QRect g = storedGeometry(mysystem);
    move(g.topLeft());
    resize(g.size());
}

void GeometryScreen::ask(Table& mysystem) {
    GeometryScreen screen(mysystem);
    screen.run();
}

// pos() counts the window frame and size() does not, which matches the move() and resize() of the
// constructor, so confirming an untouched screen gives back the geometry it opened with.
QRect GeometryScreen::chosenGeometry() const { return QRect(pos(), size()); }

void GeometryScreen::confirm() {
    const QRect g = chosenGeometry();
    if (geometryInRange(g)) {
        // The screen closes only if runAction() reports success; otherwise it stays open with the
        // user's size.
        if (runAction([&] { storeGeometry(m_mysystem, g); })) done(Accepted);
        return;
    }
    const Answer a =
        msg(u"ขนาดหน้าจอโปรแกรม เล็กเกินไปหรือใหญ่เกินไปหรือตำแหน่งซ้ายบนสูงหรือต่ำเกินไป เลือก Ok กำหนดใหม่ เลือก Cancel ใช้ค่าเดิม"_s,
            u"กำหนดชนาดหน้าจอโปรแกรมใหม่"_s, Icon::Question, Buttons::OkCancel);
    // Cancel keeps the stored values; Ok just returns to the open screen for another try.
    if (a == Answer::Cancel) done(Rejected);
}

}  // namespace ordavia
