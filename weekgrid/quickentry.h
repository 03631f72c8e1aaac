#pragma once

#include <QChar>
#include <QString>
#include <optional>

namespace ordavia {

// How the period is read from characters 2-3 of an entry: the digits after
// any leading blanks, up to the first other character; or, on screens that
// ask for it, a whole number with blanks around it, anything else in those
// two characters naming no period.
enum class PeriodReading { LeadingDigits, WholeNumber };

// The day-period code a typed quick entry chooses: the day is the first
// character's value, the period the number read from characters 2-3. None
// unless the day is 1-7 and the period 1-14: such input is ignored without
// a message.
std::optional<QString> quickEntryCode(const QString& typed, PeriodReading reading = PeriodReading::LeadingDigits);

// The three-character box beside "วัน/คาบ". A digit key 1-7 pressed anywhere
// on the screen opens it; while it is open the screen's key rules are off.
class QuickEntry {
public:
    static bool opens(QChar key) { return key >= u'1' && key <= u'7'; }
    void setReading(PeriodReading r) { m_reading = r; }

    bool active() const { return m_active; }
    // The key that opened the box becomes its first character.
    void start(QChar digit);
    // Adds a typed character; true when the box is full, which ends the entry.
    bool type(QChar c);
    // The entry ends (full box, Enter, Tab or a click elsewhere): the code to
    // choose, if any. The box is emptied in every case.
    std::optional<QString> finish();
    // What the box shows: always three characters.
    QString text() const;

private:
    QString m_typed;
    bool m_active = false;
    PeriodReading m_reading = PeriodReading::LeadingDigits;
};

}  // namespace ordavia
