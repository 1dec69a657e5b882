#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

/// The one uniform random generator of a run: the minimal standard of Park and Miller (1988)
/// behind the shuffle table of Bays and Durham (1976). Seed it before the first draw.
class CRandom {
public:
    static constexpr int IA = 16807;       ///< multiplier
    static constexpr int IM = 2147483647;  ///< modulus
    static constexpr int IQ = IM / IA;
    static constexpr int IR = IM % IA;
    static constexpr int NTAB = 32;  ///< entries in the shuffle table
    static constexpr int NDIV = 1 + (IM - 1) / NTAB;
    static constexpr double AM = 1.0 / IM;
    static constexpr double EPS = 3e-16;
    static constexpr double RNMX = 1.0 - EPS;  ///< no draw exceeds this

    CRandom() = delete;

    /// Restarts the sequence from the low 32 bits of `seed`; 0 counts as 1. A seed that is negative
    /// as a 32-bit number also counts as 1 the first time; given later, its magnitude becomes the
    /// state and the table is kept.
    static void srand(unsigned long seed);

    /// A draw from the open interval (0, 1).
    static double rand() {
        assert(iy_ != 0 && "CRandom is not seeded");
        int& slot = iv_[static_cast<unsigned>(iy_) / NDIV];
        iy_ = slot;
        slot = advance();
        return std::min(AM * iy_, RNMX);
    }

    /// A draw from 0 .. n - 1, for n >= 1.
    static int rand(int n) {
        const int r = static_cast<int>(rand() * n);
        return r == n ? n - 1 : r;
    }

private:
    static int advance() {
        idum_ = static_cast<int>(static_cast<std::uint64_t>(idum_) * IA % IM);
        return idum_;
    }

    static inline int idum_ = 0;  ///< state of the congruential sequence, in 1 .. IM - 1
    static inline int iy_ = 0;    ///< last value out of the table; picks the next slot
    static inline std::array<int, NTAB> iv_{};
};
