#pragma once

#include <gtest/gtest.h>

#include <string>

/// What `action` writes on standard output.
template <class Action>
std::string printedBy(Action action) {
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}
