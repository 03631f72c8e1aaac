// Writes the fuzz target's seed inputs from the tests' own table-file writer:
// every table of backups of 6.03, 6.05, 6.06 and 6.10.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tablefilewriter.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    // The order must match the fuzz target's kTables, since only the index t goes into the seed
    // and the target picks its table by it.
    const char* const tables[] = {"teach", "stud", "room", "subj", "login", "period", "option", "address"};
    int n = 0;
    for (int version : {603, 605, 606, 610}) {
        for (int t = 0; t < 8; ++t) {
            const QString table = QString::fromLatin1(tables[t]);
            TfRecord one{{{QStringLiteral("no_teach"), QStringLiteral("0101")},
                          {QStringLiteral("name"), QStringLiteral("สมชาย")},
                          {QStringLiteral("notesubj"), QStringLiteral("บันทึก")}},
                         false};
            // The second record differs only in its deletion flag, so each seed holds a live and a
            // deleted row.
            TfRecord gone = one;
            gone.deleted = true;
            const TableFileImage img = tableFileImage(layoutOf(table, version), {one, gone});
            QByteArray input(1, char(t));
            // Low byte first, as the target reads it: a .Dbf part of 1000 bytes (0x03E8) gives E8,
            // then 03. Two bytes reach 65535 at most.
            input += char(img.dbf.size() & 0xff);
            input += char((img.dbf.size() >> 8) & 0xff);
            input += img.dbf + img.fpt;
            // n runs on across versions, so names don't collide: 605 with room is 8 + 2, seed10.
            QFile f(out + QStringLiteral("/seed%1").arg(n++));
            f.open(QIODevice::WriteOnly);
            f.write(input);
        }
    }
    return 0;
}
