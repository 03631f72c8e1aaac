/*
 * Builds the buttons of a print page one at a time, each going through add(), which appends it to
 * the row, so the order of calls is the order on screen.
 */
#include "printing/screens/buttonrow.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "shell/pictures.h"
#include "shell/screen.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

// The layout starts without a parent, so the caller must place layout() in the page.
ButtonRow::ButtonRow(Screen& screen, QWidget* page) : m_screen(screen), m_page(page), m_row(new QHBoxLayout) {}

QPushButton* ButtonRow::add(const QString& caption, int key, const QString& tip) {
    auto* b = m_screen.makeButton(caption);
    b->setParent(m_page);
    b->setToolTip(tip);
    // Key 0 means no key: the property stays unset, as on the save, load and export buttons.
    if (key) b->setProperty("printKey", key);
    m_row->addWidget(b);
    return b;
}

QPushButton* ButtonRow::paper(int key) {
    // The caption's number comes from the key: Qt::Key_F7 gives 7, hence "F7". Only function keys
    // give a sensible caption.
    return add(u"ขนาดกระดาษ F%1"_s.arg(key - Qt::Key_F1 + 1), key, u"วิธีตั้งศึกษาจาก วิธีใช้/การตั้งเครื่องพิมพ์"_s);
}

QPushButton* ButtonRow::preview(const QString& caption) { return add(caption, Qt::Key_F8, u"แสดงภาพก่อนพิมพ์จริง"_s); }

QPushButton* ButtonRow::print() { return add(u"พิมพ์ F9"_s, Qt::Key_F9, u"พิมพ์โดยไม่ต้องแสดงภาพก่อนพิมพ์"_s); }

QPushButton* ButtonRow::save() {
    auto* b = add(u"เก็บค่า"_s, 0, {});
    // Replaces the empty tooltip that add() was given.
    dressSaveButton(b, u"เก็บค่า"_s);
    return b;
}

QPushButton* ButtonRow::load() {
    auto* b = add(u"ค่าที่เก็บ"_s, 0, {});
    dressLoadButton(b, u"ค่าที่เก็บ"_s);
    return b;
}

QPushButton* ButtonRow::exporter(const QString& tip, bool inTabOrder) {
    auto* b = add(u"Excel"_s, 0, tip);
    if (!inTabOrder) b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

void dressSaveButton(QPushButton* b, const QString& words) {
    b->setToolTip(u"เก็บค่าตั้งพิมพ์ไว้ใช้ครั้งต่อไป"_s);
    setPicture(b, u"save.bmp"_s, words);
}

void dressLoadButton(QPushButton* b, const QString& words) {
    b->setToolTip(u"ให้ค่าตั้งพิมพ์ ตามที่เก็บไว้"_s);
    setPicture(b, u"modiftbl1.bmp"_s, words);
}

}  // namespace ordavia::print
