/*
 * Makes malloc serve blocks under 32 MiB from the heap and keep up to 64 MiB freed at its top.
 */
#include "platform/memory/HeapPolicy.h"

#include <malloc.h>

namespace {
constexpr int HeapBlockLimit = 32 * 1024 * 1024;
constexpr int KeptHeapTop = 2 * HeapBlockLimit;
} // namespace

void KeepFreedMemoryForReuse()
{
    mallopt(M_MMAP_THRESHOLD, HeapBlockLimit);
    mallopt(M_TRIM_THRESHOLD, KeptHeapTop);
}
