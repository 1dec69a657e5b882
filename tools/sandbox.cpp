/*
 * Gives each object its own temporary directory and runs shell commands in the `work` directory
 * inside it. A command's output goes to files beside `work`, where run reads it back and files
 * does not list it. Names are resolved through path, whereas enter changes the directory of the
 * whole process, which the destructor puts back before it deletes the tree.
 */
#include "tools/sandbox.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

Sandbox::Sandbox() {
    std::string name = fs::temp_directory_path() / "tovan-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot create " + name);
    root_ = name;
    fs::create_directory(root_ / "work");
}

Sandbox::~Sandbox() {
    std::error_code ignored;
    if (!enteredFrom_.empty()) fs::current_path(enteredFrom_, ignored);
    fs::remove_all(root_, ignored);
}

void Sandbox::enter() {
    enteredFrom_ = fs::current_path();
    fs::current_path(path(""));
    const char* const before = std::getenv("PATH");
    const std::string programs = PROGRAM_DIR ":";
    const std::string others = before == nullptr ? "" : before;
    // Skipped when the prefix is already there, so entering one sandbox after another does not
    // lengthen PATH.
    if (!others.starts_with(programs)) setenv("PATH", (programs + others).c_str(), 1);
}

std::string Sandbox::path(const std::string& name) const {
    return root_ / "work" / name;
}

void Sandbox::write(const std::string& name, const std::string& text) const {
    std::ofstream file(path(name), std::ios::binary);
    file << text;
    // Closing flushes the buffer, so the one check below catches a failed open, write or flush.
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path(name));
}

std::string Sandbox::read(const std::string& name) const {
    std::ifstream file(path(name), std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path(name));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> Sandbox::files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path(""))) {
        names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

Outcome Sandbox::run(const std::string& command) const {
    // The cd happens in the child, and its failure exits before the command could run elsewhere.
    // The exec line redirects the shell itself, so it covers each program in a chain of commands.
    std::string script = "cd '" + path("") + "' || exit 127\n" +
                         "export PATH='" PROGRAM_DIR "':\"$PATH\"\n" +
                         "export ASAN_OPTIONS=exitcode=99 UBSAN_OPTIONS=exitcode=99\n" +
                         "exec </dev/null >../out 2>../err\n" + command;
    std::string shell = "/bin/sh";
    std::string flag = "-c";
    char* const words[] = {shell.data(), flag.data(), script.data(), nullptr};

    pid_t child = 0;
    int status = 0;
    rusage usage{};
    if (posix_spawn(&child, words[0], nullptr, nullptr, words, environ) != 0 ||
        wait4(child, &status, 0, &usage) != child) {
        throw std::runtime_error("cannot run " + command);
    }
    // A program killed by signal 11 gives 128 + 11 = 139.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), read("../out"),
            read("../err"), usage.ru_maxrss};
}
