/*
 * Runs each of the four editors as a local object that lasts until run() returns; the constructors
 * only choose the descriptor the common screen works from.
 */
#include "masters/mastereditors.h"

#include "store/session.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::masters {

namespace {

template <typename Editor>
void openEditor() {
    Editor e;
    e.run();
}

}  // namespace

// Needs no editor object, so fedstud can call it while its base class is still being built. Moves
// option's current row only from the end, and drops decimals: 2.9 gives 2.
int prestudOption() {
    if (!isOpen(u"option"_s)) return 0;
    Table& option = area(u"option"_s);
    if (option.eof()) option.first();
    return int(option.number(u"prestud"_s));
}

fedteac::fedteac(QWidget* parent) : MasterEditorScreen(masterDescriptor(Master::Teacher), parent) {}
void fedteac::launch() { openEditor<fedteac>(); }

fedstud::fedstud(QWidget* parent) : MasterEditorScreen(masterDescriptor(Master::Class, prestudOption()), parent) {}
void fedstud::launch() { openEditor<fedstud>(); }

fedroom::fedroom(QWidget* parent) : MasterEditorScreen(masterDescriptor(Master::Room), parent) {}
void fedroom::launch() { openEditor<fedroom>(); }

fedsubj::fedsubj(QWidget* parent) : MasterEditorScreen(masterDescriptor(Master::Subject), parent) {}
void fedsubj::launch() { openEditor<fedsubj>(); }

}  // namespace ordavia::masters
