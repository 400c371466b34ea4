#pragma once

// Left to itself, glibc hands every freed block above 128 KB back to the
// system and maps the next one afresh, and it gives back the heap's free
// top past twice that. A long list's sort and a printout's page buffers
// then pay a page fault for every page they touch, which costs more than
// the work itself. Once this has run, blocks below 32 MB come from the
// heap and its top is kept up to 64 MB: glibc's own ceilings, which it
// would reach by itself only after freeing larger blocks. The program
// calls it at start; a caller may call it again.
void KeepFreedMemoryForReuse();
