/*
 * Shows the screen of a blank form and, when pressed, prints it to the preview as a report of a
 * single row. The FormFamily decides whether an emblem choice is built and which table supplies
 * the row. The screen keeps only a reference to the family, so the descriptor must outlive it, as
 * the static ones of frefokv() and frefopl() do.
 */
#include "printing/lists/formscreen.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "printing/engine/report.h"
#include "printing/screens/printrules.h"
#include "shell/messagebox.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print::lists {

FormScreen::FormScreen(const FormFamily& family, QWidget* parent)
    : PressScreen(
          {family.code, family.title, Qt::Key_F8, Qt::Key_F4, family.paperText, family.helpHint, family.helpTopic},
          parent),
      m_family(family) {
    // Leaves m_emblem null; printForm tests the same flag before using it.
    if (!family.emblem) return;
    auto* emblems = new QGroupBox(u"กำหนดพิมพ์ ตราที่หัวกระดาษ"_s, this);
    auto* ev = new QVBoxLayout(emblems);
    m_emblem = new QButtonGroup(this);
    for (int i = 1; i <= 5; ++i) {
        // Button ids run from 1 to 5 and go to emblemFor as they are, while the captions count
        // from 0.
        auto* b = new QRadioButton(emblemCaptions()[i - 1], emblems);
        if (i == kSchoolEmblem) b->setToolTip(schoolEmblemTooltip());
        m_emblem->addButton(b, i);
        ev->addWidget(b);
    }
    m_emblem->button(kSchoolEmblem)->setChecked(true);  // at every opening
    body()->addWidget(emblems);
}

FormScreen::~FormScreen() = default;

void FormScreen::start(const FormFamily& family) {
    runMade([&family] { return std::make_unique<FormScreen>(family, screenParent()); });
}

void FormScreen::press() {
    runAction([this] { printForm(); });
}

void FormScreen::printForm() {
    const ReportLayout layout = ReportLayout::kept(m_family.layout);
    ReportData report;
    if (m_family.emblem) {
        const QString imagepp1 = firstRow(u"address"_s).text(u"imagepp1"_s);
        std::optional<Message> refusal;
        const int emblem = emblemFor(m_emblem->checkedId(), imagepp1, &refusal);
        // A refusal does not stop the print: the message is shown and the run goes on with the
        // number emblemFor returned.
        if (refusal) showMessage(*refusal);
        report.dta.insert(2, emblem);
        // The session gets the same number as the report's own dta(2), so the two stay in step.
        session().dta(2) = emblem;
        report.emblemFile = alltrim(imagepp1);
    }
    // The planning form's data is the shipped row of `period`, which no
    // screen locks or writes.
    report.rows << reportRow(firstRow(m_family.optionRow ? u"option"_s : u"period"_s));
    preview(Report(layout, std::move(report)));
}

}  // namespace ordavia::print::lists
