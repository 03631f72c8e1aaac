/*
 * Builds the about box, a screen with five tabbed pages, and hooks it into the shell. The
 * constructor lays out a first page with the version, school, build date and three sample boxes,
 * then adds four pages of fixed text made from marked-up string lists. The values that are not
 * fixed in the layout go in through fill(), which runs at the end of construction and again
 * whenever the window becomes active. The build date passes through two steps, from the compiler's
 * date to "dd/MM/yy" and from there to the Buddhist-era form. The shell reaches the box through
 * the hook set by installAboutScreen().
 */
#include "shell/aboutscreen.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shell/basecontrols.h"
#include "shell/hooks.h"
#include "store/session.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// Feeds the title label only. The version pages spell their numbers out in their own text, so a
// change here does not reach them.
const QString kVersionLine = u"Ordavia Version 6.10"_s;

// The lines of a fixed page: a line beginning with "#" is a heading, a line
// beginning with ">" the indented first line of a paragraph or item.
QWidget* textPage(const QStringList& lines) {
    // Made without a parent; addTab() in the constructor takes ownership of the page, and the page
    // owns its layout and labels.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (const QString& line : lines) {
        auto* label = new lbitem(QString(), page);
        if (line.startsWith(u'#')) {
            label->setText(line.mid(1));
            QFont f = label->font();
            f.setBold(true);
            label->setFont(f);
        } else if (line.startsWith(u'>')) {
            // The blanks indent only the first row, since a wrapped label starts its further rows
            // at the left edge. A line without a marker therefore reads as the continuation of the
            // item above it.
            label->setText(u"        "_s + line.mid(1));
        } else {
            label->setText(line);
        }
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    // Takes up the spare height, so that a short page keeps its lines together at the top.
    layout->addStretch();
    return page;
}

// The version pages tell what each version changed in the data it keeps,
// as the conversions of older backups show it.
QStringList versionsPage() {
    // Each entry becomes a label of its own in textPage(), so a long sentence split over two
    // entries breaks there at every window width.
    return {
        u"#ทำไมโปรแกรมจึงมีเวอร์ชั่นใหม่"_s,
        u">โปรแกรมได้รับการปรับปรุงเป็นระยะ เพื่อเก็บข้อมูลได้มากขึ้น พิมพ์รายการได้มากขึ้น และแก้ไขข้อบกพร่องที่พบ"_s,
        u"เวอร์ชั่นใหม่จึงอาจเก็บข้อมูลในแฟ้มมากกว่าเวอร์ชั่นเดิม"_s,
        u"#เลขเวอร์ชั่นประกอบด้วย"_s,
        u">1. ปรับปรุงหลัก เลขเวอร์ชั่นเพิ่มขึ้น เช่น 6.05 เป็น 6.06 โครงสร้างแฟ้มข้อมูลอาจเปลี่ยน"_s,
        u"ข้อมูลสำรองของเวอร์ชั่นเดิมจะถูกปรับให้ตรงกับเวอร์ชั่นใหม่เมื่อเรียกใช้ข้อมูลสำรอง"_s,
        u">2. ปรับปรุงย่อย มีอักษรต่อท้าย เช่น 6.05A หรือ 6.05B โครงสร้างแฟ้มข้อมูลไม่เปลี่ยน"_s,
        u"#การเปลี่ยนไปใช้เวอร์ชั่นใหม่"_s,
        u">สำรองข้อมูลจากเวอร์ชั่นเดิมก่อน ติดตั้งเวอร์ชั่นใหม่ แล้วเรียกใช้ข้อมูลสำรองนั้น"_s,
        u"เวอร์ชั่นนี้เรียกใช้ข้อมูลสำรองของเวอร์ชั่น 6.03 ถึง 6.10 ได้"_s,
        u"ข้อมูลสำรองของ 6.03 ถึง 6.05 ต้องกำหนดระดับชั้นและห้องของนักเรียนทุกห้องใหม่"_s,
    };
}

QStringList history605() {
    return {
        u"#V6.05 ปรับปรุงหลัก ต่อจากเวอร์ชั่น 6.04"_s,
        u">1. ครูและนักเรียนเก็บข้อมูลประกอบเพิ่ม ได้แก่ กลุ่มสาระ สี ห้อง และที่ปรึกษา"_s,
        u">2. รหัสวิชาเก็บชื่อวิชาและหมายเหตุ"_s,
        u">3. เลือกครูและนักเรียนไปพิมพ์และทำงานทีละหลายคนได้ 9 ชุด จากเดิม 7 ชุด"_s,
        u">4. เก็บจำนวนคาบรวมของครูแต่ละคนและนักเรียนแต่ละห้อง"_s,
        u">5. พิมพ์ตารางสอนครูและตารางเรียนทีละคน เลือกแบบหัวตารางได้"_s,
        u"และพิมพ์แบบมีสรุปคาบได้"_s,
        u"#V6.05A ปรับปรุงย่อย ต่อจาก 6.05"_s,
        u">โครงสร้างแฟ้มข้อมูลเหมือน 6.05"_s,
    };
}

QStringList history606() {
    return {
        u"#V6.05B ปรับปรุงย่อย ต่อจาก 6.05A"_s,
        u">โครงสร้างแฟ้มข้อมูลเหมือน 6.05"_s,
        u"#V6.06 ปรับปรุงหลัก ต่อจาก 6.05B"_s,
        u">1. นักเรียนแต่ละห้องเก็บระดับชั้นและเลขห้อง"_s,
        u">2. เก็บสรุปคาบสอนของครูและสรุปคาบเรียนของนักเรียนไว้ในแฟ้ม"_s,
        u">3. พิมพ์ตารางรวมในกระดาษ A4 ของครู นักเรียน และห้องเรียน บันทึกชื่อหัวตารางไว้"_s,
        u">4. พิมพ์จำนวนคาบรวมของครูแบบที่ 2 และ 3 ของนักเรียนแบบที่ 2 และของแต่ละรหัสวิชา"_s,
        u"บันทึกข้อความท้ายตารางไว้"_s,
        u"#V6.07 ปรับปรุงหลัก ต่อจาก 6.06"_s,
        u">พิมพ์ตารางสอนครู (ทีละคน) แนบทำผลงาน ผู้ใช้ทุกคนได้สิทธิใช้เมนูนี้"_s,
        u"#V6.08 ปรับปรุงหลัก ต่อจาก 6.07"_s,
        u">1. บันทึกการกำหนดพิมพ์ตารางสอนครูแนบทำผลงาน และข้อความลงชื่อท้ายตาราง 12 บรรทัด"_s,
        u">2. บันทึกการกำหนดพิมพ์ตารางขนาดเล็กของครู นักเรียน และห้องเรียน"_s,
        u">3. พิมพ์จำนวนคาบรวมแบบที่ 1 ของครู นักเรียน และห้องเรียน"_s,
        u">4. เลือกพิมพ์ข้อความท้ายตารางจำนวนคาบรวมทุกหน้า หรือเฉพาะหน้าสุดท้าย"_s,
        u"#V6.09 ปรับปรุงหลัก ต่อจาก 6.08"_s,
        u">โครงสร้างแฟ้มข้อมูลเหมือน 6.08"_s,
    };
}

QStringList history610() {
    return {
        u"#V6.10 ปรับปรุงหลัก ต่อจาก 6.09"_s,
        u">1. โครงสร้างแฟ้มข้อมูลเหมือน 6.08 และ 6.09"_s,
        u">2. เรียกใช้ข้อมูลสำรองของเวอร์ชั่น 6.03 ถึง 6.10 ได้ ข้อมูลสำรองของ 6.03 ถึง 6.07"_s,
        u"ถูกปรับให้ตรงกับเวอร์ชั่นนี้"_s,
        u">3. หลังเรียกใช้ข้อมูลสำรองของ 6.03 ถึง 6.05 กำหนดระดับชั้นและห้องของนักเรียน"_s,
        u"แล้วโปรแกรมคำนวณสรุปคาบของครูและนักเรียนใหม่ทั้งหมด"_s,
    };
}

// `ink` and `ground` go unchanged into the style sheet, so they must be colours in its syntax,
// such as "#c00000".
txtdata* legendSample(QWidget* parent, const QString& text, const QString& ink, const QString& ground, bool readOnly) {
    auto* box = new txtdata(parent);
    // A finite length also turns on the box's move to the next field: typing that brings the
    // cursor to position 200 passes the focus on.
    box->setMaxLength(200);
    box->setText(text);
    box->setReadOnly(readOnly);
    // The Tab key passes over the samples.
    box->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::ClickFocus);
    box->setStyleSheet(u"QLineEdit { color: %1; background: %2; }"_s.arg(ink, ground));
    return box;
}

}  // namespace

// Cuts by position, so the input must have two digits in each part: "15/11/24" gives "15/11/" and
// 2000 + 24 + 543 = 2567. An empty date has no year to read and comes out as "2543".
QString shownBuildDate(const QString& ddmmyy) {
    return ddmmyy.left(6) + QString::number(2000 + ddmmyy.mid(6, 2).toInt() + 543);
}

// The compiler pads a one-digit day with a blank, as in "Mar  1 2022"; simplified() folds the two
// blanks into one so that the pattern matches. The date is that of compiling this source file, so
// rebuilding others alone leaves it as it was.
QString buildDate() {
    // __DATE__ is "Mmm dd yyyy" in the C locale.
    const QDate d = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), u"MMM d yyyy"_s);
    // The fixed two-digit parts are what shownBuildDate() relies on when it cuts the text.
    return d.toString(u"dd/MM/yy"_s);
}

AboutScreen::AboutScreen(QWidget* parent) : Screen(parent) {
    setWindowTitle(u"เกี่ยวกับ Ordavia"_s);
    setCloseBox(true);
    setTogglesToolbar(true);
    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setFocusPolicy(Qt::NoFocus);
    // Every page's caption stays whole: the box widens to its tabs.
    m_pages->tabBar()->setElideMode(Qt::ElideNone);
    m_pages->tabBar()->setUsesScrollButtons(false);
    layout->addWidget(m_pages);

    auto* first = new QWidget;
    auto* grid = new QGridLayout(first);
    m_version = new lbitem(kVersionLine, first);
    QFont big = m_version->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_version->setFont(big);
    grid->addWidget(m_version, 0, 0, 1, 3);
    grid->addWidget(new lbitem(u"โรงเรียน"_s, first), 1, 0);
    m_school = new txtdata(first);
    m_school->setReadOnly(true);
    m_school->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_school, 1, 1, 1, 2);
    grid->addWidget(new lbitem(u"Build :"_s, first), 2, 0);
    m_build = new lbitem(QString(), first);
    grid->addWidget(m_build, 2, 1, 1, 2);
    grid->addWidget(new lbitem(u"หมายเหตุ"_s, first), 3, 0);
    const QString labels[3] = {u"ข้อความใน Text Box  1."_s, u"2."_s, u"3."_s};
    m_samples[0] = legendSample(first, u"อักษรสีแดง/พื้นสีขาว แก้ไขส่งค่าพิมพ์ ไม่บันทึกจัดเก็บ"_s, u"#c00000"_s, u"#ffffff"_s, false);
    m_samples[1] =
        legendSample(first, u"อักษรน้ำเงิน/พื้นสีขาว แก้ไขส่งค่าพิมพ์ บันทึกจัดเก็บด้วย"_s, u"#0000c0"_s, u"#ffffff"_s, false);
    m_samples[2] = legendSample(first, u"อักษรน้ำเงิน/พื้นสีเทา Linkค่ามา แก้ไขไม่ได้"_s, u"#0000c0"_s, u"#d4d4d4"_s, true);
    // The samples take grid rows 4 to 6, below the four rows filled above; row 7 then takes the
    // spare height.
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new lbitem(labels[i], first), 4 + i, 1);
        grid->addWidget(m_samples[i], 4 + i, 2);
    }
    grid->setRowStretch(7, 1);
    // The order of the tabs is the order of the keys: the loop below pairs index 0 with F2 and
    // index 4 with F6. A page added or moved needs its caption and the loop's count changed with
    // it.
    m_pages->addTab(first, u"เกี่ยวกับโปรแกรม F2"_s);
    m_pages->addTab(textPage(versionsPage()), u"การปรับเวอร์ชั่น F3"_s);
    m_pages->addTab(textPage(history605()), u"ปรับเวอร์ชั่น F4"_s);
    m_pages->addTab(textPage(history606()), u"ปรับเวอร์ชั่น F5"_s);
    m_pages->addTab(textPage(history610()), u"ปรับเวอร์ชั่น F6"_s);
    for (int i = 0; i < 5; ++i) {
        auto* key = new QShortcut(QKeySequence(Qt::Key(Qt::Key_F2 + i)), this);
        // The key works wherever the focus is in this window, the sample boxes included.
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, [this, i] { m_pages->setCurrentIndex(i); });
    }

    // The button takes its shortcut from the last word of the caption, so "Esc" there is what
    // makes the key press it.
    auto* ok = new cdprint(u"ตกลง Esc"_s, this);
    ok->setObjectName(u"Cd1"_s);
    // Clears the tip about printing that cdprint gives its buttons.
    ok->setToolTip(QString());
    ok->onPress([this] { done(Accepted); });
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // Comes after the labels and the school box exist, since fill() writes to them unchecked.
    fill();
}

void AboutScreen::fill() {
    m_version->setText(kVersionLine);
    m_school->setText(alltrim(session().school));
    m_build->setText(shownBuildDate(buildDate()));
}

bool AboutScreen::event(QEvent* e) {
    // Each time it becomes the active window the toolbar goes off again.
    if (e->type() == QEvent::WindowActivate) {
        // Done on each activation, not once at opening, and fill() with it, so a school name
        // changed in the session meanwhile shows up too.
        enatool(false);
        fill();
    }
    // The base class still gets the event, activation included.
    return Screen::event(e);
}

// Each call builds a new box and destroys it when run() returns, so text typed into the samples is
// not kept.
void AboutScreen::showAbout() {
    AboutScreen screen;
    screen.run();
}

// Has to run before the shell calls the hook. The lambda captures nothing, so it depends on no
// object staying alive.
void installAboutScreen() {
    screenHooks().aboutBox = [] { AboutScreen::showAbout(); };
}

}  // namespace ordavia
