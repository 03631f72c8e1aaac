#include "printing/export/xlsxexport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "printing/export/xlsxmodule.h"
#include "store/database.h"
#include "store/printrows.h"
#include "store/programmodule.h"
#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

void writeXlsx(const QString& file, const QString& sheetName, const ExportSheet& sheet) {
    // The sheet is written by the module, which brings libxlsxwriter with it.
    const auto write = ProgramModule::entryAs<XlsxWriteEntry>(QString::fromLatin1(kXlsxModule), kXlsxWriteEntry);
    int code = 0;
    QString message;
    if (!write(&file, &sheetName, &sheet, &code, &message)) throw StoreError(code, message);
}

QString writeExport(const QString& base, const ExportSheet& sheet) {
    const QString folder = chk_ri_zivir();
    const QString target = folder + base + u".xlsx"_s;
    const QString part = target + u".part"_s;
    QFile::remove(part);
    writeXlsx(part, base, sheet);
    // One step from the whole new file to the old one's place: there is no
    // moment at which neither is there.
    if (!replaceFile(part, target)) {
        const int error = errno;
        QFile::remove(part);
        if (error == EACCES || error == EPERM || error == EBUSY || error == EISDIR || error == ETXTBSY)
            throw StoreError(StoreError::AccessDenied,
                             u"แฟ้ม %1 ถูกเปิดใช้อยู่ กรุณาปิดโปรแกรม Excel ก่อน"_s.arg(QDir::toNativeSeparators(target)));
        throw StoreError(StoreError::InputOutput, u"เขียนแฟ้ม %1 ไม่ได้"_s.arg(QDir::toNativeSeparators(target)));
    }
    return target;
}

}  // namespace ordavia
