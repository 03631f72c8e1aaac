/*
 * Builds a small window for a reader whose screens show question marks or boxes where Thai letters
 * belong: an optional picture, a block of advice and one closing button. tip() creates the screen
 * and runs it, while the constructor takes its wording from guide(), which chooses between the
 * Windows steps and the others by onWindows().
 */
#include "shell/thaihelpscreen.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/pictures.h"
#include "shell/startup.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

ThaiHelpScreen::ThaiHelpScreen(QWidget* parent) : Screen(parent) {
    // With the close box off and closeRequested() left empty by the class, done(Accepted) on the
    // button below is the way out provided here.
    setCloseBox(false);
    auto* layout = new QVBoxLayout(this);
    const QString picture = programFile(u"thai1.jpg"_s);
    // Without the picture file no label is made and the text simply moves up.
    if (QFileInfo(picture).isFile()) {
        auto* image = new QLabel(this);
        image->setPixmap(QPixmap(picture));
        layout->addWidget(image);
    }
    auto* text = new QLabel(guide(), this);
    text->setWordWrap(true);
    // Selectable text lets the reader copy a command such as the fc-list line.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);
    auto* close = makeButton(u"จบ Esc"_s, Qt::Key_Escape);
    connect(close, &QPushButton::clicked, this, [this] { done(Accepted); });
    layout->addWidget(close);
}

void ThaiHelpScreen::tip() {
    ThaiHelpScreen screen;
    screen.run();
}

QString ThaiHelpScreen::guide() {
    if (onWindows())
        return u"กรณี แบบอักษรไม่เป็นภาษาไทย (แสดงเป็นเครื่องหมาย ? หรือสี่เหลี่ยม)\n"
               "1. เปิด Control Panel เลือก Region (ภูมิภาค)\n"
               "2. ที่แท็บ Administrative เลือก Change system locale แล้วเลือก Thai (Thailand)\n"
               "3. ที่ Language (ภาษา) เพิ่มภาษาไทย เพื่อให้มีแบบอักษรไทย เช่น Angsana New, Tahoma\n"
               "4. เริ่มเครื่องใหม่ แล้วเข้าโปรแกรมอีกครั้ง"_s;
    return u"กรณี แบบอักษรไม่เป็นภาษาไทย (แสดงเป็นเครื่องหมาย ? หรือสี่เหลี่ยม)\n"
           "1. ติดตั้งแบบอักษรไทยชุด TLWG ด้วยคำสั่ง  sudo apt-get install fonts-thai-tlwg\n"
           "   (ระบบอื่น ติดตั้งแบบอักษรไทย เช่น Kinnari, Garuda, Loma จากตัวจัดการซอฟต์แวร์ของเครื่อง)\n"
           "2. ตรวจสอบว่าระบบรู้จักแบบอักษรไทยแล้ว ด้วยคำสั่ง  fc-list :lang=th\n"
           "3. จะกำหนดแบบอักษรแทน angsanaUPC เองก็ได้ ที่แฟ้ม ordavia.ini ในโฟลเดอร์โปรแกรม\n"
           "   หัวข้อ [fonts] เช่น  angsanaUPC=Laksaman\n"
           "4. จบโปรแกรม แล้วเข้าโปรแกรมอีกครั้ง"_s;
}

}  // namespace ordavia
