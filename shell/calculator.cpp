/*
 * Works a chain of keys strictly from left to right and shows each result as text. Buttons and
 * keyboard meet in CalculatorScreen::press, which hands the key to the Calculation and copies its
 * text back into the box. That text is also the operand: apply reads it as a number, combines it
 * with the held value and writes the result over it.
 */
#include "shell/calculator.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>

#include "shell/basecontrols.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

void Calculation::press(QChar key) {
    if (key == u'C') {
        *this = Calculation{};
        return;
    }
    if (m_failed) return;
    if (key.isDigit() || key == u'.') {
        if (m_fresh) {
            m_display = key == u'.' ? u"0."_s : QString(key);
            m_fresh = false;
        } else if (key != u'.' || !m_display.contains(u'.')) {
            // A lone 0 gives way to the digit typed (0 then 5 shows 5), and a second point is
            // dropped.
            m_display = m_display == u"0"_s && key != u'.' ? QString(key) : m_display + key;
        }
        return;
    }
    // Right after an operator no new number has been typed, so another operator just replaces it:
    // 5 + - 2 = gives 3. With none pending, as after =, apply takes the shown number as the held
    // one.
    if (!m_fresh || m_operation.isNull()) apply();
    if (key == u'=') {
        m_operation = QChar();
    } else {
        m_operation = key;
    }
    m_fresh = true;
}

void Calculation::apply() {
    const double shown = m_display.toDouble();
    double result = shown;
    if (m_operation == u'+')
        result = m_held + shown;
    else if (m_operation == u'-')
        result = m_held - shown;
    else if (m_operation == u'*')
        result = m_held * shown;
    else if (m_operation == u'/') {
        // From here on press ignores every key but C, which starts a new Calculation.
        if (shown == 0) {
            m_display = u"หารด้วยศูนย์ไม่ได้"_s;
            m_failed = true;
            return;
        }
        result = m_held / shown;
    }
    m_held = result;
    // Fifteen significant digits hide the rounding of doubles: 0.1 + 0.2 shows 0.3.
    m_display = QString::number(result, 'g', 15);
}

CalculatorScreen::CalculatorScreen(QWidget* parent) : Screen(parent) {
    setWindowTitle(u"เครื่องคิดเลข"_s);
    setCloseBox(true);
    auto* grid = new QGridLayout(this);
    m_display = new QLineEdit(u"0"_s, this);
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    // The box and the key buttons refuse the focus, so that typed keys reach keyPressEvent below.
    m_display->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_display, 0, 0, 1, 4);
    const QString rows[] = {u"789/"_s, u"456*"_s, u"123-"_s, u"0.=+"_s};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const QChar key = rows[r].at(c);
            const QString caption = key == u'*' ? u"×"_s : key == u'/' ? u"÷"_s : QString(key);
            auto* b = new cdprint(caption, this);
            b->setToolTip(QString());
            b->setFocusPolicy(Qt::NoFocus);
            b->onPress([this, key] { press(key); });
            grid->addWidget(b, r + 1, c);
        }
    auto* clear = new cddelete(u"C"_s, this);
    clear->setToolTip(u"ล้าง"_s);
    clear->setFocusPolicy(Qt::NoFocus);
    clear->onPress([this] { press(u'C'); });
    grid->addWidget(clear, 5, 0, 1, 2);
    grid->addWidget(new cdexit(u"จบ Esc"_s, this), 5, 2, 1, 2);
}

void CalculatorScreen::press(QChar key) {
    m_calc.press(key);
    m_display->setText(m_calc.display());
}

void CalculatorScreen::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        press(u'=');
        return;
    }
    if (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace) {
        press(u'C');
        return;
    }
    if (t.size() == 1 && u"0123456789.+-*/=cC"_s.contains(t.at(0))) {
        press(t.at(0).toUpper());
        return;
    }
    Screen::keyPressEvent(e);
}

void CalculatorScreen::ask() {
    CalculatorScreen screen;
    screen.run();
}

}  // namespace ordavia
