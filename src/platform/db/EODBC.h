#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

#include <QByteArray>
#include <QString>

#include <exception>

// A database failure: the driver's message and its native code. Callers
// that show it cut the bracketed source tags from the front of Message.
class EODBC : public std::exception {
public:
    // The native code of a duplicate value in a unique index or primary key.
    static constexpr int DuplicateKey = -1605;
    // A database file that is a folder or is cut short: refused unopened.
    static constexpr int DamagedFile = -1606;

    explicit EODBC(QString message, int nativeError = 0);

    // The source tags every message of this driver starts with; the
    // program's error display cuts everything up to the second "]".
    static const QString& DriverTags();
    // A failure the driver itself reports (not SQLite): its text after the tags.
    static EODBC FromDriver(const QString& text, int nativeError = 0);
    // A failure SQLite reports with its extended result code: a unique or
    // primary-key violation carries DuplicateKey, any other its own code.
    static EODBC FromSqlite(const QString& text, int resultCode);
    const char* what() const noexcept override;
    // Another connection (another workstation) held the lock the statement
    // needed for longer than the statement would wait.
    bool IsBusy() const;

    QString Message;
    int NativeError = 0;

private:
    QByteArray m_what;
};

// The silent abort: thrown by data-set event handlers to refuse an
// operation; the data set swallows it and the operation does not happen.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] void Abort();

// The driver's own words of a failure, without the source tags in front.
QString DriverMessageText(const EODBC& error);
