#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "masters/masterdescriptor.h"
#include "masters/message.h"
#include "store/database.h"
#include "support/installedfolder.h"

// The support library's program folder with the small school's settings,
// opened as a menu action opens it: the data and local databases and the
// work areas, in edit mode. The session is reset when the fixture goes.
class MasterFixture {
public:
    MasterFixture();
    ~MasterFixture();
    MasterFixture(const MasterFixture&) = delete;
    MasterFixture& operator=(const MasterFixture&) = delete;

    ordavia::Database& db();
    QString programFolder() const { return m_folder.path(); }
    QString exportFolder() const { return m_folder.path() + QStringLiteral("export/"); }

    // Adds a row (one write) and answers its record number.
    int add(const QString& table, const QVariantMap& values);
    // Writes fields of the live row whose key holds `code`.
    void put(const QString& table, const QString& code, const QVariantMap& values);
    // A field of the live row whose key holds `code`; a null string when none.
    QString text(const QString& table, const QString& code, const QString& field);
    int recnoOf(const QString& table, const QString& code);

    // The three owners most cases use, the small school's first, with only
    // their codes, names and orders: teacher 0401 "สมศักดิ์", class group
    // "ม.1/2", room "222" (beside the starter records of a new start).
    void addOwners();

    // Opens the work areas again, so that they read what was seeded.
    void reopenAreas();

private:
    ordavia::test::InstalledFolder m_folder;
};

// A slot text from its parts, each padded to its width: 9, 9, 9, 1, 13.
QString slot(const QString& subject, const QString& first, const QString& second, QChar kind, const QString& name);

// An answer function that records every question and plays `answers` in turn
// (OK for every question past their end).
struct ScriptedAsk {
    QList<bool> answers;
    QList<ordavia::Message> asked;
    bool writeOpenWhileAsked = false;
    ordavia::Database* watch = nullptr;
    ordavia::Ask fn();
};

// What a screen does when the user types `value` into the cell `field` of
// the row whose code is `code` and leaves it.
ordavia::masters::Answer editCell(ordavia::masters::Master master, const QString& code, const QString& field,
                                  const QVariant& value, ScriptedAsk& ask);

// Marks the live row whose key holds `code` deleted, as pack would find it.
void markGone(MasterFixture& f, const QString& table, const QString& code);

// Checks that `a` carries exactly one message, this one.
void expectMessage(const ordavia::masters::Answer& a, const QString& text, const QString& title, int code);
