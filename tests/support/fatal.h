#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

/// Expects `action` to end the process with status 1, having written something that matches the
/// regular expression `says` on standard output or standard error.
template <class Action>
void expectFatal(Action action, const std::string& says) {
    // A death test sees only standard error.
    EXPECT_EXIT((dup2(STDERR_FILENO, STDOUT_FILENO), static_cast<void>(action())),
                testing::ExitedWithCode(1), says);
}
