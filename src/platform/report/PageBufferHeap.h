#pragma once

// Qt's PDF engine (behind QPdfWriter and, on Linux, QPrinter) takes two
// buffers of 10 MB for every page it finishes. While an object of this
// class lives they are served from the heap and kept there for the next
// page (KeepFreedMemoryForReuse); when it goes, the heap's free memory is
// given back, as a printout's buffers are seldom wanted again soon.
class KeepPageBuffers {
public:
    KeepPageBuffers();
    ~KeepPageBuffers();
    KeepPageBuffers(const KeepPageBuffers&) = delete;
    KeepPageBuffers& operator=(const KeepPageBuffers&) = delete;
};
