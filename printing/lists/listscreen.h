// frete2, frest2, frero2, fresubj (menu 602, 603, 604, 605): a code list printed a page at a time.
#pragma once

// One screen for the four lists, driven by a list's descriptor
// (listfamily.h): the page count shown at every activation and check-box
// change, the page spinner, and the print run of one page to the preview.

#include "printing/lists/listfamily.h"
#include "printing/lists/pressscreen.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace ordavia::print::lists {

class ListScreen : public PressScreen {
    Q_OBJECT
public:
    explicit ListScreen(const ListFamily& family, QWidget* parent = nullptr);
    ~ListScreen() override;
    // Opens the list's screen modally over the session's work areas.
    static void start(const ListFamily& family);

    const ListFamily& family() const { return m_family; }
    QLineEdit* pageCountBox() const { return m_pages; }
    QSpinBox* pageSpinner() const { return m_page; }
    QCheckBox* detailBox() const { return m_detail; }  // null on the subject list
    const ListPaging& paging() const { return m_paging; }
    const ListVariant& variant() const;

    // The owners counted under the owner table's lock (waiting for it), and
    // the page count, its tooltip and the spinner set from that count.
    void countPages();
    // One press of the print button; the focus ends on the page spinner.
    void press() override;

protected:
    void changeEvent(QEvent* e) override;

private:
    void printPage();
    void showPaging();

    const ListFamily& m_family;
    ListPaging m_paging;
    QLineEdit* m_pages = nullptr;
    QSpinBox* m_page = nullptr;
    QCheckBox* m_detail = nullptr;
    bool m_counted = false;  // counted since the screen was last active
};

}  // namespace ordavia::print::lists
