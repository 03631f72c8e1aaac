#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <array>

#include "locks/lockkind.h"
#include "shell/platform.h"

namespace ordavia::locks {

// A column of the owner list of a many-owners screen.
struct BatchColumn {
    QString header;
    QString field;
    bool editable = false;  // on page 1 only
};

// A field the user marks by (page 1) or sets for every marked owner (page 3).
struct BatchChoice {
    QString caption;
    QString label;  // page 1: shown with the box
    QString field;
    int width = 0;
    QString text;        // page 3: the text at opening
    QString startField;  // page 3: or the option field that gives it
    QString tooltip;
};

// Everything that differs between the screens that lock one period for many
// teachers, class groups or rooms at once: the owner and its single-owner
// lock kind, the list, the choices, the lines and every text.
struct BatchKind {
    const LockKind* lock = nullptr;
    Owner owner = Owner::Teacher;
    QChar kind = u'1';
    QString code;       // fgette ...
    QString order;      // teachnd ...
    QString nameField;  // names the owner in questions and refusals
    QString caption;
    std::array<QString, 3> pageCaptions;
    QList<BatchColumn> columns;  // column 1 is the mark
    int classWordColumn = -1;    // the header that follows option.prestud
    QList<BatchChoice> prefixes;
    QStringList notes;
    QString clearTooltip;
    QString markTooltip;
    QString viewer;      // fliteac ...
    QString viewerWord;  // "แสดงครู"
    QString helpPage;
    QString helpTopic;
    // Page 2.
    QString linesTitle;
    std::array<QString, 3> lineLabels;
    std::array<Message, 3> lineRefusals;  // [0] unused: the subject line has none
    Message deleteQuestion;
    std::array<std::pair<QChar, QString>, 3> refusedKinds;  // kind, ending
    QString changedPrefix;                                  // "ข้อมูลครู "
    QString changedTitle;
    Message lockDone;
    // Page 3.
    QString fieldsTitle;
    QList<BatchChoice> fields;
    bool oneField = false;  // rooms: one note box, no choice
    Message fieldsDone;
};

const BatchKind& batchKind(Owner owner);

}  // namespace ordavia::locks
