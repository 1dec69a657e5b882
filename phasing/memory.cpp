#include "phasing/memory.h"

#include <sys/mman.h>

namespace phasing {

// Not malloc: an optimiser may drop an allocation that is freed unused, and a sanitizer's
// allocator aborts on a request that is too large.
bool talloc(std::size_t size) {
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return false;
    munmap(block, size);
    return true;
}

std::size_t memavail(std::size_t granularity) {
    std::size_t total = 0;
    std::size_t step = granularity;
    while (talloc(total + step)) {
        total += step;
        step *= 2;
    }
    while (step > granularity) {
        step /= 2;
        if (talloc(total + step)) total += step;
    }
    return total;
}

}  // namespace phasing
