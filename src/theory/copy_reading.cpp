#include "theory/copy_reading.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace tq {

namespace {

// Whether `copy` is `given` (a dotted or double-dotted value) written with
// fewer of its dots: the note as it stands before the Dot is pressed on it.
bool BeforeItsDots(int copy, int given) {
    if (copy <= 0 || copy >= given) return false;
    for (int dots = 1; dots <= 2; ++dots) {
        // given = base * (2^(dots+1) - 1) / 2^dots
        const int parts = (1 << (dots + 1)) - 1;
        if ((given << dots) % parts != 0) continue;
        const int base = (given << dots) / parts;
        for (int fewer = 0; fewer < dots; ++fewer)
            if (copy * (1 << fewer) == base * ((1 << (fewer + 1)) - 1)) return true;
    }
    return false;
}

// The reading of a copy, by the fewest notes changed, left out or added,
// then (written so far, in bars of `barTicks`) the fewest notes read as a
// longer value, or as a note more, that runs past the end of its bar, then the
// fewest notes left out or added, then the least drift of the copied notes
// from their given notes' times. Written so far, the given notes after the
// last one the copy reaches count for nothing.
CopyReading Read(const std::vector<int>& givenTicks, const std::vector<int>& copyTicks, bool writtenSoFar,
                 int barTicks = 0) {
    const size_t n = givenTicks.size(), m = copyTicks.size();
    std::vector<int> givenAt(n + 1, 0), copyAt(m + 1, 0);
    for (size_t i = 0; i < n; ++i) givenAt[i + 1] = givenAt[i] + givenTicks[i];
    for (size_t j = 0; j < m; ++j) copyAt[j + 1] = copyAt[j] + copyTicks[j];
    // Notes changed, left out or added; those of a copy read as written so
    // far that a longer value, or a note more, would carry past their bar's
    // end (a bar a note is left out of, whose next bar's first note is read
    // as its last note written long or as a note more, would show more than
    // its time); those left out or added (counted only written so far); how
    // far the copy drifts.
    using Cost = std::tuple<int, int, int, long long>;
    const int stray = writtenSoFar ? 1 : 0;
    std::vector<std::vector<Cost>> cost(n + 1, std::vector<Cost>(m + 1, Cost{0, 0, 0, 0}));
    auto plus = [](const Cost& c, int edits, int over, int strays, long long drift) {
        return Cost{std::get<0>(c) + edits, std::get<1>(c) + over, std::get<2>(c) + strays, std::get<3>(c) + drift};
    };
    // Along the best reading of each (i, j): the bar its last copied note
    // stands in (-1: none yet) and the ticks that bar holds so far.
    std::vector<std::vector<int>> barAt(n + 1, std::vector<int>(m + 1, -1)), held(n + 1, std::vector<int>(m + 1, 0));
    const bool byBars = writtenSoFar && barTicks > 0;
    // Copied note j standing in the bar of given note `in` after the reading
    // of (pi, pj): whether that bar then holds more than its time.
    const auto over = [&](size_t pi, size_t pj, size_t in, size_t j) {
        if (!byBars) return 0;
        const int bar = givenAt[in] / barTicks;
        return (barAt[pi][pj] == bar ? held[pi][pj] : 0) + copyTicks[j - 1] > barTicks ? 1 : 0;
    };
    // Written so far, the last note written may still take its dots: as the
    // start of a dotted note it copies that note unchanged.
    const auto same = [&](size_t i, size_t j) {
        return givenTicks[i - 1] == copyTicks[j - 1] ||
               (writtenSoFar && j == m && BeforeItsDots(copyTicks[j - 1], givenTicks[i - 1]));
    };
    const auto together = [&](size_t i, size_t j) {
        return plus(cost[i - 1][j - 1], same(i, j) ? 0 : 1, over(i - 1, j - 1, i - 1, j), 0,
                    std::llabs(static_cast<long long>(givenAt[i - 1]) - copyAt[j - 1]));
    };
    const auto leftOut = [&](size_t i, size_t j) { return plus(cost[i - 1][j], 1, 0, stray, 0); };
    // A note more stands in the bar of the given note before it.
    const auto added = [&](size_t i, size_t j) {
        return plus(cost[i][j - 1], 1, i > 0 ? over(i, j - 1, i - 1, j) : 0, stray, 0);
    };
    const auto follow = [&](size_t i, size_t j, size_t pi, size_t pj, size_t in, bool placed) {
        barAt[i][j] = barAt[pi][pj];
        held[i][j] = held[pi][pj];
        if (!placed || !byBars) return;
        const int bar = givenAt[in] / barTicks;
        held[i][j] = (barAt[pi][pj] == bar ? held[pi][pj] : 0) + copyTicks[j - 1];
        barAt[i][j] = bar;
    };
    for (size_t i = 1; i <= n; ++i) {
        cost[i][0] = leftOut(i, 0);
        follow(i, 0, i - 1, 0, 0, false);
    }
    for (size_t j = 1; j <= m; ++j) {
        cost[0][j] = plus(cost[0][j - 1], 1, 0, stray, 0);
        follow(0, j, 0, j - 1, 0, byBars);
    }
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j) {
            const Cost t = together(i, j), l = leftOut(i, j), a = added(i, j);
            cost[i][j] = std::min({t, l, a});
            if (cost[i][j] == t)
                follow(i, j, i - 1, j - 1, i - 1, true);
            else if (cost[i][j] == l)
                follow(i, j, i - 1, j, 0, false);
            else
                follow(i, j, i, j - 1, i - 1, true);
        }
    // Written so far, the copy reaches the given note where its reading
    // costs least (the furthest of equal ones).
    size_t reached = n;
    if (writtenSoFar)
        for (size_t k = n; k-- > 0;)
            if (cost[k][m] < cost[reached][m]) reached = k;
    CopyReading r{std::vector<int>(m, -1), std::vector<int>(n, -1)};
    size_t i = reached, j = m;
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 && cost[i][j] == together(i, j)) {
            --i, --j;
            r.given[j] = static_cast<int>(i);
            r.copied[i] = static_cast<int>(j);
        } else if (i > 0 && cost[i][j] == leftOut(i, j)) {
            --i;
        } else {
            --j;
        }
    }
    return r;
}

}  // namespace

CopyReading ReadCopy(const std::vector<int>& givenTicks, const std::vector<int>& copyTicks) {
    return Read(givenTicks, copyTicks, false);
}

CopyReading ReadCopyAsWritten(const std::vector<int>& givenTicks, const std::vector<int>& copyTicks, int barTicks) {
    return Read(givenTicks, copyTicks, true, barTicks);
}

std::vector<int> BarsOfCopy(const std::vector<int>& givenTicks, const std::vector<int>& copyTicks, int barTicks) {
    std::vector<int> bars(copyTicks.size(), 0);
    if (barTicks <= 0) return bars;
    std::vector<int> givenBar;
    int at = 0;
    for (int t : givenTicks) {
        givenBar.push_back(at / barTicks);
        at += t;
    }
    const int last = at > 0 ? (at - 1) / barTicks : 0;
    const CopyReading reading = ReadCopyAsWritten(givenTicks, copyTicks, barTicks);
    int bar = 0;
    for (size_t j = 0; j < copyTicks.size(); ++j) {
        if (reading.given[j] >= 0) bar = givenBar[static_cast<size_t>(reading.given[j])];
        bars[j] = std::min(bar, last);
    }
    return bars;
}

}  // namespace tq
