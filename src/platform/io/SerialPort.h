#pragma once

#include <QByteArray>
#include <QString>

// A serial device opened for writing only, the way a modem is driven by
// plain AT commands: the device must already exist (nothing is created),
// it is held exclusively while open, and its line settings (speed, parity)
// are left as the system has them.
class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // False when the device is missing, busy or not writable; ErrorText()
    // then says why.
    bool Open(const QString& devicePath);
    bool IsOpen() const { return m_fd >= 0; }
    // Writes every byte or reports failure; a short write is a failure.
    bool Write(const QByteArray& bytes);
    void Close();

    QString ErrorText() const { return m_error; }

private:
    int m_fd = -1;
    QString m_error;
};
