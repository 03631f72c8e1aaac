#include "shell/errhnd.h"

#include "shell/platform.h"

#include "store/session.h"
#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

bool inOpenTransaction()
{
    const Session& s = session();
    return (s.data && s.data->inWrite()) || (s.local && s.local->inWrite());
}

}  // namespace

const QList<ErrorEntry>& errorTable()
{
    static const QList<ErrorEntry> table{
        {52, u"52 ไม่สามารถดำเนินการได้ เพราะเปิดแฟ้มฐานข้อมูลไม่ได้"_s, u" "_s},
        {108, u"108 ไม่สามารถจัดการเขียนแฟ้มข้อมูลได้  เนื่องจากมีผู้ใช้กำลังใช้แฟ้มข้อมูลอยู่"_s, u" "_s},
        {109, u"109 ไม่สามารถจัดการเขียนรายการได้  เนื่องจากมีผู้ใช้กำลังใช้รายการอยู่"_s, u" "_s},
        {111, u"111 ไม่สามารถจัดการเขียนรายการได้  เนื่องจาก Server ไม่ได้ Share Drive แบบ Full"_s,
         u"เครือข่ายผิดพลาด"_s},
        {202, u"202 ไม่สามารถดำเนินการได้  เพราะไดร์ฟ สารบบ หรือ ชื่อไฟล์มีปัญหา"_s, u" "_s},
        {1002, u"1002 ไม่สามารถดำเนินการได้  เพราะ INPUT/OUTPUT มีปัญหา"_s, u" "_s},
        {1585, u"1585 ไม่สามารถจัดการเขียนแฟ้มข้อมูลได้  เนื่องจากมีผู้ใช้กำลังใช้แฟ้มข้อมูลอยู่"_s, u" "_s},
        {1705,
         u"1705 ไม่สามารถดำเนินการได้  เพราะมีผู้ใช้ท่านอี่นกำลังใช้แฟ้มข้อมูลอยู่  กด OK กลับไปเมนูเริ่มต้น"_s,
         u" "_s},
        {1881, u"1881 ไม่สามารถดำเนินการได้ เพราะเปิดแฟ้มฐานข้อมูลไม่ได้"_s, u" "_s},
        {1923, u"1923 โปรแกรมผิดพลาด ขาดฟอร์มหรือรายงาน บางส่วน"_s, u"โปรแกรมผิดพลาด"_s},
        {1961, u"1961 สารบบที่กำหนด  ไม่สามารถสร้างได้  เพราะมีอยู่แล้ว"_s, u" "_s},
        {2005,
         u"2005 ไม่สามารถดำเนินการได้  เพราะมีผู้ใช้ท่านอี่นกำลังใช้แฟ้มข้อมูลอยู่  กด OK กลับไปเมนูเริมต้น"_s,
         u" "_s},
    };
    return table;
}

const ErrorEntry* errorEntry(int code)
{
    for (const auto& e : errorTable())
        if (e.code == code)
            return &e;
    return nullptr;
}

ErrorChoice err_hnd(int code, const QString& text)
{
    // The long-job notice goes with the job.
    platform().setMainText(QString());
    if (const ErrorEntry* e = errorEntry(code)) {
        msg(e->message, e->title, Icon::Stop);
        return ErrorChoice::Abandon;
    }
    const Answer a = msg(QString::number(code) + u' ' + text, u" "_s, Icon::Question, Buttons::RetryCancel);
    return a == Answer::Retry ? ErrorChoice::Retry : ErrorChoice::Abandon;
}

namespace {

// Called while a storage failure is being handled: shows it and answers
// whether the user chose to run the failed part again. Inside a write
// transaction that the failed part did not open, the failure goes on to the
// caller, so that the transaction is rolled back before anything repeats.
bool retryAfter(const StoreError& e)
{
    if (inOpenTransaction())
        throw;
    return err_hnd(e.code(), e.message()) == ErrorChoice::Retry;
}

}  // namespace

void runStep(const std::function<void()>& step)
{
    for (;;) {
        try {
            step();
            return;
        } catch (const StoreError& e) {
            if (!retryAfter(e))
                throw ActionAbandoned{};
        }
    }
}

bool runAction(const std::function<void()>& action)
{
    for (;;) {
        try {
            action();
            return true;
        } catch (const ActionAbandoned&) {
            return false;
        } catch (const StoreError& e) {
            if (!retryAfter(e))
                return false;
        }
    }
}

}  // namespace ordavia
