#include "recode/outputfiles.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "numeric/error.h"
#include "pedigree/misc.h"

namespace fs = std::filesystem;

namespace {

struct Draft {
    std::string name;  ///< of the file to be, as the user knows it
    fs::path target;   ///< the same with links resolved
    fs::path path;     ///< where the draft is
};

std::string lastFailure() {
    return std::generic_category().message(errno);
}

/// Writes a draft of `file`, which joins `drafts` as soon as it exists. Returns what went wrong, or
/// an empty string.
std::string writeDraft(const OutputFile& file, std::vector<Draft>& drafts) {
    std::error_code failure;
    const fs::path target = fs::weakly_canonical(file.name, failure);
    if (failure) return failure.message();

    // Renaming would succeed over a device or a write-protected file.
    const fs::file_status old = fs::status(target, failure);
    if (fs::exists(old)) {
        if (!fs::is_regular_file(old)) return "Not a regular file";
        if (!std::ofstream(target, std::ios::app)) return lastFailure();
    }

    const std::optional<std::string> path = tryUniqname(target.string() + ".tmp");
    if (!path) return lastFailure();
    drafts.push_back({file.name, target, *path});

    std::ofstream out(*path);
    // Some file systems have no permissions to keep, so a failure here is none.
    if (fs::exists(old)) fs::permissions(*path, old.permissions(), failure);
    file.write(out);
    out.close();
    return out ? "" : lastFailure();
}

[[noreturn]] void cannotWrite(const std::string& name, const std::string& reason) {
    error("Cannot write file [ " + name + " ]: " + reason);
}

}  // namespace

void writeTogether(const std::vector<OutputFile>& files) {
    std::vector<Draft> drafts;
    std::error_code failure;
    for (const OutputFile& file : files) {
        const std::string problem = writeDraft(file, drafts);
        if (problem.empty()) continue;
        for (const Draft& draft : drafts) fs::remove(draft.path, failure);
        cannotWrite(file.name, problem);
    }

    for (const Draft& draft : drafts) {
        fs::rename(draft.path, draft.target, failure);
        // Part of the old data set may be gone by now, so the remaining drafts stay.
        if (failure) {
            cannotWrite(draft.name, failure.message() + "; the files not yet in place are kept, " +
                                        "starting with " + draft.path.string());
        }
    }
}
