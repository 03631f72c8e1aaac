/*
 * Stores option fields through the fixture's second database in one write transaction, then
 * refreshes the session's own copy.
 */
#include "optionwrite.h"

#include "arrangefixture.h"
#include "store/session.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

void setOption(ArrangeFixture& f, const QVariantMap& values) {
    WriteTransaction w(f.other());
    Table option(f.other(), u"option"_s);
    option.first();
    for (auto it = values.begin(); it != values.end(); ++it) option.set(it.key(), it.value());
    option.write();
    w.commit();
    // Must follow the commit: uncommitted values are not visible here.
    area(u"option"_s).reread();
}
