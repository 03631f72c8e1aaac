#pragma once

// The title memory of the A4 sheet screens: a load button that puts the
// stored sheet title back into its box, and a save button that asks first
// and then writes the box into the screen's field of `address` (a waiting
// write without comparison: of two saves the later stands).

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace ordavia::a4 {

class TitleButtons : public QWidget {
    Q_OBJECT
public:
    TitleButtons(QLineEdit* title, const QString& field, QWidget* parent);
    QPushButton* loadButton() const { return m_load; }
    QPushButton* saveButton() const { return m_save; }
    void load();
    void save();

    // The field of the school's record as stored, and a write of it.
    static QString stored(const QString& field);
    static void store(const QString& field, const QString& text);

private:
    QLineEdit* m_title;
    QString m_field;
    QPushButton* m_load;
    QPushButton* m_save;
};

}  // namespace ordavia::a4
