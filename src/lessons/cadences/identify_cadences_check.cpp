#include "lessons/cadences/identify_cadences_check.h"

#include <array>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "lessons/cadences/cadence_staves.h"
#include "lessons/exercise_frame.h"
#include "lessons/scales/key_name_check.h"
#include "lessons/triads/chord_checks.h"
#include "palettes/answer_placer.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

constexpr double kColumnGrid = 15;
constexpr int kDominantDegree = 5;
// The third of the dominant (two letters above its root), raised in minor.
constexpr int kRaisedThirdOfDominant = 4;

constexpr CadenceDegrees kNoCadence{1, 1};

// The chords a tile names alone (every tile of lesson 67, the pair tiles).
struct KindDegrees {
    const char* caption;
    CadenceDegrees degrees;
};
constexpr std::array<KindDegrees, 7> kKindDegrees = {{
    {"Perfect", {5, 1}},
    {"Plagal", {4, 1}},
    {"Imperfect", {1, 5}},
    {"V-I", {5, 1}},
    {"IV-I", {4, 1}},
    {"I-V", {1, 5}},
    {"IV-V", {4, 5}},
}};

// With numerals, a kind tile beside a pair tile: the first rule whose kind
// and pair match (no pair: any pair) gives the chords; a pair tile's own
// caption as the kind names its chords whatever the pair.
struct KindWithPair {
    const char* kind;
    const char* pair;
    CadenceDegrees degrees;
};
constexpr std::array<KindWithPair, 7> kKindsWithPair = {{
    {"Perfect", "V-I", {5, 1}},
    {"Perfect", nullptr, {1, 1}},
    {"Plagal", "IV-I", {4, 1}},
    {"Plagal", nullptr, {1, 1}},
    {"Imperfect", "I-V", {1, 5}},
    {"Imperfect", "IV-V", {4, 5}},
    {"Imperfect", nullptr, {5, 5}},
}};

CadenceDegrees DegreesOfTile(CadenceAnswers answers, const QString& kind, const QString& pair) {
    if (answers == CadenceAnswers::KindAndNumerals) {
        for (const KindWithPair& rule : kKindsWithPair)
            if (kind == QLatin1String(rule.kind) && (!rule.pair || pair == QLatin1String(rule.pair)))
                return rule.degrees;
    }
    for (const KindDegrees& k : kKindDegrees)
        if (kind == QLatin1String(k.caption)) return k.degrees;
    return kNoCadence;
}

// Tiles in use of a column standing under the cadence, the one in front first.
template <class T>
std::vector<T*> UnderCadence(ControlArray<T>& tiles, int column, double x1) {
    std::vector<T*> found;
    for (int i : InUseFrontFirst(tiles, column))
        if (tiles.IsLoaded(i) && StandsUnderCadence(tiles(i).Left, x1)) found.push_back(&tiles(i));
    return found;
}

// Beats of a bar by the Metre's Pulses code; another code keeps `previous`.
int BeatsInBar(int pulses, int previous) {
    constexpr std::array<int, 3> kBeats = {2, 3, 4};
    return pulses >= 1 && pulses <= 3 ? kBeats[static_cast<size_t>(pulses - 1)] : previous;
}

}  // namespace

bool StandsUnderCadence(double left, double x1) { return FloorTo(left, kColumnGrid) == FloorTo(x1, kColumnGrid); }

std::optional<size_t> CadenceKindWritten(std::span<const CadenceDegrees> kinds,
                                         const std::function<bool(int bar, int degree)>& chordHolds) {
    for (size_t k = 0; k < kinds.size(); ++k)
        if (chordHolds(0, kinds[k].first) && chordHolds(1, kinds[k].second)) return k;
    if (kinds.empty()) return std::nullopt;
    // The tries above left each bar marked by the last kind tried on it;
    // the nearest kind judges both bars again.
    auto nearest = [&]() -> size_t {
        for (size_t k = 0; k < kinds.size(); ++k)
            if (chordHolds(0, kinds[k].first)) return k;
        for (size_t k = 0; k < kinds.size(); ++k)
            if (chordHolds(1, kinds[k].second)) return k;
        return 0;
    };
    const CadenceDegrees& near = kinds[nearest()];
    chordHolds(0, near.first);
    chordHolds(1, near.second);
    return std::nullopt;
}

void ExpectCadenceChord(MusicKey& key, int degree) {
    key.RomanNumber = degree;
    key.ChordRaisedNotes = degree == kDominantDegree && key.ScaleMode != 0 ? kRaisedThirdOfDominant : 0;
}

CadenceDegrees DegreesOfCadenceAnswer(CadenceAnswers answers, const QStringList& kinds,
                                      const std::optional<QString>& pair) {
    if (answers == CadenceAnswers::KindAndNumerals && !pair) return kNoCadence;
    CadenceDegrees degrees = kNoCadence;
    for (const QString& kind : kinds) degrees = DegreesOfTile(answers, kind, pair.value_or(QString()));
    return degrees;
}

void CalculateIdentifyCadences(frmTonquill& frm, CadenceAnswers answers, ControlArray<Note>& NoteSymbol,
                               ControlArray<MusicKey>& ChordSymbol, ControlArray<Accidental>& KeySign,
                               ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                               ControlArray<Line>& LineBase, ControlArray<Label>& lblAs,
                               ControlArray<Metre>& tmMeter, ControlArray<Label>& lblPunc) {
    BeginGrading(frm);
    const bool signatures = KeySign.UBound() > 0;
    int beats = 0;
    for (int w = 1; w <= LineBase.UBound(); ++w) {
        if (!LineBase.IsLoaded(w)) continue;
        const double x1 = LineBase(w).X1;
        const bool metre = tmMeter.IsLoaded(w);
        if (metre) beats = BeatsInBar(tmMeter(w).Pulses, beats);
        const std::vector<MusicKey*> keys = UnderCadence(ChordSymbol, kKeyNameColumn, x1);
        if (keys.empty()) continue;
        // One key name answers a cadence; a further one earns nothing.
        for (size_t k = 1; k < keys.size(); ++k) MarkItem(*keys[k], false, kIncorrectCadenceKey);

        QStringList kinds;
        // The kind tile in front, last, is the one that counts.
        for (const Label* tile : UnderCadence(lblAs, kCadenceKindColumn, x1)) kinds.prepend(tile->Caption.v());
        std::optional<QString> pair;
        if (answers == CadenceAnswers::KindAndNumerals) {
            const std::vector<Label*> pairs = UnderCadence(lblPunc, kCadencePairColumn, x1);
            if (!pairs.empty()) pair = pairs.front()->Caption.v();
        }
        const CadenceDegrees degrees = DegreesOfCadenceAnswer(answers, kinds, pair);

        MusicKey& v = *keys.front();
        auto expect = [&](int degree) { ExpectCadenceChord(v, degree); };
        MarkItem(v, true, QString());
        const bool keyed = signatures && KeySign.IsLoaded(w);
        const std::optional<int> key = keyed ? std::optional<int>(KeySign(w).KeyNewMajor.v()) : std::nullopt;
        const int barBeats = keyed && metre ? beats : 0;
        const int beatValue = keyed && metre ? tmMeter(w).noteValue.v() : -1;
        // The chords are read as drawn, under the cadence's own signature:
        // a name whose chords are spelt on the same letters under another
        // signature does not name the notes shown.
        auto chordHolds = [&](int staff) {
            return CheckFourPartTriad(frm, staff, NoteSymbol, ClefSymbol, StaffLines, v, 0, key, barBeats, beatValue,
                                      true);
        };
        // Both chords are judged, so that each one the answer does not
        // name is red, and only those.
        const int s = CadenceFirstBarStaff(w);
        expect(degrees.first);
        const bool firstHolds = chordHolds(s);
        expect(degrees.second);
        const bool secondHolds = chordHolds(s + 1);
        if (!firstHolds || !secondHolds) {
            MarkItem(v, false, kInvalidCadence);
            continue;
        }
        // A name with a sign its tonic does not take ("E sharp major" for E
        // major) passes the chords of its plain tonic's key; it still names
        // no key of the signature. Without the cadence's signature the key
        // cannot be judged and earns nothing.
        if (!keyed) continue;
        if (v.KeyScale != KeySign(w).KeyNewMajor || !KeyNameMarkFits(v.KeyScale, v.ScaleMode, v.ForcedAccidental))
            MarkItem(v, false, kIncorrectCadenceKey);
        else
            frm.ExerciseScore += kCadenceWeight;
    }
    FinishGrading(frm);
}

}  // namespace tq
