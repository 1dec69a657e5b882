#pragma once

#include <fstream>
#include <memory>
#include <string>

namespace phasing {

/// Opens a file for reading, as a stream that can be rewound even if the file is a pipe.
/// Throws a Failure with `complaint` if it cannot be opened.
[[nodiscard]] std::unique_ptr<std::istream> open_input(const std::string& name,
                                                       const char* complaint);

/// Opens and empties a file. Throws a Failure with `complaint` if it cannot be opened.
[[nodiscard]] std::ofstream open_output(const std::string& name, const char* complaint);

/// Closes the file called `name`. Throws a Failure if that or any write before it failed.
void close_output(std::ofstream& file, const std::string& name);

/// The messages of a run that deserve a look but do not stop it.
class Warnings {
public:
    explicit Warnings(std::ostream& out) : out_(out) {}

    /// Writes the line at once, so that it outlives a run that is killed.
    void add(const std::string& message);
    /// Adds "message\t(at step-locus step)".
    void add(const std::string& message, const std::string& step);
    [[nodiscard]] long n_warn() const { return n_warn_; }

private:
    std::ostream& out_;
    long n_warn_ = 0;
};

}  // namespace phasing
