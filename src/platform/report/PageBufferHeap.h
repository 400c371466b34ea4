#pragma once

// Qt's PDF engine (behind QPdfWriter and, on Linux, QPrinter) takes two
// buffers of 10 MB for every page it finishes. Left to itself, glibc hands
// such blocks back to the system at every free and maps them afresh for the
// next page: the page faults and the flushes of other threads' address
// translations then cost more than writing the page's text. From the first
// object of this class on, blocks of that size are served from the heap and
// its top is kept (glibc's own upper limits for both, which it would reach
// by itself only after freeing larger blocks); when an object goes, the
// heap's free memory is given back.
class KeepPageBuffers {
public:
    KeepPageBuffers();
    ~KeepPageBuffers();
    KeepPageBuffers(const KeepPageBuffers&) = delete;
    KeepPageBuffers& operator=(const KeepPageBuffers&) = delete;
};
