/*
 * Turns intervals into short names in three terminologies and reads such names back to invert
 * them. Going forward, a step distance and two pitches become a number and a semitone count, the
 * count table gives the quality, and the symbol table gives the text. The functions keep no
 * changing state, so they can be called in any order. Input that fits no table gives an empty or
 * shortened name rather than an error.
 */
#include "lessons/intervals/interval_names.h"

#include <array>
#include <vector>

namespace tq {
namespace {

// Guards the row index of kQualitySymbols, which is term - 1.
bool KnownNameTerm(int term) { return term >= 1 && term <= 3; }

// Quality symbols by terminology (rows) and quality 1..5 (columns).
constexpr std::array<std::array<const char*, 5>, 3> kQualitySymbols = {{
    {"+", "-", "\u00b0", "x", "P"},
    {"M", "m", "d", "A", "P"},
    {"maj ", "min ", "dim ", "aug ", "per "},
}};

// The semitone counts that give a number its qualities.
struct CountQuality {
    int semitones;
    int quality;
};
// Indexed by interval number, 1 for a unison to 8 for an octave; slot 0 is empty so that the
// number needs no shift. A count that is not listed, such as 6 for a third, has no quality.
const std::array<std::vector<CountQuality>, 9>& CountTable() {
    using Q = IntervalQuality;
    static const std::array<std::vector<CountQuality>, 9> kTable = {{
        {},
        // unison: its count keeps its sign, so both directions are named
        {{-1, Q::kDiminishedInterval}, {11, Q::kDiminishedInterval}, {0, Q::kPerfectInterval},
         {1, Q::kAugmentedInterval}, {-11, Q::kAugmentedInterval}},
        {{0, Q::kDiminishedInterval}, {1, Q::kMinorInterval}, {2, Q::kMajorInterval}, {3, Q::kAugmentedInterval}},
        {{2, Q::kDiminishedInterval}, {3, Q::kMinorInterval}, {4, Q::kMajorInterval}, {5, Q::kAugmentedInterval}},
        {{4, Q::kDiminishedInterval}, {5, Q::kPerfectInterval}, {6, Q::kAugmentedInterval}},
        {{6, Q::kDiminishedInterval}, {7, Q::kPerfectInterval}, {8, Q::kAugmentedInterval}},
        {{7, Q::kDiminishedInterval}, {8, Q::kMinorInterval}, {9, Q::kMajorInterval}, {10, Q::kAugmentedInterval}},
        // an augmented seventh spans twelve semitones, counted 0
        {{9, Q::kDiminishedInterval}, {10, Q::kMinorInterval}, {11, Q::kMajorInterval}, {0, Q::kAugmentedInterval}},
        {{11, Q::kDiminishedInterval}, {12, Q::kPerfectInterval}, {13, Q::kAugmentedInterval}},
    }};
    return kTable;
}

// The sixteen interval kinds the lessons describe in words.
struct IntervalDescription {
    const char* description;
    int quality;
    int number;
};
constexpr std::array<IntervalDescription, 16> kIntervalDescriptions = {{
    {"augmented second", kAugmentedInterval, 2},
    {"minor seconds", kMinorInterval, 2},
    {"major seconds", kMajorInterval, 2},
    {"minor thirds", kMinorInterval, 3},
    {"major thirds", kMajorInterval, 3},
    {"perfect fourths", kPerfectInterval, 4},
    {"diminished fourth", kDiminishedInterval, 4},
    {"augmented fourth", kAugmentedInterval, 4},
    {"perfect fifths", kPerfectInterval, 5},
    {"diminished fifth", kDiminishedInterval, 5},
    {"augmented fifth", kAugmentedInterval, 5},
    {"minor sixths", kMinorInterval, 6},
    {"major sixths", kMajorInterval, 6},
    {"diminished seventh", kDiminishedInterval, 7},
    {"minor sevenths", kMinorInterval, 7},
    {"major sevenths", kMajorInterval, 7},
}};

// The quality of the inversion, by quality.
constexpr std::array<int, 6> kInvertedQuality = {
    kNoQuality, kMinorInterval, kMajorInterval, kAugmentedInterval, kDiminishedInterval, kPerfectInterval,
};

// The quality a name begins with: its first character in terminologies 1
// and 2, its first three (the word without its blank) in terminology 3.
int QualityNamed(const QString& name, int term) {
    // The stored symbols of terminology 3 end in a blank, so they are trimmed before the
    // comparison. Case matters: in terminology 2 only it tells M from m.
    for (int q = kMajorInterval; q <= kPerfectInterval; ++q) {
        const QString symbol = QualitySymbol(term, q).trimmed();
        if (name.left(term == 3 ? 3 : 1) == symbol) return q;
    }
    return kNoQuality;
}

}  // namespace

// The text is read as UTF-8 because of the degree sign. An unknown term or quality gives an empty
// string, which lets callers join the result to a number without a test.
QString QualitySymbol(int term, int quality) {
    if (!KnownNameTerm(term) || quality < kMajorInterval || quality > kPerfectInterval) return {};
    return QString::fromUtf8(kQualitySymbols[static_cast<size_t>(term - 1)][static_cast<size_t>(quality - 1)]);
}

QString NumberSymbol(int number) { return number == 1 ? QStringLiteral("U") : QString::number(number); }

int QualityOfCount(int number, int semitones) {
    if (number < 1 || number > 8) return kNoQuality;
    for (const CountQuality& c : CountTable()[static_cast<size_t>(number)])
        if (c.semitones == semitones) return c.quality;
    return kNoQuality;
}

// Number 3 with 4 semitones is "M3" in terminology 2; with 6 semitones it is just "3". An unknown
// term gives plain digits, so a unison is then "1" and not "U".
QString IntervalName(int number, int semitones, int term) {
    if (!KnownNameTerm(term)) return QString::number(number);
    return QualitySymbol(term, QualityOfCount(number, semitones)) + NumberSymbol(number);
}

namespace {

// The number of an interval between two pitches and its semitone count, as
// QualityOfCount reads them.
struct CountedInterval {
    int number;
    int semitones;
};
// Folds a compound interval by one octave: 9 steps count as 2, a third, while 7 steps stay an
// octave.
CountedInterval CountOfPitches(int steps, int lowerPitch, int upperPitch, bool upperPlain) {
    const int number = (steps > 7 ? steps - 7 : steps) + 1;
    const bool unison = number == 1;
    // An upper note flagged plain takes the lower note's pitch, so the count is 0 and the unison
    // perfect.
    if (unison && upperPlain) upperPitch = lowerPitch;
    int count = upperPitch - lowerPitch;
    // A third from pitch 9 to pitch 1 gives -8, and 12 more makes it 4, a major third. Unisons are
    // left out because the table tells their direction by the sign.
    if (upperPitch < lowerPitch && !unison) count += 12;
    // Equal pitches give 0 and become 12, perfect; 1 becomes 13, augmented. A count of 11 is
    // already the diminished octave and must stay, hence the limit of 10.
    if (number == 8 && count <= 10) count += 12;
    return {number, count};
}

}  // namespace

QString IntervalNameOfPitches(int steps, int lowerPitch, int upperPitch, bool upperPlain, int term) {
    const CountedInterval c = CountOfPitches(steps, lowerPitch, upperPitch, upperPlain);
    return IntervalName(c.number, c.semitones, term);
}

// A diminished unison may also be answered as augmented: pitches 0 and 11 at 0 steps accept both
// "dU" and "AU" in terminology 2. An augmented unison accepts only its own name.
bool AnswerNamesPitches(int steps, int lowerPitch, int upperPitch, bool upperPlain, int term, const QString& answer) {
    const CountedInterval c = CountOfPitches(steps, lowerPitch, upperPitch, upperPlain);
    if (IntervalName(c.number, c.semitones, term) == answer) return true;
    return c.number == 1 && QualityOfCount(1, c.semitones) == kDiminishedInterval &&
           answer == QualitySymbol(term, kAugmentedInterval) + NumberSymbol(1);
}

int QualityOfPitches(int steps, int lowerPitch, int upperPitch, bool upperPlain) {
    const CountedInterval c = CountOfPitches(steps, lowerPitch, upperPitch, upperPlain);
    return QualityOfCount(c.number, c.semitones);
}

// The description must match a table entry exactly, singular or plural as listed: "perfect fifths"
// is found, "perfect fifth" gives an empty string.
QString GetIntervalSymbol(const QString& description, int term) {
    if (!KnownNameTerm(term)) return {};
    for (const IntervalDescription& k : kIntervalDescriptions)
        if (description == QLatin1String(k.description)) return QualitySymbol(term, k.quality) + NumberSymbol(k.number);
    return {};
}

// The number becomes 9 minus itself, so "M3" turns into "m6". A unison ends in U, which is no
// digit and reads as 0, giving 8; an 8 gives U in return.
QString InvertIntervalName(const QString& name, int term) {
    const QChar last = name.isEmpty() ? QChar() : name.back();
    const int value = last >= u'0' && last <= u'9' ? last.unicode() - u'0' : 0;
    const QString number = value == 0 ? QStringLiteral("8") : value == 8 ? QStringLiteral("U") : QString::number(9 - value);
    if (name.size() < 2 || !KnownNameTerm(term)) return number;
    // A name whose quality is not recognised picks slot 0, kNoQuality, and so comes back as the
    // inverted number alone.
    return QualitySymbol(term, kInvertedQuality[static_cast<size_t>(QualityNamed(name, term))]) + number;
}

}  // namespace tq
