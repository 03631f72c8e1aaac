#pragma once

// A small real installation for the store's tests: a program folder laid down
// in a temporary directory and opened as the session's, work areas open.

#include <QTest>

#include "store/database.h"
#include "store/session.h"
#include "store/starter.h"
#include "store/table.h"
#include "support/installedfolder.h"
#include "support/smallschool.h"

namespace ordavia::test {

// Padding written out here on purpose, independent of the store's own helpers.
inline QString pad(const QString& text, int width) { return (text + QString(width, u' ')).left(width); }

inline QString padLeft(const QString& text, int width) { return (QString(width, u' ') + text).right(width); }

inline InstallSettings testSettings() { return schoolSettings(); }

// The program-folder fixture of the support library, with the names the
// store's tests use: folders without a trailing separator.
class ProgramFolder {
public:
    // Installs the folder; `open` also opens it as the session's, with the
    // work areas of a menu action.
    explicit ProgramFolder(bool open = true) : m_folder(testSettings()) {
        if (!m_folder.isValid()) qFatal("the program folder could not be installed");
        resetSession();
        if (open) m_folder.openSession();
    }
    ~ProgramFolder() { resetSession(); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    QString path() const { return m_folder.path().chopped(1); }
    QString dataFolder() const { return m_folder.dataPath().chopped(1); }
    QString dataFile() const { return m_folder.dataFile(); }
    QString localFile() const { return m_folder.localFile(); }
    Database& data() const { return *session().data; }
    // A second connection to the data file: another computer of the school.
    std::unique_ptr<Database> otherComputer() const { return m_folder.openData(); }

private:
    InstalledFolder m_folder;
};

// A row read afresh from the store, as another screen would see it.
inline Record storedRow(Database& db, const QString& table, int recno) {
    Record r;
    if (!Table::readRecord(db, tableDef(table), recno, r, true))
        QTest::qFail("the row is not stored", __FILE__, __LINE__);
    return r;
}

}  // namespace ordavia::test
