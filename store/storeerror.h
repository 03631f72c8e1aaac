#pragma once

#include <QString>
#include <exception>

namespace ordavia {

// The one error type of the data layer. `code` is the system's error code, so
// the shell's error table can turn it into the message the user sees.
class StoreError : public std::exception {
public:
    enum Code {
        DatabaseNotOpened = 52,  // the database file cannot be opened
        FileInUse = 108,         // a table is locked by another user
        RecordInUse = 109,       // a record is locked by another user
        BadPath = 202,           // drive, folder or file name invalid
        InputOutput = 1002,      // an input/output operation failed
        ChangedByOther = 1585,   // the record was changed since it was read
        AccessDenied = 1705,     // a file is held by another user
        DatabaseNotOpen = 1881,  // the database cannot be opened
        MissingLayout = 1923,    // a screen or report layout is missing or faulty
        FolderExists = 1961,     // a folder to be created exists already
        TableInUse = 2005,       // a table is held exclusively by another user
        // Codes outside the error table: shown with their text.
        NoSuchTable = 9001,
        NoSuchField = 9002,
        BadCharacter = 9003,  // a text holds a character Windows-874 cannot hold
        SqlFailure = 9004,
        NotInTransaction = 9005,
        GaveUp = 9006,       // the user stopped waiting for data another user holds
        DiskFull = 9007,     // no space left on the disk of a file
        NotWritable = 9008,  // a folder or file may not be written
        Damaged = 9009,      // a file is damaged or is no database
        OutOfRange = 9010,   // a job was given a value outside what it takes
        MissingPart = 9011,  // a part of the program loaded when first needed is missing or unusable
    };

    StoreError(int code, QString message) : m_code(code), m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    int code() const noexcept { return m_code; }
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    int m_code;
    QString m_message;
    QByteArray m_utf8;
};

}  // namespace ordavia
