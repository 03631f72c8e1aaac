#pragma once

#include <QLineEdit>

#include "weekgrid/quickentry.h"

namespace ordavia {

// The three-character box beside "วัน/คาบ". It hears every key of the screen
// it stands on first (key preview): a digit 1-7 pressed anywhere on the
// screen opens it, but not into a note being typed. While it is open every
// key is its own, so the screen's function keys, Esc and Ctrl+letters do
// nothing; it closes at a full box, Enter, Tab or a click elsewhere.
class QuickEntryBox : public QLineEdit {
    Q_OBJECT
public:
    explicit QuickEntryBox(QWidget* parent);
    ~QuickEntryBox() override;
    bool active() const { return m_entry.active(); }
    // Whether a digit typed into an editable box opens the entry too.
    void setOpensFromBoxes(bool on) { m_fromBoxes = on; }
    void setPeriodReading(PeriodReading r) { m_entry.setReading(r); }
    void start(QChar digit);

signals:
    // A valid entry ended: the cell it names. Sent once the key that ended
    // the entry has been handled, so that the screen it opens does not run
    // inside that key's delivery.
    void chosen(const QString& code);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void finish(bool passFocusOn);

    QuickEntry m_entry;
    bool m_fromBoxes = false;
};

}  // namespace ordavia
