/*
 * Stands in for the platform: it records what the program asks for and answers from queues filled
 * beforehand. Messages, pickers and screen acts each take from the front of their queue; an empty
 * queue gives a message its default button and a picker an empty string. Screens are driven by a
 * repeating timer, because a modal screen holds its caller until it closes.
 */
#include "shell/scriptedplatform.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ordavia {

ScriptedPlatform::ScriptedPlatform() : clock(QDate(2026, 1, 5), QTime(8, 30, 0)) {}

ScriptedPlatform::~ScriptedPlatform() = default;

ScriptedPlatform& ScriptedPlatform::install() {
    auto p = std::make_unique<ScriptedPlatform>();
    // Taken before the move, since p is empty afterwards; the reference is good only as long as
    // the installed platform lives.
    ScriptedPlatform& ref = *p;
    setPlatform(std::move(p));
    return ref;
}

ScriptedPlatform& ScriptedPlatform::answer(Answer a) {
    answers.push_back(a);
    return *this;
}

QStringList ScriptedPlatform::texts() const {
    QStringList out;
    for (const auto& m : messages) out << m.text;
    return out;
}

QString ScriptedPlatform::lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }

void ScriptedPlatform::onNextScreen(std::function<void(QWidget*)> act) {
    // When no act is waiting, the list of seen screens starts afresh with the modal screen already
    // open, so the act goes to the next one. While acts still wait, the list must stay, or a
    // screen already served could take another.
    if (m_screenActs.empty()) {
        m_seen.clear();
        if (QWidget* open = QApplication::activeModalWidget()) m_seen << open;
    }
    m_screenActs.push_back(std::move(act));
    watchScreens();
}

void ScriptedPlatform::watchScreens() {
    if (!m_timer) {
        m_timer = std::make_unique<QTimer>();
        m_timer->setInterval(5);
        QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] {
            if (m_screenActs.empty()) {
                m_timer->stop();
                return;
            }
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible()) return;
            // A screen gets one act however many ticks it stays open. With two acts queued, screen
            // A takes the first, and the second waits until another screen, B, is the active modal
            // one.
            for (const auto& seen : m_seen)
                if (seen.data() == w) return;
            m_seen << w;
            // The screen's keys work only in the active window.
            QApplication::setActiveWindow(w);
            // Off the queue before it runs, so an act can itself call onNextScreen().
            auto act = std::move(m_screenActs.front());
            m_screenActs.pop_front();
            // Run outside the timer, so that a screen this act opens can be
            // answered by the next one while this one waits.
            QPointer<QWidget> target(w);
            QMetaObject::invokeMethod(
                qApp,
                [act = std::move(act), target] {
                    // The screen may have closed before the queued call arrives; its act is then
                    // dropped, not passed on.
                    if (target) act(target.data());
                },
                Qt::QueuedConnection);
        });
    }
    // The timer stops itself once the queue is empty, so a later act has to start it again.
    if (!m_timer->isActive()) m_timer->start();
}

Answer ScriptedPlatform::message(const Message& m) {
    messages << m;
    // Runs before the queue is read, so the callback can still supply the answer to this very
    // message.
    if (onMessage) onMessage(m);
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    return buttonAnswer(m.buttons, m.defaultButton);
}

void ScriptedPlatform::waitWindow(const QString& text, bool) { waitWindows << text; }

void ScriptedPlatform::setMainText(const QString& text) { mainTexts << text; }

void ScriptedPlatform::waiting(bool on) {
    ++waitingCalls;
    // Counts notices since the last off: on, on gives 2, but on, off, on gives 1. With
    // giveUpAfterWaits at 2 the first gives up and the second goes on; a negative limit never
    // gives up.
    m_waitNotices = on ? m_waitNotices + 1 : 0;
    if (onWaiting) onWaiting(on);
}

bool ScriptedPlatform::waitGivenUp() { return giveUpAfterWaits >= 0 && m_waitNotices >= giveUpAfterWaits; }

void ScriptedPlatform::pause(int ms) { pauses << ms; }

QString ScriptedPlatform::pickFile(const QString& title, const QString&, const QString&) {
    pickTitles << title;
    if (picks.empty()) return {};
    QString p = picks.front();
    picks.pop_front();
    return p;
}

QString ScriptedPlatform::pickNewFile(const QString& title, const QString& filter, const QString& start) {
    return pickFile(title, filter, start);
}

QString ScriptedPlatform::pickFolder(const QString& title, const QString& start) { return pickFile(title, {}, start); }

bool ScriptedPlatform::openDocument(const QString& pathOrAddress) {
    opened << pathOrAddress;
    return true;
}

void ScriptedPlatform::calculator() { ++calculatorCalls; }

void ScriptedPlatform::calendar() { ++calendarCalls; }

QString ScriptedPlatform::computerName() { return name; }

QSize ScriptedPlatform::screenSize() { return screen; }

QDateTime ScriptedPlatform::now() { return clock; }

}  // namespace ordavia
