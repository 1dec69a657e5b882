/*
 * Seeds the random generator from the clock, ties sample, data file, map and options to one
 * driver, runs it, and reports exhausted memory.
 */
#include <ctime>
#include <new>

#include "analysis/driver.h"
#include "analysis/output.h"
#include "numeric/crandom.h"
#include "numeric/error.h"

int main(int argc, char** argv) try {
    CRandom::srand(std::time(nullptr) % CRandom::IM);
    useReportFormat();

    CSample sample("Sample 1");
    CDatfile datfile;
    CMap map;
    Driver driver(sample, datfile, map);
    const CArgs args(argc, argv);
    driver.args = &args;
    driver.run();
} catch (const std::bad_alloc&) {
    error("Insufficient memory");
}
