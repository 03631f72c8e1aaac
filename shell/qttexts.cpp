/*
 * Answers Qt's requests for the texts of its own dialogs, buttons and text boxes with Thai ones.
 * Two hand-written lists hold the texts: one by the class that shows them, one for the context
 * menu that the text boxes share. The first lookup merges both into a hash keyed by context and
 * source text, and later lookups read only that hash. A text that is in neither list comes back as
 * a null string, which leaves Qt to its other translators and finally to the source text.
 */
#include "shell/qttexts.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// One translated text. Context and source together identify it, so the same source may stand under
// several contexts: "Open" is listed for QFileDialog and again for QPlatformTheme.
struct Text {
    const char* context;
    // Must equal Qt's source text character by character, with its ampersands, line breaks and
    // trailing blanks. "&Open" and "Open" are therefore two entries, and "Show " keeps its blank
    // at the end. A source that differs in one character is simply never found, without any error.
    const char* source;
    // Placeholders such as %1 have to be kept, because Qt puts the file name in after the
    // translation. The ampersands of the source are left out, so the Thai texts carry no mnemonic
    // letter.
    QString thai;
};

// Qt's own texts, as Qt writes them, by the class that shows them.
const QList<Text>& texts() {
    static const QList<Text> t{
        {"QFileDialog", "Look in:", u"ค้นหาใน:"_s},
        {"QFileDialog", "File &name:", u"ชื่อไฟล์:"_s},
        {"QFileDialog", "Directory:", u"โฟลเดอร์:"_s},
        {"QFileDialog", "Files of type:", u"ชนิดไฟล์:"_s},
        {"QFileDialog", "&Open", u"เปิด"_s},
        {"QFileDialog", "&Save", u"บันทึก"_s},
        {"QFileDialog", "&Choose", u"เลือก"_s},
        {"QFileDialog", "Open", u"เปิด"_s},
        {"QFileDialog", "Save As", u"บันทึกเป็น"_s},
        {"QFileDialog", "Find Directory", u"เลือกโฟลเดอร์"_s},
        {"QFileDialog", "Back", u"ย้อนกลับ"_s},
        {"QFileDialog", "Forward", u"ไปข้างหน้า"_s},
        {"QFileDialog", "Parent Directory", u"โฟลเดอร์ระดับบน"_s},
        {"QFileDialog", "Create New Folder", u"สร้างโฟลเดอร์ใหม่"_s},
        {"QFileDialog", "List View", u"แสดงเป็นรายการ"_s},
        {"QFileDialog", "Detail View", u"แสดงรายละเอียด"_s},
        {"QFileDialog", "Go back", u"ย้อนกลับ"_s},
        {"QFileDialog", "Go forward", u"ไปข้างหน้า"_s},
        {"QFileDialog", "Go to the parent directory", u"ไปโฟลเดอร์ระดับบน"_s},
        {"QFileDialog", "Create a New Folder", u"สร้างโฟลเดอร์ใหม่"_s},
        {"QFileDialog", "Change to list view mode", u"แสดงเป็นรายการ"_s},
        {"QFileDialog", "Change to detail view mode", u"แสดงรายละเอียด"_s},
        {"QFileDialog", "Sidebar", u"แถบตำแหน่ง"_s},
        {"QFileDialog", "List of places and bookmarks", u"รายการตำแหน่งที่ใช้บ่อย"_s},
        {"QFileDialog", "&Rename", u"เปลี่ยนชื่อ"_s},
        {"QFileDialog", "&Delete", u"ลบ"_s},
        {"QFileDialog", "Show &hidden files", u"แสดงไฟล์ที่ซ่อนไว้"_s},
        {"QFileDialog", "&New Folder", u"สร้างโฟลเดอร์ใหม่"_s},
        {"QFileDialog", "New Folder", u"โฟลเดอร์ใหม่"_s},
        {"QFileDialog", "Directories", u"โฟลเดอร์"_s},
        {"QFileDialog", "Files", u"ไฟล์"_s},
        {"QFileDialog", "All Files (*)", u"ทุกไฟล์ (*)"_s},
        {"QFileDialog", "Show ", u"แสดง "_s},
        {"QFileDialog", "Recent Places", u"ตำแหน่งล่าสุด"_s},
        {"QFileDialog", "%1 already exists.\nDo you want to replace it?", u"มีไฟล์ %1 อยู่แล้ว\nต้องการเขียนทับหรือไม่"_s},
        {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
         u"%1\nไม่พบไฟล์นี้\nกรุณาตรวจสอบชื่อไฟล์"_s},
        {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
         u"%1\nไม่พบโฟลเดอร์นี้\nกรุณาตรวจสอบชื่อโฟลเดอร์"_s},
        {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
         u"'%1' ถูกป้องกันการเขียน\nต้องการลบหรือไม่"_s},
        {"QFileDialog", "Are you sure you want to delete '%1'?", u"ต้องการลบ '%1' หรือไม่"_s},
        {"QFileDialog", "Could not delete directory.", u"ลบโฟลเดอร์ไม่ได้"_s},
        {"QFileSystemModel", "Name", u"ชื่อ"_s},
        {"QFileSystemModel", "Size", u"ขนาด"_s},
        {"QFileSystemModel", "Type", u"ชนิด"_s},
        {"QFileSystemModel", "Kind", u"ชนิด"_s},
        {"QFileSystemModel", "Date Modified", u"วันที่แก้ไข"_s},
        {"QFileSystemModel", "Computer", u"คอมพิวเตอร์"_s},
        {"QFileSystemModel", "My Computer", u"คอมพิวเตอร์"_s},
        {"QFileSystemModel", "Invalid filename", u"ชื่อไฟล์ไม่ถูกต้อง"_s},
        {"QFileSystemModel",
         "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters or no punctuation "
         "marks.",
         u"<b>ใช้ชื่อ \"%1\" ไม่ได้</b><p>กรุณาใช้ชื่ออื่นที่สั้นกว่านี้ หรือไม่มีเครื่องหมายวรรคตอน"_s},
        {"QAbstractFileIconProvider", "Drive", u"ไดร์ฟ"_s},
        {"QAbstractFileIconProvider", "Folder", u"โฟลเดอร์"_s},
        {"QAbstractFileIconProvider", "File Folder", u"โฟลเดอร์"_s},
        {"QAbstractFileIconProvider", "%1 File", u"ไฟล์ %1"_s},
        {"QAbstractFileIconProvider", "File", u"ไฟล์"_s},
        {"QPlatformTheme", "OK", u"ตกลง"_s},
        {"QPlatformTheme", "Save", u"บันทึก"_s},
        {"QPlatformTheme", "Save All", u"บันทึกทั้งหมด"_s},
        {"QPlatformTheme", "Open", u"เปิด"_s},
        {"QPlatformTheme", "&Yes", u"ใช่"_s},
        {"QPlatformTheme", "Yes to &All", u"ใช่ทั้งหมด"_s},
        {"QPlatformTheme", "&No", u"ไม่ใช่"_s},
        {"QPlatformTheme", "N&o to All", u"ไม่ใช่ทั้งหมด"_s},
        {"QPlatformTheme", "Abort", u"ยุติ"_s},
        {"QPlatformTheme", "Retry", u"ลองใหม่"_s},
        {"QPlatformTheme", "Ignore", u"ข้าม"_s},
        {"QPlatformTheme", "Close", u"ปิด"_s},
        {"QPlatformTheme", "Cancel", u"ยกเลิก"_s},
        {"QPlatformTheme", "Discard", u"ไม่บันทึก"_s},
        {"QPlatformTheme", "Don't Save", u"ไม่บันทึก"_s},
        {"QPlatformTheme", "Close without Saving", u"ปิดโดยไม่บันทึก"_s},
        {"QPlatformTheme", "Help", u"วิธีใช้"_s},
        {"QPlatformTheme", "Apply", u"ใช้ค่านี้"_s},
        {"QPlatformTheme", "Reset", u"ตั้งค่าใหม่"_s},
        {"QPlatformTheme", "Restore Defaults", u"ใช้ค่าเริ่มต้น"_s},
        {"QPrintPreviewDialog", "Print Preview", u"ภาพก่อนพิมพ์"_s},
        {"QPrintPreviewDialog", "Next page", u"หน้าถัดไป"_s},
        {"QPrintPreviewDialog", "Previous page", u"หน้าก่อนนี้"_s},
        {"QPrintPreviewDialog", "First page", u"หน้าแรก"_s},
        {"QPrintPreviewDialog", "Last page", u"หน้าสุดท้าย"_s},
        {"QPrintPreviewDialog", "Fit width", u"พอดีความกว้าง"_s},
        {"QPrintPreviewDialog", "Fit page", u"พอดีหน้า"_s},
        {"QPrintPreviewDialog", "Zoom in", u"ขยาย"_s},
        {"QPrintPreviewDialog", "Zoom out", u"ย่อ"_s},
        {"QPrintPreviewDialog", "Portrait", u"แนวตั้ง"_s},
        {"QPrintPreviewDialog", "Landscape", u"แนวนอน"_s},
        {"QPrintPreviewDialog", "Show single page", u"แสดงทีละหน้า"_s},
        {"QPrintPreviewDialog", "Show facing pages", u"แสดงสองหน้าคู่กัน"_s},
        {"QPrintPreviewDialog", "Show overview of all pages", u"แสดงทุกหน้า"_s},
        {"QPrintPreviewDialog", "Print", u"พิมพ์"_s},
        {"QPrintPreviewDialog", "Page setup", u"ตั้งค่าหน้ากระดาษ"_s},
        {"QPrintPreviewDialog", "Export to PDF", u"พิมพ์เป็นไฟล์ PDF"_s},
        {"QPrintPreviewDialog", "Export", u"พิมพ์เป็นไฟล์"_s},
    };
    return t;
}

// The context menu of every text box, one-line and many-line alike.
const QList<std::pair<const char*, QString>>& textBoxMenu() {
    // Kept without a context, since byKey() enters each of these texts under both classes that
    // build such a menu.
    static const QList<std::pair<const char*, QString>> t{
        {"&Undo", u"เลิกทำ"_s},
        {"&Redo", u"ทำซ้ำ"_s},
        {"Cu&t", u"ตัด"_s},
        {"&Copy", u"คัดลอก"_s},
        {"&Paste", u"วาง"_s},
        {"Delete", u"ลบ"_s},
        {"Select All", u"เลือกทั้งหมด"_s},
        {"Copy &Link Location", u"คัดลอกที่อยู่ลิงก์"_s},
    };
    return t;
}

// The separator keeps the two parts apart: without it "ab" with "c" and "a" with "bc" would give
// the same key. The sum has to start with a QByteArray, as adding a char to a plain pointer would
// move the pointer instead of joining text.
QByteArray key(const char* context, const char* source) { return QByteArray(context) + '\x1f' + source; }

// Called once, by translate(). Should a pair be listed twice, the later entry replaces the earlier
// one without notice.
QHash<QByteArray, QString> byKey() {
    QHash<QByteArray, QString> h;
    for (const Text& t : texts()) h.insert(key(t.context, t.source), t.thai);
    // QLineEdit is the one-line box; QWidgetTextControl does the work behind the many-line ones.
    // The eight texts thus give sixteen entries.
    for (const auto& [source, thai] : textBoxMenu())
        for (const char* context : {"QLineEdit", "QWidgetTextControl"}) h.insert(key(context, source), thai);
    return h;
}

}  // namespace

// The last two arguments, Qt's disambiguation and its plural number, are ignored: a source text
// has one Thai form within its context, wherever it is used and whatever the count.
QString QtThaiTexts::translate(const char* context, const char* sourceText, const char*, int) const {
    // Without both parts no key can be made; the null string returned counts as "not translated".
    if (!context || !sourceText) return {};
    // Static, so that the hash is built at the first request and not again for every text Qt asks
    // for.
    static const QHash<QByteArray, QString> table = byKey();
    // A missing key gives a default QString, which is null. "&Yes" under QPlatformTheme answers
    // "ใช่", but "Yes" without the ampersand is not listed there and answers null. An empty,
    // non-null string would instead count as a translation and leave the text blank.
    return table.value(key(context, sourceText));
}

}  // namespace ordavia
