// The arrays of mymath whose indices start anywhere. Each block has one spare leading element.

#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <string>

#include "numeric/cmymath.h"
#include "numeric/error.h"

namespace mymath {
namespace {

/// The number of indices in low .. high; negative for a range more than empty. It is a double so
/// that products of absurd ranges cannot wrap around to a small size.
double extent(long low, long high) {
    return static_cast<double>(high) - static_cast<double>(low) + 1;
}

/// The block that holds `groups` runs of the indices low .. high.
template <class T>
T* allocate(double groups, long low, long high, const std::string& failure) {
    constexpr double kMaxBytes = 0x1p53;  // up to here a double counts exactly
    const double bytes = (groups * extent(low, high) + 1) * sizeof(T);
    const bool possible = extent(low, high) >= 0 && bytes < kMaxBytes;
    void* block = possible ? std::malloc(static_cast<std::size_t>(bytes)) : nullptr;
    if (block == nullptr) error(failure);
    return static_cast<T*>(block);
}

template <class T>
T*** allocateTensor(long nrl, long nrh, long ncl, long nch, long ndl, long ndh,
                    const std::string& name) {
    const auto failure = [&](const char* block) {
        return std::string("allocation failure ") + block + " in " + name + "()";
    };
    T*** rows = allocate<T**>(1, nrl, nrh, failure("1"));
    // Each spare element keeps the next block, so that even an empty tensor can be freed.
    rows[0] = allocate<T*>(extent(nrl, nrh), ncl, nch, failure("2"));
    rows[0][0] = allocate<T>(extent(nrl, nrh) * extent(ncl, nch), ndl, ndh, failure("3"));

    T** column = rows[0] + 1;
    T* element = rows[0][0] + 1;
    for (long i = 0; i <= nrh - nrl; ++i) {
        rows[i + 1] = column - ncl;
        for (long j = 0; j <= nch - ncl; ++j, element += ndh - ndl + 1) *column++ = element - ndl;
    }
    return rows + (1 - nrl);
}

template <class T>
void freeTensor(T*** t, long nrl) {
    T*** rows = t + (nrl - 1);
    std::free(rows[0][0]);
    std::free(rows[0]);
    std::free(rows);
}

}  // namespace

double* nr_vector(long nl, long nh) {
    std::cout << "\nAllocated VAR\n";
    return allocate<double>(1, nl, nh, "allocation failure in vector()") + (1 - nl);
}

void free_nr_vector(double* v, long nl, long /*nh*/) {
    std::free(v + (nl - 1));
}

double*** nr_3tensor(long nrl, long nrh, long ncl, long nch, long ndl, long ndh) {
    return allocateTensor<double>(nrl, nrh, ncl, nch, ndl, ndh, "f3tensor");
}

void free_nr_3tensor(double*** t, long nrl, long, long, long, long, long) {
    freeTensor(t, nrl);
}

int*** nr_i3tensor(long nrl, long nrh, long ncl, long nch, long ndl, long ndh) {
    return allocateTensor<int>(nrl, nrh, ncl, nch, ndl, ndh, "i3tensor");
}

void free_nr_i3tensor(int*** t, long nrl, long, long, long, long, long) {
    freeTensor(t, nrl);
}

}  // namespace mymath
