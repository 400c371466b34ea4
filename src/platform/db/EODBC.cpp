#include "platform/db/EODBC.h"

EODBC::EODBC(QString message, int nativeError)
    : Message(std::move(message))
    , NativeError(nativeError)
    , m_what(Message.toUtf8())
{
}

const char* EODBC::what() const noexcept
{
    return m_what.constData();
}

void Abort()
{
    throw EAbort();
}
