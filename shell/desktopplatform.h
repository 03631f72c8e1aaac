#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "shell/platform.h"

namespace ordavia {

class QtThaiTexts;
class WaitWindow;
class LockWaitNotice;

// The platform layer of the running program: Qt's message boxes, pickers and
// desktop services, the wait window, and the main window's text. While it
// stands, Qt's own dialogs and controls speak Thai (QtThaiTexts).
class DesktopPlatform final : public Platform {
public:
    DesktopPlatform();
    ~DesktopPlatform() override;

    // The window that the wait window stands beside and that shows the main text.
    void setMainWindow(QWidget* window, std::function<void(const QString&)> writeText);

    Answer message(const Message& m) override;
    void waitWindow(const QString& text, bool untilKeyOrClick) override;
    void setMainText(const QString& text) override;
    void waiting(bool on) override;
    bool waitGivenUp() override;
    void pause(int ms) override;
    QString pickFile(const QString& title, const QString& filter, const QString& start) override;
    QString pickNewFile(const QString& title, const QString& filter, const QString& start) override;
    QString pickFolder(const QString& title, const QString& start) override;
    QStringList printers() override;
    QString defaultPrinter() override;
    bool openDocument(const QString& pathOrAddress) override;
    void calculator() override;
    void calendar() override;
    QString computerName() override;
    QSize screenSize() override;
    QDateTime now() override;

private:
    QWidget* parentWindow() const;

    std::unique_ptr<QtThaiTexts> m_qtTexts;
    QPointer<QWidget> m_mainWindow;
    std::function<void(const QString&)> m_writeText;
    std::unique_ptr<WaitWindow> m_wait;
    std::unique_ptr<LockWaitNotice> m_lockWait;
};

}  // namespace ordavia
