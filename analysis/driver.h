#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "analysis/haplotype.h"
#include "analysis/window.h"
#include "numeric/cmatrix.h"
#include "pedigree/csample.h"
#include "pedigree/misc.h"

/// Under --cond, a person who may have any phase at all. The likelihood of a trait value in such a
/// person is its likelihood in the population.
struct Dummy : CIndividual {
    Dummy(CSample* owner, const char* name, int sexCode, bool hasParents);
    Dummy(const Dummy&) = delete;
    Dummy& operator=(const Dummy&) = delete;

    CBox store{this};
};

/// One run of tovan: the data, and the steps that take it from the command line to the report.
/// Each family is analysed through its index person, CFamily::child. Every failure is fatal.
class Driver {
public:
    /// The three must outlive the driver, and `args` must be set before anything is called.
    Driver(CSample& data, CDatfile& description, CMap& markerMap)
        : sample(&data), datfile(&description), map(&markerMap) {}

    /// The whole run. It ends the process.
    [[noreturn]] void run();

    // ---- driver.cpp

    /// Reads the options and the data set, and prepares the sample.
    void firstPass();

    // ---- window.cpp

    /// Makes the only window or, under --window, prepares the walk.
    void initWindow();
    /// Moves to the next window of the walk; false if there is none.
    [[nodiscard]] bool slideWindow_BASIC();
    /// There is no walk at a constant number of haplotypes: this leaves the window where it is. The
    /// program never calls it, and walks by slideWindow_BASIC().
    void slideWindow_CONSTANT_HAP() {}
    [[nodiscard]] Window& currentWindow() { return win[Window::n]; }
    [[nodiscard]] const Window& currentWindow() const { return win[Window::n]; }
    /// The two-allele loci (from 1) that the current window's haplotypes cover.
    [[nodiscard]] std::vector<int> windowLoci() const;
    /// The name of a marker's first two-allele locus, by which the map places it.
    [[nodiscard]] std::string firstLocusName(int marker) const;

    // ---- analyse.cpp

    /// Phases and tests the current window, and stores its results.
    void initTovan();
    /// Runs fennox on the current window, and returns the number of haplotypes kept.
    [[nodiscard]] int phaseWindow();
    /// Under --allhaps, narrows the phased window to its --alt markers; then sets the masks in
    /// `ind`.
    void setMasks();

    // ---- scoring.cpp

    /// Scores every index person and, under --cond, the dummies.
    void scoreSample(int nHap);
    /// Turn a person's phases into design rows `nHap` wide, with probabilities that sum to 1. A
    /// person left with `threshold` rows or more (if that is above 0) loses both phases and rows.
    void scoreWithoutParents(std::vector<CPhase>& phases, CColVector& prob, CMatrix& between,
                             CMatrix& within, int& nRow, int nHap, const CIndividual* person,
                             int threshold) const;
    void scoreWithParents(std::vector<CParentalPhase>& configurations, CColVector& prob,
                          CMatrix& between, CMatrix& within, int& nRow, int nHap,
                          const CIndividual* person, int threshold) const;
    /// Every ordered pair of the window's haplotypes.
    [[nodiscard]] static std::vector<CPhase> allPossibleWithoutParents(int nLoci, int nHap);
    /// Every unordered pair of parental genotypes, with the four phases that it can transmit. Under
    /// --xchr, every father of one haplotype with every mother.
    [[nodiscard]] std::vector<CParentalPhase> allPossibleWithParents(int nLoci, int nHap) const;
    /// The dummy who stands for the population of `person`.
    [[nodiscard]] const CIndividual& dummyFor(const CIndividual& person) const;
    [[nodiscard]] bool isDummy(const CIndividual* person) const;

    // ---- permutation.cpp

    /// Fills `origQT` or `origAffected`.
    void storeOriginal();
    /// Draws `permPheno`.
    void prePermute();
    /// Draws `permSign`.
    void prePermuteW();
    /// Negates the whole matrix with probability one half. The program never calls it: advance()
    /// chooses the flips of --wperm from `permSign`, and Terms applies them.
    static void permuteW(CMatrix& within);

    // ---- summary.cpp

    /// Prints the tests over all windows of the walk.
    void processWindow() const;

    const CArgs* args = nullptr;
    CSample* sample;
    CDatfile* datfile;
    CMap* map;

    // A marker is one two-allele locus of the sample, unless vuro split it and --vuro is given.
    int nMarker = 0;
    int nLocus = 0;
    std::vector<int> markerSize;
    std::vector<std::vector<int>> markerLoci;  ///< the loci of each marker, from 1

    std::vector<int> alt;   ///< the markers of a window, counted from its start
    std::vector<int> null;  ///< those of them that the null model tells apart
    std::vector<Window> win;

    std::vector<int> altConstraint;  ///< the group of each haplotype
    std::vector<int> nullConstraint;
    int testHap = 0;  ///< the haplotype under a haplotype-specific test

    std::vector<short> origAffected;    ///< by family, as read
    std::vector<double> origQT;         ///< likewise
    CMatrix permPheno = CMatrix(0, 0);  ///< phenotypes, replicates by families
    CMatrix permSign = CMatrix(0, 0);   ///< +1 or -1, replicates by families

    CVector caseHapCount;  ///< expected copies of each haplotype, under --cc-freqs
    CVector controlHapCount;

    // Under --cond
    std::vector<CPhase> allPhases;
    std::vector<CParentalPhase> allParentalPhases;
    std::unique_ptr<Dummy> everyMan;
    std::unique_ptr<Dummy> everyMale;  ///< under --xchr: as everyMan, with one chromosome
    std::unique_ptr<Dummy> everyTrio;
    std::unique_ptr<Dummy> everySon;  ///< under --xchr: as everyTrio, with one chromosome

private:
    void readMarkers(const std::string& root);
    void chooseIndexPeople();
    void readLocusLists();
    void score(CBox& box, std::vector<CPhase>& phases, std::vector<CParentalPhase>& configurations,
               int nHap, int threshold) const;
    void scoreDummies(int nHap);

    std::deque<CBox> boxes_;  ///< everyone's CIndividual::box
};
