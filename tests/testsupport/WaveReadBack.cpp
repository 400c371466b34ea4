/*
 * Reads back a wave file through a Python child process. The script prints channels, sample width,
 * rate and frame count on one line and the samples as hex on the next, or else a line starting
 * with ERROR. readWave parses these lines into a WaveReaderView and fills Error on any failure.
 */
#include "WaveReadBack.h"

#include <QProcess>
#include <QStringList>

namespace TestSupport {

WaveReaderView readWave(const QString& path)
{
    static const char* const script = R"(import sys, wave
try:
    w = wave.open(sys.argv[1], 'rb')
    data = w.readframes(w.getnframes())
    print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes())
    print(data.hex())
except Exception as e:
    print('ERROR', e)
)";
    WaveReaderView view;
    QProcess python;
    // Debian's interpreter: the one on PATH may not be it.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), path});
    if (!python.waitForFinished(30000)) {
        view.Error = QStringLiteral("python3 did not finish");
        return view;
    }
    const QList<QByteArray> lines = python.readAllStandardOutput().split('\n');
    // Python's stderr is appended, so a traceback from the interpreter itself is shown too.
    if (lines.isEmpty() || lines.first().startsWith("ERROR")) {
        view.Error = QString::fromUtf8(lines.value(0)) + QString::fromUtf8(python.readAllStandardError());
        return view;
    }
    // A good first line reads, for example, "1 2 22050 1102".
    const QList<QByteArray> numbers = lines.first().split(' ');
    if (numbers.size() != 4) {
        view.Error = QString::fromUtf8(lines.first());
        return view;
    }
    view.Channels = numbers[0].toInt();
    view.SampleWidth = numbers[1].toInt();
    view.FrameRate = numbers[2].toInt();
    view.Frames = numbers[3].toInt();
    // A missing second line decodes to empty samples.
    view.Samples = QByteArray::fromHex(lines.value(1));
    return view;
}

} // namespace TestSupport
