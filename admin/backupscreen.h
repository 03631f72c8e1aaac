// fbackup (menu 114): back the data up into the automatic, the remembered or a new folder.
#pragma once

#include "shell/screen.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ordavia::admin {

// The backup screen. Opened by the dispatcher on the server after the rights
// gate and the work-alone confirmation, with no work area open. F12 checks
// the chosen folder and runs the one backup copy (store/backupcopy.h), then
// opens the data for shared use again and remembers the folder in
// `address.bakrestore`. A failure of the copy goes to the error table and
// closes the screen with nothing remembered. The process's working folder is
// set back when the screen closes.
class fbackup : public Screen {
    Q_OBJECT
public:
    explicit fbackup(QWidget* parent = nullptr);
    ~fbackup() override;
    static void launch();

    QString box() const;

protected:
    void closeRequested() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Choice { Auto, Last, New };
    void choose(Choice c);
    void pickFolder();
    void openSubfolder();
    void leaveSubfolder();
    void backUp();
    void setBox(const QString& path);
    void naming(bool on);
    void noFolder();

    QString m_auto;        // the automatic folder of the day the screen opened
    QString m_remembered;  // empty when that folder does not exist
    QString m_workingFolder;
    Choice m_choice = Choice::Auto;
    bool m_naming = false;

    QRadioButton* m_autoChoice;
    QRadioButton* m_lastChoice;
    QRadioButton* m_newChoice;
    QLineEdit* m_box;
    QLineEdit* m_subfolder;
    QPushButton* m_pick;
    QPushButton* m_makeSub;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QLabel* m_wait;
};

}  // namespace ordavia::admin
