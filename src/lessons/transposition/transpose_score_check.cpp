#include "lessons/transposition/transpose_score_check.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/scales/key_signature_check.h"
#include "lessons/transposition/transpose_melody_check.h"
#include "lessons/transposition/transpose_score.h"
#include "lessons/transposition/transposition_grading.h"
#include "platform/numeric.h"
#include "platform/twips.h"
#include "symbols/engraving.h"
#include "shell/frm_tonquill.h"
#include "theory/accidentals.h"
#include "theory/keys.h"

namespace tq {

namespace {

using namespace transposition;

const QString kWrongVoiceNoteValue = QStringLiteral("Incorrect Note Value.");

constexpr int kSegmentsPerStave = 5;
constexpr int kOpenScoreSegments = 30;
constexpr int kVoices = 4;
constexpr int kOctave = 7;
constexpr double kItemPoints = 10;
constexpr double kNotePoints = 70;


// A clef kind: its Clef value, and where its Top stands from the Top of the
// stave's clef segment.
struct VoiceClefPlace {
    int clef;
    double fromSegmentTop;
};
constexpr std::array<VoiceClefPlace, 5> kClefPlaces = {{
    {-1, 0},
    {clefTreble, 105},
    {clefBass, -195},
    {clefC, -45},
    {clefC, -195},
}};

// Answer staves' clefs by mode, first answer stave first.
constexpr std::array<std::array<int, 4>, 7> kAnswerClefs = {{
    {kScoreTreble, kScoreTreble, kScoreTreble, kScoreBass},
    {kScoreTreble, kScoreTreble, kScoreAlto, kScoreBass},
    {kScoreTreble, kScoreAlto, kScoreTenor, kScoreBass},
    {kScoreTreble, kScoreBass},
    {kScoreTreble, kScoreBass},
    {kScoreTreble, kScoreBass},
    {kScoreTreble, kScoreBass},
}};

// The answer staves stand further apart than the given rows, so the
// offsets of the voices written on them grow by those steps.
constexpr int kDrop = static_cast<int>(kTransposedBassDrop / kStep);
constexpr int kApart = static_cast<int>(kAnswerStavesApart / kStep);
static_assert(kDrop * kStep == kTransposedBassDrop && kApart * kStep == kAnswerStavesApart,
              "the drops are whole staff steps");
constexpr std::array<std::array<ScoreVoiceRule, kVoices>, 7> kVoiceRules = {{
    {{{1, 3, kScoreTreble, 36, -1}, {1, 4, kScoreTreble, 54 + kApart, 0},
      {2, 5, kScoreTreble, 59 + 2 * kApart, -1}, {2, 6, kScoreBass, 67 + 3 * kApart, 0}}},
    {{{1, 3, kScoreTreble, 36, -1}, {1, 4, kScoreTreble, 54 + kApart, 0},
      {2, 5, kScoreAlto, 55 + 2 * kApart, -1}, {2, 6, kScoreBass, 67 + 3 * kApart, 0}}},
    {{{1, 3, kScoreTreble, 36, -1}, {1, 4, kScoreAlto, 43 + kApart, 0},
      {2, 5, kScoreTenor, 53 + 2 * kApart, -1}, {2, 6, kScoreBass, 67 + 3 * kApart, 0}}},
    {{{1, 5, kScoreTreble, 72, -1}, {2, 5, kScoreTreble, 54, 0},
      {3, 6, kScoreBass, 44 + kApart, -1}, {4, 6, kScoreBass, 31 + kApart, 0}}},
    {{{1, 5, kScoreTreble, 72, -1}, {2, 5, kScoreTreble, 54, 0},
      {3, 6, kScoreBass, 43 + kApart, -1}, {4, 6, kScoreBass, 31 + kApart, 0}}},
    {{{1, 5, kScoreTreble, 72, -1}, {2, 5, kScoreTreble, 60, 0},
      {3, 6, kScoreBass, 45 + kApart, -1}, {4, 6, kScoreBass, 31 + kApart, 0}}},
    {{{1, 3, kScoreTreble, 36, -1}, {1, 3, kScoreTreble, 36, 0},
      {2, 4, kScoreBass, 31 + kDrop, -1}, {2, 4, kScoreBass, 31 + kDrop, 0}}},
}};

// Interval words of the transposition label; a later word found overrides
// an earlier one.
struct IntervalWord {
    const char* word;
    int steps;
};
constexpr std::array<IntervalWord, 4> kIntervalWords = {{
    {"major second", 1},
    {"major third", 2},
    {"minor third", 2},
    {"perfect fourth", 3},
}};

struct ScoreGrading {
    frmTonquill& frm;
    ControlArray<MusicKey>& keys;
    ControlArray<tq::Note>& notes;
    ControlArray<tq::Clef>& clefs;
    ControlArray<Staff>& staves;
    ControlArray<BeamMusic>& beams;
    ScoreTask task;
    int givenStaves;
    int givenKey;
    std::array<int, 7> staveClef{};  // answer stave -> ClefSymbol element
    double clefWeight = 0;
};

bool LoadedInUse(const ControlArrayBase& arr, int i, int column) { return arr.IsLoaded(i) && g.SymbolInUse(i, column); }

bool ShortScoreAnswer(int mode) { return mode >= 3; }
bool ShortScoreGiven(int mode) { return mode <= 2 || mode == 6; }

void BuildStaveClefMap(ScoreGrading& gr) {
    for (int s = gr.givenStaves + 1; s <= gr.task.staves; ++s) gr.staveClef[static_cast<size_t>(s)] = s;
    // The highest clef in use serves the first answer stave; entries of
    // clefs not in use keep their place.
    for (int i = gr.givenStaves + 1; i < gr.task.staves; ++i) {
        for (int j = i + 1; j <= gr.task.staves; ++j) {
            const int ci = gr.staveClef[static_cast<size_t>(i)];
            const int cj = gr.staveClef[static_cast<size_t>(j)];
            if (!LoadedInUse(gr.clefs, ci, kClefColumn) || !LoadedInUse(gr.clefs, cj, kClefColumn)) continue;
            if (gr.clefs(ci).Top.v() > gr.clefs(cj).Top.v()) std::swap(gr.staveClef[static_cast<size_t>(i)],
                                                                        gr.staveClef[static_cast<size_t>(j)]);
        }
    }
}

// The ClefSymbol element that serves answer stave s, or 0 when it has none.
int AnswerClefOf(const ScoreGrading& gr, int stave) {
    const int c = gr.staveClef[static_cast<size_t>(stave)];
    return c > 0 && LoadedInUse(gr.clefs, c, kClefColumn) ? c : 0;
}

// The clef kind asked on answer stave s.
int AskedClefKind(const ScoreGrading& gr, int stave) { return ScoreAnswerClef(gr.task.mode, stave - gr.givenStaves); }

// The clef kind answer stave s shows as it is drawn: a treble clef on its
// G line, a bass clef on its F line, a C clef on the middle line (alto) or
// the fourth line (tenor); 0 without a clef, or with one standing off every
// such place on the stave.
int DrawnClefKind(const ScoreGrading& gr, int stave) {
    const int c = AnswerClefOf(gr, stave);
    const int segment = kSegmentsPerStave * stave - 4;
    if (c == 0 || !gr.staves.IsLoaded(segment)) return 0;
    const tq::Clef& clef = gr.clefs(c);
    const double T = gr.staves(segment).Top;
    for (int kind = kScoreTreble; kind <= kScoreTenor; ++kind) {
        const VoiceClefPlace& place = kClefPlaces[static_cast<size_t>(kind)];
        if (clef.Clef.v() == place.clef && Cell(clef.Top) == kStep * Int((T + place.fromSegmentTop + kStep) / kStep))
            return kind;
    }
    return 0;
}

// The clef an answer stave's music is read in: the one drawn there; a stave
// with none drawn is read in the clef it asks for.
int ReadingClefKind(const ScoreGrading& gr, int stave) {
    const int drawn = DrawnClefKind(gr, stave);
    return drawn != 0 ? drawn : AskedClefKind(gr, stave);
}

void GradeClefs(ScoreGrading& gr) {
    // Every clef is judged afresh: one left red by an earlier grading must
    // not stay red because a missing clef ends this step early.
    for (int i : InUseIndexes(gr.clefs, kClefColumn))
        if (gr.clefs.IsLoaded(i)) MarkItem(gr.clefs(i), true, {});
    for (int s = gr.givenStaves + 1; s <= gr.task.staves; ++s) {
        const int c = AnswerClefOf(gr, s);
        if (c == 0) {
            for (int i = 1; i <= gr.givenStaves; ++i)
                if (gr.clefs.IsLoaded(i)) MarkItem(gr.clefs(i), false, kMissingClef);
            return;
        }
        const bool right = DrawnClefKind(gr, s) == AskedClefKind(gr, s);
        MarkItem(gr.clefs(c), right, kWrongClef);
        if (right) gr.frm.ExerciseScore += gr.clefWeight;
    }
}

void GradeKeySignatures(ScoreGrading& gr, ControlArray<Accidental>& signs) {
    const std::vector<int> inUse = InUseIndexes(signs, kKeySignColumn);
    for (int i : inUse)
        if (signs.IsLoaded(i)) MarkItem(signs(i), true, {});
    // A signature is read in its stave's clef as drawn: under a C clef the
    // place of the clef, not the instruction, tells alto from tenor.
    constexpr bool kCClefAsDrawn = true;
    constexpr bool kOnTheFramesGrid = false;
    for (int s = gr.givenStaves + 1; s <= gr.task.staves; ++s) {
        const int segment = kSegmentsPerStave * s - 3;
        const int c = AnswerClefOf(gr, s);
        const bool right = c > 0 && gr.staves.IsLoaded(segment) &&
                           CheckKeySignature(gr.frm, segment, gr.keys(0), gr.staves, signs, gr.clefs(c),
                                             kKeySignOffsetX, kKeySignOffsetY, kOnTheFramesGrid, kCClefAsDrawn);
        for (int i : inUse) {
            if (!signs.IsLoaded(i)) continue;
            const QString tag = signs(i).Tag;
            // The given signatures carry no Tag; they turn red with a wrong
            // answer signature.
            if (tag.toInt() == segment || (!right && tag.isEmpty())) MarkItem(signs(i), right, kWrongKeySignature);
        }
        if (right) gr.frm.ExerciseScore += gr.clefWeight;
    }
}

void GradeTimeSignatures(ScoreGrading& gr, ControlArray<Metre>& metres) {
    if (!metres.IsLoaded(1)) return;
    for (int i = 1; i <= gr.givenStaves; ++i)
        if (metres.IsLoaded(i)) MarkItem(metres(i), true, {});
    auto markGiven = [&](const QString& reason) {
        for (int i = 1; i <= gr.givenStaves; ++i)
            if (metres.IsLoaded(i)) MarkItem(metres(i), false, reason);
    };
    for (int k = gr.givenStaves + 1; k <= gr.task.staves; ++k) {
        if (!LoadedInUse(metres, k, kMetreColumn)) {
            markGiven(kMissingTime);
            continue;
        }
        Metre& m = metres(k);
        const bool right = m.Pulses.v() == metres(1).Pulses.v() && m.noteValue.v() == metres(1).noteValue.v();
        if (right) {
            MarkItem(m, true, {});
            gr.frm.ExerciseScore += gr.clefWeight;
        } else {
            markGiven(kWrongTime);
            MarkItem(m, false, kWrongTime);
        }
    }
}

// The letter 1..7 of a note read under a clef on its own segment; 0 when
// either is missing.
int LetterOf(ScoreGrading& gr, int noteIndex, int clefIndex) {
    const int segment = SegmentOf(gr.notes(noteIndex));
    if (clefIndex <= 0 || !gr.staves.IsLoaded(segment) || !gr.clefs.IsLoaded(clefIndex)) return 0;
    return LetterIndexAtStep(gr.frm, noteIndex, gr.notes, gr.clefs(clefIndex), gr.staves(segment));
}

// The last beam in use on the note's segment that starts at its stem.
BeamMusic* VoiceBeamStartingAt(ScoreGrading& gr, const tq::Note& n, bool checkStem, int stem, const BeamMusic* skip) {
    if (!n.HideFlags.v() || (checkStem && n.StemDirection.v() != stem)) return nullptr;
    BeamMusic* found = nullptr;
    for (int b : InUseIndexes(gr.beams, kTranspositionBeamColumn)) {
        if (!gr.beams.IsLoaded(b)) continue;
        BeamMusic& beam = gr.beams(b);
        if (&beam != skip && SegmentOf(beam) == SegmentOf(n) && beam.Left.v() == n.StemPosition()) found = &beam;
    }
    return found;
}

// Whether the answer note's beaming matches the given note's; a mismatch
// marks the beam that is wrong.
bool BeamsMatch(ScoreGrading& gr, const tq::Note& given, const tq::Note& answer, int stem) {
    BeamMusic* g0 = VoiceBeamStartingAt(gr, given, ShortScoreGiven(gr.task.mode), stem, nullptr);
    BeamMusic* a0 = VoiceBeamStartingAt(gr, answer, ShortScoreAnswer(gr.task.mode), stem, g0);
    if (!g0 && !a0) return true;
    if (g0 && a0 && g0->Count() == a0->Count()) return true;
    MarkItem(a0 ? *a0 : *g0, false, kWrongBeaming);
    return false;
}

bool StandsAt(const tq::Note& answer, const tq::Note& given, int steps, double clefAdjust) {
    return Cell(answer.Top - steps * kStep - clefAdjust) == Cell(given.Top);
}

// The clef each voice is given in, by mode: the short score's treble and
// bass staves, or the open score's four staves.
constexpr std::array<std::array<int, kVoices>, 7> kVoiceGivenClefs = {{
    {kScoreTreble, kScoreTreble, kScoreBass, kScoreBass},
    {kScoreTreble, kScoreTreble, kScoreBass, kScoreBass},
    {kScoreTreble, kScoreTreble, kScoreBass, kScoreBass},
    {kScoreTreble, kScoreTreble, kScoreTreble, kScoreBass},
    {kScoreTreble, kScoreTreble, kScoreAlto, kScoreBass},
    {kScoreTreble, kScoreAlto, kScoreTenor, kScoreBass},
    {kScoreTreble, kScoreTreble, kScoreBass, kScoreBass},
}};
// The bottom line of each clef kind in letters from C0: E4, G2, F3, D3.
constexpr std::array<int, 5> kScoreClefBottomLine = {0, 30, 18, 24, 22};
constexpr int kScoreTenorVoice = 3;

// The sounding height of a note in letters from C0, read on its own
// segment under a clef kind: the tenor voice on a treble stave of its own
// sounds an octave lower than written (a short score's lower staff holds
// the bass as well, and no such reading).
std::optional<int> SoundingLetters(const ScoreGrading& gr, const tq::Note& n, int clefKind, int voice, bool ownStave) {
    const int segment = SegmentOf(n);
    if (!gr.staves.IsLoaded(segment)) return std::nullopt;
    const Staff& s = gr.staves(segment);
    const double step = 7.5 * s.LineSpace;
    const double bottomLine = s.Top + PixelsToTwips(s.LineTop) + 8 * step;
    const double head = n.Top + PixelsToTwips(n.NoteTop) + symbols::kHeadCentreY;
    const int written = kScoreClefBottomLine[static_cast<size_t>(clefKind)] + RoundHalfEven((bottomLine - head) / step);
    return written - (ownStave && voice == kScoreTenorVoice && clefKind == kScoreTreble ? kOctave : 0);
}

// Whether the answer note, read in `answerClef`, sounds `letters` above the
// given one, each read on its own staff: the fixed offsets between the
// staves lie a fraction of a step off the staves' own grids, so a head on a
// leger line far from its staff can fall into the next cell.
bool SoundsAt(const ScoreGrading& gr, int answerClef, int voice, const tq::Note& answer, const tq::Note& given,
              int letters) {
    const size_t mode = static_cast<size_t>(gr.task.mode);
    const auto a = SoundingLetters(gr, answer, answerClef, voice, !ShortScoreAnswer(gr.task.mode));
    const auto g = SoundingLetters(gr, given, kVoiceGivenClefs[mode][static_cast<size_t>(voice - 1)], voice,
                                   !ShortScoreGiven(gr.task.mode));
    return a && g && *a - *g == letters;
}

// Whether the answer note, read in its stave's clef `readIn`, is the given
// note moved as the task asks. The fixed step offsets hold only for the
// clef the stave asks for: under another clef a note at those places stands
// for other letters.
bool HeightRight(const ScoreGrading& gr, const ScoreVoiceRule& rule, int voice, int readIn, const tq::Note& answer,
                 const tq::Note& given, int steps, bool down) {
    const double adjust = rule.clef == kScoreTreble ? 0 : 400;
    const bool asked = readIn == rule.clef;
    const auto fits = [&](int offset, int letters) {
        return (asked && StandsAt(answer, given, offset, adjust)) ||
               SoundsAt(gr, readIn, voice, answer, given, letters);
    };
    if (rule.clef == kScoreAlto || rule.clef == kScoreTenor) return fits(rule.stepOffset + steps, 0);
    if (fits(rule.stepOffset - steps, steps)) return true;
    if (down) return fits(rule.stepOffset + steps, -steps);
    // The same letters an octave lower are a transposition too.
    return gr.task.mode == 6 && fits(rule.stepOffset - steps + kOctave, steps - kOctave);
}

void GradeNotes(ScoreGrading& gr) {
    if (g.nMelody < kVoices || g.nMelody >= static_cast<int>(g.ScoreVoices.size())) return;
    int steps = 0;
    bool down = false;
    if (gr.frm.lblAs.IsLoaded(1)) {
        const int o = DegreeLetter(gr.givenKey, true, 0);
        int t = DegreeLetter(gr.keys(0).KeyScale, true, 0);
        if (t < o) t += kOctave;
        steps = (t - o) % kOctave;
        const QString caption = gr.frm.lblAs(1).Caption;
        for (const IntervalWord& w : kIntervalWords)
            if (Says(caption, w.word)) steps = w.steps;
        down = Says(caption, "down");
    }
    const int targetKey = gr.keys(0).KeyScale;

    int givenBefore = 0;
    for (int v = 1; v <= kVoices; ++v) {
        const int count = g.ScoreVoices[static_cast<size_t>(g.nMelody - kVoices + v)].nNotes;
        const ScoreVoiceRule& rule = ScoreVoiceRuleOf(gr.task.mode, v);
        const int a = rule.answerStave;
        std::vector<int> answers;
        for (int i : InUseIndexes(gr.notes, kNoteColumn)) {
            if (!gr.notes.IsLoaded(i)) continue;
            const tq::Note& n = gr.notes(i);
            // Any segment of the answer stave but its clef segment.
            const int t = SegmentOf(n);
            if (t <= kSegmentsPerStave * (a - 1) + 1 || t >= kSegmentsPerStave * a + 1) continue;
            if (ShortScoreAnswer(gr.task.mode) && n.StemDirection.v() != rule.stem) continue;
            answers.push_back(i);
        }
        for (size_t i = 0; i + 1 < answers.size(); ++i)
            for (size_t j = i + 1; j < answers.size(); ++j)
                if (gr.notes(answers[i]).Left.v() > gr.notes(answers[j]).Left.v()) std::swap(answers[i], answers[j]);

        const int answerClef = AnswerClefOf(gr, a);
        const int readIn = ReadingClefKind(gr, a);
        const double share = count > 0 ? kNotePoints / (kVoices * count) : 0;
        for (size_t j = 0; j < answers.size(); ++j) {
            tq::Note& S = gr.notes(answers[j]);
            const int gi = givenBefore + static_cast<int>(j) + 1;
            // A note beyond the voice's given ones copies nothing.
            if (static_cast<int>(j) >= count || !gr.notes.IsLoaded(gi)) {
                MarkItem(S, false, kWrongTransposition);
                continue;
            }
            const tq::Note& G = gr.notes(gi);
            bool right = true;
            MarkItem(S, true, {});
            if (S.Note.v() != G.Note.v() || S.noteValue() != G.noteValue()) {
                MarkItem(S, false, kWrongVoiceNoteValue);
                right = false;
            }
            if (G.AccidentalName.v() != accNone) {
                // Without the stave's clef the answer note's letter cannot be
                // read: it earns nothing, and nothing is marked on it.
                if (answerClef == 0) {
                    right = false;
                } else {
                    const int eg = KeyAccidental(LetterOf(gr, gi, rule.givenStave), gr.givenKey, true);
                    const int ea = KeyAccidental(LetterOf(gr, answers[j], answerClef), targetKey, true);
                    if (!AccidentalPairFits(eg, ea, G.AccidentalName, S.AccidentalName)) {
                        MarkItem(S, false, kWrongAccidental);
                        right = false;
                    }
                }
            }
            if (!HeightRight(gr, rule, v, readIn, S, G, steps, down)) {
                MarkItem(S, false, kWrongTransposition);
                right = false;
            }
            if (!BeamsMatch(gr, G, S, rule.stem)) right = false;
            if (right) gr.frm.ExerciseScore += share;
        }
        // A given note with no answer note costs its share: it shows why.
        for (int j = 0; j < count; ++j) {
            const int gi = givenBefore + j + 1;
            if (gr.notes.IsLoaded(gi)) MarkItem(gr.notes(gi), j < static_cast<int>(answers.size()), kMissingGivenNote);
        }
        givenBefore += count;
    }
}

}  // namespace

ScoreTask ScoreTaskOf(const QString& instruction, int staffUpperBound, int clef2, int clef3) {
    ScoreTask t;
    if (Says(instruction, "into modern")) t = {0, 6};
    if (Says(instruction, "into string")) t = {1, 6};
    if (Says(instruction, "into vocal")) t = {2, 6};
    if (Says(instruction, "short score")) {
        if (staffUpperBound != kOpenScoreSegments) t = {6, 4};
        else if (clef3 == clefTreble) t = {3, 6};
        else if (clef2 == clefTreble) t = {4, 6};
        else t = {5, 6};
    }
    return t;
}

const ScoreVoiceRule& ScoreVoiceRuleOf(int mode, int voice) {
    return kVoiceRules.at(static_cast<size_t>(mode)).at(static_cast<size_t>(voice - 1));
}

int ScoreAnswerClef(int mode, int stave) {
    return kAnswerClefs.at(static_cast<size_t>(mode)).at(static_cast<size_t>(stave - 1));
}

void CalculateTransposeScore(frmTonquill& frm, ControlArray<MusicKey>& ChordSymbol, ControlArray<tq::Note>& NoteSymbol,
                             ControlArray<tq::Clef>& ClefSymbol, ControlArray<Staff>& StaffLines,
                             ControlArray<Accidental>& KeySign, ControlArray<Metre>& tmMeter,
                             ControlArray<BeamMusic>& BeamFlag) {
    BeginGrading(frm);
    for (int b : InUseIndexes(BeamFlag, kTranspositionBeamColumn))
        if (BeamFlag.IsLoaded(b)) MarkItem(BeamFlag(b), true, {});
    const int givenStaves = frm.nGivenStaves;
    // Nothing to judge against without a given score and its key.
    if ((givenStaves != 2 && givenStaves != 4) || !KeySign.IsLoaded(1)) {
        FinishGrading(frm);
        return;
    }
    auto clefValue = [&](int i) { return ClefSymbol.IsLoaded(i) ? ClefSymbol(i).Clef.v() : -1; };
    ScoreGrading gr{.frm = frm,
               .keys = ChordSymbol,
               .notes = NoteSymbol,
               .clefs = ClefSymbol,
               .staves = StaffLines,
               .beams = BeamFlag,
               .task = ScoreTaskOf((*frm.lblLessonName)->toPlainText(), StaffLines.UBound(), clefValue(2),
                                   clefValue(3)),
               .givenStaves = givenStaves,
               .givenKey = KeySign(1).KeyNewMajor};
    if (gr.task.staves > givenStaves) {
        gr.clefWeight = kItemPoints / (gr.task.staves - givenStaves);
        BuildStaveClefMap(gr);
        GradeClefs(gr);
        GradeKeySignatures(gr, KeySign);
        GradeTimeSignatures(gr, tmMeter);
        GradeNotes(gr);
    }
    frm.ExerciseScore += 0.49;
    if (frm.fExerciseOpen && frm.BarFine) frm.BarFine->ForeColor = vbBlack;
    FinishGrading(frm);
}

}  // namespace tq
