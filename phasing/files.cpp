/*
 * Opens and closes files so that trouble surfaces as a Failure, and counts warnings as it writes
 * them out.
 */
#include "phasing/files.h"

#include <iterator>
#include <sstream>

#include "phasing/failure.h"

namespace phasing {

std::unique_ptr<std::istream> open_input(const std::string& name, const char* complaint) {
    auto file = std::make_unique<std::ifstream>(name);
    // A pipe has no position and gives -1, so its whole content is copied into a string stream,
    // which can seek.
    const bool can_rewind = file->tellg() == 0;
    file->peek();  // a directory opens, and fails only when it is read
    if (file->fail()) throw Failure(complaint);
    if (can_rewind) return file;
    return std::make_unique<std::istringstream>(
        std::string(std::istreambuf_iterator<char>(*file), {}));
}

std::ofstream open_output(const std::string& name, const char* complaint) {
    std::ofstream file(name);
    if (!file) throw Failure(complaint);
    return file;
}

void close_output(std::ofstream& file, const std::string& name) {
    // Closing flushes what is still buffered, and an earlier write error stays set in the stream,
    // so one test covers both.
    file.close();
    if (!file) throw Failure("Error writing output file " + name);
}

void Warnings::add(const std::string& message) {
    out_ << message << '\n' << std::flush;
    ++n_warn_;
}

void Warnings::add(const std::string& message, const std::string& step) {
    add(message + "\t(at " + step + "-locus step)");
}

}  // namespace phasing
