#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace ordavia {

// A part of the program kept in a library of its own and loaded the first
// time it is needed: the libraries it brings with it (the PDF text layer's,
// the spreadsheet writer's) are then not loaded at every start, only when
// that work is done.
class ProgramModule {
public:
    // The entry `symbol` of the module `name` (its file name without ".so"),
    // loaded once and kept for the life of the program. Throws StoreError
    // MissingPart, naming the file, when the module is not there, cannot
    // be loaded, or lacks the entry.
    static QFunctionPointer entry(const QString& name, const char* symbol);

    template <typename Function>
    static Function entryAs(const QString& name, const char* symbol) {
        return reinterpret_cast<Function>(entry(name, symbol));
    }

    // Where a module is looked for, in order: the program's own folder, where
    // the modules are installed beside it, then the module folder of the
    // build tree it was built in, for the tests and benchmarks run there.
    static QStringList folders();
};

}  // namespace ordavia
