/*
 * Shows a guide as a modal screen built wholly from its GuideDescriptor. The constructor turns the
 * pages into scroll areas through makePage(), either one bare page or a set of tabs, and puts the
 * help and close buttons below. A door press goes through runHidden() to wmenu() with the door's
 * menu code. The two subclasses just choose the guide and open it.
 */
#include "masters/guidescreens.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shell/basecontrols.h"
#include "shell/dispatcher.h"
#include "shell/hooks.h"
#include "shell/pictures.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::masters {

GuideScreen::GuideScreen(Guide guide, QWidget* parent) : Screen(parent), m_guide(guideDescriptor(guide)) {
    setObjectName(m_guide.screen);
    setWindowTitle(m_guide.title);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setCloseBox(true);
    auto* layout = new QVBoxLayout(this);

    // A single page without a tab name needs no tab bar. m_tabs then stays null, which page() and
    // setPage() test for.
    if (m_guide.pages.size() == 1 && m_guide.pages.first().tab.isEmpty()) {
        layout->addWidget(makePage(m_guide.pages.first(), 0));
    } else {
        // Pages change by their tabs only.
        m_tabs = new QTabWidget(this);
        m_tabs->setObjectName(u"pages"_s);
        for (int i = 0; i < m_guide.pages.size(); ++i)
            m_tabs->addTab(makePage(m_guide.pages[i], i), m_guide.pages[i].tab);
        layout->addWidget(m_tabs);
    }

    auto* row = new QHBoxLayout;
    auto* help = new cdprint(m_guide.helpTooltip, this);
    help->setObjectName(u"help"_s);
    help->setToolTip(m_guide.helpTooltip);
    setPicture(help, m_guide.helpPicture, m_guide.helpTooltip);
    help->onPress([this] { hw(m_guide.helpPage, m_guide.helpTopic); });
    auto* close = new cdexit(m_guide.closeCaption, this);
    close->setObjectName(u"close"_s);
    row->addStretch();
    row->addWidget(help);
    row->addWidget(close);
    layout->addLayout(row);
    resize(900, 640);
}

// `number` counts from 0. The scroll area is made without a parent; the layout or tab widget it is
// added to takes ownership.
QWidget* GuideScreen::makePage(const GuidePage& page, int number) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    auto* v = new QVBoxLayout(body);
    // Runs on through all sections of the page, so the object name door2_3 is the third door of
    // the second page, whatever section it stands in.
    int doorIndex = 0;
    for (const GuideSection& section : page.sections) {
        if (!section.heading.isEmpty()) {
            auto* heading = new lbtitle(section.heading, body);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            heading->setWordWrap(true);
            v->addWidget(heading);
        }
        for (const GuideParagraph& p : section.paragraphs) {
            auto* line = new QHBoxLayout;
            auto* text = new lbitem(p.text, body);
            text->setWordWrap(true);
            // Stretch 1 gives the spare width to the text, so the doors keep their own size at the
            // right.
            line->addWidget(text, 1);
            for (const GuideDoor& door : p.doors) {
                auto* b = new cdprint(door.caption, body);
                b->setObjectName(u"door%1_%2"_s.arg(number + 1).arg(++doorIndex));
                b->setProperty("menuCode", door.menuCode);
                // The press comes long after this loop, so the lambda holds a copy of the number
                // and not a reference to `door`.
                const int code = door.menuCode;
                b->onPress([this, code] { runHidden([code] { wmenu(code); }); });
                line->addWidget(b, 0, Qt::AlignTop);
            }
            v->addLayout(line);
        }
    }
    v->addStretch();
    scroll->setWidget(body);
    return scroll;
}

int GuideScreen::page() const { return m_tabs ? m_tabs->currentIndex() : 0; }

// Without tabs there is one page, and the call does nothing.
void GuideScreen::setPage(int page) {
    if (m_tabs) m_tabs->setCurrentIndex(page);
}

void GuideScreen::closeRequested() { done(Rejected); }

LunchBreakGuide::LunchBreakGuide(QWidget* parent) : GuideScreen(Guide::LunchBreak, parent) {}

// The screen lives on the stack, so it is destroyed as soon as openModal() returns.
void LunchBreakGuide::openScreen() {
    LunchBreakGuide screen(screenParent());
    screen.openModal();
}

PeriodWizardsScreen::PeriodWizardsScreen(QWidget* parent) : GuideScreen(Guide::PeriodWizards, parent) {}

void PeriodWizardsScreen::openScreen() {
    PeriodWizardsScreen screen(screenParent());
    screen.openModal();
}

}  // namespace ordavia::masters
