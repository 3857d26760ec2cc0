#include "lessons/transposition/transpose_melody_check.h"
#include "lessons/transposition/transposition_grading.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/values.h"
#include "common/state.h"
#include "lessons/exercise_frame.h"
#include "lessons/scales/key_name_check.h"
#include "lessons/scales/key_signature_check.h"
#include "platform/numeric.h"
#include "platform/twips.h"
#include "symbols/engraving.h"
#include "shell/frm_tonquill.h"
#include "theory/accidentals.h"
#include "theory/keys.h"

namespace tq {

namespace {

using namespace transposition;

const QString kWrongKeyName = QStringLiteral("Incorrect key name.");
const QString kMissingKeySignature = QStringLiteral("Missing Key Signature.");
const QString kMissingKeyName = QStringLiteral("Missing key name.");
// Written with a capital N, unlike its neighbours: the student reads exactly
// this text.
const QString kWrongMelodyNoteValue = QStringLiteral("Incorrect Note value.");

constexpr int kGivenClef = 1;
constexpr int kAnswerClef = 2;
constexpr int kGivenTimeSignature = 1;
constexpr int kAnswerTimeSignature = 2;
constexpr int kKeyName = 1;
constexpr int kGivenClefSegment = 1;
constexpr int kAnswerClefSegment = 6;
constexpr int kAnswerKeySegment = 7;
constexpr int kLastGivenBar = 5;
constexpr int kFirstGivenBar = 2;
constexpr int kLettersPerOctave = 7;
// The most octaves a melody moved into a key, or an instrument's part, is
// taken to stand away from the nearest place of its move, either way.
constexpr int kMostOctavesMoved = 3;


constexpr double kPointsPerItem = 10;

bool IsOctaveLesson(int lesson) { return lesson >= 90 && lesson <= 92; }

// What an instruction word asks of the answer clef: its kind and the height
// of its Top above or below the answer clef segment's Top.
struct AnswerClefWord {
    const char* word;
    int kind;
    double fromStaffTop;
};
constexpr std::array<AnswerClefWord, 4> kAnswerClefWords = {{
    {"treble", clefTreble, 105},
    {"bass", clefBass, -195},
    {"alto", clefC, -45},
    {"tenor", clefC, -195},
}};

bool ClefStandsAt(const tq::Clef& clef, const AnswerClefWord& w, double segmentTop) {
    return Cell(clef.Top) == kStep * Int((segmentTop + w.fromStaffTop + kStep) / kStep);
}

// What the transposition label asks, as the letter steps the answer moves
// up (down when negative). An interval goes the way the label says, by
// exactly that interval. A transposing instrument's part is written at one
// pitch class, its octave free like a copy into a new key: an E-flat
// saxophone a minor third lower, B-flat clarinet and trumpet a major second
// higher, the horn in F a perfect fifth higher, each in any octave up or
// down (a trumpet's part a minor seventh lower or a ninth higher too). A
// later word found overrides an earlier one.
struct TranspositionWord {
    const char* word;
    int shift;
    bool anyOctave;
};
constexpr std::array<TranspositionWord, 8> kTranspositionWords = {{
    {"major second", 1, false},
    {"major third", 2, false},
    {"minor third", 2, false},
    {"perfect fourth", 3, false},
    {"saxophone", -2, true},
    {"clarinet", 1, true},
    {"trumpet", 1, true},
    {"horn", 4, true},
}};

// The staff step, counted in letters from C0, of each answer clef's bottom
// line: none, treble E4, bass G2, alto F3, tenor D3.
constexpr std::array<int, 5> kBottomLineOfTarget = {0, 30, 18, 24, 22};

// Rows of step offsets: the first row whose conditions hold gives the value.
// A condition left at its default matches anything.
struct OffsetRow {
    std::optional<int> clef{};     // the given clef's kind
    std::optional<int> clefPos{};  // the given clef's height code
    int target = 0;
    bool needsUp = false;
    bool needsOctaveLesson = false;
    int offset = 0;
};
const std::vector<OffsetRow> kOffsets = {
    {.clef = clefBass, .target = kTargetTreble, .needsUp = true, .offset = 23},
    {.clef = clefBass, .target = kTargetBass, .needsUp = true, .offset = 6},
    {.clef = clefBass, .target = kTargetAlto, .offset = 8},
    {.clef = clefBass, .target = kTargetTenor, .offset = 10},
    {.clef = clefTreble, .target = kTargetTreble, .needsOctaveLesson = true, .offset = 25},
    {.clef = clefTreble, .target = kTargetBass, .offset = 8},
    {.clef = clefTreble, .target = kTargetAlto, .offset = 14},
    {.clef = clefTreble, .target = kTargetTenor, .offset = 12},
    {.clefPos = -1, .target = kTargetTreble, .offset = 24},
    {.clefPos = -1, .target = kTargetBass, .offset = 14},
    {.clefPos = 1, .target = kTargetTreble, .offset = 19},
    {.clefPos = 1, .target = kTargetBass, .offset = 16},
    {.clef = clefBass, .target = kTargetBass, .offset = 13},
    {.clef = clefTreble, .target = kTargetTreble, .offset = 18},
};
const std::vector<OffsetRow> kSamePitchOffsets = {
    {.clef = clefTreble, .target = kTargetTreble, .offset = 18},
    {.clef = clefTreble, .target = kTargetAlto, .offset = 8},
    {.clef = clefTreble, .target = kTargetTenor, .offset = 8},
    {.clef = clefBass, .target = kTargetBass, .offset = 13},
    {.clef = clefBass, .target = kTargetAlto, .offset = 8},
    {.clef = clefBass, .target = kTargetTenor, .offset = 17},
    {.clefPos = -1, .target = kTargetTreble, .offset = 24},
    {.clefPos = -1, .target = kTargetBass, .offset = 7},
    {.clefPos = 1, .target = kTargetTreble, .offset = 26},
    {.clefPos = 1, .target = kTargetBass, .offset = 9},
};

std::optional<int> FirstOffset(const std::vector<OffsetRow>& rows, int clef, int clefPos, int target, bool up,
                               bool octaveLesson) {
    for (const OffsetRow& r : rows) {
        if (r.clef && *r.clef != clef) continue;
        if (r.clefPos && *r.clefPos != clefPos) continue;
        if (r.target != target || (r.needsUp && !up) || (r.needsOctaveLesson && !octaveLesson)) continue;
        return r.offset;
    }
    return std::nullopt;
}

// The accidental pairs (given code, answer code) that carry a note from a
// letter the given key leaves alone (0), sharpens (1) or flattens (2) to a
// letter the answer key treats so. An empty cell asks for the same code.
struct CodePair {
    int given, answer;
};
using PairCell = std::vector<CodePair>;
const std::array<std::array<PairCell, 3>, 3> kAccidentalPairs = {{
    {{{}, {{2, 5}, {1, 4}, {5, 1}}, {{2, 3}, {1, 5}, {5, 2}}}},
    {{{{5, 2}, {4, 1}, {1, 5}, {2, 3}}, {}, {{5, 3}, {4, 5}, {1, 2}}}},
    {{{{5, 1}, {3, 2}, {2, 5}, {1, 4}}, {{5, 4}, {3, 5}, {2, 1}}, {}}},
}};

// Everything one grading reads, gathered once.
struct MelodyGrading {
    frmTonquill& frm;
    ControlArray<MusicKey>& keys;
    ControlArray<tq::Note>& notes;
    ControlArray<tq::Clef>& clefs;
    ControlArray<Staff>& staves;
    ControlArray<BeamMusic>& beams;
    int lesson;
    QString instruction;
    bool answerClef;
    int givenKey;
    int givenClefPos = 0;
    int target = kNoTargetClef;
};

bool ClefInUse(const ControlArray<tq::Clef>& clefs, int i) {
    return clefs.IsLoaded(i) && g.SymbolInUse(i, kClefColumn);
}

// The letter 1..7 of a note on its own segment, read under a clef.
int LetterOnClef(MelodyGrading& gr, int noteIndex, int clefIndex) {
    const int segment = SegmentOf(gr.notes(noteIndex));
    if (!gr.staves.IsLoaded(segment) || !gr.clefs.IsLoaded(clefIndex)) return 0;
    return LetterIndexAtStep(gr.frm, noteIndex, gr.notes, gr.clefs(clefIndex), gr.staves(segment));
}

void GradeNamedKey(MelodyGrading& gr, Label* keyLabel) {
    if (keyLabel) MarkItem(*keyLabel, true, {});
    if (gr.keys.IsLoaded(kKeyName) && g.SymbolInUse(kKeyName, kTranspositionKeyNameColumn)) {
        MusicKey& named = gr.keys(kKeyName);
        const MusicKey& key = gr.keys(0);
        // A sign on a tonic the key leaves plain ("E sharp major" for E
        // major) names another key.
        const bool right = named.KeyScale.v() == key.KeyScale.v() && named.ScaleMode.v() == key.ScaleMode.v() &&
                           KeyNameMarkFits(named.KeyScale, named.ScaleMode, named.ForcedAccidental);
        MarkItem(named, right, kWrongKeyName);
        if (right) gr.frm.ExerciseScore += kPointsPerItem;
    } else if (keyLabel) {
        MarkItem(*keyLabel, false, kMissingKeyName);
    }
}

// The clef the answer is written in as it is drawn: a treble clef on its G
// line, a bass clef on its F line, a C clef on the middle line (alto) or the
// fourth line (tenor); none without an answer clef, or off those lines.
TargetClef DrawnAnswerClef(MelodyGrading& gr) {
    if (!gr.answerClef || !gr.staves.IsLoaded(kAnswerClefSegment)) return kNoTargetClef;
    const tq::Clef& clef = gr.clefs(kAnswerClef);
    const double segmentTop = gr.staves(kAnswerClefSegment).Top;
    for (size_t k = 0; k < kAnswerClefWords.size(); ++k)
        if (clef.Clef.v() == kAnswerClefWords[k].kind && ClefStandsAt(clef, kAnswerClefWords[k], segmentTop))
            return static_cast<TargetClef>(k + 1);
    return kNoTargetClef;
}

// The clef the answer is asked in: the one the instruction names, else the
// given melody's own.
TargetClef AskedClef(const MelodyGrading& gr) {
    for (size_t k = 0; k < kAnswerClefWords.size(); ++k)
        if (Says(gr.instruction, kAnswerClefWords[k].word)) return static_cast<TargetClef>(k + 1);
    switch (gr.givenClefPos) {
        case -2: return kTargetBass;
        case -1: return kTargetAlto;
        case 1: return kTargetTenor;
        default: return kTargetTreble;
    }
}

// Everything of the answer is read in its clef as drawn, right or wrong: a
// signature or a note written for another clef stands for other letters.
void GradeClef(MelodyGrading& gr) {
    tq::Clef& given = gr.clefs(kGivenClef);
    MarkItem(given, true, {});
    if (!gr.answerClef) {
        MarkItem(given, false, kMissingClef);
        return;
    }
    gr.target = DrawnAnswerClef(gr);
    const bool right = gr.target != kNoTargetClef && gr.target == AskedClef(gr);
    MarkItem(gr.clefs(kAnswerClef), right, kWrongClef);
    if (right) gr.frm.ExerciseScore += kPointsPerItem;
}

// The answer row's signs are read on the row's own grid (a sign on its line
// or space is right however far down the frame the row stands) and in the
// answer's clef as drawn.
void GradeKeySignature(MelodyGrading& gr, ControlArray<Accidental>& signs) {
    constexpr bool kOnTheRowsOwnGrid = true;
    constexpr bool kCClefAsDrawn = true;
    const bool right = gr.answerClef && gr.staves.IsLoaded(kAnswerKeySegment) &&
                       CheckKeySignature(gr.frm, kAnswerKeySegment, gr.keys(0), gr.staves, signs,
                                         gr.clefs(kAnswerClef), kKeySignOffsetX, kKeySignOffsetY, kOnTheRowsOwnGrid,
                                         kCClefAsDrawn);
    bool shown = false;
    for (int i : InUseIndexes(signs, kKeySignColumn))
        if (signs.IsLoaded(i)) {
            MarkItem(signs(i), right, kWrongKeySignature);
            shown = shown || signs(i).Visible;
        }
    // Where no sign shows (the melody's own signature hidden, none
    // written), the bar the signature belongs to shows the mark.
    if (gr.staves.IsLoaded(kAnswerKeySegment))
        MarkItem(gr.staves(kAnswerKeySegment), right || shown, kMissingKeySignature);
    if (right) gr.frm.ExerciseScore += kPointsPerItem;
}

void GradeTimeSignature(MelodyGrading& gr, ControlArray<Metre>& metres) {
    if (!metres.IsLoaded(kGivenTimeSignature)) return;
    Metre& given = metres(kGivenTimeSignature);
    if (metres.IsLoaded(kAnswerTimeSignature) && g.SymbolInUse(kAnswerTimeSignature, kMetreColumn)) {
        Metre& answer = metres(kAnswerTimeSignature);
        const bool right = answer.Pulses.v() == given.Pulses.v() && answer.noteValue.v() == given.noteValue.v();
        MarkItem(given, right, kWrongTime);
        MarkItem(answer, right, kWrongTime);
        if (right) gr.frm.ExerciseScore += kPointsPerItem;
    } else {
        MarkItem(given, false, kMissingTime);
    }
}

// How far a note's head stands above the bottom line of its own segment,
// in staff steps (not rounded: two notes are compared before rounding, so
// that the rows' distance off the step grid cancels out).
double StepsAboveBottomLine(MelodyGrading& gr, int noteIndex) {
    const tq::Note& n = gr.notes(noteIndex);
    const int segment = SegmentOf(n);
    if (!gr.staves.IsLoaded(segment)) return 0;
    const Staff& s = gr.staves(segment);
    const double step = 7.5 * s.LineSpace;
    const double bottomLine = s.Top + PixelsToTwips(s.LineTop) + 8 * step;
    const double head = n.Top + PixelsToTwips(n.NoteTop) + symbols::kHeadCentreY;
    return (bottomLine - head) / step;
}

// A note's step counted in letters from C0, read on its own segment under
// the clef whose bottom line stands `bottomLine` letters above C0.
int LetterStepOf(MelodyGrading& gr, int noteIndex, int bottomLine) {
    return bottomLine + RoundHalfEven(StepsAboveBottomLine(gr, noteIndex));
}

// The given clef's bottom line from its height code: treble E4, bass G2,
// alto F3, tenor D3.
int GivenBottomLine(int clefPos) {
    switch (clefPos) {
        case -2: return kBottomLineOfTarget[kTargetBass];
        case -1: return kBottomLineOfTarget[kTargetAlto];
        case 1: return kBottomLineOfTarget[kTargetTenor];
        default: return kBottomLineOfTarget[kTargetTreble];
    }
}

// The letter 1..7 of a note from its step, high or low as it may stand;
// read under the answer clef itself while no target clef is established.
int MelodyLetterOfStep(int step) { return (step % kLettersPerOctave + kLettersPerOctave) % kLettersPerOctave + 1; }
int LetterOfGiven(MelodyGrading& gr, int noteIndex) {
    return MelodyLetterOfStep(LetterStepOf(gr, noteIndex, GivenBottomLine(gr.givenClefPos)));
}
int LetterOfAnswer(MelodyGrading& gr, int noteIndex) {
    if (gr.target == kNoTargetClef) return LetterOnClef(gr, noteIndex, kAnswerClef);
    return MelodyLetterOfStep(LetterStepOf(gr, noteIndex, kBottomLineOfTarget[static_cast<size_t>(gr.target)]));
}

// `answerSign` is the answer note's sign as read after the sign before it
// on its line in its bar (SignReadAfter).
bool AccidentalRightInOtherKey(MelodyGrading& gr, int givenIndex, int answerIndex, int answerSign) {
    const int eg = KeyAccidental(LetterOfGiven(gr, givenIndex), gr.givenKey, true);
    const int ea = KeyAccidental(LetterOfAnswer(gr, answerIndex), gr.keys(0).KeyScale, true);
    return AccidentalPairFits(eg, ea, gr.notes(givenIndex).AccidentalName, answerSign);
}

// The sign last written before answer note k (of `answers`, in order) on its
// line or space in its bar; none when there is none.
int SignBeforeInBar(MelodyGrading& gr, const std::vector<int>& answers, size_t k) {
    const tq::Note& n = gr.notes(answers[k]);
    const double steps = StepsAboveBottomLine(gr, answers[k]);
    for (size_t j = k; j-- > 0;) {
        const tq::Note& m = gr.notes(answers[j]);
        if (SegmentOf(m) != SegmentOf(n) || m.rest.v() || m.AccidentalName.v() == accNone) continue;
        // Compared unrounded, as the heads of one segment share its grid.
        if (std::abs(StepsAboveBottomLine(gr, answers[j]) - steps) < 0.5) return m.AccidentalName.v();
    }
    return accNone;
}

// In the melody's own key only the raised leading note of a minor key
// carries a sign: its sharp or double sharp, or a natural.
bool AccidentalRightInOwnKey(MelodyGrading& gr, int answerIndex) {
    const int letter = LetterOfAnswer(gr, answerIndex);
    const int e = KeyAccidental(letter, gr.givenKey, gr.keys(0).ScaleMode.v() == 0);
    const int m = KeyAccidental(letter, gr.givenKey, true);
    const int wanted = e == m ? accNone : (e != accNone ? e : accNatural);
    return gr.notes(answerIndex).AccidentalName.v() == wanted;
}

// The beams of one given note and its answer note.
void GradeBeams(MelodyGrading& gr, const tq::Note& given, const tq::Note& answer, bool& flag) {
    BeamMusic* givenBeam = nullptr;
    BeamMusic* answerBeam = nullptr;
    for (int b : InUseIndexes(gr.beams, kTranspositionBeamColumn)) {
        if (!gr.beams.IsLoaded(b)) continue;
        BeamMusic& beam = gr.beams(b);
        if (SegmentOf(beam) < kAnswerClefSegment && beam.Left.v() == given.StemPosition()) {
            givenBeam = &beam;
            MarkItem(beam, true, {});
        } else if (beam.Left.v() == answer.StemPosition()) {
            answerBeam = &beam;
            MarkItem(beam, true, {});
        }
    }
    BeamMusic* wrong = nullptr;
    if (givenBeam && answerBeam)
        wrong = givenBeam->Count() != answerBeam->Count() ? answerBeam : nullptr;
    else
        wrong = givenBeam ? givenBeam : answerBeam;
    if (wrong) {
        MarkItem(*wrong, false, kWrongBeaming);
        flag = false;
    }
}

// A move of `shift` letters and the same move by any number of octaves
// more either way, up to the most a melody is taken to stand away; `shift`
// first, then the nearer octaves before the further ones.
std::vector<int> InEveryOctave(int shift) {
    std::vector<int> shifts{shift};
    for (int octaves = 1; octaves <= kMostOctavesMoved; ++octaves) {
        shifts.push_back(shift + kLettersPerOctave * octaves);
        shifts.push_back(shift - kLettersPerOctave * octaves);
    }
    return shifts;
}

// The letter steps the answer may move up (down where negative) as a whole,
// the one preferred first.
std::vector<int> AllowedShifts(const MelodyGrading& gr) {
    if (IsOctaveLesson(gr.lesson)) {
        if (Says(gr.instruction, "octave"))
            return {Says(gr.instruction, "up") ? kLettersPerOctave : -kLettersPerOctave};
        // At the same pitch, or as a whole an octave either way.
        return {kLettersPerOctave, 0, -kLettersPerOctave};
    }
    const TranspositionWord* named = nullptr;
    if (gr.frm.lblAs.IsLoaded(1)) {
        const QString caption = gr.frm.lblAs(1).Caption.v();
        for (const TranspositionWord& w : kTranspositionWords)
            if (Says(caption, w.word)) named = &w;
        if (named && !named->anyOctave) return {Says(caption, "down") ? -named->shift : named->shift};
    }
    if (named) return InEveryOctave(named->shift);
    // Into a key: its tonic's letter, the melody moved as a whole by any
    // number of octaves (a melody high in the treble may go down two into
    // an alto staff's middle).
    int a = DegreeLetter(gr.givenKey, true, 0);
    int b = DegreeLetter(gr.keys(0).KeyScale, true, 0);
    if (b < a) b += kLettersPerOctave;
    const int up = (b - a) % kLettersPerOctave;
    return InEveryOctave(up <= 3 ? up : up - kLettersPerOctave);
}

// The shift the whole answer takes: the allowed one that most of its notes
// stand at, the earliest such note's where two are met as often, so that a
// wrong note, the first one too, leaves the others' octave alone. A note at
// no allowed shift counts for none; with none at all, the first allowed.
int SettledShift(const std::vector<std::optional<int>>& moved, const std::vector<int>& allowed) {
    int best = allowed.front();
    long bestCount = 0;
    for (const std::optional<int>& m : moved) {
        if (!m || std::find(allowed.begin(), allowed.end(), *m) == allowed.end()) continue;
        const long count = std::count(moved.begin(), moved.end(), m);
        if (count > bestCount) {
            best = *m;
            bestCount = count;
        }
    }
    return best;
}

void GradeMelodyNotes(MelodyGrading& gr) {
    std::vector<int> given;
    std::vector<int> answers;
    for (int i : InUseIndexes(gr.notes, kNoteColumn)) {
        if (!gr.notes.IsLoaded(i)) continue;
        const int segment = SegmentOf(gr.notes(i));
        // A note the student leaves on the answer clef's segment is neither
        // given nor graded.
        if (segment >= kFirstGivenBar && segment <= kLastGivenBar) given.push_back(i);
        else if (segment > kAnswerClefSegment) answers.push_back(i);
    }
    // Exchange sort by Left: of two equal Lefts the lower index stays first.
    for (size_t i = 0; i + 1 < answers.size(); ++i)
        for (size_t j = i + 1; j < answers.size(); ++j)
            if (gr.notes(answers[i]).Left > gr.notes(answers[j]).Left) std::swap(answers[i], answers[j]);

    const bool transposeLesson = !IsOctaveLesson(gr.lesson);
    const std::vector<int> shifts = AllowedShifts(gr);
    const int givenBottom = GivenBottomLine(gr.givenClefPos);
    const int answerBottom = kBottomLineOfTarget[static_cast<size_t>(gr.target)];
    // How far each answer note stands from its given note, in letters; not
    // judged for a rest, or without a clef to read the answer in.
    std::vector<std::optional<int>> moved(answers.size());
    for (size_t k = 0; k < answers.size() && k < given.size(); ++k) {
        const tq::Note& gv = gr.notes(given[k]);
        const tq::Note& n = gr.notes(answers[k]);
        if (gr.target != kNoTargetClef && !gv.rest.v() && !n.rest.v())
            moved[k] = answerBottom - givenBottom +
                       RoundHalfEven(StepsAboveBottomLine(gr, answers[k]) - StepsAboveBottomLine(gr, given[k]));
    }
    const int shift = SettledShift(moved, shifts);

    const double share = given.empty() ? 0.0 : (transposeLesson ? 70.0 : 60.0) / static_cast<double>(given.size());
    for (size_t k = 0; k < answers.size(); ++k) {
        const int ni = answers[k];
        tq::Note& n = gr.notes(ni);
        // A note beyond the given ones copies nothing.
        if (k >= given.size()) {
            MarkItem(n, false, kWrongTransposition);
            continue;
        }
        const int gi = given[k];
        const tq::Note& gv = gr.notes(gi);
        bool flag = true;
        MarkItem(n, true, {});
        if (n.Note.v() != gv.Note.v() || n.noteValue() != gv.noteValue() || n.rest.v() != gv.rest.v()) {
            MarkItem(n, false, kWrongMelodyNoteValue);
            flag = false;
        }
        if (gr.lesson == 91 || gr.lesson == 92) {
            if (!gr.answerClef) {
                flag = false;
            } else if (!AccidentalRightInOwnKey(gr, ni)) {
                MarkItem(n, false, kWrongAccidental);
                flag = false;
            }
        } else if (gv.AccidentalName.v() == accNone) {
            // A note the key alone alters is written with the answer key's
            // signature alone.
            if (n.AccidentalName.v() != accNone) {
                MarkItem(n, false, kWrongAccidental);
                flag = false;
            }
        } else {
            // Without an answer clef the answer note's letter cannot be read.
            if (!gr.answerClef) {
                flag = false;
            } else if (!AccidentalRightInOtherKey(
                           gr, gi, ni, SignReadAfter(SignBeforeInBar(gr, answers, k), n.AccidentalName.v()))) {
                MarkItem(n, false, kWrongAccidental);
                flag = false;
            }
        }
        // A rest has no height to move.
        if (moved[k] && *moved[k] != shift) {
            MarkItem(n, false, kWrongTransposition);
            flag = false;
        }
        GradeBeams(gr, gv, n, flag);
        if (flag) gr.frm.ExerciseScore += share;
    }
    // A given note with no answer note costs its share: it shows why.
    for (size_t k = 0; k < given.size(); ++k)
        MarkItem(gr.notes(given[k]), k < answers.size(), gr.notes(given[k]).rest ? kMissingGivenRest : kMissingGivenNote);
}

}  // namespace

int GivenClefPosition(double clefTop) {
    if (clefTop == 360) return -2;
    if (clefTop == 495) return -1;
    if (clefTop == 345) return 1;
    return 0;
}

int TranspositionStepOffset(int givenClef, int givenClefPos, int targetClef, bool up, bool samePitch,
                            bool octaveLesson) {
    int offset = FirstOffset(kOffsets, givenClef, givenClefPos, targetClef, up, octaveLesson).value_or(0);
    if (samePitch)
        offset = FirstOffset(kSamePitchOffsets, givenClef, givenClefPos, targetClef, up, octaveLesson).value_or(offset);
    return offset;
}

bool AccidentalPairFits(int keyGiven, int keyAnswer, int givenCode, int answerCode) {
    if (keyGiven < 0 || keyGiven > 2 || keyAnswer < 0 || keyAnswer > 2) return false;
    if (keyGiven == keyAnswer) return givenCode == answerCode;
    for (const CodePair& p : kAccidentalPairs[static_cast<size_t>(keyGiven)][static_cast<size_t>(keyAnswer)])
        if (p.given == givenCode && p.answer == answerCode) return true;
    return false;
}

void CalculateTransposeMelody(frmTonquill& frm, ControlArray<MusicKey>& objKey, ControlArray<tq::Note>& objNote,
                              ControlArray<tq::Clef>& objClef, ControlArray<Staff>& objStaff,
                              ControlArray<Accidental>& objKeySign, ControlArray<Metre>& objTime,
                              ControlArray<BeamMusic>& objBeam) {
    BeginGrading(frm);
    // Nothing to judge against without the given melody's clef and key.
    if (!objClef.IsLoaded(kGivenClef) || !objKeySign.IsLoaded(1)) {
        FinishGrading(frm);
        return;
    }
    MelodyGrading gr{.frm = frm,
               .keys = objKey,
               .notes = objNote,
               .clefs = objClef,
               .staves = objStaff,
               .beams = objBeam,
               .lesson = g.nLesson,
               .instruction = (*frm.lblLessonName)->toPlainText(),
               .answerClef = ClefInUse(objClef, kAnswerClef),
               .givenKey = objKeySign(1).KeyNewMajor};
    gr.givenClefPos = GivenClefPosition(objClef(kGivenClef).Top);
    if (IsOctaveLesson(gr.lesson)) GradeNamedKey(gr, frm.lblAs.IsLoaded(1) ? &frm.lblAs(1) : nullptr);
    GradeClef(gr);
    GradeKeySignature(gr, objKeySign);
    GradeTimeSignature(gr, objTime);
    GradeMelodyNotes(gr);
    frm.ExerciseScore += 0.49;
    if (frm.fExerciseOpen) frm.BarFine->ForeColor = vbBlack;
    FinishGrading(frm);
}

}  // namespace tq
