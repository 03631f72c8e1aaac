#pragma once

// A program folder for the tests: laid down by the setup program's own code
// in a temporary folder, opened as the session's (this computer), with
// further connections standing for the other computers of the school.

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantMap>
#include <memory>

#include "store/database.h"
#include "store/starter.h"

namespace ordavia::test {

class InstalledFolder {
public:
    // Installs into a new temporary folder whose path keeps the program-folder
    // rules (letters, digits, underscores), or into `under` when given; a
    // failed installation leaves isValid() false.
    explicit InstalledFolder(const InstallSettings& settings, const QString& under = {});
    // Resets the session when this folder opened it (openSession()).
    ~InstalledFolder();
    InstalledFolder(const InstalledFolder&) = delete;
    InstalledFolder& operator=(const InstalledFolder&) = delete;

    bool isValid() const { return m_ok; }
    const InstallSettings& settings() const { return m_settings; }
    QString path() const;      // with a trailing "/"
    QString dataPath() const;  // path() + "DATA/"
    QString dataFile() const;
    QString localFile() const;

    // Opens the folder as the session's, with the work areas of a menu action
    // (the session is reset first, and again when the folder goes).
    void openSession();

    // Another computer's (or the test's own) connection to this folder.
    std::unique_ptr<Database> openData() const;
    std::unique_ptr<Database> openLocal() const;
    // Writes fields of one row of a table in one write, outside the session.
    void setRow(const QString& table, int recno, const QVariantMap& values) const;
    QVariant value(const QString& table, int recno, const QString& field) const;
    // Adds a login row with a hashed password (or clear text) and answers its record number.
    int addUser(const QString& name, const QString& password, const QVariantMap& more = {}, bool clear = false) const;
    void setSetting(const QString& key, const QString& value) const;
    // Marks login row `recno` signed in on `computer` since a fixed time,
    // with `more` fields beside (its rights, say).
    void markSignedIn(int recno = 1, const QString& computer = QStringLiteral("PC01"),
                      const QVariantMap& more = {}) const;

private:
    std::unique_ptr<QTemporaryDir> m_temp;
    QString m_path;
    InstallSettings m_settings;
    bool m_ok = false;
    bool m_ownsSession = false;
};

}  // namespace ordavia::test
