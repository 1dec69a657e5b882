#pragma once

#include <vector>

/// Stands for a likelihood-ratio statistic, or a mean of some, that cannot be computed.
inline constexpr double kNotComputable = -1.0;
/// The same for the secondary statistics, which can be negative.
inline constexpr double kNoSecondary = -999.0;

/// A window's statistics: element 0 for the observed data, then one for each replicate.
struct WindowResults {
    std::vector<double> stat;
    /// Under --sec: the global statistic, the large-loci one, then one for each marker.
    std::vector<std::vector<double>> secondary;
};

/// The markers of one analysis, by their numbers on the map (from 1).
struct Window {
    int start = 1;
    std::vector<int> phased;     ///< those that the haplotypes cover
    std::vector<int> alt = {0};  ///< those that the alternate tells apart: all, unless --allhaps
    std::vector<int> null;       ///< those that the null model still tells apart
    WindowResults results;

    // The state of the walk.
    static inline std::vector<int> gap;  ///< each g, still ahead, with a gap between g and g + 1
    static inline int size = 0;          ///< the width of a window, in markers
    static inline int end = 0;           ///< the last possible start
    static inline int n = 0;             ///< the current one in Driver::win; -1 before the first
};
