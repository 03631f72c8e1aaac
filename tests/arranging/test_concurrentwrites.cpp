// Two processes at once add, remove and move lessons of one teacher at the
// same four periods through the slot editor's and the lesson move's rules,
// each with its own class group and room, on one data folder. Whatever the
// interleaving, every lesson stands whole in its three timetables (a write
// that lost the race is refused, never half stored), and the summaries equal
// a full rebuild. The processes are this test program again.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <random>

#include "arrangefixture.h"
#include "arranging/lessonmoverules.h"
#include "arranging/lessonwrite.h"
#include "arranging/sloteditorrules.h"
#include "store/session.h"
#include "store/summary.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::arranging;

namespace {

constexpr int kWrites = 20;
const QStringList kCells{u"101"_s, u"102"_s, u"103"_s, u"104"_s};
const char* const kWriterVariable = "ORDAVIA_TEST_LESSON_WRITER";

// What each writer arranges: teacher 0401 with its own class group and room.
struct Party {
    QString clazz;
    QString room;
};
const Party kParties[2] = {{u"ม.1/2"_s, u"222"_s}, {u"ม.2/1"_s, u"333"_s}};

int recnoOf(Owner owner, const QString& code) {
    Table& t = area(ownerTable(owner));
    return t.locate(ownerKeyField(owner), code) ? t.recno() : 0;
}

// One writer process: waits for the start signal, then makes its writes and
// prints how many were stored and how many refused.
int runWriter(const QString& folder, int index) {
    openLocal(folder);
    openData(folder + u"/DATA"_s);
    usedata();
    const Party& me = kParties[index];
    const int teacher = recnoOf(Owner::Teacher, u"0401"_s);
    const int clazz = recnoOf(Owner::Class, me.clazz);
    const int room = recnoOf(Owner::Room, me.room);
    QFile(folder + u"/ready"_s + QString::number(index)).open(QIODevice::WriteOnly);
    for (int wait = 0; !QFile::exists(folder + u"/go"_s); ++wait) {
        if (wait > 20000) return 3;
        QThread::usleep(500);
    }
    std::mt19937 dice(std::uint32_t(index) + 7);
    int written = 0, refused = 0;
    for (int i = 0; i < kWrites; ++i) {
        Session& s = session();
        s.dta(1) = teacher;
        s.dta(2) = clazz;
        s.dta(3) = room;
        // Both writers stay on a period for several writes, so that they meet there.
        const int cell = i * int(kCells.size()) / kWrites;
        s.dta(4) = kCells[cell];
        area(u"subj"_s).first();
        SlotEditorRules rules;
        rules.activate();
        // The user's moment between seeing the cell and pressing the key,
        // in which the other writer may write.
        QThread::usleep(dice() % 1500);
        std::optional<Message> refusal;
        if (rules.addMode()) {
            refusal = rules.add().message;
        } else if (i % 3 != 0) {
            refusal = rules.remove(Owner::Teacher).message;
        } else {
            const EditorResult opened = rules.move(Owner::Teacher);
            LessonMoveRules move;
            refusal = opened.outcome == EditorResult::Outcome::OpenMove ? move.activate() : opened.message;
            if (!refusal) refusal = move.moveTo(kCells[(cell + 1) % kCells.size()]).message;
        }
        ++(refusal ? refused : written);
    }
    QTextStream(stdout) << written << ' ' << refused << Qt::endl;
    unusedata();
    resetSession();
    return 0;
}

// Every row of a table, field by field, as text.
QStringList rowsOf(const QString& table) {
    QStringList rows;
    Table t(*session().data, table);
    for (bool more = t.first(); more; more = t.next()) {
        QStringList values;
        for (const QVariant& v : t.row().values()) values << v.toString();
        rows << values.join(u'|');
    }
    return rows;
}

}  // namespace

class TestConcurrentWrites : public QObject {
    Q_OBJECT

private slots:
    void everyLessonStandsWholeAfterTwoWritersAtOnce();
};

void TestConcurrentWrites::everyLessonStandsWholeAfterTwoWritersAtOnce() {
    ArrangeFixture f;
    const QString folder = QDir(session().programFolder).absolutePath();
    QProcess writers[2];
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kWriterVariable), folder + u'|' + QString::number(i));
        writers[i].setProcessEnvironment(env);
        writers[i].start(QCoreApplication::applicationFilePath(), {});
    }
    for (int i = 0; i < 2; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + u"/ready"_s + QString::number(i)), 10000);
    QFile(folder + u"/go"_s).open(QIODevice::WriteOnly);

    int attempts = 0;
    int refused = 0;
    for (QProcess& w : writers) {
        QVERIFY(w.waitForFinished(30000));
        QCOMPARE(w.exitStatus(), QProcess::NormalExit);
        QCOMPARE(w.exitCode(), 0);
        const QStringList counts = QString::fromUtf8(w.readAllStandardOutput()).trimmed().split(u' ');
        QCOMPARE(counts.size(), 2);
        attempts += counts[0].toInt() + counts[1].toInt();
        refused += counts[1].toInt();
    }
    QCOMPARE(attempts, 2 * kWrites);
    qInfo("%d writes, %d of them refused", attempts, refused);

    // At each period the teacher holds one writer's lesson, in that writer's
    // class group and room and nowhere else, or nothing at all.
    for (const QString& cell : kCells) {
        const QString t = f.storedSlot(Owner::Teacher, u"0401"_s, cell);
        int holder = -1;
        for (int i = 0; i < 2; ++i)
            if (firstPartyPart(t) == pad(kParties[i].clazz, 9)) holder = i;
        if (!isFreeSlot(t)) {
            QVERIFY2(holder >= 0, qPrintable(cell + u": "_s + t));
            const auto texts =
                lessonTexts({subjectPart(t), u"0401"_s, u"สมศักดิ์"_s, kParties[holder].clazz, kParties[holder].room});
            QCOMPARE(t, texts[0]);
            QCOMPARE(f.storedSlot(Owner::Class, kParties[holder].clazz, cell), texts[1]);
            QCOMPARE(f.storedSlot(Owner::Room, kParties[holder].room, cell), texts[2]);
        }
        for (int i = 0; i < 2; ++i) {
            if (i == holder) continue;
            QCOMPARE(f.storedSlot(Owner::Class, kParties[i].clazz, cell), blankSlot());
            QCOMPARE(f.storedSlot(Owner::Room, kParties[i].room, cell), blankSlot());
        }
    }

    const QStringList teachers = rowsOf(u"teach"_s);
    const QStringList classes = rowsOf(u"stud"_s);
    WriteTransaction rebuild(*session().data);
    getsrup();
    QCOMPARE(rowsOf(u"teach"_s), teachers);
    QCOMPARE(rowsOf(u"stud"_s), classes);
    rebuild.rollback();
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString writer = qEnvironmentVariable(kWriterVariable);
    if (!writer.isEmpty()) return runWriter(writer.section(u'|', 0, 0), writer.section(u'|', 1, 1).toInt());
    TestConcurrentWrites test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_concurrentwrites.moc"
