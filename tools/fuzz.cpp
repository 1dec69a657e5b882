// Runs the programs on hostile input: each run must end with a sensible result, or with a message
// and status 1.
//
//     fuzz FIRST_SEED CASES
//
// The input of a case that fails, or that is run alone, is kept in fuzz-cases/SEED.

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/fuzz_cases.h"
#include "tools/sandbox.h"

namespace {

namespace fs = std::filesystem;

/// Far beyond the slowest case under the sanitizers on a busy machine.
constexpr const char* kTimeLimit = "timeout 120 ";
constexpr int kTimedOut = 124;

struct Verdict {
    std::string ending;  ///< "result", an error's message, or what is wrong
    bool failed = false;
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool matches(const std::string& text, const char* wildcards) {
    return fnmatch(wildcards, text.c_str(), 0) == 0;
}

/// Without the nans that have a meaning: the p-value of a position that no window tests or of a
/// negative df, and a haplotype's frequency among no cases or no controls.
std::string withoutDueNans(std::string line, const std::string& previous) {
    if (previous.starts_with("df  = -")) return "";
    for (const std::string untested : {"= -1.000\t p= nan", "= -999.000\t p= nan"}) {
        if (contains(line, untested)) line.erase(line.find(untested), untested.size());
    }
    const bool ofNobody =
        matches(line, "* \t0.000\t*\t\tnan\t*") || matches(line, "*\t0.000\t\t*\tnan");
    return ofNobody ? "" : line;
}

bool isNonsense(const std::string& line) {
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        if (word.starts_with('-')) word.erase(0, 1);
        if (word.ends_with(',')) word.pop_back();
        if (word == "nan" || word == "inf") return true;
    }
    for (const std::string label :
         {"p   = ", "p(1) = ", " p = ", " p= ", "p(emp) = ", "combined = ", "permutations = "}) {
        for (auto at = line.find(label); at != std::string::npos; at = line.find(label, at + 1)) {
            const double p = std::atof(&line[at + label.size()]);
            if (p < 0 || p > 1) return true;
        }
    }
    return false;
}

/// The first line with a number that no report or table should hold; empty if there is none.
std::string nonsenseIn(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line, previous; std::getline(lines, line); previous = line) {
        if (isNonsense(withoutDueNans(line, previous))) return line;
    }
    return "";
}

/// Empty if the program gave no message.
std::string messageOf(const std::string& command, const Outcome& outcome) {
    const bool fennox = command.starts_with("fennox");
    const std::string mark = fennox ? "" : "Error detected! : ";
    std::istringstream lines(fennox ? outcome.err : outcome.out);
    for (std::string line; std::getline(lines, line);) {
        const bool aboutOneSubject = line.starts_with("Data error") || line.starts_with("Skipping");
        if (line.empty() || aboutOneSubject || !contains(line, mark)) continue;
        return line.substr(line.find(mark) + mark.size());
    }
    return "";
}

Verdict judgeResult(const std::string& command, const Outcome& outcome, const Sandbox& sandbox) {
    std::string written = outcome.out;
    for (const std::string& name : sandbox.files()) {
        if (name.starts_with("t-inp") ? !contains(command, "--keep") : contains(name, ".tmp")) {
            return {"left a scratch file: " + name, true};
        }
        if (name == "injected") return {"ran its input as a command", true};
        written += sandbox.read(name);
    }
    const std::string nonsense = nonsenseIn(written);
    if (!nonsense.empty()) return {"nonsense: " + nonsense, true};
    return {"result"};
}

Verdict judge(const std::string& command, const Sandbox& sandbox) {
    const Outcome outcome = sandbox.run(kTimeLimit + command);
    // tovan turns any failure of fennox into an ordinary error, so look at what was said too.
    for (const char* alarm : {"Sanitizer", "runtime error", "Assertion", "Internal error"}) {
        if (contains(outcome.out + outcome.err, alarm)) return {alarm + (": " + outcome.err), true};
    }
    if (outcome.status == 0) return judgeResult(command, outcome, sandbox);
    if (outcome.status == kTimedOut) return {"timed out", true};
    if (outcome.status != 1) return {"status " + std::to_string(outcome.status), true};
    const std::string message = messageOf(command, outcome);
    return message.empty() ? Verdict{"status 1 without a message", true} : Verdict{message};
}

Verdict run(const Commands& commands, const Sandbox& sandbox) {
    Verdict verdict;
    for (const std::string& command : commands) {
        verdict = judge(command, sandbox);
        if (verdict.ending != "result") break;
    }
    return verdict;
}

/// Prepares the case afresh, since a run may overwrite its input.
void keep(std::uint64_t seed, const Verdict& verdict) {
    const Sandbox sandbox;
    const auto [kind, commands] = prepareCase(seed, sandbox);
    const fs::path folder = fs::absolute("fuzz-cases") / std::to_string(seed);
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(sandbox.path(""), folder);
    std::cout << (verdict.failed ? "FAILED" : "passed") << " seed " << seed << " (" << kind
              << "): " << verdict.ending << "\n    cd " << folder;
    for (const std::string& command : commands) std::cout << " && " << command;
    std::cout << std::endl;
}

/// How the cases ended, by kind and message.
class Tally {
public:
    void add(const std::string& kind, std::string ending, std::uint64_t seed) {
        for (const char* particulars : {", found", "argument: ", "[", " line ", " : "}) {
            ending = ending.substr(0, ending.find(particulars));
        }
        std::erase_if(ending, [](unsigned char c) { return std::isdigit(c) != 0; });
        seeds_[kind][ending].push_back(seed);
    }

    void print() const {
        for (const auto& [kind, endings] : seeds_) {
            std::cout << kind << '\n';
            for (const auto& [ending, seeds] : endings) {
                std::cout << std::setw(8) << seeds.size() << "  " << ending << "  (seed "
                          << seeds.front() << ")\n";
            }
        }
    }

private:
    std::map<std::string, std::map<std::string, std::vector<std::uint64_t>>> seeds_;
};

}  // namespace

int main(int argc, char** argv) try {
    if (argc != 3) throw std::invalid_argument("usage: fuzz FIRST_SEED CASES");
    const std::uint64_t first = std::stoull(argv[1]);
    const int cases = std::stoi(argv[2]);
    Tally tally;
    int failures = 0;
    for (std::uint64_t seed = first; seed < first + std::max(cases, 0); ++seed) {
        const Sandbox sandbox;
        const auto [kind, commands] = prepareCase(seed, sandbox);
        const Verdict verdict = run(commands, sandbox);
        tally.add(kind, verdict.failed ? "FAILED" : verdict.ending, seed);
        if (verdict.failed) ++failures;
        if (verdict.failed || cases == 1) keep(seed, verdict);
    }
    tally.print();
    std::cout << failures << " of " << cases << " cases failed\n";
    return failures == 0 ? 0 : 1;
} catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return 1;
}
