/*
 * Lets the user choose between an installed printer and a PDF file. The constructor fills the
 * controls from the choice in force, follow() keeps the enabled controls in step with the two
 * options, and confirm() checks the input before it stores a new choice and closes. ask() runs the
 * whole screen and tells a confirmed choice from a cancelled one.
 */
#include "shell/printerchoice.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRadioButton>

#include "shell/basecontrols.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// Holds the bare printer name of a list item, since the visible text of the default printer has a
// remark added.
constexpr int kNameRole = Qt::UserRole;

const QString kTitle = u"กำหนดเครื่องพิมพ์"_s;

// "report" becomes "report.pdf", while "REPORT.PDF" stays as it is. Blank input stays empty, so
// that confirm() can still tell that no file was given.
QString pdfName(QString path) {
    path = path.trimmed();
    if (!path.isEmpty() && !path.endsWith(u".pdf"_s, Qt::CaseInsensitive)) path += u".pdf"_s;
    return path;
}

}  // namespace

PrinterChoiceScreen::PrinterChoiceScreen(const PrinterChoice& current, QWidget* parent)
    : Screen(parent), m_printers(platform().printers()), m_choice(current) {
    setWindowTitle(kTitle);
    setCloseBox(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new lbtitle(u"เครื่องพิมพ์ที่ใช้พิมพ์รายงาน จนกว่าจะจบการทำงานโปรแกรม"_s, this), 0, 0, 1, 3);

    m_toPrinter = new QRadioButton(u"พิมพ์ออกเครื่องพิมพ์"_s, this);
    m_toFile = new QRadioButton(u"พิมพ์เป็นไฟล์ PDF"_s, this);
    // The group makes the two options exclude each other.
    auto* options = new QButtonGroup(this);
    options->addButton(m_toPrinter);
    options->addButton(m_toFile);
    layout->addWidget(m_toPrinter, 1, 0, 1, 3);

    m_list = new QListWidget(this);
    m_list->setMinimumWidth(420);
    m_list->setMaximumHeight(200);
    const QString systemDefault = platform().defaultPrinter();
    for (const QString& name : m_printers) {
        auto* item = new QListWidgetItem(name == systemDefault ? name + u" (เครื่องพิมพ์หลัก)"_s : name, m_list);
        item->setData(kNameRole, name);
    }
    layout->addWidget(m_list, 2, 0, 1, 3);
    m_none = new lbitem(u"ไม่พบเครื่องพิมพ์ที่ติดตั้งในเครื่องนี้ กรุณาติดตั้งเครื่องพิมพ์ หรือเลือกพิมพ์เป็นไฟล์ PDF"_s, this);
    m_none->setVisible(m_printers.isEmpty());
    layout->addWidget(m_none, 3, 0, 1, 3);

    layout->addWidget(m_toFile, 4, 0, 1, 3);
    layout->addWidget(new lbitem(u"ไฟล์ : "_s, this), 5, 0);
    m_file = new txtdata(this);
    m_file->setMinimumWidth(320);
    layout->addWidget(m_file, 5, 1);
    m_pick = new cdprint(u"เลือกไฟล์ F4"_s, this);
    m_pick->setToolTip(u"เลือกโฟลเดอร์และชื่อไฟล์ PDF ที่จะพิมพ์ลงไป"_s);
    layout->addWidget(m_pick, 5, 2);

    m_ok = new cdprint(u"ตกลง F12"_s, this);
    m_ok->setToolTip(u"ใช้เครื่องพิมพ์ที่เลือก"_s);
    m_cancel = new cdprint(u"ยกเลิก Esc"_s, this);
    m_cancel->setToolTip(u"ใช้เครื่องพิมพ์เดิม"_s);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    row->addStretch();
    layout->addLayout(row, 6, 0, 1, 3);

    // The choice in force stands selected: its file, else its printer, else
    // the system's default one.
    const QString wanted = current.printer.isEmpty() ? systemDefault : current.printer;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(kNameRole).toString() == wanted) m_list->setCurrentRow(i);
    // The wanted printer may no longer be installed, or there may be no default; the first one is
    // then selected, so that a filled list has a current item for confirm().
    if (m_list->currentRow() < 0 && m_list->count() > 0) m_list->setCurrentRow(0);
    m_file->setText(QDir::toNativeSeparators(current.pdfFile));
    (current.pdfFile.isEmpty() && !m_printers.isEmpty() ? m_toPrinter : m_toFile)->setChecked(true);
    // With no printer installed the PDF option was checked just above, and this keeps the user
    // from leaving it.
    m_toPrinter->setEnabled(!m_printers.isEmpty());
    // Called by hand because the signal is connected only below, after the options were set.
    follow();

    // One connection is enough: choosing the PDF option unchecks this one, which emits toggled as
    // well.
    connect(m_toPrinter, &QRadioButton::toggled, this, [this] { follow(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { confirm(); });
    m_pick->onPress([this] { pickFile(); });
    m_ok->onPress([this] { confirm(); });
    m_cancel->onPress([this] { done(Rejected); });
}

// Only the controls of the checked option can be used, and the focus moves to its list or file
// box.
void PrinterChoiceScreen::follow() {
    const bool toPrinter = m_toPrinter->isChecked();
    m_list->setEnabled(toPrinter && !m_printers.isEmpty());
    m_file->setEnabled(!toPrinter);
    m_pick->setEnabled(!toPrinter);
    (toPrinter ? static_cast<QWidget*>(m_list) : m_file)->setFocus();
}

void PrinterChoiceScreen::pickFile() {
    QString start = m_file->text().trimmed();
    // With nothing typed yet the picker starts in the user's home folder.
    if (start.isEmpty()) start = QDir::homePath();
    const QString picked = platform().pickNewFile(u"เลือกไฟล์ PDF ที่จะพิมพ์ลงไป"_s, u"ไฟล์ PDF (*.pdf)"_s, start);
    // A cancelled picker answers an empty path, and the text in the box is then kept.
    if (!picked.isEmpty()) m_file->setText(QDir::toNativeSeparators(pdfName(picked)));
    m_file->setFocus();
}

// Every failed check returns without done(), so the screen stays open with the input as typed.
void PrinterChoiceScreen::confirm() {
    if (m_toPrinter->isChecked()) {
        const QListWidgetItem* item = m_list->currentItem();
        if (!item) return;
        // Exactly one of the two fields is filled: an empty pdfFile means the printer, and the PDF
        // branch below leaves the printer empty.
        m_choice = PrinterChoice{item->data(kNameRole).toString(), {}};
        done(Accepted);
        return;
    }
    // The box shows native separators; they are turned back before the path is checked and stored.
    const QString file = pdfName(QDir::fromNativeSeparators(m_file->text()));
    if (file.isEmpty()) {
        msg(u"กรุณาเลือกไฟล์ PDF ที่จะพิมพ์ลงไป"_s, kTitle, Icon::Warning);
        m_file->setFocus();
        return;
    }
    const QFileInfo info(file);
    // The file itself need not exist, but its folder must. A relative path is refused, and so is a
    // folder whose name ends in ".pdf".
    if (!info.isAbsolute() || !info.absoluteDir().exists() || info.isDir()) {
        msg(u"ไม่มีไดร์ฟ หรือ โฟลเดอร์ตามที่เลือก กรุณาเลือก ไดร์ฟ:โฟลเดอร์ใหม่"_s, kTitle, Icon::Stop);
        m_file->setFocus();
        return;
    }
    m_choice = PrinterChoice{{}, info.absoluteFilePath()};
    done(Accepted);
}

// No value means cancelled, so the caller can keep the choice it had; the screen's own copy goes
// away with it.
std::optional<PrinterChoice> PrinterChoiceScreen::ask(const PrinterChoice& current) {
    PrinterChoiceScreen screen(current, screenParent());
    if (screen.run() != Accepted) return std::nullopt;
    return screen.choice();
}

}  // namespace ordavia
