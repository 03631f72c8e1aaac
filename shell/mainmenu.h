#pragma once

#include <QHash>
#include <QList>
#include <QMenuBar>

class QAction;

namespace ordavia {

// The main menu of a signed-in user: seven pads (Alt+1 to Alt+4, Alt+6 to
// Alt+8), their bars with their hot keys, and the print pad's six sub-menus.
// While any screen is open every bar is disabled except exit, the manual,
// the toolbar switch and the openers of the print sub-menus; those stay
// within reach of the mouse and of their hot keys then, the rest of the main
// window does not, and a disabled bar's key does nothing.
class mainmenu : public QMenuBar {
    Q_OBJECT
public:
    explicit mainmenu(QWidget* parent = nullptr);
    ~mainmenu() override;

    QAction* bar(int code) const;  // the bar of a menu code
    QAction* exitBar() const { return m_exit; }
    QAction* manualBar() const { return m_manual; }
    QAction* toolbarSwitch() const { return m_switch; }
    QAction* versionBar() const { return m_version; }
    QAction* internetBar() const { return m_internet; }
    QAction* siteBar() const { return m_site; }
    QAction* videoBar() const { return m_video; }
    QAction* aboutBar() const { return m_about; }
    const QList<QAction*>& pads() const { return m_pads; }
    const QList<QAction*>& subMenus() const { return m_subMenus; }
    // Every bar, sub-menu openers included, pads excluded.
    QList<QAction*> allBars() const;

    bool screenOpen() const { return m_screenOpen; }
    void setScreenOpen(bool open);
    // A key that still works while a screen is open: runs its bar. False for
    // any other key.
    bool runOpenScreenKey(const QKeySequence& key);

private:
    QMenu* addPad(const QString& prompt, int digit);
    QAction* addCode(QMenu* menu, int code);
    QAction* addDirect(QMenu* menu, const QString& caption, const QKeySequence& key, std::function<void()> run);
    void fillSystemPad(QMenu* m);
    void fillPrintPad(QMenu* m);
    void fillHelpPad(QMenu* m);

    QHash<int, QAction*> m_codes;
    QList<QAction*> m_pads;
    QList<QAction*> m_subMenus;
    QList<QAction*> m_direct;
    QList<QAction*> m_openScreenBars;
    QAction* m_exit = nullptr;
    QAction* m_manual = nullptr;
    QAction* m_switch = nullptr;
    QAction* m_version = nullptr;
    QAction* m_internet = nullptr;
    QAction* m_site = nullptr;
    QAction* m_video = nullptr;
    QAction* m_about = nullptr;
    bool m_screenOpen = false;
};

// The main menu installed in the main window (null while none is).
mainmenu* currentMainMenu();

// Fills the shell's hooks with the main menu, the toolbar, the help hooks and
// the about box; the program calls it once at start, before start-up.
void installMenuAndToolbar();

}  // namespace ordavia
