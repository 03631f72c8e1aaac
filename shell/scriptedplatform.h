#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

#include "shell/platform.h"

class QTimer;
class QWidget;

namespace ordavia {

// The platform layer of the tests: records every message and plays queued
// answers (the default button's answer when none is queued), and lets a test
// set the computer name, the screen size and the clock.
class ScriptedPlatform final : public Platform {
public:
    ScriptedPlatform();
    ~ScriptedPlatform() override;
    // Installs a new scripted platform and answers it.
    static ScriptedPlatform& install();

    QList<Message> messages;
    std::deque<Answer> answers;
    QStringList waitWindows;    // every wait window's text, in order
    QStringList mainTexts;      // every text written on the main window ("" when cleared)
    QStringList opened;         // documents and pages opened
    QList<int> pauses;          // every pause asked for, in milliseconds
    std::deque<QString> picks;  // answers of the file and folder pickers
    QStringList pickTitles;     // every picker's title, in order
    QStringList printerNames;   // the printers installed
    QString systemPrinter;      // the system's default printer
    int waitingCalls = 0;
    // The user gives a wait up once it has been noticed this many times
    // (-1: never).
    int giveUpAfterWaits = -1;
    // Runs at every notice of a wait (true) and at its end (false).
    std::function<void(bool on)> onWaiting;
    int calculatorCalls = 0;
    // Runs at every message while it is shown, before its answer (another
    // computer acting while a question is open).
    std::function<void(const Message& m)> onMessage;
    int calendarCalls = 0;

    QString name = QStringLiteral("PC01");
    QSize screen{1366, 768};
    QDateTime clock;

    // Plays `answer` for the next message.
    ScriptedPlatform& answer(Answer a);
    // Texts of the messages shown so far.
    QStringList texts() const;
    QString lastText() const;

    // Runs `act` on the next modal screen that opens (a screen already open
    // when this is called does not count); queued calls wait their turn.
    void onNextScreen(std::function<void(QWidget* screen)> act);

    Answer message(const Message& m) override;
    void waitWindow(const QString& text, bool untilKeyOrClick) override;
    void setMainText(const QString& text) override;
    void waiting(bool on) override;
    bool waitGivenUp() override;
    void pause(int ms) override;
    QString pickFile(const QString& title, const QString& filter, const QString& start) override;
    QString pickNewFile(const QString& title, const QString& filter, const QString& start) override;
    QString pickFolder(const QString& title, const QString& start) override;
    QStringList printers() override { return printerNames; }
    QString defaultPrinter() override { return systemPrinter; }
    bool openDocument(const QString& pathOrAddress) override;
    void calculator() override;
    void calendar() override;
    QString computerName() override;
    QSize screenSize() override;
    QDateTime now() override;

private:
    void watchScreens();

    int m_waitNotices = 0;  // of the wait going on
    std::deque<std::function<void(QWidget*)>> m_screenActs;
    QList<QPointer<QWidget>> m_seen;  // screens open before, and screens acted on
    std::unique_ptr<QTimer> m_timer;
};

}  // namespace ordavia
