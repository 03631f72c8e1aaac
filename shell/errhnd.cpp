#include "shell/errhnd.h"

#include "shell/platform.h"
#include "store/session.h"
#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

bool inOpenTransaction() {
    const Session& s = session();
    return (s.data && s.data->inWrite()) || (s.local && s.local->inWrite());
}

}  // namespace

const QList<ErrorEntry>& errorTable() {
    static const QList<ErrorEntry> table{
        {52, u"52 ไม่สามารถดำเนินการได้ เพราะเปิดแฟ้มฐานข้อมูลไม่ได้"_s, u" "_s},
        {108, u"108 ไม่สามารถจัดการเขียนแฟ้มข้อมูลได้  เนื่องจากมีผู้ใช้กำลังใช้แฟ้มข้อมูลอยู่"_s, u" "_s},
        {109, u"109 ไม่สามารถจัดการเขียนรายการได้  เนื่องจากมีผู้ใช้กำลังใช้รายการอยู่"_s, u" "_s},
        {111, u"111 ไม่สามารถจัดการเขียนรายการได้  เนื่องจาก Server ไม่ได้ Share Drive แบบ Full"_s, u"เครือข่ายผิดพลาด"_s},
        {202, u"202 ไม่สามารถดำเนินการได้  เพราะไดร์ฟ สารบบ หรือ ชื่อไฟล์มีปัญหา"_s, u" "_s},
        {1002, u"1002 ไม่สามารถดำเนินการได้  เพราะ INPUT/OUTPUT มีปัญหา"_s, u" "_s},
        {1585, u"1585 ไม่สามารถจัดการเขียนแฟ้มข้อมูลได้  เนื่องจากมีผู้ใช้กำลังใช้แฟ้มข้อมูลอยู่"_s, u" "_s},
        {1705, u"1705 ไม่สามารถดำเนินการได้  เพราะมีผู้ใช้ท่านอี่นกำลังใช้แฟ้มข้อมูลอยู่  กด OK กลับไปเมนูเริ่มต้น"_s, u" "_s},
        {1881, u"1881 ไม่สามารถดำเนินการได้ เพราะเปิดแฟ้มฐานข้อมูลไม่ได้"_s, u" "_s},
        {1923, u"1923 โปรแกรมผิดพลาด ขาดฟอร์มหรือรายงาน บางส่วน"_s, u"โปรแกรมผิดพลาด"_s},
        {1961, u"1961 สารบบที่กำหนด  ไม่สามารถสร้างได้  เพราะมีอยู่แล้ว"_s, u" "_s},
        {2005, u"2005 ไม่สามารถดำเนินการได้  เพราะมีผู้ใช้ท่านอี่นกำลังใช้แฟ้มข้อมูลอยู่  กด OK กลับไปเมนูเริมต้น"_s, u" "_s},
    };
    return table;
}

const ErrorEntry* errorEntry(int code) {
    for (const auto& e : errorTable())
        if (e.code == code) return &e;
    return nullptr;
}

namespace {

// The store's own failures outside the error table. Each says in Thai what
// is wrong; the store's text follows where it names the file or the
// character (never the engine's English text or a statement), and Retry is
// offered only where trying again can help.
struct StoreFailureText {
    int code;
    QString lead;
    QString title;
    bool retry;
    bool withStoreText;
};

const StoreFailureText* storeFailureText(int code) {
    static const QList<StoreFailureText> texts{
        {StoreError::DiskFull, u"ไม่สามารถบันทึกข้อมูลได้ เพราะพื้นที่ว่างในดิสก์หมด กรุณาลบแฟ้มที่ไม่ใช้ออกให้มีที่ว่าง แล้วเลือก ลองใหม่"_s,
         u"ดิสก์เต็ม"_s, true, true},
        {StoreError::NotWritable,
         u"ไม่สามารถเขียนข้อมูลได้ เพราะโฟลเดอร์หรือแฟ้มข้อมูลไม่อนุญาตให้เขียน กรุณาตรวจสอบสิทธิ์การเขียน (เครื่องแม่ต้อง Share Folder แบบอ่านได้และเขียนได้)"_s,
         u"เขียนข้อมูลไม่ได้"_s, false, true},
        {StoreError::Damaged, u"แฟ้มข้อมูลเสียหาย หรือไม่ใช่แฟ้มฐานข้อมูลของโปรแกรม กรุณาเรียกใช้ข้อมูลสำรอง"_s, u"แฟ้มข้อมูลเสียหาย"_s,
         false, true},
        {StoreError::SqlFailure, u"โปรแกรมผิดพลาด อ่านหรือเขียนข้อมูลไม่สำเร็จ กรุณาแจ้งผู้ดูแลโปรแกรม"_s, u"โปรแกรมผิดพลาด"_s, false,
         false},
        {StoreError::NoSuchTable, u"โปรแกรมผิดพลาด"_s, u"โปรแกรมผิดพลาด"_s, false, true},
        {StoreError::NoSuchField, u"โปรแกรมผิดพลาด"_s, u"โปรแกรมผิดพลาด"_s, false, true},
        {StoreError::NotInTransaction, u"โปรแกรมผิดพลาด"_s, u"โปรแกรมผิดพลาด"_s, false, true},
        {StoreError::BadCharacter, u"ข้อความมีอักษรที่โปรแกรมเก็บไม่ได้"_s, u"คีย์อักษรนี้ไม่ได้"_s, false, true},
        {StoreError::MissingPart, u"โปรแกรมผิดพลาด ขาดส่วนประกอบของโปรแกรม กรุณาติดตั้งโปรแกรมใหม่"_s, u"โปรแกรมผิดพลาด"_s,
         false, true},
    };
    for (const auto& t : texts)
        if (t.code == code) return &t;
    return nullptr;
}

}  // namespace

ErrorChoice err_hnd(int code, const QString& text) {
    // The long-job notice goes with the job.
    platform().setMainText(QString());
    if (const ErrorEntry* e = errorEntry(code)) {
        msg(e->message, e->title, Icon::Stop);
        return ErrorChoice::Abandon;
    }
    // The user gave up waiting for the data: the action ends without more words.
    if (code == StoreError::GaveUp) return ErrorChoice::Abandon;
    if (const StoreFailureText* t = storeFailureText(code)) {
        QString shown = QString::number(code) + u' ' + t->lead;
        if (t->withStoreText && !text.isEmpty()) shown += u'\n' + text;
        if (!t->retry) {
            msg(shown, t->title, Icon::Stop);
            return ErrorChoice::Abandon;
        }
        return msg(shown, t->title, Icon::Question, Buttons::RetryCancel) == Answer::Retry ? ErrorChoice::Retry
                                                                                           : ErrorChoice::Abandon;
    }
    const Answer a = msg(QString::number(code) + u' ' + text, u" "_s, Icon::Question, Buttons::RetryCancel);
    return a == Answer::Retry ? ErrorChoice::Retry : ErrorChoice::Abandon;
}

namespace {

// Called while a storage failure is being handled: shows it and answers
// whether the user chose to run the failed part again. Inside a write
// transaction that the failed part did not open, the failure goes on to the
// caller, so that the transaction is rolled back before anything repeats.
bool retryAfter(const StoreError& e) {
    if (inOpenTransaction()) throw;
    return err_hnd(e.code(), e.message()) == ErrorChoice::Retry;
}

}  // namespace

void runStep(const std::function<void()>& step) {
    for (;;) {
        try {
            step();
            return;
        } catch (const StoreError& e) {
            if (!retryAfter(e)) throw ActionAbandoned{};
        }
    }
}

bool runAction(const std::function<void()>& action) {
    for (;;) {
        try {
            action();
            return true;
        } catch (const ActionAbandoned&) {
            return false;
        } catch (const StoreError& e) {
            if (!retryAfter(e)) return false;
        }
    }
}

}  // namespace ordavia
