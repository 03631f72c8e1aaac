// foption (menu 105 edits, 501 only shows): the class-group word and the default end-of-table notes.
#pragma once

#include <QList>
#include <QString>
#include <array>

#include "shell/screen.h"

class QButtonGroup;
class QLabel;
class QRadioButton;

namespace ordavia {
class KeyButton;
class Table;
class txtdata;
}  // namespace ordavia

namespace ordavia::admin {

// The five values of `option` that the screen sets, as its controls hold them.
struct OptionValues {
    int prestud = 0;               // 0..4
    std::array<QString, 4> notes;  // start_te, start_st, start_ro, startsum
    bool operator==(const OptionValues&) const = default;
};
// The usual values of "ค่าปกติ F4": "ชั้น ม." and the usual signature line.
OptionValues usualOptions();
// The five fields as the store holds them in the current row of `option`.
OptionValues storedOptions(const Table& option);
// The save: the five fields written over the row as stored now, the write
// waited for; of two saves the later stands.
void saveOptions(Table& option, const OptionValues& v);

// The options screen over the work area `option` that the dispatcher opened.
// dta(41) true edits; false only shows, and then nothing can be stored.
class foption : public Screen {
    Q_OBJECT
public:
    explicit foption(QWidget* parent = nullptr);
    static void openScreen();

    OptionValues values() const;
    QRadioButton* choice(int prestud) const { return m_choices.at(prestud); }
    txtdata* textBox(int n) const { return m_texts.at(n); }  // 0 start_te .. 3 startsum
    QLabel* heading() const { return m_heading; }
    KeyButton* usualButton() const { return m_usual; }
    KeyButton* storedButton() const { return m_stored; }
    KeyButton* saveButton() const { return m_save; }

protected:
    void closeRequested() override { done(Rejected); }

private:
    void setValues(const OptionValues& v);
    void load();
    void save();

    QLabel* m_heading;
    QButtonGroup* m_group;
    QList<QRadioButton*> m_choices;
    QList<txtdata*> m_texts;
    KeyButton* m_usual;
    KeyButton* m_stored;
    KeyButton* m_save;
};

}  // namespace ordavia::admin
