#pragma once

// The button row under a print page: the paper help, the preview and the
// print buttons, the save and load buttons of the settings kept in the
// school record (pictures, their words standing in while a picture is
// missing), and the export button. A button on a key carries it as its
// "printKey" property: the frame gives each such key to the visible,
// enabled button that carries it.

#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace ordavia {
class Screen;
}

namespace ordavia::print {

class ButtonRow {
public:
    // The row's buttons are made by `screen` and stand on `page`.
    ButtonRow(Screen& screen, QWidget* page);
    // The layout to place under the page.
    QHBoxLayout* layout() const { return m_row; }

    QPushButton* add(const QString& caption, int key, const QString& tip);
    QPushButton* paper(int key);
    QPushButton* preview(const QString& caption);
    QPushButton* print();
    QPushButton* save();
    QPushButton* load();
    // The export button, passed over by the Tab key unless `inTabOrder`.
    QPushButton* exporter(const QString& tip, bool inTabOrder);

private:
    Screen& m_screen;
    QWidget* m_page;
    QHBoxLayout* m_row;
};

// The save and load buttons' tooltip and picture, `words` standing in for it.
void dressSaveButton(QPushButton* b, const QString& words);
void dressLoadButton(QPushButton* b, const QString& words);

}  // namespace ordavia::print
