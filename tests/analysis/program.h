#pragma once

#include <gmock/gmock.h>

#include <string>

#include "tools/sandbox.h"
#include "tools/simulator.h"

/// A test that runs tovan on the data set "s" in a sandbox.
class Tovan : public testing::Test {
protected:
    /// Markers m1, m2, ... 1 kb apart, after the other `entries` of the description.
    void writeStudy(std::string entries, int markers, const std::string& ped) {
        std::string map;
        for (int m = 1; m <= markers; ++m) {
            const std::string number = std::to_string(m);
            entries.append("M m").append(number).append("\n");
            map.append("1 m").append(number).append(" 0 ").append(number).append("000\n");
        }
        box.write("s.dat", entries);
        box.write("s.map", map);
        box.write("s.ped", ped);
    }

    void writeStudy(const sim::Design& design) {
        sim::writeDataSet(sim::simulate(design), box.path("s"));
    }

    /// `count` unrelated people, whose lines go on with `sexOnwards`.
    std::string people(int count, const std::string& sexOnwards) {
        std::string lines;
        for (int i = 0; i < count; ++i)
            lines += std::to_string(++families_) + " 1 0 0 " + sexOnwards + '\n';
        return lines;
    }

    /// Homozygotes for `a` (10 cases and 30 controls) and for `b` (15 and 5), each genotype
    /// followed by `more`. By hand: a log odds ratio of ln 9 for two alleles, and an LRT of 14.023.
    std::string twoByTwo(const std::string& a = "A", const std::string& b = "C",
                         const std::string& more = "") {
        const std::string first = a + ' ' + a + more;
        const std::string second = b + ' ' + b + more;
        std::string lines = people(10, "2 2 " + first);
        lines += people(30, "2 1 " + first);
        lines += people(15, "2 2 " + second);
        return lines + people(5, "2 1 " + second);
    }

    Outcome run(const std::string& options) { return box.run("tovan --file s " + options); }

    /// The standard output of a run that must succeed.
    std::string report(const std::string& options = "") {
        const Outcome outcome = run(options);
        EXPECT_EQ(outcome.status, 0) << options << '\n' << outcome.out << outcome.err;
        return outcome.out;
    }

    void expectError(const std::string& options, const std::string& message) {
        const Outcome outcome = run(options);
        EXPECT_EQ(outcome.status, 1) << options;
        EXPECT_THAT(outcome.out, testing::HasSubstr("Error detected! : " + message)) << options;
    }

    /// The number that follows the first `label`.
    static double after(const std::string& label, const std::string& text) {
        const auto found = text.find(label);
        EXPECT_NE(found, std::string::npos) << label << " is not in\n" << text;
        return found == std::string::npos ? -1e9 : std::stod(text.substr(found + label.size()));
    }

    Sandbox box;

private:
    int families_ = 0;
};
