#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <map>
#include <memory>

#include "store/database.h"
#include "store/table.h"

namespace ordavia {

// The values one run of the program keeps for every screen: the school, the
// data folder, the machine string, the rights index, the transfer array and
// the open work areas. Screens take no parameters; they read these.
struct Session {
    QString programFolder;  // with a trailing separator
    QString school;
    QString password;    // the supervisor password as stored (a salted hash)
    QString pathdata;    // the data folder, with a trailing separator
    QString f_mysystem;  // the machine string, 155 or 156 characters
    int sele_menu = 0;
    bool tool1 = false;
    std::array<QVariant, 61> dtaCells;  // 1..60; cell 0 is unused

    std::unique_ptr<Database> data;
    std::unique_ptr<Database> local;
    std::unique_ptr<DataFolderHold> hold;
    std::map<QString, std::unique_ptr<Table>> areas;

    // Set by the shell: a new random background picture of the main window.
    std::function<void()> showBackground;

    QVariant& dta(int cell);
    bool isServer() const { return f_mysystem.startsWith(u'1'); }
    int userRecno() const;         // positions 102-105 of the machine string
    QString computerName() const;  // positions 106-155
};

Session& session();
// Forgets every value and closes every database (tests and shut-down).
void resetSession();

// Opens the databases of a program folder: the local one, and the data one
// from `dataFolder`. Throws StoreError when either cannot be opened. The
// data is opened only under this program's shared hold of its folder:
// while another program's whole-data job holds the folder, openData throws
// 2005 and leaves the data closed.
void openLocal(const QString& programFolder);
// The same, letting `first` read the file before its columns are checked
// (see Database::open). This computer's file local.db is never made here: a
// missing one throws 52 (DatabaseNotOpened), an empty or damaged one
// Damaged, one without `mysystem` NoSuchTable, each naming the file.
void openLocal(const QString& programFolder, const std::function<void(const Database&)>& first);
void openData(const QString& dataFolder);
void closeData();
// Opens the data database of `pathdata` again for shared use (after start-up
// or an exclusive job) and opens each table of the data folder once, so that
// a table that cannot be opened fails here. Throws StoreError: 52 when the
// database cannot be opened, 2005 while another program holds the data
// exclusively, 1881 when a table is missing.
void opendata();

// The machine string from the record of `mysystem`.
QString buildMachineString(const Record& mysystem);

// The fixed work areas of a menu action.
void usedata();
void unusedata();
bool isOpen(const QString& alias);
Table& area(const QString& alias);  // throws StoreError when the area is not open
// Opens a table of the program folder or the data folder into a work area of its own.
Table& openArea(const QString& alias, const QString& order = {});
void closeArea(const QString& alias);

// Record-conflict checks of the current rows.
bool chkteach1();
bool chkstud1();
bool chkroom1();
bool chksubj1();
bool chklogin1();

// Re-reads the current row of `address` or `login`; answers whether it is deleted.
bool readd();
bool relogin();

}  // namespace ordavia
