#include "printing/lists/listscreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "printing/engine/report.h"
#include "printing/engine/reportlayout.h"
#include "printing/screens/pagespinner.h"
#include "printing/screens/printrun.h"
#include "printing/screens/waitcursor.h"
#include "shell/basecontrols.h"
#include "store/database.h"
#include "store/session.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print::lists {

namespace {

Database& shared() { return *session().data; }

}  // namespace

ListScreen::ListScreen(const ListFamily& family, QWidget* parent)
    : PressScreen(
          {family.code, family.title, Qt::Key_F9, Qt::Key_F8, portraitPaperText(), family.helpHint, family.helpTopic},
          parent),
      m_family(family) {
    m_paging.dtaCell = 1;  // the lists keep their count in dta(1)
    auto* rows = new QGridLayout;
    rows->addWidget(new lbitem(u"จำนวนข้อมูลทั้งหมดมี"_s, this), 0, 0);
    m_pages = new QLineEdit(this);
    m_pages->setObjectName(u"pagecount"_s);
    m_pages->setReadOnly(true);
    m_pages->setFocusPolicy(Qt::NoFocus);
    m_pages->setMaximumWidth(80);
    rows->addWidget(m_pages, 0, 1);
    rows->addWidget(new lbitem(u"หน้า"_s, this), 0, 2);
    rows->addWidget(new lbitem(u"ต้องการพิมพ์หน้าที่"_s, this), 1, 0);
    m_page = new PageSpinner(this);
    m_page->setObjectName(u"page"_s);
    m_page->setMaximumWidth(80);
    rows->addWidget(m_page, 1, 1);
    rows->setColumnStretch(3, 1);
    body()->addLayout(rows);
    if (family.detailed) {
        m_detail = new QCheckBox(family.checkCaption, this);
        m_detail->setChecked(false);  // the short list at every opening
        body()->addWidget(m_detail);
        connect(m_detail, &QCheckBox::toggled, this, [this] { runAction([this] { countPages(); }); });
    }

    countPages();
    m_counted = true;
}

ListScreen::~ListScreen() = default;

void ListScreen::start(const ListFamily& family) {
    runMade([&family] { return std::make_unique<ListScreen>(family, screenParent()); });
}

const ListVariant& ListScreen::variant() const {
    return m_detail && m_detail->isChecked() ? *m_family.detailed : m_family.shortList;
}

void ListScreen::changeEvent(QEvent* e) {
    Screen::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    if (!isActiveWindow()) {
        m_counted = false;
        return;
    }
    // The opening's own count stands for its first activation; every later
    // return (after a preview window, from another window) counts again.
    if (m_counted) return;
    m_counted = true;
    runAction([this] { countPages(); });
}

void ListScreen::countPages() {
    m_paging.pageSize = variant().pageSize;
    {
        WaitCursor busy;  // while the count waits for the owner table
        showCount(shared(), m_paging, m_family.owners);
    }
    showPaging();
}

void ListScreen::showPaging() {
    m_pages->setText(QString::number(m_paging.maximum));
    m_pages->setToolTip(variant().tooltip);
    m_page->setMaximum(std::max(1, m_paging.maximum));
    m_page->setValue(m_paging.page);
}

void ListScreen::press() {
    runAction([this] { printPage(); });
    m_page->setFocus();
}

void ListScreen::printPage() {
    const ListVariant& v = variant();
    // A missing layout is said before anything is read.
    const ReportLayout layout = ReportLayout::kept(v.layout);
    const Record option = firstRow(u"option"_s);
    m_paging.pageSize = v.pageSize;
    const int page = m_page->value();
    m_paging.page = page >= 1 && page <= m_paging.maximum ? page : 1;
    QList<QStringList> entries;
    Recount r;
    {
        WaitCursor busy;  // while the run reads the owners
        // A message stands without the wait cursor.
        const Answerer ask = [](const Message& m) {
            QApplication::restoreOverrideCursor();
            const Answer a = askThroughPlatform(m);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return a;
        };
        r = recount(shared(), m_paging, m_family.owners, m_family.changedText, m_family.busy, ask,
                    [&](const QVector<int>& recnos) {
                        // Read under the same hold as the count, with one
                        // statement of the fields the page prints, each
                        // owner's entry made as its row is read; in the
                        // page's order.
                        if (recnos.isEmpty()) return;
                        QHash<int, QStringList> read;
                        Table::readEach(
                            shared(), tableDef(m_family.owners.table), m_family.owners.order, v.fields,
                            [&](Record& owner) { read.insert(owner.recno(), v.entry(owner, option)); }, recnos);
                        for (int recno : recnos) {
                            const auto it = read.constFind(recno);
                            if (it != read.cend()) entries << *it;
                        }
                    });
    }
    if (r.outcome == Recount::Changed) showPaging();
    if (r.outcome != Recount::Print) return;
    QHash<int, QVariant> dta;
    if (m_family.subjectTitle) {
        dta.insert(2, subjectTitle(option, session().school));
        session().dta(2) = dta.value(2);
    }
    // The page printed and the list's page count, as every paged printout names them.
    const QVariantMap values{{u"listpage"_s, m_paging.page}, {u"listpages"_s, m_paging.maximum}};
    const Report report(layout, ReportData{{print::pressRow(pageRow(pageLines(v, entries)))}, dta, values, {}});
    // Back from the preview the screen is in front again: the page count
    // is shown afresh.
    preview(report, [this] {
        m_counted = true;
        runAction([this] { countPages(); });
    });
}

}  // namespace ordavia::print::lists
