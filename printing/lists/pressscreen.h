#pragma once

// The frame of the list and form screens: the title label, the screen's own
// controls, and the row of buttons (the one print button, the paper-size
// help, "จบ Esc", help), each key pressing its button; the preview runs with
// the screen stepped aside.

#include <functional>

#include "shell/screen.h"

class QVBoxLayout;

namespace ordavia {
class Record;
class Report;
}  // namespace ordavia

namespace ordavia::print::lists {

class PressScreen : public Screen {
    Q_OBJECT
public:
    QPushButton* printButton() const { return m_print; }
    QPushButton* paperButton() const { return m_paper; }
    QPushButton* helpButton() const { return m_help; }
    // One press of the print button.
    virtual void press() = 0;

protected:
    struct Frame {
        QString code;
        QString title;  // the title label and the window's caption
        Qt::Key printKey;
        Qt::Key paperKey;
        QString paperText;
        QString helpHint, helpTopic;
    };
    PressScreen(const Frame& frame, QWidget* parent);
    // Where the screen's own controls go, between the title and the buttons.
    QVBoxLayout* body() const { return m_body; }
    void closeRequested() override;
    // Sends `report` to the preview window; a shown screen steps aside
    // meanwhile and comes back whatever the preview does (then `back` runs).
    // A failure (StoreError) is thrown once the screen is back.
    void preview(const Report& report, const std::function<void()>& back = {});

private:
    QVBoxLayout* m_body = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_paper = nullptr;
    QPushButton* m_help = nullptr;
};

// The first live row of `table` of the shared data as it stands (no lock):
// the row read last while no one has changed the table since.
Record firstRow(const QString& table);

}  // namespace ordavia::print::lists
