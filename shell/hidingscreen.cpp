#include "shell/hidingscreen.h"

#include <utility>

namespace ordavia {

int HidingScreen::openModal() {
    for (;;) {
        const int result = run();
        if (!m_job) return result;
        const std::function<void()> job = std::exchange(m_job, {});
        job();
    }
}

void HidingScreen::runHidden(std::function<void()> job) {
    m_job = std::move(job);
    hide();  // ends the modal loop of openModal(), which runs the job
}

}  // namespace ordavia
