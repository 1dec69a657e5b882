#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

struct OutputFile {
    std::string name;
    std::function<void(std::ostream&)> write;
};

/// Writes each file to a draft beside it, and replaces no existing file until every draft is
/// complete. A replaced file keeps its permissions, and a symbolic link is written through.
/// Failure is fatal and names the file. CRandom must be seeded.
void writeTogether(const std::vector<OutputFile>& files);
