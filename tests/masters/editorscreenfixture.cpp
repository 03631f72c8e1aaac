/*
 * Drives the editor grid as a user would, with real focus and key events, and reads back what it
 * shows. Cells are addressed by record number and field name, which the screen turns into row and
 * column. Typing needs the screen active first, or the focus checks fail.
 */
#include "editorscreenfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include "masters/mastereditorscreen.h"
#include "support/folder.h"
#include "support/typing.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

EditorScreenFixture::EditorScreenFixture() : p(ScriptedPlatform::install()) {}

bool activateScreen(QWidget* screen) { return activate(screen); }

void typeText(QWidget* w, const QString& text) { test::typeOn(w, text); }

bool typeIntoCell(masters::MasterEditorScreen& e, int recno, const QString& field, const QString& text) {
    QTableWidget* grid = e.grid();
    const int row = e.rowOf(recno);
    const int column = e.columnOf(field);
    if (row < 0 || column < 0) return false;
    grid->setFocus();
    grid->setCurrentCell(row, column);
    grid->scrollToItem(grid->item(row, column));
    grid->editItem(grid->item(row, column));
    // An editor closed earlier may wait for its deletion: take the open one.
    QPointer<QLineEdit> editor;
    for (QLineEdit* box : grid->findChildren<QLineEdit*>(u"cellEditor"_s))
        if (box->isVisible()) editor = box;
    // The guarded pointer turns null if typing closes and deletes the editor.
    if (!editor || !editor->isVisible()) return false;
    editor->setFocus();
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    typeText(editor, text);
    // A box that filled up has already moved on; another Tab would leave the next cell too.
    if (editor && editor->isVisible() && editor->hasFocus()) QTest::keyClick(editor, Qt::Key_Tab);
    QCoreApplication::processEvents();
    return true;
}

QString shownCell(masters::MasterEditorScreen& e, int recno, const QString& field) {
    // An unknown row or column gives no item, hence a null string.
    QTableWidgetItem* item = e.grid()->item(e.rowOf(recno), e.columnOf(field));
    return item ? item->text() : QString();
}
