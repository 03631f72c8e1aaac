// The destinations of a report: a real PDF file, the printer path, the
// preview window and the print dialog, all painted by the same code.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "printing/engine/pdftext.h"
#include "printing/engine/reportoutput.h"
#include "shell/printerchoice.h"
#include "shell/qttexts.h"
#include "shell/scriptedplatform.h"
#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// Prints small reports built from inline JSON layouts through every destination and reads the
// results back. The report helpers turn a layout and rows into a Report; a test sends it to a PDF
// file, the printer path or the preview; then the reading helpers take page counts, text lines and
// glyph maps from the bytes on disk for comparison with what went in. Modal windows block their
// caller, so a test queues what to do in a window before the call that opens it. The chosen
// printer or file and the layouts folder outlive a test, which is why the tests that set them
// clear them again.
const QString kLayouts = QStringLiteral(ORDAVIA_SOURCE_LAYOUTS);

// Three timetables, one a landscape page, with Thai text and the emblem.
Report threePages() {
    // One row fills a page, so three rows make three pages. The grid looks up a cell by day and
    // two-digit period: day 1, period 1 is field a101. The mid cuts count from 1: characters 1 to
    // 9 are the subject code, 10 to 25 the class, 26 to 34 the room, so the blanks padding the
    // a101 text matter.
    const QByteArray json =
        "{\"paper\": \"A4\", \"orientation\": \"landscape\","
        " \"emblems\": {\"1\": \"emblems/emblem1.png\"},"
        " \"detail\": {\"height\": 150, \"rowsPerPage\": 1, \"elements\": ["
        "  {\"type\": \"image\", \"x\": 10, \"y\": 0, \"w\": 20, \"h\": 20, \"emblem\": \"{dta:2}\"},"
        "  {\"type\": \"text\", \"x\": 40, \"y\": 5, \"w\": 200, \"field\": \"a1\", \"align\": \"center\"},"
        "  {\"type\": \"grid\", \"x\": 10, \"y\": 25, \"w\": 277, \"h\": 120, \"days\": 5, \"periods\": 8,"
        "   \"cell\": \"a{day}{period:02}\", \"lines\": [\"{cell|mid:1:9}\", \"{cell|mid:10:16}\", "
        "\"{cell|mid:26:9}\"]}]}}";
    ReportData data;
    for (int i = 1; i <= 3; ++i)
        data.rows << QVariantMap{{u"a1"_s, u"ตารางสอนครู คนที่ %1 ภาคเรียนที่ 1/2567"_s.arg(i)},
                                 {u"a101"_s, u"ท21101   ม.1/1           ห้อง 1   "_s}};
    // The image element's {dta:2} reads this entry and gets 1, the key under "emblems" that names
    // the picture file.
    data.dta.insert(2, 1);
    return Report(ReportLayout::parse(json, u"three"_s, kLayouts), data);
}

// Pages of a PDF file: its page objects.
int pdfPages(const QByteArray& pdf) {
    // The lookahead keeps the page tree out of the count: "/Type /Pages" goes on with a small
    // letter and does not match, while "/Type /Page" followed by a line break or a slash does.
    static const QRegularExpression page(u"/Type\\s*/Page(?![a-z])"_s);
    return int(QString::fromLatin1(pdf).count(page));
}

// A failed check here returns from this helper only. The failure is recorded, but the calling test
// goes on with its next line.
void checkPdf(const QString& path, int pages) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    // Trimmed first, since a line break may follow the end marker.
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    QCOMPARE(pdfPages(pdf), pages);
    // The layout in threePages names no font, so this also pins the family that a text without one
    // is set in.
    QVERIFY(pdf.contains("Kinnari"));  // the Thai font is embedded
}

// Every tone mark and upper vowel over every consonant, one consonant a line:
// middle, high and low classes, the tall ones whose marks the fonts shift
// left and the ones with a tail below whose lower vowels they shift down.
QStringList everyMarkOverEveryConsonant() {
    const QString consonants = u"กขฃคฅฆงจฉชซฌญฎฏฐฑฒณดตถทธนบปผฝพฟภมยรลวศษสหฬอฮ"_s;
    const QStringList tones{u"\u0E48"_s, u"\u0E49"_s, u"\u0E4A"_s, u"\u0E4B"_s};
    const QStringList upper{u"\u0E31"_s, u"\u0E34"_s, u"\u0E35"_s, u"\u0E36"_s, u"\u0E37"_s};
    // Lower vowels are combined with tones below, where one mark sits under the consonant and
    // another over it.
    const QStringList lower{u"\u0E38"_s, u"\u0E39"_s};
    QStringList lines;
    for (const QChar c : consonants) {
        QStringList syllables;
        for (const QString& t : tones) syllables << c + t;
        for (const QString& u : upper) {
            syllables << c + u;
            for (const QString& t : tones) syllables << c + u + t;
        }
        // A consonant gives 44 syllables: 4 with a tone alone, 25 from the upper vowels (5 bare,
        // 20 with a tone), 8 from the lower ones and the 7 added next. With 44 consonants that
        // makes 44 lines.
        for (const QString& l : lower)
            for (const QString& t : tones) syllables << c + l + t;
        // U+0E33 is one stored character that shaping splits into a ring above and a vowel behind,
        // the ring going before a tone already typed. Glyph order then differs from text order, so
        // these syllables test that the stored order comes back.
        syllables << c + u"\u0E47"_s << c + u"\u0E4C"_s << c + u"\u0E33"_s << c + u"\u0E48\u0E33"_s
                  << c + u"\u0E49\u0E33"_s << c + u"\u0E34\u0E4C"_s << c + u"\u0E38\u0E4C"_s;
        // Single blanks between syllables and none at the ends, so a line can be compared with the
        // extracted one as it is.
        lines << syllables.join(u' ');
    }
    return lines;
}

// Texts of the printouts that came out wrong.
QStringList storedTexts() {
    // Besides marks, these hold long runs of blanks, signs outside Thai and Thai digits.
    // Comparison is exact, so a run of eleven blanks has to come back as eleven.
    return {u"มณีรัตน์"_s,
            u"มั่นคง"_s,
            u"กลุ่มสาระ"_s,
            u"ครูปิ่นแก้ว ศรีสุข"_s,
            u"น้ำฝน ฟุ้งเฟื่อง"_s,
            u"ท21101   ม.1/1           ห้อง 1"_s,
            u"ค่าบำรุง 5 € • “กิจกรรม” … ๑๒๓"_s};
}

// Makes one row, and so one printed line, of each text. Rows are 7 high on a page 297 high, so
// about 42 fit at the very most and longer lists run over to further pages.
Report linesReport(const QString& family, bool bold, const QStringList& texts) {
    // The family is pasted into the JSON as it stands, so it must not hold a quote or a backslash.
    const QByteArray json =
        "{\"paper\": \"A4\", \"detail\": {\"height\": 7, \"elements\": ["
        " {\"type\": \"text\", \"x\": 10, \"y\": 1, \"w\": 190, \"field\": \"t\","
        "  \"font\": {\"family\": \"" +
        family.toUtf8() + "\", \"size\": 11, \"bold\": " + (bold ? "true" : "false") + "}}]}}";
    ReportData data;
    for (const QString& t : texts) data.rows << QVariantMap{{u"t"_s, t}};
    return Report(ReportLayout::parse(json, u"marks"_s, kLayouts), data);
}

// The text layer of a PDF file as pdftotext reads it, one text a line.
QStringList extractedLines(const QString& pdf) {
    const QString program = QStandardPaths::findExecutable(u"pdftotext"_s);
    // Ends the whole test program rather than one test, as the text checks mean nothing without
    // the tool.
    if (program.isEmpty()) qFatal("pdftotext (poppler-utils) is needed to read the PDF's text");
    QProcess p;
    // The closing "-" sends the text to standard output, and the encoding is set outright so the
    // result does not hang on the locale.
    p.start(program, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    // A program that does not start, hangs for a minute or exits with an error gives this one
    // line, which then shows up as the difference in the failing test.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {u"pdftotext failed"_s};
    QStringList lines;
    for (QString line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        // pdftotext ends a page with a form feed, which would otherwise stick to the first line of
        // the next page.
        line.remove(u'\f');
        // Lines of blanks only are dropped, as they come from the page's spacing; kept lines keep
        // their own blanks untouched.
        if (!line.trimmed().isEmpty()) lines << line;
    }
    return lines;
}

// The fonts' maps from glyphs to text (ToUnicode CMaps) of a PDF file,
// inflated where they are compressed.
QStringList glyphMaps(const QString& pdf) {
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    QStringList maps;
    for (qsizetype at = bytes.indexOf("stream"); at >= 0; at = bytes.indexOf("stream", at + 6)) {
        // The search also hits the tail of "endstream"; that hit opens nothing and is passed over.
        if (at >= 3 && bytes.mid(at - 3, 3) == "end") continue;
        qsizetype start = at + 6;
        // The data begins after the line break that follows the keyword, either CR LF or LF alone.
        // Counted in with the data, it would spoil the zlib header.
        if (bytes.mid(start, 2) == "\r\n")
            start += 2;
        else if (bytes.at(start) == '\n')
            ++start;
        const qsizetype end = bytes.indexOf("endstream", start);
        if (end < 0) break;
        QByteArray data = bytes.mid(start, end - start);
        // "beginbf" is the common start of beginbfchar and beginbfrange, the two operators that
        // list a map's entries. Data without it is either compressed or not a map.
        if (!data.contains("beginbf")) {
            // A zlib stream, given to qUncompress with a guess of its size.
            const QByteArray inflated = qUncompress(QByteArray::fromHex("00100000") + data);
            data = inflated;
        }
        // Streams that are no zlib data inflate to nothing, and pictures, fonts and page contents
        // lack the operator, so they fall out here.
        if (data.contains("beginbf")) maps << QString::fromLatin1(data);
    }
    return maps;
}

// The first line at which two lists differ, both sides written out by code point.
QString firstDifference(const QStringList& got, const QStringList& expected) {
    // Marks stacked on a consonant are hard to tell apart on a terminal, so each UTF-16 unit is
    // given in hex: U+0E48 comes out as "e48".
    auto points = [](const QString& s) {
        QString out;
        for (const QChar c : s) out += QString::number(uint(c.unicode()), 16) + u' ';
        return out;
    };
    // Runs to the end of the longer list. value() gives an empty string past the end of the
    // shorter one, so a missing or surplus line counts as a difference too.
    for (qsizetype i = 0; i < qMax(got.size(), expected.size()); ++i) {
        const QString g = got.value(i), e = expected.value(i);
        // The four texts go in with a single arg() call, which does not look for place markers
        // inside what it has just put in; a text holding "%4" stays as it is.
        if (g != e)
            return u"line %1:\n got      %2\n(%3)\n expected %4\n(%5)"_s.arg(i + 1).arg(g, points(g), e, points(e));
    }
    return {};
}

// Runs `act` once the next modal window has opened.
template <typename Fn>
void whenModalOpens(Fn act) {
    // The timer fires only once an event loop runs, and that is the modal window's own loop. So
    // this has to be called before the blocking call, and locals that `act` captures by reference
    // are still alive when it runs.
    QTimer::singleShot(0, qApp, [act] {
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() != nullptr, 5000);
        act(QApplication::activeModalWidget());
    });
}

}  // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for the one it is
// named after.
class TestEngineOutput : public QObject {
    Q_OBJECT

private slots:
    void pdfFileIsARealPdf() {
        QTemporaryDir dir;
        // A Thai file name, so the path has to survive outside ASCII as well.
        const QString path = QDir(dir.path()).filePath(u"รายงาน.pdf"_s);
        const Report report = threePages();
        writePdf(report, path);
        checkPdf(path, 3);
        QVERIFY(QFileInfo(path).size() > 10000);
    }

    void pdfIntoAMissingFolderIsRefused() {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(u"no/such/folder/out.pdf"_s);
        try {
            writePdf(threePages(), path);
            QFAIL("a PDF was written into a missing folder");
        } catch (const StoreError& e) {
            // Both the code and the path in the message are checked, as the message has to tell
            // which file could not be written.
            QCOMPARE(e.code(), int(StoreError::BadPath));
            QVERIFY(e.message().contains(path));
        }
        QVERIFY(!QFileInfo::exists(path));
    }

    void printerPathPrintsEveryPage() {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(u"printed.pdf"_s);
        // With pdfFile set the report takes the printer's route but lands in a file, so the same
        // checks apply as for writePdf.
        PrintOptions options;
        options.pdfFile = path;
        QCOMPARE(printReport(threePages(), options), PrintResult::Printed);
        checkPdf(path, 3);
    }

    void noPrinterPrintsNothing() {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("this machine has printers; nothing is sent to a real one");
        PrintOptions options;
        // No pdfFile is set and the name matches nothing, so there is nowhere to print.
        options.printerName = u"no such printer"_s;
        QCOMPARE(printReport(threePages(), options), PrintResult::NoPrinter);
    }

    void cancelledPrinterChoicePrintsNothing() {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(u"cancelled.pdf"_s);
        PrintOptions options;
        options.pdfFile = path;
        options.showDialog = true;
        bool sawChoice = false;
        // Queued before printReport, which does not return until the screen has been closed.
        ScriptedPlatform::install().onNextScreen([&sawChoice](QWidget* w) {
            sawChoice = qobject_cast<PrinterChoiceScreen*>(w) != nullptr;
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QCOMPARE(printReport(threePages(), options), PrintResult::Cancelled);
        // Shows that the cancelling came from the printer choice itself and not from some other
        // way of ending early.
        QVERIFY(sawChoice);
        QVERIFY(!QFileInfo::exists(path));
    }

    void previewShowsEveryPage() {
        const Report report = threePages();
        // Starting values that the finished preview cannot have: if the callback never reads the
        // window, the comparisons after it fail.
        int pages = -1;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        QString title;
        whenModalOpens([&](QWidget* w) {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(w);
            if (!dialog) {
                // Closing an unexpected window lets previewReport return, so the test fails on its
                // comparisons instead of hanging.
                qobject_cast<QDialog*>(w)->reject();
                return;
            }
            title = dialog->windowTitle();
            auto* view = dialog->findChild<QPrintPreviewWidget*>();
            // The preview lays out its pages after it opens; until then it counts none, and the
            // orientation read would be too early.
            QTRY_VERIFY(view && view->pageCount() > 0);
            pages = view->pageCount();
            orientation = view->orientation();
            dialog->reject();
        });
        previewReport(report);
        QCOMPARE(pages, 3);
        QCOMPARE(orientation, QPageLayout::Landscape);
        QCOMPARE(title, u"ภาพก่อนพิมพ์"_s);
    }

    // From the preview the user prints through the program's own printer
    // choice; the window speaks Thai and offers no page setup of Qt's.
    void previewPrintsThroughThePrinterChoice() {
        QtThaiTexts thai;
        // Installed before the preview is built, because the dialog takes its action texts when it
        // is made.
        QCoreApplication::installTranslator(&thai);
        // Declared after `thai`, so it is destroyed first: the translator is taken out of the
        // application before the object goes, also when a check returns early.
        const auto uninstall = qScopeGuard([&thai] { QCoreApplication::removeTranslator(&thai); });
        ScriptedPlatform& p = ScriptedPlatform::install();
        QTemporaryDir dir;
        const QString file = dir.filePath(u"จากภาพก่อนพิมพ์.pdf"_s);
        p.picks = {file};
        QStringList english;
        // Starts as true so the test also fails when no action carries the Thai page setup text;
        // it turns false only when that action is found and hidden.
        bool setupShown = true;
        p.onNextScreen([&](QWidget* w) {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(w);
            QVERIFY(dialog);
            // Two Latin letters in a row count as untranslated English; a lone letter does not.
            static const QRegularExpression latin(u"[A-Za-z]{2,}"_s);
            QAction* print = nullptr;
            for (QAction* a : dialog->findChildren<QAction*>()) {
                if (a->text() == u"ตั้งค่าหน้ากระดาษ"_s) setupShown = a->isVisible();
                if (a->text() == u"พิมพ์"_s) print = a;
                // Hidden actions may stay in English, since the user never sees them; tooltips of
                // visible ones are checked like their texts.
                if (a->isVisible() && (a->text().contains(latin) || a->toolTip().contains(latin))) english << a->text();
            }
            QVERIFY(print);
            print->trigger();
        });
        // Queued second, for the screen that print->trigger() opens from inside the first
        // callback. Both must be in place before previewReport starts.
        p.onNextScreen([&](QWidget* w) {
            auto* screen = qobject_cast<PrinterChoiceScreen*>(w);
            QVERIFY(screen);
            // F4 settles on the file given in `picks`, and F12 then accepts the screen.
            QTest::keyClick(w, Qt::Key_F4);
            QTest::keyClick(w, Qt::Key_F12);
        });
        previewReport(threePages());
        QVERIFY2(english.isEmpty(), qPrintable(english.join(u", "_s)));
        QVERIFY(!setupShown);
        checkPdf(file, 3);
    }

    void printerChoice_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted: the screen's printer is chosen") << true;
        QTest::newRow("cancelled: the printer stays") << false;
    }
    void printerChoice() {
        QFETCH(bool, accept);
        ScriptedPlatform& p = ScriptedPlatform::install();
        p.printerNames = {u"ห้องธุรการ"_s, u"ห้องวิชาการ"_s};
        // The starting choice is the first of the two printers, so one step down in the list lands
        // on the second. The cancelled row moves the same way and must still leave the first one
        // chosen.
        setChosenPrinter(u"ห้องธุรการ"_s);
        p.onNextScreen([&](QWidget* w) {
            auto* screen = qobject_cast<PrinterChoiceScreen*>(w);
            QVERIFY(screen);
            QTest::keyClick(screen->printerList(), Qt::Key_Down);
            QTest::keyClick(w, accept ? Qt::Key_F12 : Qt::Key_Escape);
        });
        QCOMPARE(choosePrinter(), accept);
        QCOMPARE(chosenPrinter(), accept ? u"ห้องวิชาการ"_s : u"ห้องธุรการ"_s);
        // Cleared so that later tests do not start from this choice.
        setChosenPrinter({});
    }

    // Printing to a PDF file is a choice of its own: the file is kept, and
    // the printer chosen before no longer stands.
    void printerChoiceOfAFile() {
        ScriptedPlatform& p = ScriptedPlatform::install();
        p.printerNames = {u"ห้องธุรการ"_s};
        setChosenPrinter(u"ห้องธุรการ"_s);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"ตารางสอน.pdf"_s);
        p.picks = {file};
        p.onNextScreen([&](QWidget* w) {
            auto* screen = qobject_cast<PrinterChoiceScreen*>(w);
            QVERIFY(screen);
            // Clicks near the left edge, on the button's mark. A radio button answers only over
            // its mark and label, and the middle of a wide one may lie beyond them.
            QTest::mouseClick(screen->fileOption(), Qt::LeftButton, {}, QPoint(6, screen->fileOption()->height() / 2));
            QTest::keyClick(w, Qt::Key_F4);
            QTest::keyClick(w, Qt::Key_F12);
        });
        QVERIFY(choosePrinter());
        QCOMPARE(chosenPrinterFile(), file);
        QCOMPARE(chosenPrinter(), QString());
        // A printout sent to the chosen printer is that file.
        QCOMPARE(printReport(threePages()), PrintResult::Printed);
        // The file lies in a temporary folder that goes when the test ends, so the choice must not
        // stay behind for later printouts.
        setChosenPrinterFile({});
        checkPdf(file, 3);
    }

    // Search, copy and pdftotext give back the stored texts, marks included,
    // whatever glyphs each font shaped them into; the same for a PDF written
    // through the printer.
    void pdfTextIsTheStoredText_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        for (const char* f : {"Kinnari", "Garuda", "Umpush", "Laksaman", "Loma", "Norasi", "Tlwg Typo"})
            QTest::newRow(f) << QString::fromLatin1(f) << false;
        QTest::newRow("Kinnari bold") << u"Kinnari"_s << true;
        QTest::newRow("Angsana New, as the layouts name it") << u"Angsana New"_s << true;
    }
    void pdfTextIsTheStoredText() {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QTemporaryDir dir;
        // 7 stored texts and 44 lines of marks make 51 rows, 357 high in all against a page of
        // 297, hence more than one page.
        const QStringList texts = storedTexts() + everyMarkOverEveryConsonant();
        const Report report = linesReport(family, bold, texts);
        QVERIFY(report.pageCount() > 1);
        const QString written = dir.filePath(u"written.pdf"_s);
        writePdf(report, written);
        const QStringList got = extractedLines(written);
        // Exact equality: order, blanks and marks all count, and a line lost or doubled at a page
        // break shows as well.
        QVERIFY2(got == texts, qPrintable(firstDifference(got, texts)));

        // The same report again through printReport, which has to give the same text layer as the
        // direct route.
        const QString printed = dir.filePath(u"printed.pdf"_s);
        PrintOptions options;
        options.pdfFile = printed;
        QCOMPARE(printReport(report, options), PrintResult::Printed);
        const QStringList gotPrinted = extractedLines(printed);
        QVERIFY2(gotPrinted == texts, qPrintable(firstDifference(gotPrinted, texts)));
    }

    // Drawn run by run for the text layer, a text looks exactly as drawn
    // whole: alignment, clipping and a line break standing for a blank.
    void textDrawnRunByRunLooksTheSame_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QRectF>("box");
        const int one = Qt::TextSingleLine | Qt::TextDontClip;
        const QRectF box(20, 10, 260, 60);
        const QString mixed = u"ท21101   ม.1/1  กลุ่มสาระ น้ำ"_s;
        QTest::newRow("left, top") << mixed << (one | Qt::AlignLeft | Qt::AlignTop) << box;
        QTest::newRow("centred") << mixed << (one | Qt::AlignHCenter | Qt::AlignVCenter) << box;
        QTest::newRow("right, bottom") << mixed << (one | Qt::AlignRight | Qt::AlignBottom) << box;
        // The one row without TextDontClip: what lies outside the 70 by 20 box has to be cut the
        // same way in both drawings.
        QTest::newRow("clipped to a narrow box")
            << mixed << int(Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignVCenter) << QRectF(20, 10, 70, 20);
        QTest::newRow("wider than its box, not clipped") << mixed << (one | Qt::AlignHCenter) << QRectF(60, 10, 50, 20);
        QTest::newRow("a line break read as a blank") << u"มณีรัตน์\nมั่นคง"_s << (one | Qt::AlignLeft) << box;
    }
    void textDrawnRunByRunLooksTheSame() {
        QFETCH(QString, text);
        QFETCH(int, flags);
        QFETCH(QRectF, box);
        QFont font(u"Kinnari"_s);
        // A size in pixels keeps the text the same whatever resolution the image reports.
        font.setPixelSize(22);
        qsizetype runs = 0;
        auto draw = [&](bool byRuns) {
            QImage image(300, 80, QImage::Format_RGB32);
            image.fill(Qt::white);
            std::optional<PdfTextRecorder> recorder;
            // The recorder is the only thing that differs between the two drawings. It is made
            // before the painter begins on the image and, being declared first, outlives it.
            if (byRuns) recorder.emplace(image);
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            drawReportText(painter, box, flags, text);
            // Painting is ended before the runs are counted and the image is handed back, so
            // neither is taken while a painter is still at work on it.
            painter.end();
            if (byRuns) runs = recorder->runs().size();
            return image;
        };
        const QImage whole = draw(false);
        const QImage byRuns = draw(true);
        // Without recorded runs both drawings would have taken the same route, and their being
        // equal would prove nothing.
        QVERIFY(runs > 0);
        QImage blank(300, 80, QImage::Format_RGB32);
        blank.fill(Qt::white);
        // Likewise, two empty images would be equal; this makes sure that text was really drawn.
        QVERIFY(whole != blank);
        QVERIFY(byRuns == whole);
    }

    // A run prints the same texts again and again, page after page: each
    // time they read back, from the first page to the last.
    void aTextPrintedAgainReadsAgain() {
        QStringList texts;
        // 12 times 7 texts gives 84 rows, 588 high, so the repeats fall both within a page and
        // across pages.
        for (int i = 0; i < 12; ++i) texts << storedTexts();
        const Report report = linesReport(u"Kinnari"_s, false, texts);
        QVERIFY(report.pageCount() > 1);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"again.pdf"_s);
        writePdf(report, file);
        const QStringList got = extractedLines(file);
        QVERIFY2(got == texts, qPrintable(firstDifference(got, texts)));
    }

    // A reader that reads the glyphs through the fonts' own maps reads the
    // Thai letters, not the private-use code points the fonts give their
    // shifted marks.
    void glyphMapsHoldThaiLetters() {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"maps.pdf"_s);
        writePdf(linesReport(u"Kinnari"_s, false, storedTexts() + everyMarkOverEveryConsonant()), file);
        const QStringList maps = glyphMaps(file);
        // With no maps found the loop below would pass without checking anything.
        QVERIFY(!maps.isEmpty());
        for (const QString& map : maps) {
            // Matches U+F700 to U+F71F written as a map entry, in capitals or small letters.
            QVERIFY2(
                !map.contains(QRegularExpression(u"<F7[01][0-9A-F]>"_s, QRegularExpression::CaseInsensitiveOption)),
                qPrintable(map));
        }
        // The absence of private codes is not enough, as a map could simply leave the marks out;
        // the first tone mark has to be there under its own code.
        QVERIFY(maps.join(QString()).contains(u"<0E48>"_s));
    }

    // A text broken into lines gives back its words, line by line.
    void pdfTextOfWrappedText() {
        const QString note =
            u"ลงชื่อ.................................ผู้ช่วยฯฝ่ายวิชาการ ลงชื่อ..................................ผู้อำนวยการ "
            u"กลุ่มสาระการเรียนรู้ภาษาไทย มั่นคง มณีรัตน์"_s;
        const QByteArray json =
            "{\"paper\": \"A4\", \"detail\": {\"height\": 40, \"elements\": ["
            " {\"type\": \"text\", \"x\": 10, \"y\": 1, \"w\": 60, \"h\": 38, \"field\": \"t\", \"wrap\": true,"
            "  \"fit\": \"clip\", \"font\": {\"family\": \"Angsana New\", \"size\": 16}}]}}";
        ReportData data;
        data.rows << QVariantMap{{u"t"_s, note}};
        const Report report(ReportLayout::parse(json, u"note"_s, kLayouts), data);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"note.pdf"_s);
        writePdf(report, file);
        const QStringList got = extractedLines(file);
        // At least three lines, which proves that the text was really wrapped.
        QVERIFY(got.size() > 2);
        QString words = note;
        // A line may break at a blank, which is then lost, or between Thai words where there is
        // none. Blanks are therefore taken out on both sides, and only the letters and their order
        // are compared.
        words.remove(u' ');
        QCOMPARE(got.join(QString()).remove(u' '), words);
    }

    void runReportMissingLayoutIsFault1923() {
        QTemporaryDir dir;
        // Points the engine at an empty folder, so no layout can be found there. The setting is
        // put back on both ways out, ahead of the checks that could leave the test early.
        setLayoutsFolder(dir.path());
        try {
            runReport(u"rep7"_s, {}, false);
            setLayoutsFolder({});
            QFAIL("a missing layout ran");
        } catch (const StoreError& e) {
            setLayoutsFolder({});
            QCOMPARE(e.code(), kLayoutFault);
        }
    }
};

QTEST_MAIN(TestEngineOutput)
#include "test_engine_output.moc"
