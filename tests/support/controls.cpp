#include "controls.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "typing.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::test {

namespace {

QString named(const QWidget* w) {
    QString out = QString::fromLatin1(w->metaObject()->className()).section(u"::"_s, -1);
    if (!w->objectName().isEmpty()) out += u'#' + w->objectName();
    return out;
}

// A box of its own, not the editor of a spin box, a list or a combo box.
bool ownBox(const QLineEdit* box) {
    for (const QWidget* p = box->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p))
            return false;
    return true;
}

// A button whose face the style draws (tab scrolling, a grid's corner).
bool styleButton(const QAbstractButton* b) {
    if (const auto* tool = qobject_cast<const QToolButton*>(b); tool && tool->arrowType() != Qt::NoArrow) return true;
    for (const QWidget* p = b->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractItemView*>(p)) return true;
    return !qobject_cast<const QPushButton*>(b) && !qobject_cast<const QToolButton*>(b);
}

}  // namespace

namespace {

// Counts the focus losses of a box.
class LeaveCount : public QObject {
public:
    explicit LeaveCount(QWidget* box) : QObject(box) { box->installEventFilter(this); }
    int left = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) ++left;
        return false;
    }
};

// Every box of `window` that shows blank at its end and takes typing there
// (as boxesTakingNoTyping says), clicked into there and given one letter,
// then handed to `check` before it gets its text back.
void typeIntoBlankBoxes(QWidget* window, const std::function<void(QLineEdit*, const QString&)>& check) {
    QList<QPointer<QLineEdit>> boxes;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) boxes << box;
    for (const QPointer<QLineEdit>& box : boxes) {
        if (!box || !box->isVisible() || !box->isEnabled() || box->isReadOnly() || !box->inputMask().isEmpty() ||
            !ownBox(box) || !box->window()->isVisible())
            continue;
        const QString before = box->text();
        if (before.isEmpty() || !before.endsWith(u' ')) continue;
        // The middle of the blank end, as far as the box shows it.
        const QRect inside = box->rect();
        const int filled = box->fontMetrics().horizontalAdvance(before.trimmed());
        const int x = qBound(inside.left() + 2, (filled + inside.right()) / 2, inside.right() - 2);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(x, inside.center().y()));
        typeKeys(box, u"ก"_s);
        QCoreApplication::processEvents();
        if (!box) continue;
        check(box, before);
        if (box) box->setText(before);
    }
}

}  // namespace

QStringList boxesTakingNoTyping(QWidget* window) {
    QStringList out;
    typeIntoBlankBoxes(window, [&out](QLineEdit* box, const QString& before) {
        if (!box->text().contains(u'ก'))
            out << named(box) + u" shows \""_s + before.trimmed().left(20) + u"\" and took no typing"_s;
    });
    return out;
}

QStringList boxesEnterLeavesNot(QWidget* window) {
    QStringList out;
    typeIntoBlankBoxes(window, [&out](QLineEdit* box, const QString&) {
        // A letter in its last position has moved on already: back into the box.
        if (!box->hasFocus()) box->setFocus(Qt::MouseFocusReason);
        if (!box->hasFocus()) return;
        auto* count = new LeaveCount(box);
        QPointer<QLineEdit> guard(box);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        if (!guard) return;
        if (box->hasFocus())
            out << named(box) + u" kept the focus on Enter"_s;
        else if (count->left == 0)
            out << named(box) + u" was not left on Enter"_s;
        delete count;
    });
    return out;
}

QStringList blankButtons(QWidget* window) {
    QStringList out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible() && !styleButton(b) && b->text().trimmed().isEmpty() && b->icon().isNull())
            out << named(b) + u" shows nothing"_s +
                       (b->toolTip().isEmpty() ? QString() : u" ("_s + b->toolTip() + u')');
    return out;
}

QStringList controlFaultsOnEveryPage(QWidget* window) {
    auto both = [window] { return boxesTakingNoTyping(window) + boxesEnterLeavesNot(window) + blankButtons(window); };
    QStringList out = both();
    for (QTabWidget* pages : window->findChildren<QTabWidget*>()) {
        const int shown = pages->currentIndex();
        for (int i = 0; i < pages->count() && window->isVisible(); ++i) {
            if (i == shown) continue;
            pages->setCurrentIndex(i);
            QCoreApplication::processEvents();
            for (const QString& m : both()) out << u"page %1: "_s.arg(i + 1) + m;
        }
        if (window->isVisible()) pages->setCurrentIndex(shown);
        QCoreApplication::processEvents();
    }
    out.removeDuplicates();
    return out;
}

}  // namespace ordavia::test
