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

const QString kVersionLine = u"Ordavia Version 6.10"_s;

// The lines of a fixed page: a line beginning with "#" is a heading, a line
// beginning with ">" the indented first line of a paragraph or item.
QWidget* textPage(const QStringList& lines) {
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
            label->setText(u"        "_s + line.mid(1));
        } else {
            label->setText(line);
        }
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addStretch();
    return page;
}

QStringList versionsPage() {
    return {
        u"#ทำไมโปรแกรมจึงมีเวอร์ชั่นใหม่"_s,
        u">โปรแกรมได้รับการปรับปรุงตามข้อเสนอแนะของโรงเรียนที่ใช้งาน เพื่อแก้ไขข้อบกพร่อง"_s,
        u"และเพิ่มความสามารถใหม่ในการจัดและพิมพ์ตารางสอน"_s,
        u"#เลขเวอร์ชั่นประกอบด้วย"_s,
        u">1. เลขหลักใหญ่ เช่น 6.05 เป็น 6.10 เมื่อมีการปรับปรุงมาก โครงสร้างข้อมูลอาจเปลี่ยน"_s,
        u"ข้อมูลสำรองของเวอร์ชั่นเก่าจะถูกปรับให้ตรงกับเวอร์ชั่นใหม่เมื่อเรียกใช้ข้อมูลสำรอง"_s,
        u">2. อักษรต่อท้าย เช่น 6.05A เป็น 6.05B เมื่อปรับปรุงเล็กน้อย โครงสร้างข้อมูลไม่เปลี่ยน"_s,
        u"#การเปลี่ยนไปใช้เวอร์ชั่นใหม่"_s,
        u">สำรองข้อมูลจากเวอร์ชั่นเดิมก่อน ติดตั้งเวอร์ชั่นใหม่ แล้วเรียกใช้ข้อมูลสำรองนั้น"_s,
        u"ในระบบเครือข่าย (Lan) ทุกเครื่องต้องใช้เวอร์ชั่นเดียวกับเครื่องแม่ (Server)"_s,
    };
}

QStringList history605() {
    return {
        u"#V6.05 ปรับปรุงหลัก ต่อจากเวอร์ชั่น 6.0x เดิม"_s,
        u">1. Lock คาบได้ 6 แบบ ทั้งครู นักเรียน ห้องเรียน และแบบคู่"_s,
        u">2. ตารางสอนครู นักเรียน และห้องเรียน ตรงกันเสมอเมื่อจัดหรือย้ายคาบ"_s,
        u"#V6.05A ปรับปรุงย่อย ต่อจาก 6.05"_s,
        u">1. พิมพ์ตารางสอนครูแนบทำผลงาน"_s,
        u">2. ส่งออกตารางเป็นไฟล์ตารางคำนวณ"_s,
    };
}

QStringList history606() {
    return {
        u"#V6.05B ปรับปรุงย่อย ต่อจาก 6.05A"_s, u">แสดงและตรวจสอบการซ้ำซ้อนของครู นักเรียน และห้องเรียน"_s,
        u"#V6.06 ปรับปรุงหลัก ต่อจาก 6.05B"_s,  u">สิทธิการใช้เมนูรายผู้ใช้ และรหัสผ่านเจ้าหน้าที่ควบคุมระบบ"_s,
        u"#V6.07 ปรับปรุงย่อย ต่อจาก 6.06"_s,   u">พิมพ์ตารางขนาดเล็ก 4 หรือ 8 ตารางต่อแผ่น"_s,
        u"#V6.08 ปรับปรุงย่อย ต่อจาก 6.07"_s,   u">พิมพ์จำนวนคาบรวม 3 แบบ"_s,
        u"#V6.09 ปรับปรุงย่อย ต่อจาก 6.08"_s,   u">พิมพ์ตรวจสอบคาบว่าง และฟอร์มวางแผนการจัดตารางสอน"_s,
    };
}

QStringList history610() {
    return {
        u"#V6.10 ปรับปรุงหลัก ต่อจาก 6.09 และรับข้อมูลสำรองของ 6.03 ถึง 6.09"_s,
        u">1. พิมพ์ตารางสอนรวมหลายคนในกระดาษ A4"_s,
        u">2. ทำงานในระบบเครือข่าย (Lan) หลายเครื่องพร้อมกัน"_s,
        u">3. แทรกช่องว่างและลบช่องว่างในทุกตารางพร้อมกัน"_s,
    };
}

txtdata* legendSample(QWidget* parent, const QString& text, const QString& ink, const QString& ground, bool readOnly) {
    auto* box = new txtdata(parent);
    box->setMaxLength(200);
    box->setText(text);
    box->setReadOnly(readOnly);
    // The Tab key passes over the samples.
    box->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::ClickFocus);
    box->setStyleSheet(u"QLineEdit { color: %1; background: %2; }"_s.arg(ink, ground));
    return box;
}

}  // namespace

QString shownBuildDate(const QString& ddmmyy) {
    return ddmmyy.left(6) + QString::number(2000 + ddmmyy.mid(6, 2).toInt() + 543);
}

QString buildDate() {
    // __DATE__ is "Mmm dd yyyy" in the C locale.
    const QDate d = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), u"MMM d yyyy"_s);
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
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new lbitem(labels[i], first), 4 + i, 1);
        grid->addWidget(m_samples[i], 4 + i, 2);
    }
    grid->setRowStretch(7, 1);
    m_pages->addTab(first, u"เกี่ยวกับโปรแกรม F2"_s);
    m_pages->addTab(textPage(versionsPage()), u"การปรับเวอร์ชั่น F3"_s);
    m_pages->addTab(textPage(history605()), u"ปรับเวอร์ชั่น F4"_s);
    m_pages->addTab(textPage(history606()), u"ปรับเวอร์ชั่น F5"_s);
    m_pages->addTab(textPage(history610()), u"ปรับเวอร์ชั่น F6"_s);
    for (int i = 0; i < 5; ++i) {
        auto* key = new QShortcut(QKeySequence(Qt::Key(Qt::Key_F2 + i)), this);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, [this, i] { m_pages->setCurrentIndex(i); });
    }

    auto* ok = new cdprint(u"ตกลง Esc"_s, this);
    ok->setObjectName(u"Cd1"_s);
    ok->setToolTip(QString());
    ok->onPress([this] { done(Accepted); });
    layout->addWidget(ok, 0, Qt::AlignHCenter);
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
        enatool(false);
        fill();
    }
    return Screen::event(e);
}

void AboutScreen::showAbout() {
    AboutScreen screen;
    screen.run();
}

void installAboutScreen() {
    screenHooks().aboutBox = [] { AboutScreen::showAbout(); };
}

}  // namespace ordavia
