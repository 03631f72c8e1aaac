#pragma once

#include <QList>
#include <QString>

namespace ordavia::masters {

// The two guide screens: texts and door buttons, as data. A guide reads and
// writes no table; a door runs its menu code through the dispatcher exactly
// as the menu entry does (so the rights gate decides), with the guide hidden
// meanwhile and shown again on the same page afterwards.
enum class Guide { LunchBreak, PeriodWizards };

struct GuideDoor {
    QString caption;
    int menuCode = 0;
};

// A sentence of a guide and the door buttons that stand beside it (none for
// a sentence that only explains).
struct GuideParagraph {
    QString text;
    QList<GuideDoor> doors;
};

struct GuideSection {
    QString heading;  // empty: the section goes on without a heading of its own
    QList<GuideParagraph> paragraphs;
};

struct GuidePage {
    QString tab;  // empty for the one page of the lunch-break guide
    QList<GuideSection> sections;
};

struct GuideDescriptor {
    Guide guide = Guide::LunchBreak;
    QString screen;  // fwizard1, fwizard2
    QString title;
    QList<GuidePage> pages;  // the first is shown first; tabs change pages, no keys
    QString closeCaption;    // "จบ Esc": Esc (no Shift, Ctrl or Alt) and the close box too
    QString helpPicture;
    QString helpTooltip;
    QString helpPage;
    QString helpTopic;

    // Every door of `page` (0-based), in the order they stand.
    QList<GuideDoor> doors(int page) const;
};

GuideDescriptor guideDescriptor(Guide guide);

}  // namespace ordavia::masters
