#include "weekgrid/weekgridwidget.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>

#include "weekgrid/gridtexts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

constexpr QChar kRowLetters[3] = {u'T', u'S', u'R'};

QString codeOf(int day, int period) { return QString::number(day) + QString::number(period).rightJustified(2, u'0'); }

}  // namespace

GridBox::GridBox(const QString& code, QWidget* parent) : QLabel(parent), m_code(code) {
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    setMinimumWidth(56);
    QPalette p = palette();
    p.setColor(QPalette::Window, freeColour());
    p.setColor(QPalette::WindowText, normalTextColour());
    setPalette(p);
}

void GridBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit clicked(m_code);
    QLabel::mousePressEvent(e);
}

QuickEntryBox::QuickEntryBox(QWidget* parent) : QLineEdit(parent) {
    setObjectName(u"quickEntry"_s);
    setToolTip(gridtext::kQuickEntryBoxTooltip);
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setMaxLength(3);
    setFixedWidth(40);
    setText(m_entry.text());
}

void QuickEntryBox::start(QChar digit) {
    m_entry.start(digit);
    setText(m_entry.text());
    setFocusPolicy(Qt::StrongFocus);
    setFocus(Qt::OtherFocusReason);
}

bool QuickEntryBox::event(QEvent* e) {
    if (m_entry.active()) {
        if (e->type() == QEvent::ShortcutOverride) {
            // Function keys, Esc and Ctrl+letters are not the screen's while typing.
            e->accept();
            return true;
        }
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            switch (k->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter:
                case Qt::Key_Tab:
                case Qt::Key_Backtab:
                    finish(true);
                    return true;
                default:
                    break;
            }
            const QString typed = k->text();
            const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (plain && typed.size() == 1 && typed.at(0).isPrint()) {
                const bool full = m_entry.type(typed.at(0));
                setText(m_entry.text());
                if (full) finish(true);
            }
            return true;  // every other key does nothing
        }
    }
    return QLineEdit::event(e);
}

void QuickEntryBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (m_entry.active()) finish(false);
}

void QuickEntryBox::finish(bool passFocusOn) {
    const std::optional<QString> code = m_entry.finish();
    setText(m_entry.text());
    if (passFocusOn && hasFocus()) focusNextPrevChild(true);
    setFocusPolicy(Qt::NoFocus);
    // The cell is chosen once the key that ended the entry has been handled,
    // so that the screen it opens does not run inside this key's delivery.
    if (code)
        QMetaObject::invokeMethod(
            this, [this, c = *code] { emit chosen(c); }, Qt::QueuedConnection);
}

WeekGridWidget::WeekGridWidget(const GridCaptions& captions, const Options& options, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"weekGrid"_s);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(1);
    grid->setContentsMargins(0, 0, 0, 0);

    int top = 0;
    if (options.quickEntry) {
        auto* label = new QLabel(gridtext::kQuickEntryLabel, this);
        label->setObjectName(u"quickEntryLabel"_s);
        label->setToolTip(gridtext::kQuickEntryLabelTooltip);
        m_quick = new QuickEntryBox(this);
        m_quickLine = new QHBoxLayout;
        m_quickLine->addWidget(label);
        m_quickLine->addWidget(m_quick);
        m_quickLine->addStretch();
        grid->addLayout(m_quickLine, 0, 0, 1, 16);
        connect(m_quick, &QuickEntryBox::chosen, this, &WeekGridWidget::cellChosen);
        qApp->installEventFilter(this);
        top = 1;
    }

    auto* heading = new QLabel(captions.periodHeading, this);
    heading->setObjectName(u"periodHeading"_s);
    grid->addWidget(heading, top, 0, 1, 2);
    for (int period = 1; period <= 14; ++period) {
        auto* l = new QLabel(captions.periods[period - 1], this);
        l->setObjectName(u"period%1"_s.arg(period));
        l->setAlignment(Qt::AlignCenter);
        grid->addWidget(l, top, period + 1);
    }
    for (int day = 1; day <= 7; ++day) {
        const int firstRow = top + 1 + (day - 1) * 3;
        auto* d = new QLabel(captions.days[day - 1], this);
        d->setObjectName(u"day%1"_s.arg(day));
        grid->addWidget(d, firstRow, 0, 3, 1);
        for (int r = 0; r < 3; ++r) {
            auto* l = new QLabel(options.rowLabels.value(r), this);
            grid->addWidget(l, firstRow + r, 1);
        }
        for (int period = 1; period <= 14; ++period) {
            const QString code = codeOf(day, period);
            const int index = (day - 1) * 14 + period;
            for (int r = 0; r < 3; ++r) {
                auto* b = new GridBox(code, this);
                b->setObjectName(kRowLetters[r] + code);
                if (options.clickable) connect(b, &GridBox::clicked, this, &WeekGridWidget::cellChosen);
                grid->addWidget(b, firstRow + r, period + 1);
                m_boxes[index - 1][r] = b;
            }
        }
    }
}

WeekGridWidget::~WeekGridWidget() {
    if (m_quick) qApp->removeEventFilter(this);
}

void WeekGridWidget::draw(const WeekView& week) {
    for (int i = 0; i < 98; ++i) {
        for (int r = 0; r < 3; ++r) {
            const BoxView& v = week[i].boxes[r];
            GridBox* b = m_boxes[i][r];
            b->setText(v.text);
            b->setToolTip(v.tooltip);
            if (v.back.isValid() || v.fore.isValid()) {
                QPalette p = b->palette();
                if (v.back.isValid()) p.setColor(QPalette::Window, v.back);
                if (v.fore.isValid()) p.setColor(QPalette::WindowText, v.fore);
                b->setPalette(p);
            }
        }
    }
}

// The quick entry hears every key of the screen it stands on (key preview).
bool WeekGridWidget::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::MouseButtonPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w == m_quick || w->window() != window() || !isVisible()) return false;
    if (m_quick->active()) {
        if (type == QEvent::MouseButtonPress) {
            m_quick->clearFocus();
            if (m_quick->active()) {
                QFocusEvent left(QEvent::FocusOut, Qt::MouseFocusReason);
                QCoreApplication::sendEvent(m_quick, &left);
            }
            return false;
        }
        // Keys typed while the box is open are the box's, wherever they land.
        QCoreApplication::sendEvent(m_quick, e);
        return true;
    }
    if (type != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->modifiers() & ~Qt::KeypadModifier) return false;
    const QString typed = k->text();
    if (typed.size() != 1 || !QuickEntry::opens(typed.at(0))) return false;
    // A note being typed keeps its digits.
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()); edit && !edit->isReadOnly()) return false;
    m_quick->start(typed.at(0));
    return true;
}

}  // namespace ordavia
