#pragma once

#include <QString>
#include <memory>

#include "masterfixture.h"
#include "shell/scriptedplatform.h"

namespace ordavia::masters {
class MasterEditorScreen;
}

// A master-data fixture with the scripted platform layer installed, for
// tests that drive the editor screens and search pop-ups offscreen.
class EditorScreenFixture : public MasterFixture {
public:
    EditorScreenFixture();
    ordavia::ScriptedPlatform& p;
};

// Types `text` into the cell `field` of the row of `recno` and leaves the
// cell with Tab (a box that fills up leaves by itself). Answers whether an
// editor opened on the cell.
bool typeIntoCell(ordavia::masters::MasterEditorScreen& e, int recno, const QString& field, const QString& text);

// The text the grid shows in the cell `field` of the row of `recno`.
QString shownCell(ordavia::masters::MasterEditorScreen& e, int recno, const QString& field);

// Types `text` into `w` key by key, Thai letters included.
void typeText(QWidget* w, const QString& text);

// Shows a screen and waits until it is the active window, so its keys work.
bool activateScreen(QWidget* screen);
