#include "platform/io/SerialPort.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

SerialPort::~SerialPort()
{
    Close();
}

bool SerialPort::Open(const QString& devicePath)
{
    Close();
    m_error.clear();
    const QByteArray path = devicePath.toLocal8Bit();
    // No O_CREAT: a missing device must fail, never become a plain file.
    // O_NOCTTY keeps the modem line from becoming our controlling terminal;
    // O_NONBLOCK keeps open() from waiting for a carrier that an idle modem
    // never raises. Writes block again once the device is ours.
    const int fd = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return false;
    }
    if (::isatty(fd)) {
        // A line another program holds is busy: one that keeps it in
        // exclusive mode (which root's open would pass), or that locks it.
        int exclusive = 0;
        if ((::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            m_error = QString::fromLocal8Bit(std::strerror(EBUSY));
            ::close(fd);
            return false;
        }
        // Exclusive use while we dial; a second opener gets EBUSY.
        if (::ioctl(fd, TIOCEXCL) != 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return false;
        }
    }
    m_fd = fd;
    return true;
}

bool SerialPort::Write(const QByteArray& bytes)
{
    if (m_fd < 0) {
        m_error = QStringLiteral("not open");
        return false;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        done += n;
    }
    return true;
}

void SerialPort::Close()
{
    if (m_fd >= 0) {
        if (::isatty(m_fd))
            ::ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
        m_fd = -1;
    }
}
