#pragma once

#include <QList>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace ordavia::print {

// The portfolio lines of the school record, `nabteln1`..`nabteln12`: two
// printed above a teacher's timetable and ten under it. The page edits them
// in twelve boxes, fills in the built-in defaults (F5, nothing stored),
// saves them after a question (F6, one waiting write: the last save wins)
// and reloads what is stored (F7). The layouts print the stored lines only.
class TextPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLines = 12;
    static constexpr int kWidth = 200;

    explicit TextPage(QWidget* parent = nullptr);

    // Line 1..12.
    QLineEdit* box(int line) const { return m_boxes.value(line - 1); }
    QPushButton* defaultsButton() const { return m_defaults; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* reloadButton() const { return m_reload; }

    // The boxes from the stored lines, dropping what was typed.
    void load();
    void showDefaults();
    // Asks, then stores the twelve boxes; Cancel stores nothing.
    void save();

    // The built-in default of line 1..12 (Windows-874 widths).
    static QString defaultLine(int line);

private:
    QList<QLineEdit*> m_boxes;
    QPushButton* m_defaults;
    QPushButton* m_save;
    QPushButton* m_reload;
};

}  // namespace ordavia::print
