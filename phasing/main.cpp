/*
 * Passes all of argv to run_fennox, whose result becomes the exit status.
 */
#include "phasing/fennox.h"

int main(int argc, char* argv[]) {
    return phasing::run_fennox({argv, argv + argc});
}
