/*
 * Draws random material for interval exercises: a name written into a label, or a kind of interval
 * with a count from a fixed table. For a name, a number from 1 to 8 is drawn first and then a
 * quality that suits it, and the spelled text is compared with the names already given out. The
 * caller owns that list and must record each new caption before asking for the next, since nothing
 * here updates it.
 */
#include "lessons/intervals/random_interval_names.h"

#include <array>
#include <span>

#include "common/lesson_set.h"
#include "common/state.h"
#include "lessons/intervals/interval_names.h"
#include "platform/numeric.h"
#include "platform/random.h"

namespace tq {
namespace {

// Labels past this bound skip the comparison: with all twelve restricted names taken, a thirteenth
// label could never find a free one.
constexpr int kComparedLabels = 12;
// Restricted drawing knows exactly twelve names, so twelve labels always
// find a free one; the bound only keeps a broken terminology (which spells
// fewer than twelve names) from drawing for ever.
constexpr int kMostDraws = 100000;

// Octaves are not reduced, so 8 is listed beside 1, and a number above 8 would count as imperfect.
bool Perfect(int number) { return number == 1 || number == 4 || number == 5 || number == 8; }

// Qualities by draw r: perfect numbers r = Int(Rnd * 3), the others
// r = Int(Rnd * 4), restricted r = Int(Rnd * 2).
constexpr std::array<int, 3> kPerfectQualities = {kPerfectInterval, kDiminishedInterval, kAugmentedInterval};
constexpr std::array<int, 4> kImperfectQualities = {kMajorInterval, kMinorInterval, kDiminishedInterval,
                                                    kAugmentedInterval};
constexpr std::array<int, 2> kRestrictedQualities = {kMinorInterval, kMajorInterval};

// The lessons that never ask for a diminished second.
const LessonSet& NoDiminishedSecond() {
    static const LessonSet kLessons = LessonSet::Of({42, 45});
    return kLessons;
}

// Unrestricted qualities are equally likely, except that the replaced diminished second gives
// major two chances in four. A restricted perfect number uses up no random draw.
int DrawQuality(int number, bool restricted) {
    if (Perfect(number)) return restricted ? kPerfectInterval : kPerfectQualities[static_cast<size_t>(Int(Rnd() * 3))];
    if (restricted) return kRestrictedQualities[static_cast<size_t>(Int(Rnd() * 2))];
    const int quality = kImperfectQualities[static_cast<size_t>(Int(Rnd() * 4))];
    if (number == 2 && quality == kDiminishedInterval && NoDiminishedSecond().Has(g.nLesson)) return kMajorInterval;
    return quality;
}

// Compares spelled text, so the entries must be in the same terminology as the new name.
bool IsUsed(const UsedIntervalNames& used, const QString& name) {
    for (int i = 1; i <= kComparedLabels && i < static_cast<int>(used.size()); ++i)
        if (used[static_cast<size_t>(i)] == name) return true;
    return false;
}

struct IntervalKind {
    const char* description;
    int count;
};

constexpr std::array<IntervalKind, 11> kMajorKeyIntervalKinds = {{
    {"minor seconds", 2},
    {"major seconds", 5},
    {"minor thirds", 4},
    {"major thirds", 3},
    {"augmented fourth", 1},
    {"perfect fourths", 5},
    {"diminished fifth", 1},
    {"minor sixths", 3},
    {"major sixths", 4},
    {"minor sevenths", 5},
    {"major sevenths", 2},
}};

constexpr std::array<IntervalKind, 16> kMinorKeyIntervalKinds = {{
    {"augmented second", 1},
    {"minor seconds", 3},
    {"major seconds", 3},
    {"minor thirds", 4},
    {"major thirds", 3},
    {"perfect fourths", 4},
    {"diminished fourth", 1},
    {"augmented fourth", 1},
    {"perfect fifths", 4},
    {"diminished fifth", 1},
    {"augmented fifth", 1},
    {"minor sixths", 3},
    {"major sixths", 4},
    {"diminished seventh", 1},
    {"minor sevenths", 3},
    {"major sevenths", 3},
}};

}  // namespace

void SetRandomIntervalName(int Index, const UsedIntervalNames& used, bool restricted, ControlArray<Label>* objLabel) {
    if (!objLabel || !objLabel->IsLoaded(Index)) return;
    const int term = g.nIntervalTerm;
    QString name;
    for (int draws = 0; draws < kMostDraws; ++draws) {
        const int number = Int(Rnd() * 8) + 1;
        const int quality = DrawQuality(number, restricted);
        name = QualitySymbol(term, quality) + NumberSymbol(number);
        if (Index > kComparedLabels || !IsUsed(used, name)) break;
        // Only major and minor have a counterpart to try. If a major third is used, the minor
        // third is tested, and a new number is drawn only when both are taken.
        if (quality != kMajorInterval && quality != kMinorInterval) continue;
        const int other = quality == kMajorInterval ? kMinorInterval : kMajorInterval;
        name = QualitySymbol(term, other) + NumberSymbol(number);
        if (!IsUsed(used, name)) break;
    }
    (*objLabel)(Index).Caption = name;
}

// Each kind is equally likely, whatever its count. With a major key, a draw of 0.3 gives Int(0.3 *
// 11) = 3, the row "major thirds", and returns 3.
int GetRandomIntervalKind(QString& description, int major) {
    const std::span<const IntervalKind> kinds = major != 0 ? std::span<const IntervalKind>(kMajorKeyIntervalKinds)
                                                           : std::span<const IntervalKind>(kMinorKeyIntervalKinds);
    const IntervalKind& kind = kinds[static_cast<size_t>(Int(Rnd() * static_cast<double>(kinds.size())))];
    description = QString::fromLatin1(kind.description);
    return kind.count;
}

}  // namespace tq
