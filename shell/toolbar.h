// kvtool (beside the main menu): the toolbar of 33 picture buttons, docked where this computer keeps it.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QToolBar>

class QPushButton;

namespace ordavia {

// One of the 33 toolbar buttons.
struct ToolButtonDef {
    int number;       // 1..33, the button `cd<number>`
    QString picture;  // its picture file in the program folder
    QString tip;      // its tooltip in the top and bottom docks
    int code;         // the menu code it dispatches, 0 for the others
};
const QList<ToolButtonDef>& toolButtons();

// Where the toolbar docks, from `mysystem.p_toolbar`: 0 (also blank or no
// number) top, 1 left, 3 bottom, any other number right.
enum class ToolDock { Top, Left, Right, Bottom };
ToolDock toolDockOf(const QString& position);
// The position after `position`: top, left, right, bottom, top.
QString nextToolPosition(const QString& position);

// The caption of a button in the side docks: the tooltip with its key name
// pushed by blanks to the right end of `width` pixels.
QString sideCaption(const QString& tip, const QFontMetrics& metrics, int width);

// The toolbar "แถบเครื่องมือจัดตารางสอน": picture buttons of 24 by 24 pixels
// with tooltips at the top and bottom, text buttons of 260 by 22 pixels
// without tooltips at the left and right. It takes no keys.
class Toolbar : public QToolBar {
    Q_OBJECT
public:
    explicit Toolbar(ToolDock dock, QWidget* parent = nullptr);

    ToolDock dock() const { return m_dock; }
    QPushButton* button(int number) const;  // 1..33
    // Buttons 1 to 32 (off as well while a screen is open); button 33 (the
    // manual) is never disabled.
    void setButtonsEnabled(bool on);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void press(const ToolButtonDef& b);
    // The side docks' buttons take 22 pixels each where the window has the
    // room, less where it has not (33 of them outgrow a 1024 by 768 desktop).
    void fitSideButtons();

    ToolDock m_dock;
    QList<QPushButton*> m_buttons;
};

// The toolbar object now in use (null before the first showing).
Toolbar* currentToolbar();
// Whether the application has buttons 1 to 32 on (enatool's last word).
bool toolbarButtonsOn();
// While a screen is open buttons 1 to 32 stay off whatever enatool says; the
// main menu tells when screens open and close.
void toolbarFollowsScreens(bool screenOpen);
// Puts enatool and showtool behind the shell's hooks.
void installToolbar();

// The help menu's toolbar switch (Ctrl+Z): hides a shown toolbar, shows a hidden one.
void sh_tool();
// The position button: the next dock position, stored in `mysystem.p_toolbar`
// and at character 156 of the machine string, and the toolbar shown there.
void moveToolbar();

}  // namespace ordavia
