/*
 * Reads a layout INI file as the Windows profile functions do. The constructor takes the encoding
 * from the file's bytes before IniFile opens the file with it; m_encoding is declared before
 * m_ini, so it is set first. Each lookup trims and unquotes what IniFile returns, and intValue
 * builds on value, so a quoted number parses too.
 */
#include "platform/report/LayoutIni.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

const QString LayoutUtf8 = QStringLiteral("UTF-8");
const QString LayoutCp1257 = QStringLiteral("windows-1257");

QString encodingOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LayoutCp1257;
    return LayoutIni::encodingOf(file.readAll());
}

} // namespace

LayoutIni::LayoutIni(const QString& path)
    : m_encoding(encodingOfFile(path))
    , m_ini(path, m_encoding)
{
}

bool LayoutIni::exists() const
{
    return QFileInfo::exists(m_ini.path());
}

QString LayoutIni::encodingOf(const QByteArray& content)
{
    // Without the UTF-8 byte-order mark the file is read as Windows-1257, even when its bytes are
    // valid UTF-8.
    if (!content.startsWith("\xEF\xBB\xBF"))
        return LayoutCp1257;
    // Stateless: a sequence cut off at the end is an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(content);
    Q_UNUSED(decoded);
    // One bad sequence anywhere after the mark makes the whole file read as Windows-1257.
    return decoder.hasError() ? LayoutCp1257 : LayoutUtf8;
}

QString LayoutIni::profileValue(const QString& raw)
{
    const QString value = raw.trimmed();
    // A lone quote character stays as it is, and so do unmatched quotes such as 'abc". A value of
    // just two quotes becomes empty.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

QString LayoutIni::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    if (!m_ini.hasKey(section, key))
        return defaultValue;
    return profileValue(m_ini.value(section, key));
}

int LayoutIni::intValue(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    // A missing key yields an empty string, which fails toInt, so a missing key and a non-number
    // both give the default.
    const int number = value(section, key).toInt(&ok);
    return ok ? number : defaultValue;
}
