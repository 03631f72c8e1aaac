// The printer choice of the system menu ("กำหนดเครื่องพิมพ์"): an installed
// printer, or printing into a PDF file.
#pragma once

#include <optional>

#include "shell/platform.h"
#include "shell/screen.h"

class QLabel;
class QListWidget;
class QRadioButton;

namespace ordavia {

class cdprint;
class txtdata;

// Lists the printers the platform layer finds, the system's default one
// marked, and a PDF file picked with the platform's file picker. Answers
// the choice on "ตกลง F12"; Esc and the close box cancel.
class PrinterChoiceScreen : public Screen {
    Q_OBJECT
public:
    explicit PrinterChoiceScreen(const PrinterChoice& current, QWidget* parent = nullptr);

    // The screen run over `current`; nothing when the user cancelled.
    static std::optional<PrinterChoice> ask(const PrinterChoice& current);

    PrinterChoice choice() const { return m_choice; }
    QRadioButton* printerOption() const { return m_toPrinter; }
    QRadioButton* fileOption() const { return m_toFile; }
    QListWidget* printerList() const { return m_list; }
    txtdata* fileBox() const { return m_file; }
    cdprint* pickButton() const { return m_pick; }
    cdprint* okButton() const { return m_ok; }
    cdprint* cancelButton() const { return m_cancel; }

protected:
    void closeRequested() override { done(Rejected); }

private:
    void follow();
    void pickFile();
    void confirm();

    QStringList m_printers;
    PrinterChoice m_choice;
    QRadioButton* m_toPrinter;
    QRadioButton* m_toFile;
    QListWidget* m_list;
    QLabel* m_none;
    txtdata* m_file;
    cdprint* m_pick;
    cdprint* m_ok;
    cdprint* m_cancel;
};

}  // namespace ordavia
