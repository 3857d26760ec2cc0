/*
 * Chooses what a melody-transposition lesson asks, from the melody's clef and range and the key
 * and draw passed in; no state is kept between calls. MelodyInstruction picks the sentence, and
 * the octave tasks of lessons 90 and 91 also test the answer's steps. ChooseTranspositionKind
 * turns a draw into an interval or instrument, which the layout code passes to AnswerWithinReach
 * and draws again on a miss. KeyCopyWithinReach is the matching test for a copy into another key.
 */
#include "lessons/transposition/melody_tasks.h"

#include <array>

#include "theory/keys.h"

namespace tq {

namespace {

const QString kS1 = QStringLiteral("Name the key of the following melody. Transpose it down an octave in the treble clef.");
const QString kS2 = QStringLiteral("Name the key of the following melody. Transpose it down an octave in the bass clef.");
const QString kS3 = QStringLiteral("Name the key of the following melody. Transpose it up an octave in the bass clef.");
const QString kS4 = QStringLiteral("Name the key of the following melody. Transpose it up an octave in the treble clef.");
const QString kSignatureTail =
    QStringLiteral(" clef using the correct key signature and omitting any unnecessary accidentals.");
QString Octave(const char* direction, const char* clef) {
    return QStringLiteral("Name the key. Transpose it %1 an octave in the %2").arg(direction, clef) + kSignatureTail;
}
QString SamePitch(const char* clef) {
    return QStringLiteral("Name the key. Re-write this melody at the same pitch in the %1").arg(clef) + kSignatureTail;
}
const QString kT1 = QStringLiteral("Transpose as indicated.");
const QString kT2 = QStringLiteral("Transpose as indicated in the Alto clef.");
const QString kT3 = QStringLiteral("Transpose as indicated in the Tenor clef.");

constexpr int kTrebleMelody = 0;
constexpr int kBassMelody = 1;

// How many steps higher a pitch stands on the bass staff than on the treble
// staff.
constexpr int kBassAboveTreble = 12;

// Whether the melody, moved `octaves` octaves and written in the treble
// (else the bass) clef, stands on the answer steps.
bool OctaveFits(const MelodyRange& m, int octaves, bool treble) {
    // Adds the octave move and the change of clef in steps. A bass melody taken up into the treble
    // clef gets 7 - 12 = -5, so its lowest note must stand on -2 or higher.
    const int shift = 7 * octaves + (m.clef == kBassMelody ? -kBassAboveTreble : 0) + (treble ? 0 : kBassAboveTreble);
    return m.lowestOnStaff + shift >= kLowestAnswerStep && m.highestOnStaff + shift <= kHighestAnswerStep;
}

// Lesson 90's choice, and lesson 91's octave form with the longer texts: the
// clef the range picks, else the other where only it holds the answer.
QString OctaveTask(const MelodyRange& m, bool withSignature) {
    const int octaves = m.clef == kTrebleMelody ? -1 : 1;
    bool treble = m.clef == kTrebleMelody ? m.lowStep > -2 : !(m.highStep < 0 && m.clef == kBassMelody);
    // The clef chosen by range gives way only when it fails and the other fits; if both fail, it
    // stands.
    if (!OctaveFits(m, octaves, treble) && OctaveFits(m, octaves, !treble)) treble = !treble;
    if (octaves < 0) return treble ? (withSignature ? Octave("down", "treble") : kS1)
                                   : (withSignature ? Octave("down", "bass") : kS2);
    return treble ? (withSignature ? Octave("up", "treble") : kS4) : (withSignature ? Octave("up", "bass") : kS3);
}

// The order of the tests matters, since later ones rely on earlier ones having failed. A treble
// melody with lowStep -3 and highStep 2 fails the first and gets the alto clef. A bass melody
// spanning 0 to 10 matches no bass test and ends at the last return.
QString Lesson92Task(const MelodyRange& m) {
    if (m.lowStep > -2 && m.clef == kTrebleMelody) return Octave("down", "treble");
    if (m.highStep > 0 && m.clef == kTrebleMelody) return Octave("down", "alto");
    if (m.clef == kTrebleMelody) return Octave("down", "tenor");
    if (m.highStep < 0 && m.clef == kBassMelody) return Octave("up", "bass");
    if (m.lowStep < 0 && m.clef == kBassMelody) return Octave("up", "tenor");
    if (m.highStep < 10 && m.clef == kBassMelody) return SamePitch("tenor");
    if (m.clefPos == -1) {
        if (m.lowStep > -2) return SamePitch("treble");
        if (m.highStep < 2) return SamePitch("bass");
        return Octave("down", "bass");
    }
    if (m.clefPos == 1) {
        if (m.lowStep >= 0) return SamePitch("treble");
        if (m.lowStep <= -6) return SamePitch("bass");
        if (m.highStep <= 0) return Octave("down", "bass");
    }
    return Octave("up", "treble");
}

struct KindRow {
    // A run of blanks marks where the caption shows the instrument's key; the layout code searches
    // for it.
    const char* text;
    int keyChange;
    int instrumentKey;
    // Replaced by `by` when the given key lies beyond `limit` (above it for
    // a positive limit, below it for a negative one).
    int limit;
    // One replacement is enough for given keys -7..7. The first four rows replace one another, so
    // lesson 93's draw stays among upward intervals.
    int by;
    int steps;  // an interval's move on the staff; 0 for an instrument
};
constexpr int kFirstInstrumentKind = 8;
// In each row limit + keyChange is 7 or -7. Up a major second from key 6 would give 8, so row 2 is
// taken and gives 6 - 3 = 3. Moving rows means renumbering `by` and kFirstInstrumentKind.
constexpr std::array<KindRow, 12> kTranspositionKinds = {{
    {"up a major second", 2, 0, 5, 2, 1},
    {"up a major third", 4, 0, 3, 3, 2},
    {"up a minor third", -3, 0, -4, 0, 2},
    {"up a perfect fourth", -1, 0, -6, 1, 3},
    {"down a major second", -2, 0, -5, 6, -1},
    {"down a major third", -4, 0, -3, 7, -2},
    {"down a minor third", 3, 0, 4, 4, -2},
    {"down a perfect fourth", 1, 0, 6, 5, -3},
    {"for       saxophone", 3, -3, 4, 4, 0},
    {"for       clarinet", 2, -2, 5, 2, 0},
    {"for       trumpet", 2, -2, 5, 2, 0},
    {"for horn in F", 1, 0, 6, 5, 0},
}};

}  // namespace

QString MelodyInstruction(int lesson, const MelodyRange& melody, bool rewrite, int taskMode) {
    switch (lesson) {
        case 90:
            return OctaveTask(melody, false);
        case 91:
            if (rewrite) return SamePitch(melody.clef == kTrebleMelody ? "treble" : "bass");
            return OctaveTask(melody, true);
        case 92:
            return Lesson92Task(melody);
        case 94:
            if (taskMode != 0) return kT1;
            return CClefCopyInstruction(CClefOfCopy(melody));
        default:
            return {};
    }
}

TranspositionKind ChooseTranspositionKind(int drawn, int givenKey) {
    int kind = drawn >= 0 && drawn < static_cast<int>(kTranspositionKinds.size()) ? drawn : 0;
    const KindRow& first = kTranspositionKinds[static_cast<size_t>(kind)];
    if ((first.limit > 0 && givenKey > first.limit) || (first.limit < 0 && givenKey < first.limit)) kind = first.by;
    // The final row supplies every field: a replaced instrument becomes an interval, with no key
    // of its own and a fixed octave.
    const KindRow& row = kTranspositionKinds[static_cast<size_t>(kind)];
    return {.kind = kind, .text = QString::fromLatin1(row.text), .keyChange = row.keyChange,
            .instrumentKey = row.instrumentKey, .steps = row.steps, .anyOctave = kind >= kFirstInstrumentKind};
}

// With steps 3, a highest note on 12 reaches 15 and passes; one on 13 reaches 16 and fails.
bool AnswerWithinReach(const TranspositionKind& kind, const MelodyRange& melody) {
    return kind.anyOctave || (melody.lowestOnStaff + kind.steps >= kLowestAnswerStep &&
                              melody.highestOnStaff + kind.steps <= kHighestAnswerStep);
}

CopyClef CClefOfCopy(const MelodyRange& melody) {
    if (melody.clef == kTrebleMelody) return melody.lowStep > -2 ? CopyClef::Alto : CopyClef::Tenor;
    return melody.highStep < 0 ? CopyClef::Tenor : CopyClef::Alto;
}

QString CClefCopyInstruction(CopyClef clef) { return clef == CopyClef::Tenor ? kT3 : kT2; }

bool KeyCopyWithinReach(const MelodyRange& melody, int givenKey, int target, CopyClef clef) {
    // The bottom line of each clef, in letters from C0: E4, G2, F3, D3.
    constexpr std::array<int, 4> kBottomLine = {30, 18, 24, 22};
    const int given = kBottomLine[melody.clef == kBassMelody ? 1 : 0];
    // A negative remainder keeps its sign in C++, so adding 7 and reducing again brings the
    // distance into 0..6.
    const int up = ((TonicLetterOfMajor(target) - TonicLetterOfMajor(givenKey)) % 7 + 7) % 7;
    // Beyond three letters up, going down is nearer: 5 becomes -2, which keeps the move within
    // -3..3.
    const int letters = up <= 3 ? up : up - 7;
    // The array is indexed by CopyClef, so both must keep the same order. Treble to alto at the
    // same pitch is 30 - 24 = 6 steps higher; a tonic one letter up makes it 7.
    const int shift = given - kBottomLine[static_cast<size_t>(clef)] + letters;
    return melody.lowestOnStaff + shift >= kLowestAnswerStep && melody.highestOnStaff + shift <= kHighestAnswerStep;
}

}  // namespace tq
