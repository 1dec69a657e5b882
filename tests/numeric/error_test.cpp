/*
 * Checks that error() leaves earlier std::cout text in place ahead of its own message.
 */
#include "numeric/error.h"

#include <iostream>

#include "tests/support/fatal.h"

TEST(Error, FollowsEarlierOutputWithItsMessageAndFails) {
    expectFatal(
        [] {
            std::cout << "so far ";
            error("no luck");
        },
        "^so far Error detected! : no luck\n$");
}
