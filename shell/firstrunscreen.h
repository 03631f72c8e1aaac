// fbegin (at a start with no operating mode set): the operating mode, server or workstation, and the data folder.
#pragma once

#include "shell/screen.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace ordavia {

class Table;

// What the first-run screen stores, without the window. `mysystem` is this
// computer's settings row; `programFolder` the folder the program runs from.
// False (nothing stored) when the data folder's path does not fit the 50
// characters the settings keep.
bool storeServerMode(Table& mysystem, const QString& programFolder, const QString& computer);
enum class WorkstationChoice { Stored, SameComputer, NotReached };
WorkstationChoice storeWorkstationMode(Table& mysystem, const QString& server, const QString& dataPath,
                                       const QString& programFolder, const QString& computer);

// The first-run screen: this computer works as the server (or alone), or as a
// workstation of a named server. Writes the operating mode when confirmed.
class FirstRunScreen : public Screen {
    Q_OBJECT
public:
    explicit FirstRunScreen(QWidget* parent = nullptr);
    static void ask();

    QRadioButton* serverChoice() const { return m_server; }
    QRadioButton* workstationChoice() const { return m_workstation; }
    QLineEdit* serverNameBox() const { return m_serverName; }
    QLineEdit* dataPathBox() const { return m_dataPath; }

protected:
    void closeRequested() override { done(Rejected); }

private:
    void choose();
    void confirm();

    QRadioButton* m_server;
    QRadioButton* m_workstation;
    QWidget* m_serverPanel;
    QWidget* m_workstationPanel;
    QLineEdit* m_serverName;
    QLineEdit* m_dataPath;
    QPushButton* m_ok;
};

}  // namespace ordavia
