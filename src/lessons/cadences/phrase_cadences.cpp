#include "layout/standard_staff.h"
#include "lessons/cadences/phrase_cadences.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/chord_placement.h"
#include "canvas/exercise_clearing.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/cadences/cadence_staves.h"
#include "lessons/clear_start.h"
#include "lessons/exercise_frame.h"
#include "lessons/intervals/interval_exercise.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "symbols/accidental.h"
#include "symbols/beam_music.h"
#include "symbols/metre.h"
#include "theory/accidentals.h"
#include "theory/glossary.h"
#include "theory/keys.h"

namespace tq {

namespace {

// Segment geometry: each segment first steps 1800 twips right of the
// template, then moves and widens by its place in the row. With the
// template's Left 120 and Width 1800 the clef segment spans 120..720 and
// bars 1..4 follow without gaps (4000, 2800, 2800 and 1800 wide); bar 1 is
// the widest because it also holds the signatures.
struct SegmentShape {
    double shift;
    double widening;
};
constexpr SegmentShape kBarShapes[kPhraseBars] = {{-1200, 2200}, {1000, 1000}, {2000, 1000}, {3000, 0}};
constexpr double kUpperRowHeight = 1650;
constexpr double kLowerRowHeight = 1995;

constexpr double kFinalBarWidth = 150;
constexpr double kPhraseSignatureDrop = 1470;
constexpr double kMetreInset = 160;
constexpr double kMetreRoomPerSign = kKeySignatureStep;
constexpr double kMetreDrop = 350;

constexpr int kNotesPerBar = 10;
constexpr int kSpacingPerQuarter = 600;
constexpr int kFirstBarNoteLeft = 1000;  // after the signatures
constexpr int kPhraseNoteLeft = -150;
constexpr int kRestLeft = 1000;

constexpr int kMaxBeamGroup = 6;
constexpr int kLowestUpperStep = -1;  // steps below the middle line count as low
constexpr int kStemBalanceStep = 13;
// Where the beam stands below the highest note of its group, which is where
// the beam widget draws its lines at the stems' tips.
constexpr double kPhraseBeamBelowStemsUp = 450;
constexpr double kPhraseBeamBelowStemsDown = 1250;
constexpr double kBeamBeyondStems = 30;

constexpr double kPhraseTop = 300;
constexpr double kPhraseHeight = 300;
constexpr double kPhraseClearance = 45;  // white between a note and the phrase mark
constexpr double kPhraseLeft = 2200;
constexpr double kPhraseWidth = 9000;
constexpr double kShortPhraseLeft = 3600;
constexpr double kShortPhraseWidth = 7200;
constexpr int kShortPhrases[] = {3, 4, 10, 18, 20};

constexpr double kAnswerX1 = 9500;
constexpr double kAnswerX2 = 10500;
constexpr double kAnswerY = 3500;

constexpr int kLeadingNotePitch = 4;  // of a minor melody, stored for A minor
constexpr int kNatural = 5;

void SetPhraseTemplates(ControlArray<MusicKey>& ChordSymbol, ControlArray<Accidental>& KeySign,
                  ControlArray<Staff>& StaffLines, ControlArray<Metre>& tmMeter, ControlArray<BeamMusic>& BeamFlag) {
    Accidental& signature = KeySign(0);
    signature.KeySignatureMode = 1;
    signature.Width = kWholeSignatureWidth;
    signature.Height = 915;
    signature.Left = 750;
    signature.Top = 645;
    StaffLines(0).LineWidth = 300;
    tmMeter(0).Top = 815;
    // The chord checks judge accidentals against the key signature.
    ChordSymbol(0).ForcedKey = false;
    BeamFlag(0).Height = 180;
}

void LayOutStaves(ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol, ControlArray<BarLine>& Bar) {
    const double left0 = StaffLines(0).Left;
    const double top0 = StaffLines(0).Top;
    const double width0 = StaffLines(0).Width;
    for (int i = 1; i <= 2 * kPhraseStavesPerRow; ++i) {
        const int t = (i - 1) % kPhraseStavesPerRow;
        const int row = (i - 1) / kPhraseStavesPerRow;
        Staff& staff = StaffLines.Load(i);
        staff.Top = top0 + row * kCadenceRowDrop;
        staff.Left = left0 + t * kCadenceSegmentStep;
        if (t == 0) {
            staff.Width = kCadenceClefSegmentWidth;
        } else {
            const SegmentShape& shape = kBarShapes[t - 1];
            staff.Left = staff.Left + shape.shift;
            staff.Width = width0 + shape.widening;
        }
        staff.Height = row == 0 ? kUpperRowHeight : kLowerRowHeight;
        ShowInFront(staff);
    }

    tq::Clef& treble = ClefSymbol.Load(1);
    treble.Top = kTrebleClefTop;
    ShowInFront(treble);
    tq::Clef& bass = ClefSymbol.Load(2);
    bass.Clef = clefBass;
    bass.Top = kLowerBassClefTop;
    ShowInFront(bass);

    for (int k = 1; k <= kPhraseBars; ++k) {
        const Staff& upper = StaffLines(PhraseUpperBar(k));
        BarLine& bar = Bar.Load(k);
        bar.Top = Bar(0).Top;
        bar.Left = upper.Left + upper.Width - kCadenceBarLineInset;
        bar.BreakBar = false;
        if (k == kPhraseBars) {
            bar.BarLineType = 1;
            bar.Width = kFinalBarWidth;
        }
        AddSegmentAt(bar, upper);
        AddSegmentAt(bar, StaffLines(PhraseLowerBar(k)));
        ShowInFront(bar);
    }
}

void LayOutSignatures(frmTonquill& frm, int key, const Melody& m, ControlArray<Staff>& StaffLines,
                      ControlArray<Accidental>& KeySign, ControlArray<Metre>& tmMeter) {
    Accidental& upper = KeySign.Load(1);
    upper.KeyNewMajor = key;
    ShowInFront(upper);
    Accidental& lower = KeySign.Load(2);
    lower.KeyNewMajor = key;
    lower.Top = upper.Top + kPhraseSignatureDrop;
    ShowInFront(lower);
    for (int e = 1; e <= 2; ++e) {
        const Staff& bar1 = StaffLines(e == 1 ? PhraseUpperBar(1) : PhraseLowerBar(1));
        Metre& metre = tmMeter.Load(e);
        metre.Left = bar1.Left + kMetreRoomPerSign * std::abs(key) + kMetreInset;
        metre.Top = bar1.Top + kMetreDrop;
        metre.Pulses = m.pulse;
        metre.noteValue = m.noteValue;
        const double signs = SignsInkRight({e == 1 ? &upper : &lower});
        PlaceFiguresAfter(metre, InkBeforeTimeSignature(frm, bar1, metre.Left, signs));
        ShowInFront(metre);
    }
}

// Gives an added element its stored value and dots, whatever the palette
// said, keeping the ticks of the bar's earlier elements.
void SetStoredValue(Note& e, const MelodyNote& stored) {
    const int before = e.RhythmicOffset - e.noteValue();
    e.Note = stored.noteValue;
    e.DotsNumberOf = stored.nDots;
    e.RhythmicOffset = before + e.noteValue();
}

// The stems and the beam of one group of melody notes: stems down when every
// step stands on or above the middle line, else as the group's extremes
// decide; stem tips level with the StemReference note's.
void CloseBeamGroup(const std::vector<std::pair<Note*, const MelodyNote*>>& group, const std::vector<int>& steps,
                    BeamMusic& beam) {
    int highest = -60;
    int lowest = 60;
    std::vector<const Note*> notes;
    for (size_t k = 0; k < group.size(); ++k) {
        if (steps[k] < kLowestUpperStep)
            lowest = std::min(lowest, steps[k]);
        else
            highest = std::max(highest, steps[k]);
        notes.push_back(group[k].first);
    }
    const int direction = (highest - kStemBalanceStep) > (kStemBalanceStep - lowest) ? 0 : -1;
    const bool up = direction == -1;
    const Note& reference = *notes[StemReference(notes, up)];
    const Note& highestNote = *notes[StemReference(notes, true)];
    const double referenceTop = reference.Top;
    const int referenceLength = reference.StemLength;
    for (const auto& [note, stored] : group) {
        note->StemDirection = direction;
        const double dy = (note->Top - referenceTop) / 15;
        note->StemLength = RoundHalfEven(referenceLength + (up ? dy : -dy));
    }
    const Note& first = *group.front().first;
    // On its notes' staff, where it finds the stems it stands on.
    beam.Tag = first.Tag.v();
    beam.Left = first.StemPosition();
    beam.Top = highestNote.Top + (up ? kPhraseBeamBelowStemsUp : kPhraseBeamBelowStemsDown);
    beam.NoteTop = highestNote.NoteTop.v();
    for (const auto& [note, stored] : group) beam.Add({stored->leftBeam, stored->rightBeam, up, note->StemPosition()});
    beam.Width = group.back().first->StemPosition() - first.StemPosition() + kBeamBeyondStems;
    ShowInFront(beam);
}

void LayOutMelody(frmTonquill& frm, int melody, int key, const Melody& m, ControlArray<Note>& NoteSymbol,
                  ControlArray<Staff>& StaffLines, ControlArray<BeamMusic>& BeamFlag) {
    const int offset = TonicLetterOfMajor(key) - 8;  // key 0 writes the melody an octave lower than stored
    const bool minor = melody >= kFirstMinorMelody;
    int leading = KeyAccidental((offset + 11) % 7 + 1, key, false);
    if (leading == 0) leading = kNatural;

    std::vector<std::pair<Note*, const MelodyNote*>> group;
    std::vector<int> steps;
    int beams = 0;
    for (int k = 1; k <= m.nNotes; ++k) {
        const MelodyNote& stored = m.notes[static_cast<size_t>(k)];
        NoteSymbol(0).Note = stored.noteValue;
        int e = 0;
        if (stored.rest) {
            e = AddRestSymbol(frm, stored.staffNumber, StaffLines, NoteSymbol, kNotesPerBar, kRestLeft, 0,
                              {.nSpacing = kSpacingPerQuarter});
            if (e == 0) continue;
            SetStoredValue(NoteSymbol(e), stored);
            if (stored.invisible) NoteSymbol(e).Visible = false;
            continue;
        }
        const int step = stored.pitch + offset;
        e = AddNoteSymbol(frm, stored.staffNumber, StepTop(NoteSymbol(0), step), StaffLines, NoteSymbol, kNotesPerBar,
                          stored.staffNumber == PhraseUpperBar(1) ? kFirstBarNoteLeft : kPhraseNoteLeft, 0,
                          {.nSpacing = kSpacingPerQuarter});
        if (e == 0) continue;
        Note& note = NoteSymbol(e);
        SetStoredValue(note, stored);
        SnapPlacedNote(frm, e, NoteSymbol, StaffLines(stored.staffNumber));
        if (minor && stored.pitch == kLeadingNotePitch) note.AccidentalName = leading;

        if (stored.leftBeam <= 0 && stored.rightBeam <= 0) continue;
        note.HideFlags = true;
        if (stored.leftBeam <= 0) {  // a group opens
            group.clear();
            steps.clear();
        }
        if (static_cast<int>(group.size()) < kMaxBeamGroup) {
            group.emplace_back(&note, &stored);
            steps.push_back(step);
        }
        if (stored.rightBeam <= 0 && group.size() > 1) {  // the group closes
            CloseBeamGroup(group, steps, BeamFlag.Load(++beams));
            group.clear();
            steps.clear();
        }
    }
}

// The phrase mark stands at its usual height unless a note it spans reaches
// that high: then it rises until its ends clear the highest note's ink (a
// melody written above the staff would otherwise run through the mark),
// never above the frame's top.
double PhraseTopClearOf(const QWidget* frame, double left, double right) {
    double top = kPhraseTop;
    for (const Note* n : ShownNotesOf(frame)) {
        const QRectF ink = n->InkRect();
        if (ink.isNull() || ink.right() < left || ink.left() > right) continue;
        top = std::min(top, ink.top() - kPhraseHeight - kPhraseClearance);
    }
    return std::max(0.0, top);
}

}  // namespace

bool HasShortPhrase(int melody) { return std::ranges::find(kShortPhrases, melody) != std::end(kShortPhrases); }

void LayOutPhraseMelody(frmTonquill& frm, int melody, int key, ControlArray<MusicKey>& ChordSymbol,
                        ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                        ControlArray<Staff>& StaffLines, ControlArray<BarLine>& Bar,
                        ControlArray<Accidental>& KeySign, ControlArray<Metre>& tmMeter,
                        ControlArray<Phrase>& PhraseMark, ControlArray<BeamMusic>& BeamFlag,
                        ControlArray<Line>& LineBase) {
    ClearExercise({{kKeySignColumn}, {kNoteColumn, &NoteSymbol}, {kClefColumn}, {kRomanColumn}, {kMetreColumn}},
                  {&ChordSymbol, &ClefSymbol, &StaffLines, &Bar, &KeySign, &tmMeter, &PhraseMark, &BeamFlag,
                   &LineBase});
    const Melody& m = g.Melodies[static_cast<size_t>(melody)];
    g.nMelody = melody;
    g.nMelodyNotes = m.nNotes;
    LayOutStaves(StaffLines, ClefSymbol, Bar);

    MusicKey& expected = ChordSymbol.Load(1);
    expected.KeyScale = key;
    expected.ScaleMode = melody >= kFirstMinorMelody ? 1 : 0;
    expected.Visible = false;

    LayOutSignatures(frm, key, m, StaffLines, KeySign, tmMeter);
    LayOutMelody(frm, melody, key, m, NoteSymbol, StaffLines, BeamFlag);
    // Each bar's notes keep clear of what stands before them: the first
    // bar's of the signatures, the others' of the bar line before.
    for (int e = 1; e <= 2; ++e)
        KeepNotesClearOf(NoteSymbol, BeamFlag, QString::number(e == 1 ? PhraseUpperBar(1) : PhraseLowerBar(1)),
                         FiguresPixelRight(tmMeter(e)));
    for (int k = 2; k <= kPhraseBars; ++k)
        KeepNotesClearOf(NoteSymbol, BeamFlag, QString::number(PhraseUpperBar(k)),
                         Bar(k - 1).InkRects().front().right(), kClearAfterBarLine);

    Phrase& phrase = PhraseMark.Load(1);
    phrase.Height = kPhraseHeight;
    phrase.Width = HasShortPhrase(melody) ? kShortPhraseWidth : kPhraseWidth;
    phrase.Left = HasShortPhrase(melody) ? kShortPhraseLeft : kPhraseLeft;
    phrase.Top = PhraseTopClearOf(phrase.parentWidget(), phrase.Left, phrase.Left + phrase.Width);
    phrase.CurveDirection = -1;
    // The given mark takes no press of its own: a press on it over the upper
    // leger lines reaches the staff under it.
    phrase.setAttribute(Qt::WA_TransparentForMouseEvents);
    ShowInFront(phrase);

    Line& answer = LineBase.Load(1);
    answer.SetEnds(kAnswerX1, kAnswerY, kAnswerX2, kAnswerY);
    ShowInFront(answer);
}

void SetupWritePhraseCadences(frmTonquill& frm, ControlArray<MusicKey>& ChordSymbol, ControlArray<Label>& lblAs,
                              ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                              ControlArray<Staff>& StaffLines, ControlArray<BarLine>& Bar,
                              ControlArray<Accidental>& KeySign, ControlArray<Metre>& tmMeter,
                              ControlArray<Phrase>& PhraseMark, ControlArray<BeamMusic>& BeamFlag,
                              ControlArray<Line>& LineBase, const QString& melodies) {
    SetPhraseTemplates(ChordSymbol, KeySign, StaffLines, tmMeter, BeamFlag);
    BeginExercise(frm);
    ClearExercise({{kKeySignColumn}, {kNoteColumn, &NoteSymbol}, {kPhraseCadenceTileColumn, &lblAs}, {kRomanColumn},
                   {kMetreColumn}},
                  {&ChordSymbol, &ClefSymbol, &StaffLines, &Bar, &KeySign, &tmMeter, &PhraseMark, &BeamFlag,
                   &LineBase});

    const int key = Int(Rnd() * 15 - 7);
    const int melody = Int(Rnd() * kPhraseMelodies + 1);
    if (!LoadMelody(melody, melodies)) {
        frm.fExerciseOpen = false;
        g.nMelody = 0;
        g.nMelodyNotes = 0;
        return;
    }
    LayOutPhraseMelody(frm, melody, key, ChordSymbol, NoteSymbol, ClefSymbol, StaffLines, Bar, KeySign, tmMeter,
                       PhraseMark, BeamFlag, LineBase);
    FinishExerciseLayout(frm);
}

}  // namespace tq
