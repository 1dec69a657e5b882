/*
 * Checks the command line, reads the data set, and writes its recoded form as four files under one
 * root name, "downcode" unless --out gives another.
 */
#include "recode/vuro.h"

#include "numeric/error.h"
#include "recode/outputfiles.h"
#include "recode/recoding.h"

void runVuro(const CArgs& args) {
    if (!args.find("--file")) error("Must specify --file my_file [--out my_output]...");
    const std::string output = args.find("--out") ? args.value("--out") : "downcode";
    if (output.empty()) error("--out must be followed by a root name");

    CDatfile dat;
    CMap map;
    CSample sample("Sample 1");
    readDataSet(args.value("--file"), dat, map, sample);

    // The recoding keeps a reference to the sample, so it is built after reading and both stay
    // alive until writeTogether has run the callbacks.
    const Recoding recoding(sample);
    writeTogether({
        {output + ".all", [&](std::ostream& out) { recoding.writeAll(out); }},
        {output + ".dat", [&](std::ostream& out) { recoding.writeDat(out); }},
        {output + ".map", [&](std::ostream& out) { recoding.writeMap(out, map); }},
        {output + ".ped", [&](std::ostream& out) { recoding.writePed(out); }},
    });
}
