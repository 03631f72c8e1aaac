#pragma once

// A small real installation for the store's tests: a program folder laid down
// in a temporary directory and opened as the session's, work areas open.

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "store/database.h"
#include "store/session.h"
#include "store/starter.h"
#include "store/table.h"

namespace ordavia::test {

// Padding written out here on purpose, independent of the store's own helpers.
inline QString pad(const QString& text, int width) { return (text + QString(width, u' ')).left(width); }

inline QString padLeft(const QString& text, int width) { return (QString(width, u' ') + text).right(width); }

inline InstallSettings testSettings() {
    using namespace Qt::Literals::StringLiterals;
    return {u"โรงเรียนทดสอบ"_s, u"sup123"_s, u"user1"_s};
}

class ProgramFolder {
public:
    // Installs the folder; `open` also opens it as the session's, with the
    // work areas of a menu action.
    explicit ProgramFolder(bool open = true) {
        resetSession();
        installProgramFolder(path(), testSettings());
        if (open) {
            openLocal(path());
            openData(dataFolder());
            usedata();
        }
    }
    ~ProgramFolder() { resetSession(); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    QString path() const { return m_dir.path(); }
    QString dataFolder() const { return QDir(path()).filePath(QStringLiteral("DATA")); }
    QString dataFile() const { return QDir(dataFolder()).filePath(QStringLiteral("velmarin.db")); }
    QString localFile() const { return QDir(path()).filePath(QStringLiteral("local.db")); }
    Database& data() const { return *session().data; }
    // A second connection to the data file: another computer of the school.
    std::unique_ptr<Database> otherComputer() const { return Database::open(dataFile(), Folder::Data); }

private:
    QTemporaryDir m_dir;
};

// A row read afresh from the store, as another screen would see it.
inline Record storedRow(Database& db, const QString& table, int recno) {
    Record r;
    if (!Table::readRecord(db, tableDef(table), recno, r, true))
        QTest::qFail("the row is not stored", __FILE__, __LINE__);
    return r;
}

}  // namespace ordavia::test
