// The spreadsheet writer's module, loaded with the first export (see
// store/programmodule.h): libxlsxwriter and what it brings (minizip) are
// loaded only then, not at every start.
#include "printing/export/xlsxmodule.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>

#include "store/storeerror.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// A worksheet name may hold 31 characters and none of []:*?/\ .
QString sheetNameFor(const QString& base) {
    // Cutting comes first, and each forbidden character is replaced by one underscore, so the
    // length cannot grow again: "a/b" becomes "a_b". An empty name falls back to a fixed one.
    QString name = base.left(31);
    for (QChar& c : name)
        if (QStringView(u"[]:*?/\\").contains(c)) c = u'_';
    return name.isEmpty() ? u"Sheet1"_s : name;
}

// libxlsxwriter reports failures by return code; this turns them into the StoreError that the
// exported function hands back, so each write has to pass through here to be noticed.
void check(lxw_error error, const QString& file) {
    if (error != LXW_NO_ERROR)
        throw StoreError(StoreError::InputOutput, u"เขียนแฟ้ม %1 ไม่ได้: %2"_s.arg(QDir::toNativeSeparators(file),
                                                                               QString::fromUtf8(lxw_strerror(error))));
}

void writeCell(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, const QVariant& v, const QString& file) {
    // Nothing is written for an empty value, which leaves the cell truly empty instead of holding
    // an empty text.
    if (!v.isValid() || v.isNull()) return;
    switch (v.typeId()) {
        case QMetaType::Bool:
            check(worksheet_write_boolean(ws, row, col, v.toBool() ? 1 : 0, nullptr), file);
            return;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            check(worksheet_write_number(ws, row, col, v.toDouble(), nullptr), file);
            return;
        default:
            break;
    }
    // Padding on the right is dropped, and a text of blanks alone leaves the cell empty. Blanks on
    // the left are kept.
    const QString text = rtrim(v.toString());
    if (text.isEmpty()) return;
    check(worksheet_write_string(ws, row, col, text.toUtf8().constData(), nullptr), file);
}

// Writes the field names into row 0 and the data below. Once the workbook exists, every way out
// must close it, since workbook_close also frees it.
void writeBook(const QString& file, const QString& sheetName, const ExportSheet& sheet) {
    lxw_workbook* wb = workbook_new(QFile::encodeName(file).constData());
    if (!wb) throw StoreError(StoreError::InputOutput, u"สร้างแฟ้ม %1 ไม่ได้"_s.arg(QDir::toNativeSeparators(file)));
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheetNameFor(sheetName).toUtf8().constData());
    try {
        if (!ws)
            throw StoreError(StoreError::InputOutput, u"สร้างแผ่นงานในแฟ้ม %1 ไม่ได้"_s.arg(QDir::toNativeSeparators(file)));
        for (qsizetype c = 0; c < sheet.fields.size(); ++c) writeCell(ws, 0, lxw_col_t(c), sheet.fields[c], file);
        for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
            const QVariantList& row = sheet.rows[r];
            // Data row r goes to sheet row r + 1, below the names. A row may be shorter than the
            // field list; its remaining cells stay empty.
            for (qsizetype c = 0; c < row.size(); ++c) writeCell(ws, lxw_row_t(r + 1), lxw_col_t(c), row[c], file);
        }
    } catch (...) {
        // Closing releases the workbook but may also write a file, so the removal has to come
        // after it. The exception then goes on with its first cause.
        workbook_close(wb);
        QFile::remove(file);
        throw;
    }
    // libxlsxwriter assembles and writes the file only here, so an unwritable path or a full disk
    // shows up at this point.
    const lxw_error closed = workbook_close(wb);
    // The removal comes before check, which throws and would leave a partial file behind.
    if (closed != LXW_NO_ERROR) QFile::remove(file);
    check(closed, file);
}

}  // namespace

}  // namespace ordavia

// The entry point looked up by name, hence the C linkage. A StoreError is handed over as code and
// message, from which the caller builds its own exception; both are left untouched on success.
extern "C" Q_DECL_EXPORT bool ordavia_write_xlsx(const QString* file, const QString* sheetName,
                                                 const ordavia::ExportSheet* sheet, int* code, QString* message) {
    try {
        ordavia::writeBook(*file, *sheetName, *sheet);
        return true;
    } catch (const ordavia::StoreError& e) {
        *code = e.code();
        *message = e.message();
        return false;
    }
}
