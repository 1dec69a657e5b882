#include "numeric/crandom.h"

namespace {

constexpr int kDiscardedSteps = 8;

/// A multiple of the modulus would hold the sequence at 0 for ever.
int stateFrom(std::int64_t positive) {
    return std::max(1, static_cast<int>(positive % CRandom::IM));
}

}  // namespace

void CRandom::srand(unsigned long seed) {
    const std::int64_t start = static_cast<std::int32_t>(seed);
    if (start < 0 && iy_ != 0) {
        idum_ = stateFrom(-start);
        return;
    }
    idum_ = start < 0 ? 1 : stateFrom(start);
    for (int step = 0; step < kDiscardedSteps; ++step) advance();
    for (int j = NTAB - 1; j >= 0; --j) iv_[j] = advance();
    iy_ = iv_[0];
}
