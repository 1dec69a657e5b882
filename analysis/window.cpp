/*
 * Places the windows of markers to be analysed and announces those of a walk. Driver::initWindow
 * must run first: without --window it puts the single window in place, otherwise it sets the
 * limits of the walk and collects the gaps. Each call of slideWindow_BASIC then appends one window
 * to `win`, until it returns false. windowLoci and firstLocusName turn marker numbers into loci;
 * both kinds of number count from 1, hence the "- 1" at each lookup.
 */
#include "analysis/window.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "analysis/driver.h"
#include "analysis/options.h"
#include "analysis/parameters.h"
#include "numeric/error.h"

namespace {

// Marker 1 lands on `start`: {1, 3} with start 5 becomes {5, 7}. The sum is taken in long long and
// capped at kNoLimit, so that a large number cannot overflow an int.
std::vector<int> shifted(std::vector<int> markers, int start) {
    for (int& marker : markers) marker = std::min<long long>(marker + (start - 1LL), kNoLimit);
    return markers;
}

Window placeWindow(const Driver& driver, int start) {
    const std::vector<int> markers = shifted(driver.alt, start);
    return {start, markers, markers, shifted(driver.null, start), {}};
}

/// The window's markers, those under test in brackets.
std::string describe(const Window& window) {
    std::string text = "Window position : ";
    for (int marker : window.alt) {
        const bool tested = std::ranges::count(window.null, marker) == 0;
        text.append(tested ? " [" : " ").append(int2str(marker)).append(tested ? "]" : "");
    }
    return text + '\n';
}

/// Finds and announces the gaps that no window may span.
std::vector<int> findGaps(const Driver& driver) {
    const auto position = [&](int marker) -> long long {
        return driver.map->basePairs(driver.firstLocusName(marker));
    };
    // Filled in ascending order, which slideWindow_BASIC relies on when it looks only at the
    // front.
    std::vector<int> gaps;
    for (int marker = 1; marker < driver.nMarker; ++marker) {
        const long long distance = position(marker + 1) - position(marker);
        if (distance <= par::bp_gap) continue;
        gaps.push_back(marker);
        std::cout << "\nSkip between marker " << marker << " and " << marker + 1 << " ("
                  << distance / 1000 << " kb)";
    }
    std::cout << '\n';
    return gaps;
}

}  // namespace

void Driver::initWindow() {
    if (!par::window) {
        Window::n = 0;
        win.push_back(placeWindow(*this, 1));
        return;
    }
    if (std::ranges::count(alt, 1) == 0) error("--alt must contain 1 with --window");
    Window::size = std::ranges::max(alt);
    Window::n = -1;
    // With 10 markers and a width of 3 the last start is 8. With fewer markers than the width it
    // is below 1, and the walk gives no window.
    Window::end = nMarker - Window::size + 1;
    Window::gap = findGaps(*this);
}

bool Driver::slideWindow_BASIC() {
    long long start = Window::n < 0 ? 1 : 0LL + currentWindow().start + par::winstep;
    // A gap that a long step has passed over also counts: the walk steps back to just behind it.
    std::vector<int>& gaps = Window::gap;
    // With a width of 3 and a gap after marker 5, a start of 4 would cover 4 to 6 and so moves to
    // 6; a start of 3 ends at 5 and stays.
    while (start <= Window::end && !gaps.empty() && gaps.front() < start + Window::size - 1) {
        start = gaps.front() + 1;
        gaps.erase(gaps.begin());
    }
    if (start > Window::end) return false;

    ++Window::n;
    win.push_back(placeWindow(*this, start));
    const std::string position = describe(currentWindow());
    std::cerr << position;
    if (par::win_all_results) std::cout << "\n\n" << position;
    return true;
}

std::vector<int> Driver::windowLoci() const {
    std::vector<int> loci;
    for (int marker : currentWindow().phased) {
        loci.insert(loci.end(), markerLoci[marker - 1].begin(), markerLoci[marker - 1].end());
    }
    return loci;
}

std::string Driver::firstLocusName(int marker) const {
    const std::vector<int>& loci = markerLoci[marker - 1];
    // A marker without loci is caught first, because front() of an empty vector is undefined.
    return loci.empty() ? "" : sample->locus[loci.front() - 1]->name;
}
