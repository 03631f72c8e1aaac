/*
 * Edits or shows the word put before student codes and the four default footnotes of the
 * timetables. Values travel as one OptionValues between the option table, the usual defaults and
 * the controls, so loading, resetting and saving share the same conversions. The flag dta(41) must
 * be set before the screen is built, because the constructor reads it to unlock or lock the
 * controls. The constructor loads the stored values last, once the controls exist.
 */
#include "admin/options.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/hooks.h"
#include "shell/pictures.h"
#include "store/rowupdate.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::admin {

namespace {

constexpr int kNoteWidth = 110;

// The position in this list ties everything together: field n belongs to notes[n], to label n and
// to text box n. A change of order here must be made in the labels as well.
const QStringList& noteFields() {
    static const QStringList f{u"start_te"_s, u"start_st"_s, u"start_ro"_s, u"startsum"_s};
    return f;
}

}  // namespace

OptionValues usualOptions() {
    // The line fills a note box exactly: 6 + 28 + 32 + 33 + 11 = 110 characters, the limit
    // kNoteWidth. A longer wording would no longer fit the box.
    const QString line =
        u"ลงชื่อ"_s + QString(28, u'.') + u"รองผู้อำนวยการฝ่ายวิชาการ ลงชื่อ"_s + QString(33, u'.') + u"ผู้อำนวยการ"_s;
    return {0, {line, line, line, line}};
}

OptionValues storedOptions(const Table& option) {
    OptionValues v;
    // Keeps a stored number within the five words on offer: 7 becomes 4 and -1 becomes 0.
    v.prestud = qBound(0, int(option.number(u"prestud"_s)), 4);
    for (int n = 0; n < 4; ++n) v.notes[n] = option.text(noteFields()[n]);
    return v;
}

void saveOptions(Table& option, const OptionValues& v) {
    // The word and the four notes go into one map, so a single row update carries all five values.
    QVariantMap values{{u"prestud"_s, v.prestud}};
    for (int n = 0; n < 4; ++n) values.insert(noteFields()[n], v.notes[n]);
    updateRow(option, values);
}

foption::foption(QWidget* parent) : Screen(parent) {
    setWindowTitle(QString());
    setCloseBox(true);
    auto* layout = new QVBoxLayout(this);
    m_heading = new lbtitle(QString(), this);
    QFont big = m_heading->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    m_heading->setFont(big);
    layout->addWidget(m_heading);

    auto* word = new QGroupBox(u"กำหนดคำนำหน้ารหัสนักเรียน"_s, this);
    auto* wordLayout = new QGridLayout(word);
    wordLayout->addWidget(new lbitem(u"คำนำหน้ารหัสนักเรียน"_s, word), 0, 0);
    m_group = new QButtonGroup(this);
    const QStringList words{u"ชั้น ม."_s, u"ชั้น ป."_s, u"นักเรียน"_s, u"นิสิต"_s, u"นักศึกษา"_s};
    auto* choices = new QHBoxLayout;
    for (int i = 0; i < words.size(); ++i) {
        auto* b = new QRadioButton(words[i], word);
        b->setObjectName(u"prestud%1"_s.arg(i));
        // The button's id is its position in the list of words, and this same number is stored as
        // prestud. Reordering the words would change the meaning of stored records.
        m_group->addButton(b, i);
        m_choices << b;
        choices->addWidget(b);
    }
    choices->addStretch();
    wordLayout->addLayout(choices, 0, 1);
    wordLayout->addWidget(new lbtitle(u"ข้อแนะนำ"_s, word), 1, 0, 1, 2);
    for (const QString& line :
         {u"- กำหนด ชั้น ม. หากนักเรียนทุกห้องเป็น ม."_s, u"- กำหนด ชั้น ป. หากนักเรียนทุกห้องเป็น ป. "_s,
          u"- กำหนด นักเรียน หากรหัสนำหน้าไม่เหมือนกัน เช่น มีทั้ง ชั้น ป. และชั้น ม. โดยเลือก Option นักเรียนในฟอร์มนี้ "
          u"จบออกจากฟอร์มนี้ "_s,
          u"แล้วไปที่เมนู แฟ้มข้อมูล นักเรียน ช่องรหัสนักเรียน ให้คีย์เป็น ป.1/1 , ป.1/2 , ... , ม.1/1 , ม.1/2 , ... เป็นต้น"_s,
          u"- กำหนด นิสิต หรือ นักศึกษา หากรหัสนักเรียนเป็น นิสิต หรือ นักศึกษา"_s})
        wordLayout->addWidget(new lbitem(line, word), wordLayout->rowCount(), 0, 1, 2);
    layout->addWidget(word);

    auto* notes = new QGroupBox(u"ค่าเริ่มต้นบันทึกท้าย"_s, this);
    auto* notesLayout = new QGridLayout(notes);
    const QStringList labels{u"ตารางสอนครู"_s, u"ตารางเรียนนักเรียน"_s, u"ตารางการใช้ห้องเรียน"_s, u"ตารางรวม"_s};
    for (int n = 0; n < 4; ++n) {
        auto* box = new txtdata(notes);
        box->setObjectName(noteFields()[n]);
        box->setMaxLength(kNoteWidth);
        box->setMinimumWidth(640);
        notesLayout->addWidget(new lbitem(labels[n], notes), n, 0);
        notesLayout->addWidget(box, n, 1);
        m_texts << box;
    }
    m_texts[3]->setToolTip(u"ตารางครู นักเรียน และห้องเรียน รวม"_s);
    layout->addWidget(notes);

    m_usual = new cdadd(u"ค่าปกติ F4"_s, this);
    m_usual->setToolTip(u"ค่าที่มักใช้กันทั่วไป"_s);
    m_stored = new cdadd(u"ค่าเดิม F5"_s, this);
    m_stored->setToolTip(u"ค่าที่ได้บันทึกครั้งสุดท้าย"_s);
    m_save = new cdadd(u"บันทึก / จบ F12"_s, this);
    m_save->setToolTip(u"บันทึกและจบออกจากฟอร์ม"_s);
    auto* cancel = new cdexit(u"ยกเลิก Esc"_s, this);
    auto* help = new KeyButton(QString(), u"วิธีใช้"_s, this);
    setPicture(help, u"cd33.bmp"_s, u"?"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The casts give the list one element type, since the buttons are of different classes.
    for (QPushButton* b :
         {static_cast<QPushButton*>(m_usual), static_cast<QPushButton*>(m_stored), static_cast<QPushButton*>(m_save),
          static_cast<QPushButton*>(cancel), static_cast<QPushButton*>(help)})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);

    m_usual->onPress([this] { setValues(usualOptions()); });
    m_stored->onPress([this] { load(); });
    m_save->onPress([this] { save(); });
    help->onPress([] { hw(u"43 หรือ 2-8"_s, u"กำหนดเงื่อนไข"_s); });

    // True for editing, false for showing. When showing, the notes are read-only rather than
    // disabled, so their text can still be selected and scrolled.
    const bool edit = session().dta(41).toBool();
    m_heading->setText(edit ? u"กำหนดเงื่อนไข"_s : u"แสดงการกำหนดเงื่อนไข"_s);
    for (KeyButton* b : {m_usual, m_stored, m_save}) b->setEnabled(edit);
    for (QRadioButton* b : m_choices) b->setEnabled(edit);
    for (txtdata* t : m_texts) t->setReadOnly(!edit);
    load();
}

void foption::openScreen() {
    foption screen(screenParent());
    screen.run();
}

OptionValues foption::values() const {
    OptionValues v;
    // checkedId() is -1 while no button is checked, and that counts as the first word.
    v.prestud = qMax(0, m_group->checkedId());
    for (int n = 0; n < 4; ++n) v.notes[n] = m_texts[n]->text();
    return v;
}

void foption::setValues(const OptionValues& v) {
    // Bounded again because the value indexes the list of buttons and a caller may pass any
    // number.
    m_choices.at(qBound(0, v.prestud, 4))->setChecked(true);
    for (int n = 0; n < 4; ++n) {
        m_texts[n]->setText(v.notes[n]);
        // A long note would otherwise be scrolled to its end; this shows its beginning.
        m_texts[n]->setCursorPosition(0);
    }
}

// Serves both the opening of the screen and F5, where it replaces unsaved entries with the stored
// ones.
void foption::load() {
    runAction([this] {
        // What was stored last, also by another computer since the screen opened.
        Table& option = area(u"option"_s);
        // Moves to the first record when the area stands past the end or reread() answers true;
        // otherwise the current record is used as just read again.
        if (option.eof() || option.reread()) option.first();
        setValues(storedOptions(option));
    });
}

void foption::save() {
    // A second guard besides the disabled button, so nothing is written while the screen only
    // shows.
    if (!session().dta(41).toBool()) return;
    const OptionValues v = values();
    // The screen closes only when the update succeeded; after a failure it stays open with the
    // entries intact.
    if (runAction([&v] { saveOptions(area(u"option"_s), v); })) done(Accepted);
}

}  // namespace ordavia::admin
