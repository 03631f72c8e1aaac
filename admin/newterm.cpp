/*
 * Runs the two jobs that empty the data, a new term and a new start. Each first collects its
 * confirmations, then hands changeAlone the writing as a function, and changeAlone supplies the
 * exclusive use, the subject question, the transaction and the reopening. Nothing is changed
 * before the last confirmation, and a thrown error leaves before the commit. A new term goes on to
 * the week settings afterwards, while a new start asks for a password beforehand.
 */
#include "admin/newterm.h"

#include <optional>

#include "admin/newtermpassword.h"
#include "admin/wholedata.h"
#include "shell/errhnd.h"
#include "shell/screenregistry.h"
#include "store/newterm.h"
#include "store/pack.h"
#include "store/password.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::admin {

namespace {

bool ok(const Message& m) { return platform().message(m) == Answer::Ok; }

// The wait text on the main window while a job changes the tables; cleared
// however the job ends.
class LongJobNotice {
public:
    LongJobNotice() { waitpro(); }
    ~LongJobNotice() { clear(); }
    LongJobNotice(const LongJobNotice&) = delete;
    LongJobNotice& operator=(const LongJobNotice&) = delete;
    // m_shown lets the text be emptied once only, so a later call or the destructor cannot wipe a
    // text set since.
    void clear() {
        if (m_shown) platform().setMainText(QString());
        m_shown = false;
    }

private:
    bool m_shown = true;
};

// Takes the data alone, asks the subject question, runs `write` (told the
// answer) inside one write transaction, then gives the data back for shared
// use. Refused, or failed, it leaves every table as it was.
void changeAlone(const Message& subjects, const std::function<void(Database&, bool)>& write) {
    closeDataAreas();
    // Optional, so that it can be taken inside a step, which reports a refusal, and given up by
    // reset() before opendata opens the data for shared use.
    std::optional<ExclusiveDataUse> alone;
    runStep([&alone] { alone.emplace(folderHold()); });
    // Asked only once the data is held, so nobody answers it for a job that is then refused. Any
    // answer other than Yes keeps the subjects.
    const bool reset = platform().message(subjects) == Answer::Yes;
    {
        LongJobNotice notice;
        runStep([&] {
            Database& data = *session().data;
            WriteTransaction w(data);
            write(data, reset);
            w.commit();
        });
    }
    alone.reset();
    runStep([] { opendata(); });
}

// The week settings in edit mode over the records the new term left.
void newWeekSettings() {
    static const char* const tables[] = {"option", "open_kv", "address"};
    struct Areas {
        Areas() {
            for (const char* t : tables) openArea(QString::fromLatin1(t));
        }
        ~Areas() {
            for (const char* t : tables) closeArea(QString::fromLatin1(t));
        }
    };
    // Must be set before the screen opens, since this flag selects editing rather than showing.
    session().dta(41) = true;
    // Keeps the three tables open until openScreen has returned; the destructor then closes them,
    // also when the screen ends with an error.
    std::optional<Areas> areas;
    runStep([&areas] { areas.emplace(); });
    // The week settings are the target of their menu code.
    runStep([] { openScreen(106); });
}

}  // namespace

// The entries fill NewTermTexts by position, so their order must follow its fields. The closing
// number selects the default button: 1 is OK, and 2 in the subject question is No.
NewTermTexts newTermTexts() {
    const QString title = u"เริ่มต้นภาคเรียนใหม่"_s;
    const QString again =
        u"       เพื่อความแน่ใจกด OK %1เพื่อลบคาบสอน คาบเรียน คาบการใช้ห้องเรียน และอื่นๆออกเพื่อเริ่มต้นภาคเรียนใหม่ "_s
        u"กรุณาสำรองข้อมูลเดิมไว้ หากเกิดข้อผิดพลาด เรียกข้อมูลสำรองกลับคืน กด Cancel ยกเลิกและออกไปสำรองข้อมูล"_s;
    return {
        {u"         โปรแกรมจะลบ คาบสอน คาบเรียน คาบการใช้ห้องเรียน และอื่นๆออกเพื่อเริ่มต้นภาคเรียนใหม่ กรุณาสำรองข้อมูลเดิมไว้ "_s
         u"หากเกิดข้อผิดพลาด เรียกข้อมูลสำรองกลับคืน กด Cancel ยกเลิกและออกไปสำรองข้อมูล"_s,
         title, Icon::Question, Buttons::OkCancel, 1},
        {again.arg(u"อีก 2 ครั้ง"_s), title, Icon::Question, Buttons::OkCancel, 1},
        {again.arg(u"อีก 1 ครั้ง"_s), title, Icon::Question, Buttons::OkCancel, 1},
        {u"ลบแฟ้มข้อมูล รหัสวิชา ออกหมด แล้วเพิ่มรายการว่าง 1 รายการ"_s, title, Icon::Question, Buttons::YesNo, 2},
        {u"การเริ่มต้นภาคเรียนใหม่เสร็จสมบูรณ์"_s, title, Icon::Information, Buttons::Ok, 1},
    };
}

NewStartTexts newStartTexts() {
    const QString title = u"เริ่มต้นโปรแกรมใหม่"_s;
    const QString warning =
        u"โปรแกรมจะลบข้อมูลในโปรแกรมออกหมด เพื่อเริ่มต้นโปรแกรมใหม่ ไม่สามารถเรียกข้อมูลที่ถูกลบกลับคืนได้ "_s
        u"เลือก Ok ลบข้อมูลเริ่มต้นโปรแกรมใหม่ เลือก Cancle ออกไปสำรองข้อมูลในโปรแกรมไปที่อื่นก่อน"_s;
    // Here the default of both confirmations is button 2, Cancel, so a hasty Enter erases nothing.
    return {
        {u"        "_s + warning, title, Icon::Question, Buttons::OkCancel, 2},
        {u"        ถามอีกครั้ง ! "_s + warning, u"เริ่มต้นโปรแกรมใหม่ (อีกครั้ง)"_s, Icon::Question, Buttons::OkCancel, 2},
        {u"ลบแฟ้มข้อมูล รหัสวิชา ออกหมด แล้วเพิ่มรายการว่าง 1 รายการ"_s, title, Icon::Question, Buttons::YesNo, 2},
        {u"การเริ่มต้นโปรแกรมใหม่เสร็จสมบูรณ์"_s, title, Icon::Information, Buttons::Ok, 1},
    };
}

bool newterm() {
    return runAction([] {
        const NewTermTexts t = newTermTexts();
        if (!ok(t.warn) || !ok(t.twoMore) || !ok(t.oneMore)) return;
        changeAlone(t.subjects, [](Database& data, bool resetSubj) {
            if (resetSubj) resetSubjects(data, newTermSubject());
            clearTimetables(data);
        });
        // Comes after changeAlone, which has opened the data for shared use again.
        newWeekSettings();
        platform().message(t.done);
    });
}

bool newdata() {
    return runAction([] {
        const NewStartTexts t = newStartTexts();
        if (!ok(t.warn) || !ok(t.askAgain)) return;
        // Asked before the data is taken or changed, so cancelling costs nothing. A null string
        // means cancelled, as the screen refuses an empty password.
        const QString typed = fnewpass::ask();
        if (typed.isNull()) return;
        const QString hashed = hashPassword(typed);
        // hashed can be captured by reference because changeAlone finishes before this scope ends.
        // The commit callback takes its own copy and changes the session's password only if the
        // transaction is really stored.
        changeAlone(t.subjects, [&hashed](Database& data, bool resetSubj) {
            if (resetSubj) resetSubjects(data, newStartSubject());
            writeNewStart(data, hashed);
            // Once stored, the prompt asks for the new password.
            data.whenCommitted([hashed] { session().password = hashed; });
        });
        platform().message(t.done);
    });
}

}  // namespace ordavia::admin
