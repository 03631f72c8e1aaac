/*
 * Lays out one window for screens that print on a single button. The constructor stacks the title,
 * an empty body and the button row; a derived constructor then fills body(). A click on the print
 * button reaches the derived press(), which can build a report and hand it to preview().
 */
#include "printing/lists/pressscreen.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "printing/lists/listfamily.h"
#include "printing/screens/framerows.h"
#include "printing/screens/paperquestion.h"
#include "printing/screens/printrun.h"
#include "shell/basecontrols.h"
#include "shell/hooks.h"
#include "shell/pictures.h"
#include "store/session.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print::lists {

PressScreen::PressScreen(const Frame& frame, QWidget* parent) : Screen(parent) {
    setWindowTitle(frame.title);
    setObjectName(frame.code);
    setCloseBox(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new lbtitle(frame.title, this), 0, Qt::AlignHCenter);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body);

    auto* buttons = new QHBoxLayout;
    m_print = makeButton(u"ภาพก่อนพิมพ์ / พิมพ์ "_s + QKeySequence(frame.printKey).toString(), frame.printKey);
    m_print->setObjectName(u"print"_s);
    m_print->setToolTip(u"แสดงภาพก่อนพิมพ์จริง"_s);
    m_paper = makeButton(u"ขนาดกระดาษ "_s + QKeySequence(frame.paperKey).toString(), frame.paperKey);
    m_paper->setToolTip(u"วิธีตั้งศึกษาจาก วิธีใช้/การตั้งเครื่องพิมพ์"_s);
    auto* close = makeButton(u"จบ Esc"_s, Qt::Key_Escape);
    m_help = makeButton({});
    m_help->setObjectName(u"help"_s);
    m_help->setToolTip(u"วิธีใช้"_s);
    setPicture(m_help, u"cd33.bmp"_s, u"?"_s);
    for (QPushButton* b : {m_print, m_paper, close, m_help}) buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(m_print, &QPushButton::clicked, this, [this] { press(); });
    // The texts are copied into the lambdas because `frame` is only a reference: ListScreen passes
    // a temporary that is gone before a button can be clicked.
    connect(m_paper, &QPushButton::clicked, this, [text = frame.paperText] { paperSizeHelp(text); });
    connect(close, &QPushButton::clicked, this, [this] { closeScreen(0); });
    connect(m_help, &QPushButton::clicked, this, [hint = frame.helpHint, topic = frame.helpTopic] { hw(hint, topic); });
}

void PressScreen::closeRequested() { closeScreen(0); }

void PressScreen::preview(const Report& report, const std::function<void()>& back) {
    const RunTarget target{Destination::Preview, {}, this, {}};
    // With no visible window there is nothing to step aside, so the report goes straight out,
    // `back` is not run, and a failure reaches the caller directly.
    if (!isVisible()) {
        sendReport(report, target);
        return;
    }
    // A failure is held here so that it does not unwind through runHidden; the rethrow below waits
    // until runHidden has returned.
    std::exception_ptr failed;
    runHidden(
        [&] {
            try {
                sendReport(report, target);
            } catch (...) {
                failed = std::current_exception();
            }
        },
        back);
    if (failed) std::rethrow_exception(failed);
}

Record firstRow(const QString& table) { return frame::firstRow(table); }

}  // namespace ordavia::print::lists
