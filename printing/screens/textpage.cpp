/*
 * Edits twelve lines of text kept in the nabteln fields of the address table's first row. The
 * constructor makes the boxes in line order, because box() finds line n at index n - 1. It leaves
 * them empty, so load() must be called before stored lines show. load() and showDefaults() change
 * only the boxes, and save() alone writes to the table.
 */
#include "printing/screens/textpage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/messagebox.h"
#include "shell/screen.h"
#include "store/database.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

namespace {

QString field(int line) { return u"nabteln"_s + QString::number(line); }

QString blanks(int n) { return QString(n, u' '); }

QString signature(const QString& office) { return u"ลงชื่อ "_s + QString(45, u'.') + office; }

// A name to be typed in, between brackets: 24 characters with them.
QString namePlaceholder() { return u"("_s + blanks(22) + u")"_s; }

}  // namespace

QString TextPage::defaultLine(int line) {
    switch (line) {
        case 4:
            return blanks(53) + signature(u"หัวหน้าจัดการเรียนการสอน"_s);
        case 5:
            return blanks(66) + namePlaceholder();
        case 7:
            return blanks(12) + signature(u" รองผู้อำนวยการฝ่ายวิชาการ"_s) + blanks(8) + signature(u" ผู้อำนวยการ"_s);
        case 8:
            // The second name starts after 25 + 24 + 56 = 105 characters, and the whole line takes
            // 129 of the 200 allowed.
            return blanks(25) + namePlaceholder() + blanks(56) + namePlaceholder();
        default:
            return {};
    }
}

TextPage::TextPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    // Appends its boxes to m_boxes, so the groups must be built in line order, 1-2 before 3-12, or
    // box() would return the wrong line.
    auto group = [this](const QString& heading, int first, int last) {
        auto* box = new QGroupBox(heading, this);
        auto* grid = new QGridLayout(box);
        grid->setVerticalSpacing(2);
        for (int line = first; line <= last; ++line) {
            auto* edit = new txtdata(box);
            edit->setObjectName(field(line));
            edit->setMaxLength(kWidth);
            grid->addWidget(new QLabel(u"บรรทัดที่ %1"_s.arg(line - first + 1), box), line - first, 0);
            grid->addWidget(edit, line - first, 1);
            m_boxes << edit;
        }
        return box;
    };
    layout->addWidget(group(u"ข้อความเหนือตารางสอนครู"_s, 1, 2));
    auto* timetable = new QLabel(u"ตารางสอนของครู"_s, this);
    timetable->setAlignment(Qt::AlignCenter);
    layout->addWidget(timetable);
    layout->addWidget(group(u"ข้อความใต้ตารางสอนครู"_s, 3, kLines));
    auto* notes = new QLabel(
        u"หมายเหตุ\n"
        "1. บรรทัดใดต้องการให้มีข้อความ  ให้คีย์ข้อความตามต้องการ  บรรทัดใดไม่ต้องการให้มีข้อความ  ไม่ต้องคีย์ข้อความ  หรือ  ทำเป็นว่าง\n"
        "2. หากข้อความมีสระบน-สระล่าง  จะมีการชดเชยสระ  ทำให้เวลาพิมพ์ออกกระดาษ  ข้อความร่นเข้า  ดังนั้น  "
        "ต้องทดลองพิมพ์ออกกระดาษดู  จึงจะได้ข้อความที่สวยงาม  เว้นระยะได้ถูกต้อง"_s,
        this);
    notes->setWordWrap(true);
    layout->addWidget(notes);

    auto* buttons = new QHBoxLayout;
    // Null when the parent is missing or is no Screen; the buttons are then plain QPushButtons.
    auto* screen = qobject_cast<Screen*>(parent);
    auto button = [&](const QString& caption, int key) {
        auto* b = screen ? screen->makeButton(caption) : new QPushButton(caption, this);
        // Makes the page the parent of a button from makeButton() too, so that it is destroyed
        // with the page.
        b->setParent(this);
        // The key is only noted on the button; the click connections below do not depend on it.
        b->setProperty("printKey", key);
        buttons->addWidget(b);
        return b;
    };
    m_defaults = button(u"ค่าทั่วไป F5"_s, Qt::Key_F5);
    m_save = button(u"บันทึกเก็บและส่งพิมพ์ F6"_s, Qt::Key_F6);
    m_reload = button(u"ให้ค่าที่บันทึกเก็บไว้ F7"_s, Qt::Key_F7);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(m_defaults, &QPushButton::clicked, this, &TextPage::showDefaults);
    // Saving and reloading reach the database and so go through runAction(); the defaults touch
    // only the boxes.
    connect(m_save, &QPushButton::clicked, this, [this] { runAction([this] { save(); }); });
    connect(m_reload, &QPushButton::clicked, this, [this] { runAction([this] { load(); }); });
}

void TextPage::load() {
    Table address(*session().data, u"address"_s);
    address.first();
    // save() fits each line to 200 characters, the box's maximum, so without rtrim() a box could
    // come back full of blanks and take no more typing. Leading blanks stay, as they place the
    // text on the line.
    for (int line = 1; line <= kLines; ++line) box(line)->setText(rtrim(address.text(field(line))));
}

void TextPage::showDefaults() {
    for (int line = 1; line <= kLines; ++line) box(line)->setText(defaultLine(line));
}

void TextPage::save() {
    const Message ask = Message::coded(u"ส่งข้อความนี้พิมพ์ และเก็บไว้ใช้ครั้งต่อไป"_s, u"เก็บข้อความนี้ไว้ใช้ครั้งต่อไป"_s, 33);
    // Asked before the transaction opens, so other users' writes do not wait on an open question.
    if (!showMessage(ask)) return;
    Database& db = *session().data;
    // Written over whatever is stored, without comparing: the last save wins.
    WriteTransaction w(db);
    Table address(db, u"address"_s);
    address.first();
    // Every box is written, empty ones too, so clearing a box clears its stored line.
    for (int line = 1; line <= kLines; ++line) address.set(field(line), fit(box(line)->text(), kWidth));
    address.write();
    w.commit();
}

}  // namespace ordavia::print
