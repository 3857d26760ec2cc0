#include "theory/copy_reading.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace tq {

namespace {

// The reading of a copy, by the fewest notes changed, left out or added,
// then (written so far) the fewest notes left out or added, then the least
// drift of the copied notes from their given notes' times. Written so far,
// the given notes after the last one the copy reaches count for nothing.
CopyReading Read(const std::vector<int>& givenTicks, const std::vector<int>& copyTicks, bool writtenSoFar) {
    const size_t n = givenTicks.size(), m = copyTicks.size();
    std::vector<int> givenAt(n + 1, 0), copyAt(m + 1, 0);
    for (size_t i = 0; i < n; ++i) givenAt[i + 1] = givenAt[i] + givenTicks[i];
    for (size_t j = 0; j < m; ++j) copyAt[j + 1] = copyAt[j] + copyTicks[j];
    // Notes changed, left out or added; those left out or added (counted
    // only for a copy read as written so far); how far the copy drifts.
    using Cost = std::tuple<int, int, long long>;
    const int stray = writtenSoFar ? 1 : 0;
    std::vector<std::vector<Cost>> cost(n + 1, std::vector<Cost>(m + 1, Cost{0, 0, 0}));
    auto plus = [](const Cost& c, int edits, int strays, long long drift) {
        return Cost{std::get<0>(c) + edits, std::get<1>(c) + strays, std::get<2>(c) + drift};
    };
    for (size_t i = 1; i <= n; ++i) cost[i][0] = plus(cost[i - 1][0], 1, stray, 0);
    for (size_t j = 1; j <= m; ++j) cost[0][j] = plus(cost[0][j - 1], 1, stray, 0);
    auto together = [&](size_t i, size_t j) {
        return plus(cost[i - 1][j - 1], givenTicks[i - 1] == copyTicks[j - 1] ? 0 : 1, 0,
                    std::llabs(static_cast<long long>(givenAt[i - 1]) - copyAt[j - 1]));
    };
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j)
            cost[i][j] = std::min({together(i, j), plus(cost[i - 1][j], 1, stray, 0), plus(cost[i][j - 1], 1, stray, 0)});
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
        } else if (i > 0 && cost[i][j] == plus(cost[i - 1][j], 1, stray, 0)) {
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

CopyReading ReadCopyAsWritten(const std::vector<int>& givenTicks, const std::vector<int>& copyTicks) {
    return Read(givenTicks, copyTicks, true);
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
    const CopyReading reading = ReadCopyAsWritten(givenTicks, copyTicks);
    int bar = 0;
    for (size_t j = 0; j < copyTicks.size(); ++j) {
        if (reading.given[j] >= 0) bar = givenBar[static_cast<size_t>(reading.given[j])];
        bars[j] = std::min(bar, last);
    }
    return bars;
}

}  // namespace tq
