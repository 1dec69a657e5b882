#pragma once

#include <utility>
#include <vector>

// Everything here draws from drand48, so srand48 fixes the results.
namespace phasing {

/// Two independent standard normal deviates, by Marsaglia's polar method.
[[nodiscard]] std::pair<double, double> norm2();

/// A random order of 0 .. n-1, made by inserting each number in turn at a random place.
[[nodiscard]] std::vector<int> ranord(int n);

/// The deviates that carry something over from one draw to the next.
class Variates {
public:
    /// A standard normal deviate.
    double snd();

    /// A gamma deviate of scale 1 and shape `a` > 0: Ahrens and Dieter's GS below 1, von Neumann's
    /// comparison method at 1, Cheng and Feast's GKM below 100, and from there on the
    /// Wilson-Hilferty approximation.
    double rgamma(double a);

private:
    double cheng_feast(double a);

    bool snd_call_ = false;  ///< whether snd_save_ is waiting to be used
    double snd_save_ = 0;
    double aprev_ = 0;  ///< the shape to which c1_ .. c5_ belong
    double c1_ = 0, c2_ = 0, c3_ = 0, c4_ = 0, c5_ = 0;
};

}  // namespace phasing
