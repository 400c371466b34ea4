#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>

// The fastest of a few runs of an action, in milliseconds.
inline double BenchFastest(const std::function<void()>& run, int repeats)
{
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

// The same with an untimed step before each run.
inline double BenchFastest(const std::function<void()>& prepare, const std::function<void()>& run, int repeats)
{
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}
