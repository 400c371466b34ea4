/*
 * The constructor applies the heap policy, and the destructor calls malloc_trim(0) to give the
 * heap's free memory back to the system once the printout is done.
 */
#include "platform/report/PageBufferHeap.h"

#include "platform/memory/HeapPolicy.h"

#include <malloc.h>

KeepPageBuffers::KeepPageBuffers()
{
    KeepFreedMemoryForReuse();
}

KeepPageBuffers::~KeepPageBuffers()
{
    malloc_trim(0);
}
