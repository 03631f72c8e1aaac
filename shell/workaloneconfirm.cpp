/*
 * Lays out a warning that other users must stop working, and turns the press of one of two buttons
 * into a yes or a no. The constructor ties each button to done() with its own result; ask() builds
 * a screen without a parent, runs it and compares the outcome with Accepted.
 */
#include "shell/workaloneconfirm.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>

#include "shell/basecontrols.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

WorkAloneConfirm::WorkAloneConfirm(QWidget* parent) : Screen(parent) {
    setWindowTitle(u"ทำงานคนเดียว ยุติเครือข่ายชั่วคราว"_s);
    setCloseBox(false);
    auto* layout = new QGridLayout(this);
    auto* mark = new lbitem(u"!"_s, this);
    QFont big = mark->font();
    big.setPointSize(big.pointSize() * 4);
    big.setBold(true);
    mark->setFont(big);
    mark->setAlignment(Qt::AlignCenter);
    // The mark fills column 0 beside rows 0 to 3, which hold the heading and three lines of text
    // in column 1. A further line of text there needs this span and the row numbers below raised
    // together, since rows 4 to 6 span both columns.
    layout->addWidget(mark, 0, 0, 4, 1);
    auto* heading = new lbtitle(u"กรุณาให้ผู้ใช้ท่านอื่นหยุดทำงาน"_s, this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading, 0, 1);
    layout->addWidget(new lbitem(u"1. การทำงานส่วนนี้  มีผลกระทบต่อข้อมูลโดยรวม กรุณาสั่งให้ผู้อื่น หยุดทำงานชั่วคราว"_s, this), 1, 1);
    layout->addWidget(new lbitem(u"โดยจบออกจากโปรแกรม"_s, this), 2, 1);
    layout->addWidget(new lbitem(u"2. ต้องดำเนินการที่เครื่อง Server (เครื่องที่มีโปรแกรมและข้อมูลอยู่) เท่านั้น"_s, this), 3, 1);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    layout->addWidget(rule, 4, 0, 1, 2);
    layout->addWidget(
        new lbitem(u"คำเตือน  กรณีที่ทำงานแบบเครือข่าย (Lan)  หากทำงานเครื่องเดียว  เลือกตกลง F12  ผ่านได้เลย"_s, this), 5, 0, 1,
        2);

    m_ok = new cdprint(u"ตกลง F12"_s, this);
    m_ok->setToolTip(u"สั่งผู้อื่นแล้ว  เริ่มทำงานโปรแกรมส่วนนี้ต่อ"_s);
    m_cancel = new cdprint(u"ยกเลิก Esc"_s, this);
    m_cancel->setToolTip(u"ไม่ทำงานโปรแกรมส่วนนี้"_s);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    row->addStretch();
    layout->addLayout(row, 6, 0, 1, 2);
    m_ok->onPress([this] { done(Accepted); });
    m_cancel->onPress([this] { done(Rejected); });
}

bool WorkAloneConfirm::ask() {
    WorkAloneConfirm screen;
    // Whatever run() returns other than Accepted counts as a no.
    return screen.run() == Accepted;
}

}  // namespace ordavia
