#pragma once

// The tests' own writer of table files, the form older backups come in:
// a .Dbf header of fields (name, type, width, decimals), fixed-length
// records each with its deleted mark, texts in Windows-874, numbers as
// digits, logicals, and memo texts in the table's .Fpt.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

struct TfField {
    QString name;
    char type = 'C';
    int width = 0;
    int decimals = 0;
};

struct TfRecord {
    QVariantMap values;  // by field name; a field not given is blank
    bool deleted = false;
};

struct TableFileImage {
    QByteArray dbf;
    QByteArray fpt;  // empty when no field is a memo
};

TableFileImage tableFileImage(const QList<TfField>& fields, const QList<TfRecord>& records, int blockSize = 64);
// Writes `image` as `dbfPath` and, when it has one, its .Fpt beside it.
void writeImage(const QString& dbfPath, const TableFileImage& image);

// A table's layout as the backups of `version` (603 to 610) hold it: the
// current layout for 6.06 and later (and for the tables older versions
// already held in it), the older ones as those versions had them.
QList<TfField> layoutOf(const QString& table, int version);

// A whole backup of `version` in `folder`: Open_kv.Dbf carrying the version
// and every other file of the backup file set, with `rows` for the tables
// named there (every other table gets one blank record, `address` and
// `option` always one record). `versionText` overrides the digits of the
// version field ("" for a blank one).
void writeBackup(const QString& folder, int version, const QMap<QString, QList<TfRecord>>& rows = {},
                 const QString& versionText = QStringLiteral("*"));
