// fpelka2 (menu 402): insert or delete a period column in every timetable, the data held alone.
#pragma once

#include "arranging/columnjob.h"
#include "shell/screen.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace ordavia {
class KeyButton;
}

namespace ordavia::arranging {

// The period-column job. The dispatcher opens it on the server after the
// supervisor password and the work-alone confirmation, with the work areas
// open. The OK button asks once, then runs the job with the data this
// program's alone: a job refused (another program still has the data open)
// or failed is reported by the error table and the screen closes, back to
// the main menu, with no slot changed. A job that went through leads into
// the week settings; a blocked one shows the blocking list while the data
// is still held alone. Either way the data is shared again afterwards and
// the screen stays open for another job, until Esc.
class fpelka2 : public Screen {
    Q_OBJECT
public:
    explicit fpelka2(QWidget* parent = nullptr);
    static void openScreen();

    ColumnAction action() const { return m_action; }
    int column() const;

protected:
    void closeRequested() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setAction(ColumnAction action);
    void runJob();
    void viewer(const QString& code, const QString& name);

    ColumnAction m_action = ColumnAction::Insert;
    QRadioButton* m_insert = nullptr;
    QRadioButton* m_delete = nullptr;
    QLabel* m_columnLabel = nullptr;
    QLineEdit* m_column = nullptr;
    KeyButton* m_ok = nullptr;
    QLabel* m_wait = nullptr;
    QLabel* m_means = nullptr;
    QLabel* m_method = nullptr;
    QLabel* m_step1 = nullptr;
    QLabel* m_step2 = nullptr;
};

}  // namespace ordavia::arranging
