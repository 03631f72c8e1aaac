// fpelka3 (the column job's blocked path): the slots that stand in the way of a period-column change, shown and
// printed.
#pragma once

#include <QList>
#include <array>
#include <functional>

#include "arranging/blockinglist.h"
#include "shell/screen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace ordavia {
class KeyButton;
class Report;
}  // namespace ordavia

namespace ordavia::arranging {

// The blocking list, opened by the column job while it still holds the data
// alone, on dta(5) (the column) and dta(6) (1 insert, 2 delete). Three pages
// of this computer's lists chk14te, chk14st and chk14ro; each page is
// prepared the first time it is shown (dta(7)..dta(9)) and prints its rows
// 35 a page, one page or all of them, to the preview or straight to the
// printer. It changes no data.
class fpelka3 : public Screen {
    Q_OBJECT
public:
    explicit fpelka3(QWidget* parent = nullptr);
    static void openScreen();

    // Where each printed page goes: the preview window, or the printer
    // without a dialog. Tests put their own step here.
    using Output = std::function<void(const Report& report, bool toPrinter, QWidget* parent)>;
    static Output& outputStep();

    int shownPage() const;  // 0 teachers, 1 class groups, 2 rooms

protected:
    void closeRequested() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Page {
        QTableWidget* grid = nullptr;
        QLineEdit* pages = nullptr;
        QSpinBox* spinner = nullptr;
        QCheckBox* continuous = nullptr;
        QList<QVariantMap> rows;
        int count = 0;  // printed pages N
    };
    void showPage(int page);
    void prepare(int page);
    void print(bool toPrinter);
    void paperSize();

    BlockingTexts m_texts;
    std::array<Page, 3> m_pages;
    QTabWidget* m_tabs = nullptr;
    KeyButton* m_preview = nullptr;
    KeyButton* m_print = nullptr;
    KeyButton* m_exit = nullptr;
};

}  // namespace ordavia::arranging
