#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

#include <QString>

#include <stdexcept>

// A data set or statement used in a way the program must never use it (a
// field that is not there, a write outside an edit, a read-only data set
// written, a control that a table names and the form lacks): a programming
// error, not a database failure, so it is no EODBC and never asks to read
// the data again. The message is the platform's own Latvian text.
class EDataMisuse : public std::logic_error {
public:
    explicit EDataMisuse(const QString& message)
        : std::logic_error(message.toStdString())
        , Message(message)
    {
    }

    QString Message;
};
