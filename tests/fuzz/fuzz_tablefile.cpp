// Fuzz target of the table-file reader and the restore's checks and maps
// (manual, not in CTest; see build.sh). An input is one table file with its
// memo file: byte 0 picks the table, bytes 1-2 give the length of the .Dbf
// part (little-endian), the rest after it is the .Fpt (none when empty).
#include <QByteArray>
#include <QCoreApplication>
#include <cstdint>

#include "admin/tablefile.h"
#include "admin/upgrades.h"
#include "store/storeerror.h"

using namespace ordavia;

namespace {

const char* const kTables[] = {"teach", "stud", "room", "subj", "login", "period", "option", "address"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const QString table = QString::fromLatin1(kTables[data[0] % 8]);
    const size_t dbfLength = std::min<size_t>(size - 3, size_t(data[1]) | size_t(data[2]) << 8);
    const QByteArray dbf(reinterpret_cast<const char*>(data + 3), qsizetype(dbfLength));
    const QByteArray fpt(reinterpret_cast<const char*>(data + 3 + dbfLength), qsizetype(size - 3 - dbfLength));
    try {
        const admin::TableFile file =
            admin::TableFile::parse(table + QStringLiteral(".Dbf"), dbf, fpt.isEmpty() ? nullptr : &fpt);
        // Every record and value is reachable.
        for (int r = 0; r < file.count(); ++r)
            for (int f = 0; f < int(file.fields().size()); ++f) (void)file.value(r, f).toString();
        try {
            (void)admin::takeByName(table, file);
        } catch (const StoreError&) {
        }
        // The older layouts' maps, with this file standing for every table.
        const admin::TableFiles files = [&file](const QString&) -> const admin::TableFile& { return file; };
        for (auto* up : {admin::up603to608, admin::up605to608, admin::up606to608}) {
            try {
                admin::RestorePlan plan;
                up(files, plan);
                Record address(&tableDef(QStringLiteral("address")));
                if (plan.address) plan.address(address);
            } catch (const StoreError&) {
            }
        }
    } catch (const StoreError&) {
    }
    return 0;
}
