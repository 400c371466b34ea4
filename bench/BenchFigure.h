#pragma once

#include <cstdio>
#include <string>
#include <sys/resource.h>

// One printed figure: what it took, its fair peer's time from the same run
// (0: none), the target it is held to, and whether that was met.
inline bool PrintFigure(const std::string& name, double ms, double peerMs, const char* target, bool met)
{
    if (peerMs > 0)
        std::printf("%-40s %10.2f ms %10.2f ms %7.2fx   %-24s %s\n", name.c_str(), ms, peerMs, ms / peerMs, target,
            met ? "ok" : "MISSED");
    else
        std::printf("%-40s %10.2f ms %13s %8s   %-24s %s\n", name.c_str(), ms, "-", "-", target, met ? "ok" : "MISSED");
    std::fflush(stdout);
    return met;
}

inline void PrintHeading(const std::string& title, const char* peer = "sqlite3 CLI")
{
    std::printf("\n%-40s %13s %13s %8s   %-24s\n", title.c_str(), "program", peer, "ratio", "target");
}

// A figure held to a multiple of its peer.
inline bool PrintRatioFigure(const std::string& name, double ms, double peerMs, double ratio, const char* target)
{
    return PrintFigure(name, ms, peerMs, target, peerMs > 0 && ms <= ratio * peerMs);
}

// The peak resident memory of this process, which runs one bench job.
inline bool PrintPeakMemory(const std::string& job, double targetMb = 200)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double mb = double(usage.ru_maxrss) / 1024.0;
    char target[32];
    std::snprintf(target, sizeof target, "< %.0f MB", targetMb);
    std::printf("%-40s %10.1f MB %13s %8s   %-24s %s\n", ("peak memory, " + job).c_str(), mb, "-", "-", target,
        mb < targetMb ? "ok" : "MISSED");
    std::fflush(stdout);
    return mb < targetMb;
}
