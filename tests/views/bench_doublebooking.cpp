// Timings of the double-booking checks on a generated school, run by hand
// (not a CTest test):
//   ordavia-setup F && ordavia-bench generate F [--scale N]
//   ORDAVIA_BENCH_FOLDER=F QT_QPA_PLATFORM=offscreen bench_doublebooking
// (ORDAVIA_BENCH_ROUNDS=N for other than 5 rounds)
// Each screen's check of all 98 day-periods as the user runs it: F5 pressed
// on the screen, each pair shown on its surface and Enter answered as soon
// as the screen waits for it, until the controls come back. Beside it, in
// interleaved rounds, the fastest plain form of the same work on the
// store's own connection (so the same pragmas and the same page cache):
// the reads the press ran, traced as SQLite ran them, replayed through the
// C API; the pairs found by grouping the owners by the part compared; each
// pair's two lines built and its picture painted once on a plain widget of
// the surface's size and font (the pixels of the first pair compared). Also
// the run alone, as the screen drives it (paused at every pair), beside the
// replay without the painting, and beside it with SQLite's data version read
// at every pause, as the run reads it to tell whether another user stored
// anything meanwhile.
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "bench/baresqlite.h"
#include "shell/fonts.h"
#include "store/database.h"
#include "store/doublebooking.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "statementtrace.h"
#include "support/baregrid.h"
#include "support/benchschool.h"
#include "views/checktexts.h"
#include "views/doublebookingscreen.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::test;

namespace {

// Each screen's owners, as a figure names them, and the order the menu opens them in.
struct Kind {
    Owner owner;
    const char* name;
    QString order;
};
const Kind kKinds[3] = {{Owner::Teacher, "teacher", u"teachnd"_s},
                        {Owner::Class, "class group", u"studnd"_s},
                        {Owner::Room, "room", u"roomnd"_s}};

// The surface's picture of one pair, painted by a plain widget: the same
// texts at the same character places in the same font, at the surface's
// size.
class BarePairPaint : public QWidget {
public:
    explicit BarePairPaint(const views::CharacterSurface& like) {
        setFont(like.font());
        setAutoFillBackground(true);
        // The surface's colours as it shows them (inherited from its screen).
        QPalette colours = palette();
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
            colours.setColor(role, like.palette().color(role));
        setPalette(colours);
        const QFontMetrics fm(font());
        m_cw = fm.horizontalAdvance(u'0');
        m_rh = fm.lineSpacing() + 4;
    }
    void paint(const QList<views::SurfaceText>& texts) {
        m_texts = texts;
        repaint();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFontMetrics fm(font());
        for (const views::SurfaceText& s : std::as_const(m_texts))
            p.drawText(s.column * m_cw, s.row * m_rh + (m_rh - fm.height()) / 2 + fm.ascent(), s.text);
    }

private:
    QList<views::SurfaceText> m_texts;
    int m_cw = 0, m_rh = 0;
};

// The reads of a press replayed through the C API and the pairs found the
// plainest way: an owner whose part is blank is passed over; the others are
// grouped by their part, and each is paired with every later one of its group.
class BareCheck {
public:
    BareCheck(bench::BareConnection& db, Owner owner, const QList<QByteArray>& reads) : m_owner(owner) {
        for (const QByteArray& sql : reads) m_reads.push_back(std::make_unique<bench::BareStatement>(db, sql));
    }
    // Answers the pairs found; each pair's lines go to `shown` when it is
    // given, and `stamp` (the data's version) is read after each pair when it is.
    int run(BarePairPaint* shown, bench::BareStatement* stamp = nullptr) {
        struct Row {
            QString slot, part;
            QStringList id;
        };
        const int k = int(m_owner);
        const int ids = int(identificationFields(m_owner).size());
        const QString option = u"option"_s;
        int pairs = 0;
        for (int i = 0; i < int(m_reads.size()); ++i) {
            bench::BareStatement& q = *m_reads[i];
            QList<Row> rows;
            QHash<QString, QList<qsizetype>> groups;
            while (q.step()) {
                QString slot = QString::fromUtf8(q.text(1));
                QString part = comparedPart(m_owner, slot);
                if (isBlank(part)) continue;
                QStringList id;
                for (int c = 2; c < 2 + ids; ++c) id << QString::fromUtf8(q.text(c));
                groups[part] << rows.size();
                rows.append({std::move(slot), std::move(part), std::move(id)});
            }
            q.reset();
            const int day = i / 14 + 1, period = i % 14 + 1;
            QString heading;
            for (qsizetype a = 0; a < rows.size(); ++a)
                for (qsizetype b : std::as_const(groups[rows[a].part])) {
                    if (b <= a) continue;
                    ++pairs;
                    const QString first = doubleBookingLine(m_owner, rows[a].id, rows[a].slot);
                    const QString second = doubleBookingLine(m_owner, rows[b].id, rows[b].slot);
                    if (stamp) {
                        stamp->step();
                        stamp->reset();
                    }
                    if (!shown) continue;
                    if (heading.isEmpty())
                        heading = views::checktext::kBookingDayPrefix +
                                  alltrim(area(option).text(u"da%1"_s.arg(day))) + u"  "_s +
                                  alltrim(area(option).text(u"privp0"_s)) + u"  "_s +
                                  alltrim(area(option).text(u"privp%1"_s.arg(period)));
                    shown->paint({{1, 33, heading},
                                 {3, 5, first},
                                 {4, 18, views::checktext::kBookingHits[k]},
                                 {5, 5, second},
                                 {7, 28, views::checktext::kBookingPrompts[k]}});
                }
        }
        return pairs;
    }

private:
    Owner m_owner;
    std::vector<std::unique_ptr<bench::BareStatement>> m_reads;
};

struct Press {
    double ms = 0;
    int pairs = 0;
};

// F5 on the screen, Enter at every pair as soon as the screen waits for it
// (`atPair` first, when given).
Press press(views::DoubleBookingScreen& screen, const std::function<void(int pair)>& atPair = {}) {
    // F5 is the screen's shortcut: its window must be the active one.
    QApplication::setActiveWindow(&screen);
    if (!QTest::qWaitForWindowActive(&screen)) qWarning("the screen is not active");
    Press p;
    const auto c = QObject::connect(&screen, &views::DoubleBookingScreen::pairShown, &screen, [&] {
        ++p.pairs;
        if (atPair) atPair(p.pairs);
        QTimer::singleShot(0, &screen, [&screen] { QTest::keyClick(&screen, Qt::Key_Return); });
    });
    QElapsedTimer t;
    t.start();
    QTest::keyClick(&screen, Qt::Key_F5);
    p.ms = msSince(t);
    QObject::disconnect(c);
    return p;
}

}  // namespace

class BenchDoubleBooking : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void checkAll();
};

void BenchDoubleBooking::initTestCase() {
    if (test::openBenchSchool().isEmpty()) QSKIP("ORDAVIA_BENCH_FOLDER names no generated school");
    // The bare form reads through the store's own SQLite connection.
    QVERIFY(StatementTrace::handle(*session().data));
}

void BenchDoubleBooking::checkAll() {
    Database& db = *session().data;
    bench::BareConnection bare = bench::BareConnection::borrowed(StatementTrace::handle(db));
    const int asked = qEnvironmentVariableIntValue("ORDAVIA_BENCH_ROUNDS");
    const int rounds = asked > 0 ? asked : 5;
    for (const Kind& kind : kKinds) {
        const Owner o = kind.owner;
        const QString table = ownerTable(o);
        const int owners = area(table).count();
        views::DoubleBookingScreen screen(o);
        screen.activate();
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        BarePairPaint picture(*screen.surface());
        picture.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picture));
        // One press traced: what it reads, and how often; and the picture of
        // its first pair beside the bare one of the same texts.
        QList<QByteArray> reads;
        int statements = 0, differ = -1;
        Press first;
        {
            StatementTrace trace(db);
            first = press(screen, [&](int pair) {
                if (pair > 1) return;
                // The surface has its size only while a run shows it.
                picture.resize(screen.surface()->size());
                picture.paint(screen.surface()->texts());
                differ = differingPixels(*screen.surface(), picture);
            });
            statements = int(trace.statements().size());
            const QByteArray from = "FROM \"" + table.toUtf8() + "\" WHERE delmark = 0 ORDER BY";
            for (const QByteArray& s : trace.statements())
                if (s.startsWith("SELECT recno, ") && s.contains(from)) reads << s;
        }
        // No other user writes: each day-period is read once.
        QCOMPARE(reads.size(), 98);
        BareCheck plain(bare, o, reads);
        bench::BareStatement version(bare, "PRAGMA data_version");
        QCOMPARE(plain.run(nullptr), first.pairs);

        QList<double> pressed, barePainted, alone, bareAlone, bareStamped;
        for (int n = 0; n < rounds; ++n) {
            const Press p = press(screen);
            QCOMPARE(p.pairs, first.pairs);
            pressed << p.ms;
            QElapsedTimer t;
            t.start();
            plain.run(&picture);
            barePainted << msSince(t);
            t.restart();
            DoubleBookingRun run(db, o, kind.order, {});
            while (run.next()) run.paused();
            alone << msSince(t);
            t.restart();
            plain.run(nullptr);
            bareAlone << msSince(t);
            t.restart();
            plain.run(nullptr, &version);
            bareStamped << msSince(t);
        }
        qInfo("%s check of all day-periods: %d owners, %d pairs, %d statements a press (%d reads of a day-period)",
              kind.name, owners, first.pairs, statements, int(reads.size()));
        if (differ >= 0)
            qInfo("%s check: pixels where the bare picture of the first pair differs from the surface: %d of %d",
                  kind.name, differ, picture.width() * picture.height());
        qInfo("%s check, F5 to the controls shown again, Enter at every pair: median %.1f ms (bare %.1f ms, ratio %.2f)",
              kind.name, median(pressed), median(barePainted), median(pressed) / median(barePainted));
        qInfo("%s check, the run alone as the screen drives it: median %.1f ms (bare reads and pairs %.1f ms, ratio %.2f)",
              kind.name, median(alone), median(bareAlone), median(alone) / median(bareAlone));
        qInfo("%s check, the run alone beside the bare reads and pairs with the data's version read at every pause: "
              "bare %.1f ms, ratio %.2f",
              kind.name, median(bareStamped), median(alone) / median(bareStamped));
    }
}

QTEST_MAIN(BenchDoubleBooking)
#include "bench_doublebooking.moc"
