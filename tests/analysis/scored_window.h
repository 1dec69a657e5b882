/*
 * Runs an analysis inside the test process up to the scored rows, so that tests can inspect the
 * driver's data directly. A study, simulated or given as text, is written to a sandbox, and the
 * option words reach the driver as a command line. The driver then reads, phases and scores in a
 * fixed order. Options land in global settings, which a guard member copies beforehand and writes
 * back on destruction.
 */
#pragma once

#include <iostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/driver.h"
#include "analysis/model.h"
#include "analysis/parameters.h"
#include "numeric/crandom.h"
#include "tools/sandbox.h"
#include "tools/simulator.h"

/// Puts back, when it goes, the settings that the in-process tests change.
class SettingsGuard {
public:
    ~SettingsGuard() { settings() = saved_; }

private:
    // Yields references, so one list serves both saving and restoring. A setting that a test
    // changes but that is missing here would carry over into the next test.
    static constexpr auto settings = [] {
        using namespace par;
        return std::tie(alt_between, alt_within, alt_total, alt_cov, alt_gxe, null_between,
                        null_within, null_total, null_cov, null_gxe, usr_constraint, hap_specific,
                        hs_min_output, model_dom, model_rec, weight, collapse_phase_speedup,
                        uninform_threshold, fix_mean, fixed_mean, fix_var, fixed_var, cond, joint,
                        no_between_trios, binary, covn, no_trios, no_unrel, perm, tperm, gperm,
                        xchr, abs_threshold, eps, secondary, secondary_use_reg, sec_global);
    };
    // Taking each value by copy drops the references; a tuple of references would follow the
    // changes and restore nothing.
    static constexpr auto values = [] {
        return std::apply([](auto... value) { return std::tuple(value...); }, settings());
    };
    decltype(values()) saved_ = values();
};

/// A study taken, in this process, as far as tovan goes before it fits: read, phased and scored,
/// with its replicates drawn from `seed`. Only one may exist at a time.
class ScoredWindow {
public:
    ScoredWindow(const sim::Study& study, const std::string& options, int seed = 1) {
        sim::writeDataSet(study, sandbox_.path("study"));
        prepare(options, seed);
    }

    ScoredWindow(const std::string& dat, const std::string& map, const std::string& ped,
                 const std::string& options) {
        sandbox_.write("study.dat", dat);
        sandbox_.write("study.map", map);
        sandbox_.write("study.ped", ped);
        prepare(options, 1);
    }

    [[nodiscard]] Model model(Hypothesis hypothesis = Hypothesis::kAlternate) const {
        return buildModel(hypothesis, driver, nHap);
    }

    CSample sample{"test"};
    CDatfile datfile;
    CMap markerMap;
    Driver driver{sample, datfile, markerMap};
    int nHap = 0;

private:
    void prepare(const std::string& options, int seed) {
        std::istringstream words("tovan --file study " + options);
        for (std::string word; words >> word;) args_.arg.push_back(word);
        args_.n = static_cast<int>(args_.arg.size());
        // The driver holds the address of a member, so a ScoredWindow must stay where it was
        // built.
        driver.args = &args_;
        sandbox_.enter();
        CRandom::srand(seed);

        auto* const console = std::cout.rdbuf(nullptr);  // the warnings are tested elsewhere
        driver.firstPass();
        // Putting a buffer back also clears the error state that the null buffer set.
        std::cout.rdbuf(console);
        driver.initWindow();
        driver.storeOriginal();
        if (par::tperm) driver.prePermute();
        if (par::gperm) driver.prePermuteW();
        nHap = driver.phaseWindow();
        driver.setMasks();
        driver.scoreSample(nHap);
    }

    // Initialised before the constructor body calls prepare(), so it holds the settings from
    // before the options.
    SettingsGuard guard_;
    Sandbox sandbox_;
    CArgs args_{0, nullptr};
};
