// fedteac, fedstud, fedroom, fedsubj (menus 107-110): add, edit, delete teachers, classes, rooms, subject codes.
#pragma once

#include "masters/mastereditorscreen.h"

namespace ordavia::masters {

// The four master editors: the one pattern with each table's descriptor.
// launch() opens the editor modally on the dispatcher's work areas, in the
// mode dta(41) holds.

class fedteac : public MasterEditorScreen {
    Q_OBJECT
public:
    explicit fedteac(QWidget* parent = nullptr);
    static void launch();
};

// The class word of its captions comes from option.prestud.
class fedstud : public MasterEditorScreen {
    Q_OBJECT
public:
    explicit fedstud(QWidget* parent = nullptr);
    static void launch();
};

class fedroom : public MasterEditorScreen {
    Q_OBJECT
public:
    explicit fedroom(QWidget* parent = nullptr);
    static void launch();
};

class fedsubj : public MasterEditorScreen {
    Q_OBJECT
public:
    explicit fedsubj(QWidget* parent = nullptr);
    static void launch();
};

// option.prestud as the work area holds it (0 when the area is not open).
int prestudOption();

}  // namespace ordavia::masters
