// CalculatorScreen (the toolbar's calculator): the small calculator.
#pragma once

#include <QString>

#include "shell/screen.h"

class QLineEdit;

namespace ordavia {

// The arithmetic of the small calculator: digits, a point, the four
// operations worked from left to right, equals and clear.
class Calculation {
public:
    // Takes one key: "0".."9", ".", "+", "-", "*", "/", "=", "C".
    void press(QChar key);
    QString display() const { return m_display; }

private:
    void apply();

    QString m_display = QStringLiteral("0");
    double m_held = 0;
    QChar m_operation;
    bool m_fresh = true;  // the next digit starts a new number
    bool m_failed = false;
};

// The calculator of toolbar button 31 where the desktop has none.
class CalculatorScreen : public Screen {
    Q_OBJECT
public:
    explicit CalculatorScreen(QWidget* parent = nullptr);
    static void ask();

    QLineEdit* display() const { return m_display; }

protected:
    void closeRequested() override { done(Accepted); }
    void keyPressEvent(QKeyEvent* e) override;

private:
    void press(QChar key);

    Calculation m_calc;
    QLineEdit* m_display;
};

}  // namespace ordavia
