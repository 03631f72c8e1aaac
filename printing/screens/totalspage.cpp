#include "printing/screens/totalspage.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QSet>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "printing/screens/buttonrow.h"
#include "printing/screens/emblemchoice.h"
#include "printing/screens/framequestions.h"
#include "printing/screens/pagespinner.h"
#include "printing/screens/paperquestion.h"
#include "printing/screens/printrules.h"
#include "printing/screens/waitcursor.h"
#include "printing/totals/totalsfamily.h"
#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/messagebox.h"
#include "shell/platform.h"
#include "shell/screen.h"
#include "store/database.h"
#include "store/printrows.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

using totals::familyInfo;

namespace {

Database& shared() { return *session().data; }

QString imagepp1() {
    Table address(shared(), u"address"_s);
    address.first();
    return address.text(u"imagepp1"_s);
}

// Chooses `id` in `group`; a value without its option leaves none chosen.
void choose(QButtonGroup* group, int id) {
    if (QAbstractButton* b = group->button(id)) {
        b->setChecked(true);
        return;
    }
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(false);
    group->setExclusive(true);
}

int chosen(const QButtonGroup* group) { return std::max(0, group->checkedId()); }

}  // namespace

// The listing's rows as the grid shows them, in the export's columns: the
// page and line numbers as numbers write them, the texts without the blanks
// after them, each made when the view asks for it.
class TotalsPage::Rows : public QAbstractTableModel {
public:
    Rows(const totals::FamilyInfo& info, QObject* parent)
        : QAbstractTableModel(parent),
          m_shape(info.shape),
          m_fields(totals::exportFields(info.shape)),
          m_headers(info.gridHeaders) {}

    void show(const totals::Listing& listing) {
        beginResetModel();
        m_rows = listing.rows();
        endResetModel();
    }

    // The width each column needs for its widest text, measured once a build
    // rather than cell by cell through the view. Shaping a text is what
    // costs: each cell is first estimated by the sum of its characters' own
    // advances (a lookup each), and only the texts whose sum, with room for
    // what shaping may add, reaches the widest measured so far are shaped,
    // the likeliest widest first. Most of a listing's names fall well short
    // of its widest, and its counts and blanks repeat on every row. A text
    // shaped once keeps its width for the next builds of the page, as most
    // of a listing stays as it was.
    QList<int> widths(const QFont& font) {
        const QFontMetrics metrics(font);
        if (!m_measuredFont || font != *m_measuredFont || m_measured.size() > kMeasuredAtMost) {
            m_measured.clear();
            m_measuredTexts.clear();
            m_advances.clear();
            m_nearAdvances.assign(kNear, -1);
            m_headerWidths.clear();
            for (const QString& h : m_headers) m_headerWidths << metrics.horizontalAdvance(h);
            m_measuredFont = font;
        }
        const QFontMetricsF single(font);
        // A text with a control character or a surrogate half is always
        // shaped: a tab or a pair measures otherwise than its halves.
        constexpr qreal always = std::numeric_limits<qreal>::infinity();
        const auto advance = [&](char16_t ch) {
            if (ch < kNear) {
                qreal& a = m_nearAdvances[ch];
                if (a < 0) a = single.horizontalAdvance(QChar(ch));
                return a;
            }
            auto it = m_advances.constFind(ch);
            if (it == m_advances.cend()) it = m_advances.insert(ch, single.horizontalAdvance(QChar(ch)));
            return *it;
        };
        const auto estimate = [&](QStringView text) {
            qreal sum = 0;
            for (const QChar ch : text) {
                if (ch.unicode() < 0x20 || ch.unicode() == 0x9c || ch.isSurrogate()) return always;
                sum += advance(ch.unicode());
            }
            return sum;
        };
        const auto measured = [&](QStringView text) {
            if (const auto it = m_measured.constFind(text); it != m_measured.cend()) return *it;
            m_measuredTexts.emplace_back(text.toString());
            const int w = metrics.horizontalAdvance(m_measuredTexts.back());
            m_measured.insert(QStringView(m_measuredTexts.back()), w);
            return w;
        };
        // What shaping may add beyond the characters' own advances: the
        // rounding of the whole, and the kerning or joined forms of a font.
        const auto reach = [](qreal sum) { return sum + 2 + sum / 8; };
        QList<int> out(m_fields.size(), 0);
        QList<std::pair<qreal, QStringView>> cells, ranked;
        QList<QString> numbers;
        for (int c = 0; c < out.size(); ++c) {
            cells.clear();
            if (c < 2) {
                // The page and line numbers: each number once.
                QSet<int> distinct;
                for (const totals::ListingRow& row : std::as_const(m_rows))
                    distinct.insert(c == 0 ? row.n_page : row.n_line);
                numbers.clear();
                numbers.reserve(distinct.size());
                for (int n : distinct) numbers << QString::number(n);
                for (const QString& n : numbers) cells.emplaceBack(estimate(n), n);
            } else {
                cells.reserve(m_rows.size());
                // A text many rows share (a count, the blanks of a day) is
                // weighed once: the rows are read only here, so a text met
                // again where it lay before is the same text.
                std::array<std::pair<const QChar*, qsizetype>, 64> seen;
                seen.fill({nullptr, -1});
                for (const totals::ListingRow& row : std::as_const(m_rows)) {
                    const QString& source = cellSource(row, c);
                    auto& last = seen[(quintptr(source.constData()) >> 4) & 63];
                    if (last.first == source.constData() && last.second == source.size()) continue;
                    last = {source.constData(), source.size()};
                    const QStringView text = rtrimView(source);
                    cells.emplaceBack(estimate(text), text);
                }
            }
            int widest = c < m_headerWidths.size() ? m_headerWidths[c] : 0;
            // The likeliest widest shaped first sets how far the others must
            // reach to be shaped at all.
            const auto top = std::max_element(cells.cbegin(), cells.cend(),
                                              [](const auto& a, const auto& b) { return a.first < b.first; });
            if (top != cells.cend() && reach(top->first) >= widest) widest = std::max(widest, measured(top->second));
            ranked.clear();
            for (const auto& candidate : std::as_const(cells))
                if (reach(candidate.first) >= widest) ranked << candidate;
            std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            for (const auto& [sum, text] : std::as_const(ranked)) {
                if (reach(sum) < widest) break;
                widest = std::max(widest, measured(text));
            }
            out[c] = widest;
        }
        return out;
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_fields.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size()) return {};
        const totals::ListingRow& row = m_rows.at(index.row());
        switch (index.column()) {
            case 0:
                return QString::number(row.n_page);
            case 1:
                return QString::number(row.n_line);
            default:
                if (index.column() >= m_fields.size()) return QString();
                return cell(row, index.column()).toString();
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) return m_headers.value(section);
        return QAbstractTableModel::headerData(section, o, role);
    }

private:
    // The text of column `c` (from 2, the name) of `row`, without the blanks after it.
    QStringView cell(const totals::ListingRow& row, int c) const { return rtrimView(cellSource(row, c)); }
    // The field of `row` that column `c` (from 2) shows.
    const QString& cellSource(const totals::ListingRow& row, int c) const {
        if (c == 2) return row.name_subj;
        if (m_shape == totals::Shape::Counts) return c == 3 ? row.p_sum : row.days[c - 4];
        switch (c) {
            case 3:
                return row.desc;
            case 4:
                return row.csum;
            default:
                return row.sum_week;
        }
    }

    // Enough for the distinct texts of several large listings.
    static constexpr qsizetype kMeasuredAtMost = 50000;
    // The characters whose advances are kept by place: Latin and Thai.
    static constexpr char16_t kNear = 0x1000;

    totals::Shape m_shape;
    QStringList m_fields;
    QStringList m_headers;
    QList<totals::ListingRow> m_rows;  // shared with the page's listing: read only
    // The texts shaped so far in `m_measuredFont`, with their widths; the
    // keys view the texts kept beside them.
    std::optional<QFont> m_measuredFont;
    std::deque<QString> m_measuredTexts;
    QHash<QStringView, int> m_measured;
    std::vector<qreal> m_nearAdvances;  // -1 until asked
    QHash<char16_t, qreal> m_advances;
    QList<int> m_headerWidths;
};

TotalsPage::TotalsPage(totals::Family family, Screen& screen, QWidget* parent)
    : OwnPage(parent), m_family(family), m_screen(screen), m_listing(familyInfo(family).shape) {
    const totals::FamilyInfo& info = familyInfo(family);
    setObjectName(u"totalspage"_s);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    if (!info.gridTitle.isEmpty()) v->addWidget(new QLabel(info.gridTitle, this));
    m_rows = new Rows(info, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(u"listing"_s);
    m_grid->setModel(m_rows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().boundingRect(u"ปั้ญู่"_s).height() + 4);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->addWidget(m_grid, 1);

    auto* settings = new QGroupBox(u"ตั้งค่าพิมพ์"_s, this);
    auto* s = new QGridLayout(settings);
    s->setVerticalSpacing(2);
    auto lines = [&](const QString& heading, QLineEdit** boxes, int column) {
        auto* group = new QGroupBox(heading, settings);
        auto* g = new QGridLayout(group);
        g->setVerticalSpacing(1);
        g->setContentsMargins(6, 2, 6, 2);
        for (int i = 0; i < 3; ++i) {
            g->addWidget(new QLabel(u"บรรทัดที่ %1"_s.arg(i + 1), group), i, 0);
            boxes[i] = new txtdata(group);
            boxes[i]->setMaxLength(150);
            g->addWidget(boxes[i], i, 1);
        }
        s->addWidget(group, 0, column);
    };
    lines(u"ข้อความหัวกระดาษ"_s, m_header, 0);
    lines(u"ข้อความท้ายกระดาษ"_s, m_footer, 1);
    m_header[0]->setObjectName(u"header1"_s);
    m_footer[0]->setObjectName(u"footer1"_s);

    auto* options = new QHBoxLayout;
    auto* run = new QGroupBox(u"กำหนดพิมพ์"_s, settings);
    auto* rg = new QGridLayout(run);
    rg->setContentsMargins(6, 2, 6, 2);
    rg->setVerticalSpacing(0);
    m_allPages = new QCheckBox(u"พิมพ์ต่อเนื่องทุกหน้า"_s, run);
    rg->addWidget(m_allPages, 0, 0, 1, 3);
    m_emblem = new QButtonGroup(this);
    addEmblemButtons(m_emblem, run, rg, EmblemOrder::AcrossRows, 1);
    for (QAbstractButton* b : m_emblem->buttons()) b->setObjectName(u"emblem%1"_s.arg(m_emblem->id(b)));
    options->addWidget(run);
    auto* numbers = new QGroupBox(u"การพิมพ์เลขหน้า"_s, settings);
    auto* ng = new QVBoxLayout(numbers);
    ng->setContentsMargins(6, 2, 6, 2);
    m_pageNumbers = new QCheckBox(u"พิมพ์เลขหน้า"_s, numbers);
    ng->addWidget(m_pageNumbers);
    options->addWidget(numbers);
    auto* footers = new QGroupBox(u"พิมพ์ข้อความท้ายกระดาษ"_s, settings);
    auto* fg = new QVBoxLayout(footers);
    fg->setContentsMargins(6, 2, 6, 2);
    fg->setSpacing(0);
    m_footerMode = new QButtonGroup(this);
    const QStringList modes{u"ทุกหน้า"_s, u"เฉพาะหน้าสุดท้าย"_s};
    for (int i = 1; i <= 2; ++i) {
        auto* b = new QRadioButton(modes[i - 1], footers);
        b->setObjectName(u"footermode%1"_s.arg(i));
        m_footerMode->addButton(b, i);
        fg->addWidget(b);
    }
    options->addWidget(footers);

    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(u"จำนวนข้อมูลทั้งหมดมี"_s, settings));
    m_pageCount = new QLineEdit(u"0"_s, settings);
    m_pageCount->setObjectName(u"pagecount"_s);
    m_pageCount->setReadOnly(true);
    m_pageCount->setFocusPolicy(Qt::NoFocus);
    m_pageCount->setMaximumWidth(m_pageCount->fontMetrics().horizontalAdvance(u"000000"_s) + 12);
    count->addWidget(m_pageCount);
    count->addWidget(new QLabel(u"หน้า  ต้องการพิมพ์หน้าที่"_s, settings));
    m_page = new PageSpinner(settings);
    m_page->setObjectName(u"page"_s);
    count->addWidget(m_page);
    options->addLayout(count);
    options->addStretch(1);
    s->addLayout(options, 1, 0, 1, 2);
    v->addWidget(settings);

    ButtonRow row(screen, this);
    m_paper = row.paper(Qt::Key_F4);
    m_preview = row.preview(u"ภาพก่อนพิมพ์ / พิมพ์ F8"_s);
    m_print = row.print();
    m_save = row.save();
    m_load = row.load();
    m_export = row.exporter(totals::exportTooltip(info), false);  // the Tab key passes it
    row.layout()->addStretch(1);
    v->addLayout(row.layout());

    connect(m_paper, &QPushButton::clicked, this, [] { paperSizeHelp(a4PortraitPaperText()); });
    connect(m_preview, &QPushButton::clicked, this, [this] { runAction([this] { press(Destination::Preview); }); });
    connect(m_print, &QPushButton::clicked, this, [this] { runAction([this] { press(Destination::Printer); }); });
    connect(m_save, &QPushButton::clicked, this, [this] { runAction([this] { saveSettings(); }); });
    connect(m_load, &QPushButton::clicked, this, [this] { runAction([this] { loadSettings(); }); });
    connect(m_export, &QPushButton::clicked, this, [this] { runAction([this] { exportSheet(); }); });

    // Every start: header line 1 the school, line 3 the term and year, the
    // rest as the family stores it.
    m_header[0]->setText(session().school);
    m_header[2]->setText(totals::termLine(shared()));
    runAction([this] { loadSettings(); });
    showListing();
}

TotalsPage::~TotalsPage() = default;

bool TotalsPage::enter(bool prepare) {
    bool built = !prepare;
    if (prepare) {
        wait_win();
        WaitCursor busy;
        // A build that fails shows nothing of an earlier one.
        m_listing = totals::Listing(familyInfo(m_family).shape);
        runAction([this, &built] {
            m_listing = totals::rebuildListing(shared(), *session().local, m_family);
            built = true;
        });
        showListing();
        m_page->setValue(1);
    }
    m_grid->setFocus();
    return built;
}

void TotalsPage::showListing() {
    const int pages = m_listing.pageCount();
    m_rows->show(m_listing);
    const QList<int> widths = m_rows->widths(m_grid->font());
    QHeaderView* header = m_grid->horizontalHeader();
    for (int c = 0; c < widths.size(); ++c) header->resizeSection(c, widths[c] + 16);
    if (pages > 0) m_grid->setCurrentIndex(m_rows->index(0, 0));
    m_pageCount->setText(QString::number(pages));
    m_page->setRange(1, std::max(1, pages));
    for (QPushButton* b : {m_preview, m_print, m_export}) b->setEnabled(pages > 0);
}

totals::PressInput TotalsPage::input() const {
    totals::PressInput in;
    in.header1 = m_header[0]->text();
    in.header2 = m_header[1]->text();
    in.header3 = m_header[2]->text();
    in.footer1 = m_footer[0]->text();
    in.footer2 = m_footer[1]->text();
    in.footer3 = m_footer[2]->text();
    in.allPages = m_allPages->isChecked();
    in.pageNumbers = m_pageNumbers->isChecked();
    in.emblem = chosen(m_emblem);
    in.footerMode = chosen(m_footerMode);
    in.page = m_page->value();
    return in;
}

totals::TotalsSettings TotalsPage::settings() const {
    totals::TotalsSettings s;
    s.header2 = alltrim(m_header[1]->text());
    s.footer1 = m_footer[0]->text();
    s.footer2 = m_footer[1]->text();
    s.footer3 = m_footer[2]->text();
    s.allPages = m_allPages->isChecked() ? 1 : 0;
    s.pageNumbers = m_pageNumbers->isChecked() ? 1 : 0;
    s.emblem = chosen(m_emblem);
    s.footerMode = chosen(m_footerMode);
    return s;
}

void TotalsPage::setSettings(const totals::TotalsSettings& s) {
    m_header[1]->setText(s.header2);
    m_footer[0]->setText(s.footer1);
    m_footer[1]->setText(s.footer2);
    m_footer[2]->setText(s.footer3);
    m_allPages->setChecked(s.allPages != 0);
    m_pageNumbers->setChecked(s.pageNumbers != 0);
    choose(m_emblem, s.emblem);
    choose(m_footerMode, s.footerMode);
}

int TotalsPage::press(Destination where, const QString& pdfFile) {
    if (m_listing.pageCount() == 0) return 0;
    const QString picture = imagepp1();
    const totals::Press press = totals::pressPages(m_listing, m_family, input(), picture);
    if (press.emblemMissing) {
        std::optional<Message> refusal;
        emblemFor(kSchoolEmblem, picture, &refusal);
        if (refusal) showMessage(*refusal);
    }
    const QList<Report> reports = totals::pressReports(press, m_family, alltrim(picture));
    // The report parameters stand in the session's cells as the run sets
    // them: after a press, those of its last page.
    for (const totals::PressPage& p : press.pages)
        for (auto it = p.dta.begin(); it != p.dta.end(); ++it) session().dta(it.key()) = it.value();
    // The screen steps aside once for all the pages of the press.
    RunTarget target{where, pdfFile, window(), {}};
    int sent = 0;
    if (window()->isVisible() && runAside) {
        // The printer's refusal is told once the screen is back.
        QString refused;
        target.refusal = &refused;
        runAside([&] { sent = sendReports(reports, target); });
        tellRefusal(refused);
    } else {
        sent = sendReports(reports, target);
    }
    m_grid->setFocus();
    return sent;
}

void TotalsPage::exportSheet() {
    const totals::FamilyInfo& info = familyInfo(m_family);
    if (!askExport(exportQuestion(totals::exportFile(info), u"Export "_s + info.subjectText))) return;
    totals::exportListing(m_listing, m_family);
    tellExported(totals::exportDoneText(info));
    // The page shows its listing again, as built.
    m_grid->setFocus();
}

void TotalsPage::saveSettings() {
    if (!showMessage(saveSettingsQuestion())) return;
    totals::saveSettings(shared(), m_family, settings());
}

void TotalsPage::loadSettings() { setSettings(totals::loadSettings(shared(), m_family)); }

PrintPage totalsPrintPage(totals::Family family) {
    PrintPage p;
    p.caption = familyInfo(family).printPage;
    p.state = 3;
    p.layouts = oneByOneLayouts();
    p.previewCaption = u"ภาพก่อนพิมพ์ / พิมพ์ F8"_s;
    p.paperText = a4PortraitPaperText();
    p.ownPage = [family](Screen& screen, QWidget* parent) -> OwnPage* {
        return new TotalsPage(family, screen, parent);
    };
    return p;
}

}  // namespace ordavia::print
