#include "platform/report/PageBufferHeap.h"

#include <malloc.h>

namespace {
// glibc's ceilings for the thresholds it raises by itself on 64-bit
// systems: blocks below 32 MB from the heap, the heap's top trimmed only
// past 64 MB.
constexpr int HeapBlockLimit = 32 * 1024 * 1024;
constexpr int KeptHeapTop = 2 * HeapBlockLimit;
} // namespace

KeepPageBuffers::KeepPageBuffers()
{
    mallopt(M_MMAP_THRESHOLD, HeapBlockLimit);
    mallopt(M_TRIM_THRESHOLD, KeptHeapTop);
}

KeepPageBuffers::~KeepPageBuffers()
{
    malloc_trim(0);
}
