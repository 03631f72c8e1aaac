// fchon_t, fchon_s, fchon_r (menu 510-512): pairs of teachers, class groups or rooms booked into the same room or
// teacher at one day-period.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "shell/screen.h"
#include "store/slot.h"

class QComboBox;
class QEventLoop;
class QLabel;
class QPushButton;

namespace ordavia::views {

// A text written on the character surface at a row and a column, counted
// from 0 at the top left corner.
struct SurfaceText {
    int row = 0;
    int column = 0;
    QString text;
    bool operator==(const SurfaceText&) const = default;
};

// The surface a double-booking run writes on: lines of text placed by
// character row and column in a fixed-pitch font.
class CharacterSurface : public QWidget {
    Q_OBJECT
public:
    explicit CharacterSurface(QWidget* parent = nullptr);
    void write(int row, int column, const QString& text);
    void clear();
    const QList<SurfaceText>& texts() const { return m_texts; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QList<SurfaceText> m_texts;
    QList<int> m_widths;  // of each text, in pixels
};

// The double-booking check of one kind of owner: check one day-period (F4)
// or all 98 (F5); the run hides the controls and shows each pair found on
// the surface with the bell, Enter going on and F10 ending the run. It reads
// as it goes and writes nothing but the range in dta(1)..dta(4).
class DoubleBookingScreen : public Screen {
    Q_OBJECT
public:
    explicit DoubleBookingScreen(Owner owner, QWidget* parent = nullptr);
    static void start(Owner owner);

    // The captions and lists again from the options, the lists on their first rows.
    void activate();
    CharacterSurface* surface() const { return m_surface; }
    QComboBox* dayList() const { return m_days; }
    QComboBox* periodList() const { return m_periods; }
    QWidget* controls() const { return m_controls; }
    int bells() const { return m_bells; }
    bool checking() const { return m_checking; }

signals:
    // A pair is shown and the run waits for Enter or F10.
    void pairShown();

protected:
    void closeRequested() override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void checkOne();
    void check(int firstDay, int firstPeriod, int lastDay, int lastPeriod);

    Owner m_owner;
    QWidget* m_controls = nullptr;
    CharacterSurface* m_surface = nullptr;
    QLabel* m_periodLabel = nullptr;
    QComboBox* m_days = nullptr;
    QComboBox* m_periods = nullptr;
    QPushButton* m_one = nullptr;
    QPushButton* m_all = nullptr;
    QEventLoop* m_wait = nullptr;
    bool m_stop = false;
    bool m_checking = false;
    bool m_left = false;
    int m_bells = 0;
};

}  // namespace ordavia::views
