/*
 * Measures a window and its widgets against the space they have and returns readable lines naming
 * what does not fit. The window's own size and position are checked first, then one walk over its
 * visible descendants tests where they stand and hands their captions to a helper for that kind of
 * widget. Captions are measured with font metrics, not by drawing, so font, style and layout must
 * be settled before the call. The page-by-page variant switches tabs and runs the event loop
 * between measurements, then puts the current tabs back.
 */
#include "screenfit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>

#include "shell/screen.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::test {

namespace {

// Character 1 holds the place of "&&" while lone marks are removed: "Save && &Quit" becomes "Save
// & Quit". Removing "&" first would lose the real ampersand too.
QString plainCaption(QString text) {
    // "&&" stands for one ampersand, a lone "&" marks the access letter.
    return text.replace(u"&&"_s, QChar(1)).remove(u'&').replace(QChar(1), u'&');
}

// Lines are measured one at a time because a caption with line breaks needs the width of its
// longest line, not of their sum. Empty text gives 0.
int widest(const QFontMetrics& fm, const QString& text) {
    int wide = 0;
    for (const QString& line : text.split(u'\n')) wide = qMax(wide, fm.horizontalAdvance(line));
    return wide;
}

// Builds the name a misfit is reported under, such as QLabel#title "Name" 80x20. The namespace is
// dropped from the class name and the caption stops at 40 characters.
QString named(const QWidget* w, const QString& caption = {}) {
    QString out = QString::fromLatin1(w->metaObject()->className()).section(u"::"_s, -1);
    if (!w->objectName().isEmpty()) out += u'#' + w->objectName();
    if (!caption.isEmpty()) out += u" \""_s + caption.left(40) + u'"';
    // The size is filled in before it is joined on, so a "%1" inside a caption is not taken for a
    // placeholder.
    return out + u" %1x%2"_s.arg(w->width()).arg(w->height());
}

// The comparison with viewport() tells the viewport from a scroll area's other children, such as
// its scroll bars. Null and a widget without a parent both give false.
bool isViewport(const QWidget* w) {
    const auto* area = w ? qobject_cast<const QAbstractScrollArea*>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w;
}

// Children of a scrolling viewport (cell widgets, a scrolled page) may lie
// beyond it, and beyond the window: scrolling brings them in.
bool scrolledInto(const QWidget* w, const QWidget* window) {
    // Starts at the parent, so a viewport itself does not count as scrolled content, and stops at
    // the window, whose own surroundings do not matter.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (isViewport(p)) return true;
    return false;
}

// Smaller than the control asks to be.
bool belowHints(const QWidget* w) {
    // Width is held to the preferred size but height to the least size, so a control may be lower
    // than it would like but not narrower.
    return w->sizeHint().width() > w->width() || w->minimumSizeHint().height() > w->height();
}

// The tests run from general to exact, and the first that applies decides. A wrapped label is
// judged by height alone, since its text moves to new lines instead of running out sideways.
bool labelCut(const QLabel* l, const FitRules& rules) {
    const QString text = l->text();
    if (text.trimmed().isEmpty() || !l->pixmap().isNull()) return false;
    if (rules.sizeHintsHeld && belowHints(l)) return true;
    if (l->wordWrap()) return l->heightForWidth(l->width()) > l->height();
    if (l->minimumSizeHint().width() > l->width()) return true;
    // Measuring rich text as it stands would count its tags as visible characters, so the least
    // width tested above has to do for it.
    if (l->textFormat() != Qt::PlainText && Qt::mightBeRichText(text)) return false;
    // A negative indent means that QLabel picks one itself, and qMax keeps it from adding room.
    // With 100 points of contents, a margin of 2 and indent -1, the room is 96.
    const int room = l->contentsRect().width() - 2 * l->margin() - qMax(0, l->indent());
    // A label with a buddy shows its "&" as the access letter's underline.
    return widest(l->fontMetrics(), l->buddy() ? plainCaption(text) : text) > room;
}

// Compares the caption's width with the contents area the style leaves inside the button. A button
// with an icon and no caption is tested only against its size hints, and only when the rules ask
// for that.
bool buttonCut(const QAbstractButton* b, const FitRules& rules) {
    const QString text = plainCaption(b->text());
    if (rules.sizeHintsHeld && (!text.trimmed().isEmpty() || !b->icon().isNull()) && belowHints(b)) return true;
    if (text.trimmed().isEmpty()) return false;
    int need = widest(b->fontMetrics(), text);
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    // The contents area depends on the kind of button: a check box or radio button gives part of
    // its width to the indicator. Whatever is neither is measured as a push button.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b)) {
        element = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(b)) {
        element = QStyle::SE_RadioButtonContents;
    } else if (!b->icon().isNull()) {
        // The icon shares the contents area with the caption, with 4 points allowed between them:
        // a 60 point caption beside a 16 point icon needs 80.
        need += b->iconSize().width() + 4;
    }
    return need > b->style()->subElementRect(element, &opt, b).width();
}

// Reports sections whose title is wider than its room and, if the rules ask, a grid whose columns
// together are wider than the view. Hidden and untitled sections are skipped.
QStringList headerCuts(const QHeaderView* h, const FitRules& rules) {
    QStringList out;
    const QAbstractItemModel* model = h->model();
    if (!model) return out;
    const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i)) continue;
        const QString text = model->headerData(i, h->orientation(), Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty()) continue;
        // The model may give a section its own font, for example a bold one, and measuring with
        // the header's font would then give the wrong width.
        QFont font = h->font();
        const QVariant own = model->headerData(i, h->orientation(), Qt::FontRole);
        if (own.canConvert<QFont>()) font = own.value<QFont>();
        // Sections of a vertical header lie one below the other, so their size is a height and the
        // room for text is the width of the header.
        const int room = h->orientation() == Qt::Horizontal ? h->sectionSize(i) : h->width();
        if (widest(QFontMetrics(font), text) + margin > room ||
            (h->orientation() == Qt::Horizontal && h->sectionSize(i) < h->sectionSizeHint(i)))
            out << named(h, text) + u" cut"_s;
    }
    // One point of excess is tolerated: columns of 401 points in a view of 400 pass, 402 are
    // reported.
    if (rules.allColumnsShown && h->orientation() == Qt::Horizontal && h->length() > h->viewport()->width() + 1)
        out << named(h) + u" columns run past the grid"_s;
    return out;
}

QStringList tabCuts(const QTabBar* t) {
    QStringList out;
    for (int i = 0; i < t->count(); ++i) {
        const QRect r = t->tabRect(i);
        // A tab fails in two ways: it lies partly outside the bar, as when there are more tabs
        // than the bar can show, or its text is wider than the tab.
        if (!t->rect().contains(r) || t->fontMetrics().horizontalAdvance(plainCaption(t->tabText(i))) > r.width())
            out << named(t, t->tabText(i)) + u" tab cut"_s;
    }
    return out;
}

// Whether a page or a list hides some of what it holds below its bottom.
bool holdsMoreThanItShows(const QWidget* w) {
    if (const auto* scroll = qobject_cast<const QScrollArea*>(w))
        return scroll->widget() && scroll->widget()->height() > scroll->viewport()->height();
    // A header is an item view too, so it is left out by name. For real lists, a vertical scroll
    // bar with any range means that rows are hidden.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w); view && !qobject_cast<const QHeaderView*>(w))
        return view->verticalScrollBar()->maximum() > 0;
    return false;
}

// The rows of a list (a table or list view) shown whole; -1 for another control.
int rowsShown(const QAbstractItemView* view, int* rows) {
    // Counts the rows whose full height lies in the viewport. On -1 the caller's row count is left
    // untouched.
    const QAbstractItemModel* model = view->model();
    if (!model || qobject_cast<const QHeaderView*>(view)) return -1;
    *rows = model->rowCount(view->rootIndex());
    int shown = 0;
    const QRect room = view->viewport()->rect();
    for (int r = 0; r < *rows; ++r) {
        const QRect at = view->visualRect(model->index(r, 0, view->rootIndex()));
        // The one point wide strip at the left edge makes this a test of height alone, so
        // scrolling sideways or a wide first column does not matter. In a viewport 100 high with
        // rows of 30, the row at 90 ends below the edge and 3 are counted.
        if (at.isValid() && room.contains(QRect(room.left(), at.top(), 1, at.height()))) ++shown;
    }
    return shown;
}

// Asks two things: that lists show enough rows, and that a window with hidden content has used the
// height available. With 768 points available the second limit is 768 - 78 = 690.
QStringList heightUnused(QWidget* window, const QRect& frame) {
    QStringList out;
    const QScreen* desk = window->screen();
    const int tall = desk->availableGeometry().height() - kTaskBarAndFrame.height();
    bool cut = false;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow()) continue;
        cut = cut || holdsMoreThanItShows(w);
        if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
            int rows = 0;
            const int shown = rowsShown(view, &rows);
            // A list shorter than the minimum needs only its own rows: one with 2 rows must show
            // 2, one with 50 must show 4.
            if (shown >= 0 && shown < qMin(rows, kLeastListRows))
                out << named(w) + u" shows %1 of its %2 rows"_s.arg(shown).arg(rows);
        }
    }
    // Hidden content is accepted once the window has reached the full height, because it cannot
    // grow any further.
    if (cut && frame.height() < tall)
        out << u"window %1 high holds more than it shows: the desktop leaves %2"_s.arg(frame.height()).arg(tall);
    return out;
}

// Measures displayText(), which is what the box draws, for instance mask characters in a password
// box. A framed box 100 wide with a frame of 1 leaves 100 - 2 - 6 = 92 points.
bool boxTextCut(const QLineEdit* e) {
    // A box shows its whole text; frame and text margins take 3 points a side.
    const int frame = e->hasFrame() ? 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    return e->fontMetrics().horizontalAdvance(rtrim(e->displayText())) > e->width() - frame - 6;
}

}  // namespace

QStringList misfits(QWidget* window, const FitRules& rules) {
    QStringList out;
    const QRect desk = window->screen()->availableGeometry();
    const QRect r = rules.frame ? window->frameGeometry() : window->geometry();
    if (!desk.contains(r))
        out << u"window %1,%2 %3x%4 beyond the desktop"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    // On a desktop of 1024 by 768, kTaskBarAndFrame leaves 1008 by 690. The default QSize() is -1
    // by -1, so room is then one point larger than the desktop and a window of exactly the
    // desktop's size passes.
    const QSize room = desk.size() - rules.keep;
    if (r.width() > room.width() || r.height() > room.height())
        out << u"window %1x%2 leaves no room for a title bar and a task bar"_s.arg(r.width()).arg(r.height());
    if (auto* s = qobject_cast<Screen*>(window); s && s->scrolls()) out << u"needs scrolling to be seen whole"_s;
    if (rules.usesHeight) out += heightUnused(window, r);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo() asks whether the widget would show if the window did, which leaves out tab
        // pages that are not current. Child dialogs and popups are windows of their own and are
        // not measured here.
        if (!w->isVisibleTo(window) || w->isWindow()) continue;
        if (rules.noScrollArea && qobject_cast<QScrollArea*>(w)) out << named(w) + u" scrolls"_s;
        const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
        // Content directly in a viewport may be larger than it. The else keeps a control already
        // reported against its parent from being reported again against the window.
        if (!isViewport(w->parentWidget()) && !w->parentWidget()->rect().contains(w->geometry()))
            out << named(w) + u" outside its parent"_s;
        else if (!scrolledInto(w, window) && !window->rect().contains(at))
            out << named(w) + u" outside its window"_s;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (labelCut(l, rules)) out << named(l, l->text()) + u" cut"_s;
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (buttonCut(b, rules)) out << named(b, b->text()) + u" cut"_s;
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            out += headerCuts(h, rules);
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            out += tabCuts(t);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            // The 16 points are an allowance beside the title: a title of 84 fits a box 100 wide,
            // one of 85 does not.
            if (g->fontMetrics().horizontalAdvance(plainCaption(g->title())) + 16 > g->width())
                out << named(g, g->title()) + u" cut"_s;
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (rules.boxTextsWhole && boxTextCut(e)) out << named(e, e->displayText()) + u" text cut"_s;
        }
    }
    return out;
}

// Measures the current pages first, without a page number, then turns each tab frame through its
// other pages while the remaining frames stay as they were.
QStringList misfitsOnEveryPage(QWidget* window, const FitRules& rules) {
    QStringList out = misfits(window, rules);
    for (QTabWidget* pages : window->findChildren<QTabWidget*>()) {
        const int shown = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            if (i == shown) continue;
            pages->setCurrentIndex(i);
            // Layout of a newly shown page is partly done through posted events. Without this the
            // page could be measured at stale sizes.
            QCoreApplication::processEvents();
            for (const QString& m : misfits(window, rules)) out << u"page %1: "_s.arg(i + 1) + m;
        }
        // Restored before the next tab frame is turned, so that frame is measured with this one on
        // its original page.
        pages->setCurrentIndex(shown);
        QCoreApplication::processEvents();
    }
    // Lines must be equal to be dropped. The same misfit seen on pages 2 and 3 stays twice,
    // because the page number is part of the line.
    out.removeDuplicates();
    return out;
}

}  // namespace ordavia::test
