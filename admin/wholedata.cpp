/*
 * Closes the session's work areas on data-folder tables and hands out the hold on that folder.
 */
#include "admin/wholedata.h"

#include "store/session.h"
#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::admin {

void closeDataAreas() {
    auto& areas = session().areas;
    // erase() returns the next entry, so the iterator is advanced by hand only past areas that
    // stay open.
    for (auto it = areas.begin(); it != areas.end();) {
        if (it->second->def().folder == Folder::Data)
            it = areas.erase(it);
        else
            ++it;
    }
}

DataFolderHold& folderHold() {
    Session& s = session();
    if (!s.data || !s.hold) throw StoreError(StoreError::DatabaseNotOpen, u"ยังไม่ได้เปิดข้อมูล"_s);
    return *s.hold;
}

}  // namespace ordavia::admin
