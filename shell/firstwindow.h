#pragma once

// Kept in this header alone so that the bare window the start-up is timed
// against takes the very same probe without linking the program's libraries.

#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

namespace ordavia {

namespace firstwindow {

// Waits for the window's first paint and ends the program straight after it,
// before anything else the program or its event loop goes on to do.
class FirstPaintProbe : public QObject {
public:
    FirstPaintProbe(QWidget& window, std::function<void()> beforeEnd)
        : QObject(&window), m_window(window), m_beforeEnd(std::move(beforeEnd)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (!m_inPass && watched == m_window.windowHandle() &&
            (type == QEvent::Expose || type == QEvent::UpdateRequest)) {
            // The window, its parts and its screen picture are painted as
            // one pass within the screen window's expose or update: the pass
            // is run here, and the time read as it ends, whatever the
            // program does next.
            m_inPass = true;
            const bool handled = watched->event(event);
            m_inPass = false;
            if (m_seen) report();
            return handled;
        }
        if (!m_seen) {
            if (watched == &m_window && type == QEvent::Paint) {
                // A paint outside such a pass: the event loop's next turn ends it.
                QTimer::singleShot(0, this, [this] { report(); });
                m_seen = true;
            }
        } else if (!m_inPass && type != QEvent::Paint) {
            // The first other event comes after the pass.
            report();
        }
        return false;
    }

private:
    void report() {
        const auto ns =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
        std::fprintf(stderr, "first window %dx%d at %lld\n", m_window.width(), m_window.height(),
                     static_cast<long long>(ns.count()));
        std::fflush(stderr);
        // The picture is taken after the time is read: it is no part of the start.
        const QString picture = qEnvironmentVariable("ORDAVIA_FIRST_WINDOW_PICTURE");
        if (!picture.isEmpty()) m_window.grab().save(picture, "PNG");
        if (m_beforeEnd) m_beforeEnd();
        // Nothing after the first window belongs to the timing, the program's
        // own ending included.
        std::_Exit(0);
    }

    QWidget& m_window;
    std::function<void()> m_beforeEnd;
    bool m_seen = false;
    bool m_inPass = false;
};

}  // namespace firstwindow

// For the start-up timing: with ORDAVIA_QUIT_AT_FIRST_WINDOW set, the program
// ends as soon as `window` has been painted on the screen for the first time,
// writing to standard error "first window WxH at NS", NS the monotonic clock
// in nanoseconds, so that a launcher reading the same clock knows how long the
// start took. With ORDAVIA_FIRST_WINDOW_PICTURE naming a file as well, the
// window as painted is written there as a PNG picture, so that what two
// programs showed can be compared. `beforeEnd` puts away what the program must not leave behind.
// Without the variable nothing changes.
inline void quitAtFirstWindowIfAsked(QWidget& window, std::function<void()> beforeEnd = {}) {
    if (qEnvironmentVariableIsEmpty("ORDAVIA_QUIT_AT_FIRST_WINDOW")) return;
    QCoreApplication::instance()->installEventFilter(new firstwindow::FirstPaintProbe(window, std::move(beforeEnd)));
}

}  // namespace ordavia
