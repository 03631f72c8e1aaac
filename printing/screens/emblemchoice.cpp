/*
 * Fills a grid with one radio button per emblem caption, numbered from 1 in the group.
 */
#include "printing/screens/emblemchoice.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include "printing/screens/printrules.h"

namespace ordavia::print {

void addEmblemButtons(QButtonGroup* group, QWidget* box, QGridLayout* grid, EmblemOrder order, int top) {
    for (int i = 1; i <= emblemCaptions().size(); ++i) {
        auto* b = new QRadioButton(emblemCaptions()[i - 1], box);
        if (i == kSchoolEmblem) b->setToolTip(schoolEmblemTooltip());
        group->addButton(b, i);
        // Three to a line either way: the fourth button stands at row `top`, column 1 going down,
        // or row `top` + 1, column 0 going across.
        if (order == EmblemOrder::DownColumns)
            grid->addWidget(b, top + (i - 1) % 3, (i - 1) / 3);
        else
            grid->addWidget(b, top + (i - 1) / 3, (i - 1) % 3);
    }
}

}  // namespace ordavia::print
