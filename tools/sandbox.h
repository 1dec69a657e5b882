#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// How a command ended and what it wrote.
struct Outcome {
    int status = 0;  ///< exit status, or 128 plus the number of the signal that ended it
    std::string out;
    std::string err;
    long peakKilobytes =
        0;  ///< largest resident size of any of its processes, forked ones included
};

/// A fresh directory, removed with the object, in which the built programs can be run.
/// Failures of the sandbox itself are thrown as std::runtime_error.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    /// The absolute path of `name` in the sandbox.
    [[nodiscard]] std::string path(const std::string& name) const;
    void write(const std::string& name, const std::string& text) const;
    [[nodiscard]] std::string read(const std::string& name) const;
    /// The names of the files in the sandbox, sorted.
    [[nodiscard]] std::vector<std::string> files() const;

    /// Runs a shell command in the sandbox, with the built programs first on PATH. A sanitizer's
    /// report ends a program with status 99, so that it cannot pass for an ordinary error.
    Outcome run(const std::string& command) const;

    /// Makes the sandbox this process's working directory for as long as it exists, and puts the
    /// built programs first on this process's PATH.
    void enter();

private:
    std::filesystem::path root_;
    std::filesystem::path enteredFrom_;
};
