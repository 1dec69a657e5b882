/*
 * Helpers for command lines, scratch files, file checks and Gray codes. tryUniqname creates the
 * scratch file and leaves the cause of a failure in errno; uniqname wraps it and makes failure
 * fatal.
 */
#include "pedigree/misc.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "numeric/crandom.h"
#include "numeric/error.h"

CArgs::CArgs(int argc, const char* const* argv) : arg(argv, argv + argc), n(argc) {}

bool CArgs::find(const std::string& key) const {
    return std::find(arg.begin(), arg.end(), key) != arg.end();
}

std::string CArgs::value(const std::string& key) const {
    auto word = std::find(arg.begin(), arg.end(), key);
    // The increment runs only if the key was found, and steps on to the word after it.
    if (word == arg.end() || ++word == arg.end()) return "";
    return *word;
}

std::string int2str(int value) {
    return std::to_string(value);
}

std::optional<std::string> tryUniqname(const std::string& prefix) {
    // Numbers stay short until the directory proves crowded.
    constexpr int kShortRange = 9999;
    constexpr int kLongRange = 999'999'999;
    constexpr int kShortAttempts = 1000;
    constexpr int kAttempts = 1'000'000;

    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int range = attempt < kShortAttempts ? kShortRange : kLongRange;
        std::string name = prefix + int2str(CRandom::rand(range));
        // The "x" makes fopen fail if the file exists, so the test and the creation are one step.
        if (std::FILE* file = std::fopen(name.c_str(), "wx")) {
            std::fclose(file);
            return name;
        }
        // Only a name already taken is worth another draw.
        if (errno != EEXIST) break;
    }
    return std::nullopt;
}

std::string uniqname(const std::string& prefix) {
    const std::optional<std::string> name = tryUniqname(prefix);
    if (!name) {
        // Copied before the message is built, which may change errno.
        const std::string reason = std::strerror(errno);
        error("Cannot create a scratch file [ " + prefix + "* ]: " + reason);
    }
    return *name;
}

void checkFileExists(const std::string& name) {
    if (!std::ifstream(name)) error("No file [ " + name + " ] exists.");
}

unsigned long graycode(unsigned long n, int is) {
    auto bits = static_cast<std::uint32_t>(n);
    // For 5, binary 101, this gives 101 ^ 010 = 111, or 7.
    if (is >= 0) return bits ^ (bits >> 1);
    // Doubling the shift folds all higher bits into each bit. From 7, shift 1 gives 100 and shift
    // 2 gives 101, or 5 again.
    for (int shift = 1; shift < 32; shift *= 2) bits ^= bits >> shift;
    return bits;
}
