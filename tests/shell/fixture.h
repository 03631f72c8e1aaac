#pragma once

#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

#include "shell/platform.h"
#include "shell/scriptedplatform.h"
#include "store/database.h"
#include "store/starter.h"

namespace ordavia {
class Table;
}

// A program folder laid down as the setup program does, in a temporary folder
// whose path keeps the program-folder rules (letters, digits, underscores).
class ProgramFolder {
public:
    explicit ProgramFolder(const QString& under = {});
    QString path() const;      // with a trailing "/"
    QString dataPath() const;  // path() + "DATA/"
    bool isValid() const { return m_ok; }

    // Another computer's (or the test's own) connection to this folder's data.
    std::unique_ptr<ordavia::Database> openData() const;
    std::unique_ptr<ordavia::Database> openLocal() const;
    // Writes fields of one row of a table, outside the program's session.
    void setRow(const QString& table, int recno, const QVariantMap& values) const;
    QVariant value(const QString& table, int recno, const QString& field) const;
    // Adds a login row with a hashed password (or clear text) and answers its record number.
    int addUser(const QString& name, const QString& password, const QVariantMap& more = {}, bool clear = false) const;
    void setSetting(const QString& key, const QString& value) const;

    static const ordavia::InstallSettings& settings();

private:
    std::unique_ptr<QTemporaryDir> m_temp;
    QString m_path;
    bool m_ok = false;
};

// The scripted platform, installed fresh; tests read what it recorded.
ordavia::ScriptedPlatform& scripted();

// The session of a computer that works as the server of `folder`, with the
// fixed work areas open (the state of start-up at the login screen).
void openAsServer(const ProgramFolder& folder, const QString& computer = QStringLiteral("PC01"), int recnoUser = 1);

// A new run of the shell: no main window, hooks or single-copy lock left
// from an earlier test, and an end of the run that leaves the test running.
void freshRun();

// Shows a screen and waits until it is the active window, so its keys work.
bool activate(QWidget* screen);
