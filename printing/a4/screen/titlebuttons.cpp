/*
 * Moves a sheet title between its edit box and one field of the first `address` row. Each click
 * runs inside runAction. Loading reads through `stored`; saving goes through `store`, and only
 * after the question is answered with Ok. The two static methods open the table afresh on each
 * call, so no copy of the row is kept between clicks.
 */
#include "printing/a4/screen/titlebuttons.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "printing/screens/buttonrow.h"
#include "printing/screens/framequestions.h"
#include "shell/errhnd.h"
#include "shell/platform.h"
#include "store/database.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::a4 {

TitleButtons::TitleButtons(QLineEdit* title, const QString& field, QWidget* parent)
    : QWidget(parent), m_title(title), m_field(field) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_load = new QPushButton(this);
    m_load->setObjectName(u"loadtitle"_s);
    print::dressLoadButton(m_load, u"<"_s);
    m_save = new QPushButton(this);
    m_save->setObjectName(u"savetitle"_s);
    print::dressSaveButton(m_save, u"S"_s);
    for (QPushButton* b : {m_load, m_save}) {
        // An auto-default button in a dialog would be pressed by Enter, so Enter typed in the
        // title box could load or save.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    connect(m_load, &QPushButton::clicked, this, [this] { runAction([this] { load(); }); });
    connect(m_save, &QPushButton::clicked, this, [this] { runAction([this] { save(); }); });
}

// The title as stored, its leading blanks included: only the padding of
// the field goes.
void TitleButtons::load() { m_title->setText(rtrim(stored(m_field))); }

void TitleButtons::save() {
    if (platform().message(print::saveSettingsQuestion()) != Answer::Ok) return;
    store(m_field, m_title->text());
}

QString TitleButtons::stored(const QString& field) {
    Table address(*session().data, u"address"_s);
    return address.first() ? address.text(field) : QString();
}

void TitleButtons::store(const QString& field, const QString& text) {
    Database& data = *session().data;
    WriteTransaction w(data);
    Table address(data, u"address"_s);
    // With no row in `address` this leaves before the commit and nothing is written; `stored`
    // answers an empty text in the same case.
    if (!address.first()) return;
    address.set(field, text);
    address.write();
    w.commit();
}

}  // namespace ordavia::a4
