/*
 * Keeps a print screen's page values as one text in a field of the first row of the shared address
 * table, the field being the one the page descriptor names.
 */
#include "printing/screens/framequestions.h"
#include "printing/screens/framerows.h"
#include "printing/screens/printscreen.h"
#include "shell/messagebox.h"
#include "store/database.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

using frame::shared;

void PrintScreen::saveSettings() {
    if (!showMessage(saveSettingsQuestion())) return;
    WriteTransaction w(shared());
    Table address(shared(), u"address"_s);
    address.first();
    address.set(pg().settingsField, settingsText(pg(), values()));
    address.write();
    w.commit();
}

void PrintScreen::loadSettings() {
    QString text;
    {
        WriteTransaction w(shared());
        Table address(shared(), u"address"_s);
        address.first();
        text = address.text(pg().settingsField);
        // A blank field is filled with the descriptor's default and written back, so a load may
        // also store; hence the write transaction.
        if (isBlank(text)) {
            text = pg().settingsDefault;
            address.set(pg().settingsField, text);
            address.write();
        }
        w.commit();
    }
    PageValues v = values();
    // The qualifier is needed: plain loadSettings would find this member, which hides the
    // namespace function.
    print::loadSettings(pg(), text, v);
    setValues(v);  // the layout's own count is not applied
}

}  // namespace ordavia::print
