// fmonitor (the sign-in screen's size button): the main window's position and size.
#pragma once

#include <QRect>

#include "shell/screen.h"

namespace ordavia {

class Table;

// The ranges a main-window geometry must keep: left and top -10..100,
// width 638..2048, height 460..1536.
bool geometryInRange(const QRect& g);
// Stores a geometry into the settings row `mysystem`.
void storeGeometry(Table& mysystem, const QRect& g);
QRect storedGeometry(const Table& mysystem);

// The main-window position screen: the user moves and sizes this screen to
// the wanted main window and confirms; the geometry is stored when it keeps
// its ranges.
class GeometryScreen : public Screen {
    Q_OBJECT
public:
    explicit GeometryScreen(Table& mysystem, QWidget* parent = nullptr);
    static void ask(Table& mysystem);

    // The geometry the screen stands for: its left and top, width and height.
    QRect chosenGeometry() const;

private:
    void confirm();

    Table& m_mysystem;
};

}  // namespace ordavia
