#pragma once

#include <QByteArray>
#include <QString>

namespace TestSupport {

// A wave file as Python's own wave module reads it.
struct WaveReaderView {
    QString Error; // empty when the module read the file
    int Channels = 0;
    int SampleWidth = 0; // bytes
    int FrameRate = 0;
    int Frames = 0;
    QByteArray Samples;
};
WaveReaderView readWave(const QString& path);

} // namespace TestSupport
