/*
 * Builds one test case from a seed: input files in the sandbox and the command lines to run on
 * them. prepareCase() draws a kind of case by weight and hands the same Dice to its function,
 * which simulates a study or genotypes, writes them, and may damage a file or draw odd options.
 * The random choices made here all come from that one stream, and the simulator gets its seed from
 * it too. Adding, removing or reordering a draw therefore changes what existing seeds produce.
 */
#include "tools/fuzz_cases.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <sstream>
#include <utility>

#include "tools/simulator.h"

namespace {

using Words = std::vector<std::string>;

Words split(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), {}};
}

// Draws by taking remainders of the engine's output. The standard fixes the sequence of mt19937_64
// but not that of its distributions, so these draws do not depend on the library in use.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}

    // The limit must not be 0, so pick() needs a list that is not empty.
    int below(std::size_t limit) { return static_cast<int>(engine_() % limit); }
    bool oneIn(int n) { return below(n) == 0; }
    // Returns a reference into the list, so a result from a temporary list has to be copied within
    // the same expression, as word() does. For a string literal the size includes the closing NUL,
    // which can be drawn as well.
    const auto& pick(const auto& list) { return list[below(std::size(list))]; }
    double among(const std::vector<double>& values) { return pick(values); }
    std::string word(const std::string& words) { return pick(split(words)); }

private:
    std::mt19937_64 engine_;
};

// Samples

/// Ways to make a sample awkward, each applied to every person. At most two markers lose all their
/// genotypes, since each one multiplies a trio's configurations by 16.
void (*const kQuirks[])(sim::Person&) = {
    [](sim::Person& p) { std::fill_n(p.alleles.begin(), std::min(p.alleles.size(), 4UL), '0'); },
    [](sim::Person& p) { p.alleles.replace(0, 2, "00"); },
    [](sim::Person& p) { p.alleles.replace(0, 2, p.isFounder() ? "00" : "12"); },
    [](sim::Person& p) { p.alleles.replace(0, 2, p.isFounder() ? "11" : "22"); },
    [](sim::Person& p) { p.alleles.replace(0, 2, "11"); },
    [](sim::Person& p) { p.alleles.replace(0, 2, "12"); },
    [](sim::Person& p) { p.sex = 1; },
    [](sim::Person& p) { p.sex = 0; },
    [](sim::Person& p) { p.trait = 1; },
    [](sim::Person& p) { p.trait = -9; },
    [](sim::Person& p) { p.trait = p.sex == 1 ? -9 : p.trait; },
    [](sim::Person& p) { p.trait = p.alleles[0] == '2' ? 1 : 0; },
    [](sim::Person& p) { p.trait *= 1e30; },
    [](sim::Person& p) { p.trait *= 1e-30; },
    [](sim::Person& p) { std::ranges::fill(p.covariates, 7); },
    [](sim::Person& p) { std::ranges::fill(p.covariates, p.sex); },
    [](sim::Person& p) { std::ranges::fill(p.covariates, p.trait); },
    [](sim::Person& p) { std::ranges::fill(p.covariates, p.alleles[0] + p.alleles[1]); },
    [](sim::Person& p) { std::ranges::fill(p.covariates, p.family == "1" ? 1e30 : p.sex); },
};

// Repeating a value in a list makes it more likely: {0, 0, 0.5, 1} gives a sample without trios
// half of the time.
sim::Study drawStudy(Dice& dice, const std::vector<double>& familyCounts) {
    const int families = dice.among(familyCounts);
    sim::Design design;
    design.seed = dice.below(1'000'000);
    design.trios = families * dice.among({0, 0, 0.5, 1});
    design.unrelated = families - design.trios;
    design.markers = 1 + dice.below(3);
    design.blocks = design.markers < 3 ? 1 + dice.below(2) : 1;
    // A block of m two-allele markers has at most 2^m different haplotypes: one marker allows 2,
    // two allow 4, and three allow 8, though at most 5 are asked for. With two blocks each has
    // just 2.
    design.haplotypes = std::min(2 + dice.below(4), design.blocks > 1 ? 2 : 1 << design.markers);
    design.missingRate = dice.among({0, 0, 0.02, 0.1});
    design.binary = dice.oneIn(2);
    design.effect = dice.among({0, 0.5});
    const sim::Covariate covariates[] = {{"age", 50, 12, 0.02}, {"dose", 3e9, 1e9, 0}};
    // Takes the first 0, 1 or 2 of the two covariates.
    design.covariates.assign(covariates, covariates + dice.below(3));
    return sim::simulate(design);
}

/// Gives the first marker an allele for each haplotype of its block.
void addAlleles(sim::Study& study) {
    for (sim::Person& person : study.people) {
        // A person untyped at this marker stays untyped.
        if (person.alleles[0] == '0') continue;
        // Haplotype 0 becomes allele '1' and haplotype 4 allele '5', so with at most five
        // haplotypes the code stays a single digit.
        for (int side : {0, 1}) person.alleles[side] = '1' + person.carried[0][side];
    }
}

void writeStudy(const sim::Study& study, const Sandbox& sandbox) {
    sim::writeDataSet(study, sandbox.path("s"));
}

// Damage

const std::string kOddWords =
    "0 1 2 3 -1 -9 0.5 -0.5 100 1e-300 1e38 1e300 1e999 NaN Inf 2147483647 -2147483648 4294967297 "
    "99999999999999999999 0x10 x - + . / , : %s%n $(>injected) A/G A C T M N S X B X3 M2 C0 T-1 "
    "X999999 "
    "snp1 snp1_[1] _[ \xff";

// Makes one random change at a random place. The word and line around that place are found before
// the text changes, and each position stays within the text even when it is empty.
void damage(std::string& text, Dice& dice) {
    // The end of the text counts as a place, so something can be appended too.
    const std::size_t at = dice.below(text.size() + 1);
    const auto around = [&](const char* separators) {
        // Starts after the last separator before the place. At 0 there is nothing before it, and
        // at - 1 would wrap round and search the whole text. In "ab cd\n" with place 4, the word
        // starts at 3 and has length 2.
        const std::size_t first = at == 0 ? 0 : text.find_last_of(separators, at - 1) + 1;
        return std::pair{first, std::min(text.find_first_of(separators, at), text.size()) - first};
    };
    const auto [word, wordLength] = around(" \n");
    const auto [line, lineLength] = around("\n");
    switch (dice.below(12)) {
        case 0:
            text.resize(at);
            break;
        case 1:
            text.erase(word, wordLength);
            break;
        case 2:
            // The extra character is the newline; erase() stops at the end of the text if the last
            // line has none.
            text.erase(line, lineLength + 1);
            break;
        case 3:
            text.insert(line, text.substr(line, lineLength + 1));
            break;
        case 4:
            text.replace(at, 1, 1, static_cast<char>(dice.below(256)));
            break;
        case 5:
            text.insert(at, 1, dice.pick("\n\r\t "));
            break;  // or the closing NUL
        case 6:
            text.insert(word + wordLength, ' ' + dice.word(kOddWords));
            break;
        case 7:
            // A digit makes this a number 300 digits long, and a letter a very long name.
            text.replace(word, wordLength, 300, dice.pick("19A"));
            break;
        // Four of the twelve outcomes land here, so replacing a word is the commonest damage.
        default:
            text.replace(word, wordLength, dice.word(kOddWords));
    }
}

void damageFile(const std::string& name, Dice& dice, const Sandbox& sandbox) {
    std::string text = sandbox.read(name);
    // One change is certain, and each further one has an even chance, which makes two on average.
    do damage(text, dice);
    while (dice.oneIn(2));
    sandbox.write(name, text);
}

// Command lines

/// Options that take the same values; none for switches.
struct Options {
    // Separated by spaces; one is drawn and gets one of the values.
    std::string names;
    std::string values = {};
    bool setsWork = false;  ///< a large value asks for a long run
};
using OptionTable = std::vector<Options>;

// A row is drawn first and then a name within it, so an option in a short row comes up more often
// than one in a long row. --hs appears both as a switch and with a value.
const OptionTable kAnalyses = {
    {"--cov --alt-cov --gxe --alt-gxe --gxe0 --alt-gxe0"},
    {"--cond --joint --xchr --noweight --no_collapse --no_trio_b --no_preperm"},
    {"--hs --largest --sec --sll --ci --cc-freqs --1+ --1-"},
    {"--window --allres --allhaps --reg --sverbose --verbose --dump --debug --phase --keep"},
    {"--hs", "--dom --rec"},
    {"--model", "b w t bw bw/b bw/w bw/t t/ w/bw bwt"},
    {"--perm --wperm", "1 3", true},
    {"--alt --null", "1 2 1,2 2,1 1,3 1,1"},
    {"--prev", "0.01 0.5"},
    {"--mean --var", "0.5 1"},
};

const OptionTable kTovanSettings = {
    {"--null-cov --null-gxe --null-gxe0 --dom --rec --vuro --help --file"},
    {"--constrain", "1,2/1,1 1,2,2/1,1,1 1,2,3/1,2,1 2,1/1,1 1,3/1,1 1,1/1,2 0,1/1,1 1/1"},
    {"--th --at --ap --ci --eps --tol --SAdecline --mean --var --prev", "0.001 0.3 0.9 30"},
    {"--winstep --gap --uninform --missing-pheno --missing-geno --SAtemp", "1 2 5"},
    {"--iter --SAcycle --SAiter --repeat", "1 2 10", true},
};

// The value of -nf is the file that writeGenotypes() puts beside the genotypes.
const OptionTable kFennoxFlags = {
    {"-nu -nh -ss -rs -rp -ro -rv -q -noss -ss-"},
    {"-nf", "names"},
    {"-l -k -sd -mb", "1 2 4 6"},
    {"-pr -po -to -th -ds -de", "0 0.01 0.4 1"},
    {"-i -mm -mi -mc", "1 2 5", true},
};

/// Up to `most` options, each word quoted. If `odd`, half of the values are unreasonable.
std::string drawOptions(Dice& dice, const OptionTable& table, int most, bool odd = false) {
    std::string text;
    for (int n = dice.below(most + 1); n > 0; --n) {
        const auto& [names, values, setsWork] = dice.pick(table);
        const std::string name = ' ' + dice.word(names);
        // A repeat is mostly dropped without a new draw, so the result may hold fewer options than
        // n. The search also finds longer names: after --alt-cov, --alt counts as a repeat.
        if (text.find(name) != std::string::npos && !dice.oneIn(8)) continue;
        text += name;
        if (values.empty()) continue;
        // An option that sets the amount of work gets odd values from a list without large
        // numbers, as one of those could run into the time limit.
        const std::string oddValues = setsWork ? "0 -1 -2147483648 x NaN 0.5" : kOddWords;
        const std::string value = dice.word(odd && dice.oneIn(2) ? oddValues : values);
        // fennox takes a negative value only if it is attached.
        const bool attached = !name.starts_with(" --") && value[0] == '-';
        // The quotes keep the shell from expanding words such as $(>injected), so no word in these
        // tables may contain a single quote.
        text += (attached ? "'" : " '") + value + '\'';
    }
    return text;
}

/// Mostly with the two flags that others depend on.
std::string drawFennoxFlags(Dice& dice, int most, bool odd) {
    std::string flags = drawOptions(dice, kFennoxFlags, most, odd);
    for (const std::string name : {" -mi", " -mm"}) {
        // Each flag that is absent is added with a chance of two in three, so some cases still run
        // without it.
        if (flags.find(name) == std::string::npos && !dice.oneIn(3)) flags += name + " 2";
    }
    return flags;
}

// Kinds of case

Commands analyse(sim::Study study, Dice& dice, const Sandbox& sandbox) {
    // One case in four goes through vuro first. The copy of the study gets its extra alleles
    // before it is written, and tovan then reads the recoded files under the root r.
    const bool recode = dice.oneIn(4);
    if (recode) addAlleles(study);
    writeStudy(study, sandbox);
    const std::string options = drawOptions(dice, kAnalyses, 8);
    if (!recode) return {"tovan --file s" + options};
    return {"vuro --file s --out r", "tovan --file r --vuro" + options};
}

Commands ordinarySample(Dice& dice, const Sandbox& sandbox) {
    return analyse(drawStudy(dice, {30, 60}), dice, sandbox);
}

Commands awkwardSample(Dice& dice, const Sandbox& sandbox) {
    // Very small samples, even one without families, are drawn on purpose beside the larger ones.
    sim::Study study = drawStudy(dice, {0, 1, 2, 3, 5, 8, 12, 20, 20});
    // Applies 0, 1 or 2 quirks, each drawn once for the whole sample. They come before
    // addAlleles(), which may later overwrite the first marker of those still typed there.
    for (int n = dice.below(3); n > 0; --n) std::ranges::for_each(study.people, dice.pick(kQuirks));
    return analyse(study, dice, sandbox);
}

Commands damagedDataSet(Dice& dice, const Sandbox& sandbox) {
    writeStudy(drawStudy(dice, {2, 10}), sandbox);
    // The ped file is listed twice, so it is damaged in half of the cases.
    damageFile(dice.word("s.dat s.map s.ped s.ped"), dice, sandbox);
    const std::string options = drawOptions(dice, kAnalyses, 3);
    if (dice.oneIn(2)) return {"tovan --file s" + options};
    return {"vuro --file s --out r", "tovan --file r --vuro" + options};
}

Commands damagedRecoding(Dice& dice, const Sandbox& sandbox) {
    sim::Study study = drawStudy(dice, {10});
    addAlleles(study);
    writeStudy(study, sandbox);
    // The recoding has to exist before it can be damaged, so vuro runs here and not as one of the
    // returned commands.
    sandbox.run("vuro --file s --out r");
    if (dice.oneIn(2)) {
        damageFile("r.all", dice, sandbox);
    } else {  // counts that add up, but are not those of the data
        std::string counts;
        // Splits the number of lines in r.map at random: 4 might become 3, 0 and 1. A count of 0
        // is allowed and leaves the rest to later draws.
        for (int left = std::ranges::count(sandbox.read("r.map"), '\n'); left > 0;) {
            const int count = dice.below(left + 1);
            counts += std::to_string(count) + '\n';
            left -= count;
        }
        sandbox.write("r.all", counts);
    }
    return {"tovan --file r --vuro" + drawOptions(dice, kAnalyses, 5)};
}

Commands tovanCommandLine(Dice& dice, const Sandbox& sandbox) {
    writeStudy(drawStudy(dice, {5, 20}), sandbox);
    // Drawn in a statement of its own, because the operands of + may be evaluated in either order,
    // and that would change what a seed means.
    const std::string settings = drawOptions(dice, kTovanSettings, 4, true);
    return {"tovan --file s" + settings + drawOptions(dice, kAnalyses, 4, true)};
}

Commands vuroCommandLine(Dice& dice, const Sandbox& sandbox) {
    writeStudy(drawStudy(dice, {3}), sandbox);
    // From the first row an option comes without its value. The roots in the second include s,
    // which overwrites the input, and places that cannot hold files.
    const OptionTable options = {{"--file --out"}, {"--out", "s ./s r absent/r s.ped/r ../work/"}};
    return {"vuro" + drawOptions(dice, options, 2) + (dice.oneIn(8) ? "" : " --file s")};
}

void writeGenotypes(Dice& dice, const Sandbox& sandbox) {
    sim::Design design{.unrelated = dice.below(12), .markers = 2, .haplotypes = 3};
    design.seed = dice.below(1'000'000);
    design.blocks = 1 + dice.below(3);
    design.missingRate = dice.among({0, 0.1, 0.7});
    std::string text = sim::founderGenotypes(sim::simulate(design));
    // One case in three uses letters for the alleles instead of digits.
    if (dice.oneIn(3)) {
        std::ranges::replace(text, '1', 'A');
        std::ranges::replace(text, '2', 'G');
    }
    sandbox.write("in", text);
    sandbox.write("names", "first\nsecond\n");
}

Commands damagedGenotypes(Dice& dice, const Sandbox& sandbox) {
    writeGenotypes(dice, sandbox);
    damageFile(dice.word("in in in names"), dice, sandbox);
    // The flags have ordinary values here, so the damaged file is the main source of trouble.
    return {"fennox in f a" + drawFennoxFlags(dice, 2, false)};
}

Commands fennoxCommandLine(Dice& dice, const Sandbox& sandbox) {
    writeGenotypes(dice, sandbox);
    const std::string files =
        dice.oneIn(4)
            ? dice.pick(Words{"", "in", "in . a", "in in", "in absent/f", "./", "in f a x"})
            : "in f a";
    return {"fennox " + files + drawFennoxFlags(dice, 5, true)};
}

// The weights add up to 21, so an awkward sample comes up in 6 of 21 cases. The name is what the
// results are grouped by.
const struct {
    const char* name;
    Commands (*prepare)(Dice&, const Sandbox&);
    int weight;
} kKinds[] = {
    {"ordinary sample", ordinarySample, 2},     {"awkward sample", awkwardSample, 6},
    {"damaged data set", damagedDataSet, 4},    {"damaged recoding", damagedRecoding, 1},
    {"damaged genotypes", damagedGenotypes, 2}, {"tovan command line", tovanCommandLine, 3},
    {"vuro command line", vuroCommandLine, 1},  {"fennox command line", fennoxCommandLine, 2},
};

}  // namespace

FuzzCase prepareCase(std::uint64_t seed, const Sandbox& sandbox) {
    Dice dice(seed);
    std::vector<int> lots;
    // Puts each index in the list as often as its weight, so that an even draw from the list
    // respects the weights.
    for (int k = 0; k < std::ssize(kKinds); ++k) lots.insert(lots.end(), kKinds[k].weight, k);
    const auto& kind = kKinds[dice.pick(lots)];
    return {kind.name, kind.prepare(dice, sandbox)};
}
