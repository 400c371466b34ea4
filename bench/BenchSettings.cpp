#include "BenchSettings.h"

#include "platform/settings/IniFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr qint64 SettingsFileBytes = 1 << 20;
constexpr int KeysPerSection = 20;
constexpr double SettingsTargetMs = 1000;

// A file of many sections of short "key=value" lines, as years of grid
// widths and colleague calendars leave behind; returns its last section.
QString WriteLargeSettingsFile(const QString& path)
{
    QByteArray text;
    int section = 0;
    while (text.size() < SettingsFileBytes) {
        text += "[Users\\u" + QByteArray::number(section) + "\\Grids]\r\n";
        for (int k = 0; k < KeysPerSection; ++k)
            text += "c" + QByteArray::number(k) + "=" + QByteArray::number(k * 7) + "\r\n";
        ++section;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text);
    return QStringLiteral("Users\\u%1\\Grids").arg(section - 1);
}

double Elapsed(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void PrintSettingsFigure(const char* name, double ms)
{
    std::printf("%-34s %10.2f ms %13s %8s   %-22s %s\n", name, ms, "-", "-", "< 1000 ms",
        ms < SettingsTargetMs ? "ok" : "MISSED");
}

} // namespace

bool RunSettingsBench()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ordivale.ini"));
    const QString last = WriteLargeSettingsFile(path);

    // Reading: the first look-up parses the whole file, then every value of
    // the last section is found.
    QElapsedTimer timer;
    timer.start();
    IniFile reader(path);
    int found = 0;
    for (int k = 0; k < KeysPerSection; ++k)
        found += reader.hasKey(last, QStringLiteral("c%1").arg(k)) ? 1 : 0;
    const double readMs = Elapsed(timer);

    // Writing: a value of a new section and one of the last, each written
    // through to the disk.
    timer.restart();
    reader.setValue(QStringLiteral("Users\\new\\Grids"), QStringLiteral("c0"), QStringLiteral("1"));
    reader.setValue(last, QStringLiteral("c0"), QStringLiteral("2"));
    const double writeMs = Elapsed(timer);

    PrintSettingsFigure("settings file 1 MB: read", readMs);
    PrintSettingsFigure("settings file 1 MB: two writes", writeMs);
    return found == KeysPerSection && readMs < SettingsTargetMs && writeMs < SettingsTargetMs;
}
