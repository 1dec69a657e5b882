#pragma once

#include <optional>
#include <string>
#include <vector>

/// A command line as a list of words. Keys match whole words, and case matters.
class CArgs {
public:
    CArgs(int argc, const char* const* argv);

    [[nodiscard]] bool find(const std::string& key) const;
    /// The word after the first `key`, whatever it is; empty if there is no such word.
    [[nodiscard]] std::string value(const std::string& key) const;

    std::vector<std::string> arg;  ///< every word, the program's name first
    int n;                         ///< the number of words
};

[[nodiscard]] std::string int2str(int value);

/// Creates an empty file named `prefix` and a random number, and returns its name. The creation is
/// exclusive, so runs that share a directory and a seed still get different names. Each attempt
/// takes one draw from CRandom. The caller removes the file. Fatal if none can be created.
[[nodiscard]] std::string uniqname(const std::string& prefix);

/// As uniqname, for a caller with cleaning up to do: failure gives no name, and errno says why.
[[nodiscard]] std::optional<std::string> tryUniqname(const std::string& prefix);

/// Fatal unless the file opens for reading.
void checkFileExists(const std::string& name);

/// The Gray code of the 32-bit number `n`, or, if `is` is negative, the number whose code is `n`.
[[nodiscard]] unsigned long graycode(unsigned long n, int is);
