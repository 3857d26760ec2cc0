#pragma once
// The checker of lessons 67 and 69 and the rules it is built from, which the
// cadence lessons share: which answer column a tile stands in, and which
// chords a cadence answer names.
//
// The checker compares the answers with the notes, not with hidden values:
// from the key name and the degrees that the kind (and pair) tiles imply it
// builds the two expected chords and asks the four-part triad check whether
// the chords of the cadence's two bars are those chords. The key name is the
// item: it is the only answer the checker colours.
#include <functional>
#include <optional>
#include <span>

#include <QString>
#include <QStringList>

#include "lessons/cadences/identify_cadences.h"

namespace tq {

inline const QString kInvalidCadence = QStringLiteral("Invalid Cadence.");
inline const QString kIncorrectCadenceKey = QStringLiteral("Incorrect Key.");
// Three right cadences make 100.00002, shown as 100%.
// The in-use columns of the cadence-kind tiles (lblAs) and the chord-pair
// tiles (lblPunc) of lessons 67 and 69.
constexpr int kCadenceKindColumn = 3;
constexpr int kCadencePairColumn = 4;
constexpr double kCadenceWeight = 33.33334;

// Sets the key name to expect the chord on `degree` of its key: the
// dominant of a minor key has its leading note raised.
void ExpectCadenceChord(MusicKey& key, int degree);

// A tile or key name at `left` answers the cadence whose answer lines start
// at `x1` when both, cut down to the 15-twip grid, are equal; the row it
// stands in does not matter.
bool StandsUnderCadence(double left, double x1);

// The degrees of a cadence's first and second chord.
struct CadenceDegrees {
    int first = 1;
    int second = 1;
    bool operator==(const CadenceDegrees&) const = default;
};

// The kind two written chords spell: `chordHolds(bar, degree)` judges the
// chord that closes the cadence's first (0) or second (1) bar as the chord on
// `degree` and marks it as the triad check does. Gives the first of `kinds`
// whose two chords hold. When none does, the chords are judged once more as
// the kind they come nearest, the first whose opening chord holds, else the
// first whose closing chord holds: a cadence fails whole, but only a chord
// that is wrong for it is left red, never its right neighbour.
std::optional<size_t> CadenceKindWritten(std::span<const CadenceDegrees> kinds,
                                         const std::function<bool(int bar, int degree)>& chordHolds);

// The chords that the kind tiles of one cadence (captions "Perfect",
// "Plagal", "Imperfect", "V-I", "IV-I", "I-V", "IV-V", from the back tile to
// the front one) name; a later tile overrides an earlier one. With numerals
// (lesson 69) the kind tiles count only beside a pair tile (`pair`, the one
// in front under the cadence), and the kind names the chords the pair
// agrees with: "Perfect" with "V-I" is V-I, with any other pair I-I. No
// tile names I-I, which no cadence has.
CadenceDegrees DegreesOfCadenceAnswer(CadenceAnswers answers, const QStringList& kinds,
                                      const std::optional<QString>& pair);

// Grades an exercise of lesson 67 or 69. Per cadence the key name in front
// under it is judged: it fails "Invalid Cadence." when
// the bars' chords (only the notes that end their bar count, read as drawn
// under the cadence's key signature) are not the chords its key and the kind
// name, and "Incorrect Key." when they are but it names another signature
// than the cadence's or carries a sign its tonic does not take; otherwise it
// earns 33.33334. Each further key name under the same cadence turns red
// "Incorrect Key." and earns nothing; key names under no cadence, and kind
// and pair tiles, are left as they are. Both chords are judged, and each
// that is not the one named turns red "Incorrect Triad.". Each judged key
// name keeps the degree and raised notes of its second chord.
void CalculateIdentifyCadences(frmTonquill& frm, CadenceAnswers answers, ControlArray<Note>& NoteSymbol,
                               ControlArray<MusicKey>& ChordSymbol, ControlArray<Accidental>& KeySign,
                               ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                               ControlArray<Line>& LineBase, ControlArray<Label>& lblAs,
                               ControlArray<Metre>& tmMeter, ControlArray<Label>& lblPunc);

}  // namespace tq
