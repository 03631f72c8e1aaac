// Timings of the arranging screen on a generated school, run by hand:
//   ORDAVIA_BENCH_FOLDER=<program folder> QT_QPA_PLATFORM=offscreen bench_arranging
// The full redraw, in which every one of the 294 week boxes changes, painted
// at once; the week grid's repaint against one plain widget painting the same
// pixels as bare as the grid's way allows (texts laid out once, frames
// filled, no erase, a clip only where a text's pixels would cross it); and a
// lesson add from the key press to the redrawn grid. The school is left as
// it was found. Offscreen, the desktop is 1920x1080, so that the screen is
// painted whole. Memory: the arranging screen open beside a bare Qt Widgets
// window of the same size, each in a process of its own.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <stdexcept>

#include "arranging/arrangingscreen.h"
#include "arranging/lessonwrite.h"
#include "shell/scriptedplatform.h"
#include "store/database.h"
#include "store/session.h"
#include "store/slot.h"
#include "store/slotwrite.h"
#include "store/summary.h"
#include "store/table.h"
#include "support/baregrid.h"
#include "support/benchschool.h"
#include "weekgrid/weekgridwidget.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::test;
using namespace ordavia::arranging;

namespace {

constexpr Owner kOwners[3] = {Owner::Teacher, Owner::Class, Owner::Room};

struct Figures {
    double min = 0, median = 0, max = 0;
};

Figures figuresOf(QList<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms.first(), ms.at(ms.size() / 2), ms.last()};
}

double medianOf(const QList<double>& ms) { return figuresOf(ms).median; }

void report(const char* what, const Figures& f) {
    qInfo("%s: min %.2f ms, median %.2f ms, max %.2f ms", what, f.min, f.median, f.max);
}

// Two sets of owners (teacher, class group, room) whose weeks differ in every
// box: each owner's 98 slots are filled with lessons of the set's teacher,
// class group and room, the subjects of the second set one code on from the
// first's. Written inside a write transaction that is never committed.
struct FilledOwners {
    std::array<std::array<int, 3>, 2> recnos{};
};

FilledOwners fillTwoSets() {
    QStringList subjects;
    Table subj(*session().data, u"subj"_s, u"subjnd"_s);  // the work area keeps its row
    for (bool more = subj.first(); more; more = subj.next()) subjects << subj.text(u"subject"_s);
    FilledOwners f;
    for (Owner o : kOwners) {
        const Table& t = area(ownerTable(o));
        if (t.count() < 2 || subjects.size() < 2)
            throw std::runtime_error("the school has too few owners or subjects: run generate first");
        f.recnos[0][int(o)] = t.recnos().at(0);
        f.recnos[1][int(o)] = t.recnos().at(1);
    }
    for (int set = 0; set < 2; ++set) {
        for (Owner o : kOwners) area(ownerTable(o)).go(f.recnos[set][int(o)]);
        Table& teach = area(u"teach"_s);
        const LessonParts parts{QString(), teach.text(u"no_teach"_s), teach.text(u"name"_s),
                                area(u"stud"_s).text(u"name_stud"_s), area(u"room"_s).text(u"no_room"_s)};
        for (int i = 1; i <= kSlotCount; ++i) {
            LessonParts lesson = parts;
            lesson.subject = subjects[(i + set) % subjects.size()];
            const auto texts = lessonTexts(lesson);
            for (Owner o : kOwners) area(ownerTable(o)).set(slotFieldAt(o, i), texts[int(o)]);
        }
        for (Owner o : kOwners) area(ownerTable(o)).write();
        chk_pe_te();
        chk_pe_st();
    }
    return f;
}

void showOwners(const FilledOwners& f, int set) {
    for (Owner o : kOwners) session().dta(int(o) + 1) = f.recnos[set][int(o)];
}

// This process's resident memory, from the system's own count.
double residentMiB() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// This process's resident memory by what it maps: each library, font or
// other file by its name, the heap and other anonymous memory as "[anon]".
QHash<QString, double> residentByMapping() {
    QHash<QString, double> kib;
    QFile maps(u"/proc/self/smaps"_s);
    if (!maps.open(QIODevice::ReadOnly)) return kib;
    QString name;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 5 && words[0].contains('-') && !words[0].endsWith(':')) {
            name = words.size() >= 6 ? QString::fromLocal8Bit(words.mid(5).join(' ')) : u"[anon]"_s;
            if (name == u"[heap]"_s) name = u"[anon]"_s;
        } else if (words.size() >= 2 && words[0] == "Rss:") {
            kib[name] += words[1].toDouble();
        }
    }
    return kib;
}

// Where the memory went between two counts by mapping: the largest growths.
void reportGrowth(const QHash<QString, double>& before, const QHash<QString, double>& after) {
    QList<std::pair<double, QString>> grown;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (const double d = it.value() - before.value(it.key()); d >= 64) grown.append({d, it.key()});
    std::sort(grown.begin(), grown.end(), std::greater<>());
    for (qsizetype i = 0; i < std::min<qsizetype>(grown.size(), 10); ++i)
        qInfo("    +%.1f MiB %s", grown[i].first / 1024, qPrintable(grown[i].second));
}

// The texts of the grid's 294 boxes.
QStringList boxTexts(const WeekGridWidget& grid) {
    QStringList texts;
    for (int i = 1; i <= 98; ++i)
        for (int r = 0; r < 3; ++r) texts << grid.box(r, i).text;
    return texts;
}

}  // namespace

class BenchArranging : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { resetSession(); }
    void memory();
    void fullRedraw();
    void lessonAdd();

private:
    ScriptedPlatform* m_platform = nullptr;
    double m_startedMiB = 0, m_schoolMiB = 0;
    QHash<QString, double> m_startedMaps, m_schoolMaps;
};

void BenchArranging::initTestCase() {
    // Where the memory goes: Qt started, then the school opened (session,
    // work areas), then the arranging screen.
    m_startedMiB = residentMiB();
    m_startedMaps = residentByMapping();
    if (test::openBenchSchool().isEmpty()) QSKIP("ORDAVIA_BENCH_FOLDER names no generated school");
    m_schoolMiB = residentMiB();
    m_schoolMaps = residentByMapping();
    m_platform = &static_cast<ScriptedPlatform&>(platform());
}

void BenchArranging::memory() {
    fpelka1 screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    settle();
    const double open = residentMiB();
    // The bare window: this program started again to show a plain window of
    // the screen's size and nothing else (bareWindow()).
    QProcess bare;
    bare.start(QCoreApplication::applicationFilePath(),
               {u"--bare-window"_s, QString::number(screen.width()), QString::number(screen.height())});
    QVERIFY(bare.waitForFinished(60000));
    bool read = false;
    const double bareMiB = QString::fromLatin1(bare.readAllStandardOutput()).trimmed().toDouble(&read);
    QVERIFY2(read, "the bare window's process told no figure");
    qInfo(
        "memory (resident): a bare %dx%d window %.1f MiB; Qt started %.1f MiB, the school opened %.1f MiB (+%.1f); "
        "the arranging screen open %.1f MiB (+%.1f); ratio %.2f to the bare window",
        screen.width(), screen.height(), bareMiB, m_startedMiB, m_schoolMiB, m_schoolMiB - m_startedMiB, open,
        open - m_schoolMiB, open / bareMiB);
    qInfo("both windows' buffer %dx%d: %.1f MiB", screen.width(), screen.height(),
          screen.width() * screen.height() * 4 / 1048576.0);
    const QHash<QString, double> openMaps = residentByMapping();
    qInfo("where the school's opening went, by mapping:");
    reportGrowth(m_startedMaps, m_schoolMaps);
    qInfo("where the arranging screen's opening went, by mapping:");
    reportGrowth(m_schoolMaps, openMaps);
}

void BenchArranging::fullRedraw() {
    std::array<int, 3> before{};
    for (Owner o : kOwners) before[int(o)] = area(ownerTable(o)).recno();
    WriteTransaction w(*session().data);  // never committed: the school stays as generated
    const FilledOwners owners = fillTwoSets();
    showOwners(owners, 0);
    for (Owner o : kOwners) area(ownerTable(o)).go(owners.recnos[0][int(o)]);
    {
        fpelka1 screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        const QRect desk = screen.screen()->availableGeometry();
        const bool scrolls = screen.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
        const QSize least = screen.minimumSizeHint();
        qInfo("desktop %dx%d, arranging screen %dx%d (at least %dx%d)%s", desk.width(), desk.height(), screen.width(),
              screen.height(), least.width(), least.height(),
              scrolls ? " in a scroll area: only its visible part is painted" : ", shown whole");

        // Every box differs between the two sets.
        WeekGridWidget& grid = *screen.grid();
        std::array<QStringList, 2> texts;
        std::array<WeekView, 2> weeks;
        for (int set : {1, 0}) {
            showOwners(owners, set);
            screen.activate();
            texts[set] = boxTexts(grid);
            weeks[set] = screen.state().week();
        }
        int changed = 0;
        for (qsizetype i = 0; i < texts[0].size(); ++i) changed += texts[0][i] != texts[1][i];
        qInfo("boxes that change between the two owner sets: %d of %d", changed, int(texts[0].size()));
        QCOMPARE(changed, 294);
        layOut();
        settle();

        BareGridPaint bare(grid);
        bare.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bare));
        bare.draw(weeks[0]);
        bare.repaint();
        settle();
        // The bare paint draws the grid's picture: both show the first set.
        const int pixels = grid.width() * grid.height();
        const int differ = differingPixels(grid, bare);
        qInfo("pixels where the bare paint differs from the grid: %d of %d", differ, pixels);
        QCOMPARE(differ, 0);

        // The screen, the grid and the bare paint take turns, each changing
        // every box to the other set's and painting at once. The grid is put
        // back untimed, so that the screen's next activation changes every box.
        QList<double> redraw, activation, screenPaint, gridRedraw, gridPaint, bareRedraw, barePaint;
        for (int run = 0; run < 62; ++run) {
            const int set = (run + 1) % 2;
            const bool timed = run >= 2;
            showOwners(owners, set);
            QElapsedTimer t;
            t.start();
            screen.activate();
            layOut();
            const double activated = msSince(t);
            screen.repaint();
            if (timed) {
                redraw << msSince(t);
                activation << activated;
                screenPaint << msSince(t) - activated;
            }
            settle();

            t.start();
            grid.draw(weeks[1 - set]);
            layOut();
            const double drawn = msSince(t);
            grid.repaint();
            if (timed) {
                gridRedraw << msSince(t);
                gridPaint << msSince(t) - drawn;
            }
            grid.draw(weeks[set]);
            layOut();
            settle();

            t.start();
            bare.draw(weeks[set]);
            const double given = msSince(t);
            bare.repaint();
            if (timed) {
                bareRedraw << msSince(t);
                barePaint << msSince(t) - given;
            }
            settle();
        }
        report("full redraw, every box changed (activation, layout, repaint of the whole screen; limit 30 ms)",
               figuresOf(redraw));
        qInfo("    activation and layout %.2f ms, repaint %.2f ms", medianOf(activation), medianOf(screenPaint));
        const double whole = medianOf(screenPaint);
        qInfo("whole arranging screen repaint: %.2f ms (target at most 8 ms: %s)", whole, verdict(whole <= 8));
        report("grid redraw, 294 boxes changed (draw, layout, repaint of the grid)", figuresOf(gridRedraw));
        qInfo("    repaint %.2f ms", medianOf(gridPaint));
        report("bare one-widget paint, 294 boxes changed (set, repaint)", figuresOf(bareRedraw));
        qInfo("    repaint %.2f ms", medianOf(barePaint));
        const double ratio = medianOf(gridRedraw) / medianOf(bareRedraw);
        qInfo("ratio grid redraw / bare paint: %.2f (target at most 1.5: %s)", ratio, verdict(ratio <= 1.5));
        const double paintRatio = medianOf(gridPaint) / medianOf(barePaint);
        qInfo("ratio grid repaint / bare repaint of the same pixels (%d differ): %.2f (target at most 1.15: %s)",
              differ, paintRatio, verdict(paintRatio <= 1.15));
        QVERIFY(figuresOf(redraw).median <= 30);
    }
    w.rollback();
    for (Owner o : kOwners) {
        Table& t = area(ownerTable(o));
        t.reread();
        t.go(before[int(o)]);
    }
}

// Adds lessons at free cells of the first owners, each timed from the key
// press in the slot editor until the arranging screen has drawn the week
// again, and then takes them out, untimed, so that the school stays as it was.
void BenchArranging::lessonAdd() {
    fpelka1 screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    std::array<int, 3> owners{};
    for (Owner o : kOwners) owners[int(o)] = screen.state().owner(o).recno();
    QStringList added;
    const auto takeOut = qScopeGuard([&] {
        try {
            for (const QString& code : added)
                inLessonWrite([&]() -> std::optional<ordavia::Message> {
                    SlotWrite w(u'7');
                    std::array<int, 3> rows{};
                    for (Owner o : kOwners) rows[int(o)] = w.row(o, owners[int(o)]);
                    putLesson(w, rows, code, {freeSlot(), freeSlot(), freeSlot()});
                    w.apply();
                    return std::nullopt;
                });
        } catch (const std::exception& e) {
            qWarning("the lessons added could not be taken out: %s", e.what());
        }
    });
    QList<double> ms;
    for (int run = 0; run < 10; ++run) {
        int free = 0;
        for (int i = 1; i <= 98 && !free; ++i) {
            bool allFree = true;
            for (Owner o : kOwners)
                allFree = allFree &&
                          isFreeSlot(screen.state().owner(o).text(tableLetter(o) + screen.state().week()[i - 1].code));
            if (allFree) free = i;
        }
        if (!free) break;
        QElapsedTimer t;
        m_platform->onNextScreen([&t](QWidget* s) {
            t.start();
            QTest::keyClick(s, Qt::Key_1);
        });
        QTest::mouseClick(screen.grid(), Qt::LeftButton, {}, screen.grid()->boxRect(0, free).center());
        QCoreApplication::processEvents();
        ms << t.nsecsElapsed() / 1e6;
        added << screen.state().week()[free - 1].code;
        QVERIFY(m_platform->messages.isEmpty());
        QVERIFY(!screen.grid()->box(0, free).text.trimmed().isEmpty());
    }
    QVERIFY(!ms.isEmpty());
    const Figures f = figuresOf(ms);
    report("lesson add, key press to redrawn grid (limit 50 ms)", f);
    QVERIFY(f.median <= 50);
}

// A plain window of `size` shown and painted, nothing else: this process's
// resident memory in MiB on its standard output.
int bareWindow(QSize size) {
    QWidget window;
    window.resize(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    settle();
    const QByteArray figure = QByteArray::number(residentMiB(), 'f', 2);
    fwrite(figure.constData(), 1, size_t(figure.size()), stdout);
    return 0;
}

int main(int argc, char** argv) {
    // Offscreen, the desktop is 1920x1080, so that the arranging screen shows
    // whole and a repaint paints all of it (the platform's own is 800x600, on
    // which the screen scrolls and only its visible part is painted).
    QTemporaryDir dir;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && dir.isValid()) {
        QFile config(dir.filePath(u"desktop.json"_s));
        if (config.open(QIODevice::WriteOnly)) {
            config.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080}]})");
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
        }
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    if (argc == 4 && qstrcmp(argv[1], "--bare-window") == 0) return bareWindow(QSize(atoi(argv[2]), atoi(argv[3])));
    BenchArranging bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_arranging.moc"
