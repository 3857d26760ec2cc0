#include "lessons/transposition/transpose_melody.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <QString>

#include "canvas/adding_symbols.h"
#include "canvas/exercise_clearing.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/clear_start.h"
#include "lessons/follow_on.h"
#include "lessons/show_control.h"
#include "lessons/transposition/melody_tasks.h"
#include "lessons/transposition/segment_staves.h"
#include "lessons/transposition/transpose_melody_check.h"
#include "lessons/transposition/transposition_grading.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/beam_music.h"
#include "symbols/engraving.h"
#include "symbols/metre.h"
#include "theory/accidentals.h"
#include "theory/glossary.h"
#include "theory/keys.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

using transposition::kRowDistance;
using transposition::kStep;
using transposition::kSegmentsPerRow;

constexpr int kMelodySegments = 10;
constexpr double kGivenRowHeight = 1450;
constexpr double kAnswerRowHeight = 1995;
constexpr int kMostMelodyNotes = 50;
constexpr int kMostNotesPerBeam = 6;
constexpr int kMinorLeadingNotePitch = 4;  // the stored minor melodies' leading note
constexpr int kFirstBarStaff = 2;  // the given row's first bar, after the signatures
constexpr int kGivenBars = 4;
constexpr double kMelodyTaskTop = 3800;  // the task's label, under the answer row

// The given clef drawn: its kind, height and step offset.
struct GivenMelodyClef {
    int clef;
    double top;
    int pos;
};
constexpr std::array<GivenMelodyClef, 4> kGivenClefs = {{
    {clefTreble, 645, 0},
    {clefBass, 360, -2},
    {clefC, 495, -1},  // alto
    {clefC, 345, 1},   // tenor
}};

constexpr std::array<int, 6> kSkippedRecords = {3, 4, 8, 10, 18, 20};
// The records of lessons 93 and 94 start here, ten of them; the minor
// records 13-24 that lessons 90-92 draw stand in for them in a minor
// exercise of lesson 94.
constexpr int kFirstTranspositionRecord = 29;
constexpr std::array<int, 10> kMinorRecordsFor94 = {13, 14, 15, 16, 17, 19, 21, 22, 23, 24};

bool TransposesByOctave(int lesson) { return lesson >= 90 && lesson <= 92; }
bool SignsOnNotes(int lesson) { return lesson == 91 || lesson == 92; }

int LetterNumberOfStep(int step) { return ((step + 14) % 7 + 7) % 7 + 1; }

// A stored melody in C major without both F and B reveals nothing of its
// key: lessons 91 and 92 write it in one flat instead.
int KeyForSignsOnNotes(const Melody& m, int key) {
    if (key != 0) return key;
    bool f = false;
    bool b = false;
    for (int i = 1; i <= m.nNotes && i <= kMostMelodyNotes; ++i) {
        const int letter = LetterNumberOfStep(m.notes[static_cast<size_t>(i)].pitch);
        f = f || letter == 4;
        b = b || letter == 7;
    }
    return f && b ? 0 : -1;
}

// One bar line crosses both rows at the end of each bar.
void LayMelodyBarLines(ControlArray<BarLine>& objBar, ControlArray<Staff>& objStaff) {
    for (int p = 1; p <= kGivenBars; ++p) {
        const Staff& upper = objStaff(p + 1);
        const Staff& lower = objStaff(p + 1 + kSegmentsPerRow);
        BarLine& bar = objBar.Load(p);
        bar.Left = upper.Left + upper.Width - 75;
        if (p == kGivenBars) {
            bar.BarLineType = 1;
            bar.Width = 150;
        }
        AddSegmentAt(bar, upper);
        AddSegmentAt(bar, lower);
        ShowInFront(bar);
    }
}

// A beam group's stems and its beam, once its last note is written.
void CloseMelodyBeamGroup(ControlArray<tq::Note>& objNote, BeamMusic& beam, const std::vector<int>& group,
                    const std::vector<int>& records, const Melody& m, int tonicShift) {
    int lowest = 60;
    int highest = -60;
    size_t h = 0;
    for (size_t k = 0; k < group.size(); ++k) {
        const int pitch = m.notes[static_cast<size_t>(records[k])].pitch;
        const int u = pitch + tonicShift;
        if (u < -1)
            lowest = std::min(lowest, u);
        else
            highest = std::max(highest, u);
        if (pitch > m.notes[static_cast<size_t>(records[h])].pitch) h = k;
    }
    // Stems go up when the notes lie lower in the staff than high.
    const int stemDirection = highest - 13 <= 13 - lowest ? -1 : 0;
    std::vector<const tq::Note*> notes;
    for (int n : group) notes.push_back(&objNote(n));
    const tq::Note& reference = *notes[StemReference(notes, stemDirection == -1)];
    const double referenceTop = reference.Top;
    const int referenceStem = reference.StemLength;
    for (int n : group) {
        tq::Note& note = objNote(n);
        note.StemDirection = stemDirection;
        const int drop = RoundHalfEven((note.Top - referenceTop) / 15);
        note.StemLength = stemDirection == -1 ? referenceStem + drop : referenceStem - drop + 1;
    }
    beam.Left = objNote(group.front()).StemPosition();
    beam.Top = objNote(group[h]).Top + (objNote(group[h]).StemDirection == -1 ? 450 : 1250);
    for (size_t k = 0; k < group.size(); ++k) {
        const MelodyNote& rec = m.notes[static_cast<size_t>(records[k])];
        beam.Add({.LeftBeams = rec.leftBeam,
                  .RightBeams = rec.rightBeam,
                  .StemUp = stemDirection == -1,
                  .StemX = objNote(group[k]).StemPosition()});
    }
    ShowInFront(beam);
}

// The lowest ink of the given row, in frame twips: its staff's bottom line,
// its notes and rests, its beams, its clef and its signatures (the bar lines
// cross both rows).
double GivenRowInkBottom(frmTonquill& frm, ControlArray<tq::Note>& objNote, const Staff& staff, const tq::Clef& clef,
                         const Accidental& signature, const Metre& metre) {
    const double bottomLine = staff.Top + PixelsToTwips(staff.LineTop + 4 * staff.LineSpace);
    double bottom = std::max(bottomLine + symbols::kLineWeight / 2, clef.InkRect().bottom());
    if (signature.Visible) bottom = std::max(bottom, signature.InkRect().bottom());
    bottom = std::max(bottom, metre.InkRect().bottom());
    for (int i : InUseIndexes(objNote, kNoteColumn))
        if (objNote.IsLoaded(i) && objNote(i).Visible && objNote(i).Tag.v().toInt() <= kSegmentsPerRow)
            bottom = std::max(bottom, objNote(i).InkRect().bottom());
    for (int b : InUseIndexes(frm.BeamFlag, kTranspositionBeamColumn))
        if (frm.BeamFlag.IsLoaded(b) && frm.BeamFlag(b).Tag.v().toInt() <= kSegmentsPerRow)
            for (const QRectF& line : frm.BeamFlag(b).LineRects()) bottom = std::max(bottom, line.bottom());
    return bottom;
}

// The highest ink a note written on the answer row can have: a note pressed
// on its highest place, the space over the third leger line above, with the
// tallest sign the Accidentals palette writes, its stem down as written.
double AnswerRowReachTop(const tq::Note& model, const Staff& staff) {
    const double step = 7.5 * staff.LineSpace;
    const double highestHead = staff.Top + PixelsToTwips(staff.LineTop) - 7 * step;
    tq::Note probe;
    probe.CopyFrom(model);
    probe.Visible = false;
    probe.rest = false;
    probe.StemDirection = 0;
    probe.LegerLines = 3;
    probe.LineNote = false;
    probe.Top = highestHead - PixelsToTwips(probe.NoteTop) - symbols::kHeadCentreY;
    double top = probe.InkRect().top();
    for (int sign = accSharp; sign <= accNaturalFlat; ++sign) {
        probe.AccidentalName = sign;
        top = std::min(top, probe.InkRect().top());
    }
    return top;
}

// How far the answer row moves down, in whole steps, so that the highest
// note it takes keeps two white pixels from the given music above it.
double AnswerRowDrop(double givenBottom, double reachTop) {
    constexpr int kWhitePixels = 2;
    const double firstWhiteRow = std::ceil(givenBottom / kTwipsPerPixel);
    const double reachRow = std::floor(reachTop / kTwipsPerPixel);
    const double missing = kWhitePixels - (reachRow - firstWhiteRow);
    return missing <= 0 ? 0.0 : kStep * std::ceil(PixelsToTwips(missing) / kStep);
}

// The answer row, its staves and the bar lines' spans across it, `drop`
// twips further down.
void LowerAnswerRow(ControlArray<Staff>& objStaff, ControlArray<BarLine>& objBar, double drop) {
    for (int k = kSegmentsPerRow + 1; k <= 2 * kSegmentsPerRow; ++k) objStaff(k).Top = objStaff(k).Top + drop;
    for (int p = 1; p <= kGivenBars; ++p) {
        BarLine& bar = objBar(p);
        bar.RemoveSegment(2);
        AddSegmentAt(bar, objStaff(p + 1 + kSegmentsPerRow));
    }
}

struct Drawn {
    int clefKind = 0;
    int key = 0;
    bool major = true;
    int lowStep = 100;
    int highStep = -100;
    // The lowest and highest step the notes stand on, 0 the bottom line.
    int lowestOnStaff = 100;
    int highestOnStaff = -100;
};

// Twips per quarter of a given melody's rhythmic spacing: every bar spreads
// its notes over the room four quarters take, so that a bar of two or three
// beats fills its bar as a bar of four does, not only its first half.
constexpr double kGivenBarRoom = 2400;
int GivenQuarterSpacing(const Melody& m) {
    const double quarters = BarLengthInQuarters(m.pulse, m.noteValue);
    return quarters > 0 ? static_cast<int>(std::lround(kGivenBarRoom / quarters)) : 600;
}

void LayMelody(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<Staff>& objStaff, const Melody& m,
               Drawn& d, int lesson) {
    const int spacing = GivenQuarterSpacing(m);
    const int pos = kGivenClefs[static_cast<size_t>(d.clefKind)].pos;
    const int tonicShift = TonicLetterOfMajor(d.key) - 8;
    std::vector<int> group;
    std::vector<int> groupRecords;
    int beams = 0;
    tq::Note& model = objNote(0);
    for (int i = 1; i <= m.nNotes && i <= kMostMelodyNotes; ++i) {
        const MelodyNote& rec = m.notes[static_cast<size_t>(i)];
        model.HideFlags = false;
        model.Note = rec.noteValue;
        int n = 0;
        const int step = rec.pitch + tonicShift;
        const int letter = LetterNumberOfStep(step);
        if (rec.rest) {
            n = AddRestSymbol(frm, rec.staffNumber, objStaff, objNote, 10, 1000, 100, {.nSpacing = spacing});
            if (n == 0) continue;
            if (rec.invisible) objNote(n).Visible = false;
        } else {
            const int top = StepTop(model, step + pos);
            const bool firstBar = rec.staffNumber == kFirstBarStaff;
            // The first bar's notes leave room for the widest signature
            // the answer may take before them (seven signs).
            n = AddNoteSymbol(frm, rec.staffNumber, top, objStaff, objNote, 20, firstBar ? 1220 : -100,
                              firstBar ? 1200 : 100, {.nSpacing = spacing});
            if (n == 0) continue;
            d.lowStep = std::min(d.lowStep, step);
            d.highStep = std::max(d.highStep, step);
            tq::Note& note = objNote(n);
            if (!TransposesByOctave(lesson)) note.AccidentalName = AccidentalToWrite(letter, d.key, d.major, rec.naccidental);
            g.fMouseIsDown = true;
            const int onStaff = NoteMouseMove(frm, n, 0, 0, objNote, objStaff(rec.staffNumber));
            g.fMouseIsDown = false;
            d.lowestOnStaff = std::min(d.lowestOnStaff, onStaff);
            d.highestOnStaff = std::max(d.highestOnStaff, onStaff);
            g.SymbolInUse(n, kNoteColumn) = true;
            // The key's signs go on the first of a pitch in its bar only.
            bool firstOfPitch = true;
            for (int j = 1; j < i && firstOfPitch; ++j) {
                const MelodyNote& earlier = m.notes[static_cast<size_t>(j)];
                firstOfPitch = !(earlier.staffNumber == rec.staffNumber && earlier.pitch == rec.pitch);
            }
            if (firstOfPitch) {
                if (SignsOnNotes(lesson)) {
                    note.AccidentalName = KeyAccidental(letter, d.key, d.major);
                } else if (!d.major && rec.pitch == kMinorLeadingNotePitch) {
                    const int raised = KeyAccidental(letter, d.key, false);
                    note.AccidentalName = raised == accNone ? accNatural : raised;
                }
            }
        }
        tq::Note& el = objNote(n);
        g.SymbolInUse(n, kNoteColumn) = true;
        if (rec.nDots > 0) {
            el.RhythmicOffset = el.RhythmicOffset + el.noteValue() / 2;
            el.DotsNumberOf = rec.nDots;
        }
        if (rec.leftBeam > 0 || rec.rightBeam > 0) {
            el.HideFlags = true;
            if (group.size() < kMostNotesPerBeam) {
                group.push_back(n);
                groupRecords.push_back(i);
            }
            if (rec.rightBeam > 0 && rec.leftBeam == 0) {
                ++beams;
                BeamMusic& beam = frm.BeamFlag.Load(beams);
                beam.Tag = QString::number(rec.staffNumber);
                g.SymbolInUse(beams, kTranspositionBeamColumn) = true;
            }
            if (rec.leftBeam > 0 && rec.rightBeam == 0) {
                if (beams > 0 && frm.BeamFlag.IsLoaded(beams))
                    CloseMelodyBeamGroup(objNote, frm.BeamFlag(beams), group, groupRecords, m, tonicShift);
                group.clear();
                groupRecords.clear();
            }
        }
    }
}

// The caption's blanks hold the instrument's key ("for B♭ clarinet"). Our
// fonts draw blanks narrower than the key: the key follows "for" a word
// space on, and the blanks are as many as set the instrument's name a word
// space after the key.
void FitInstrumentKey(Label& label, MusicKey& key, const QString& text) {
    const int gap = static_cast<int>(text.indexOf(QStringLiteral("  ")));
    if (gap < 0) return;
    SetKeyNameInBlanks(label, key, QStringLiteral("Transpose it ") + text.left(gap + 1), text.mid(gap).trimmed());
}

// How often an interval is drawn at most for a melody it would take past the
// answer steps: lesson 93 draws among four upward intervals alone.
constexpr int kIntervalDraws = 40;

// The key-name line, the instruction and the task of lessons 93 and 94.
void LayTask(frmTonquill& frm, ControlArray<MusicKey>& objKey, ControlArray<Label>& objLabel,
             ControlArray<Line>& objLine, const Drawn& d, int lesson, double drop) {
    const GivenMelodyClef& clef = kGivenClefs[static_cast<size_t>(d.clefKind)];
    const MelodyRange range{.clef = clef.clef,
                            .clefPos = clef.pos,
                            .lowStep = d.lowStep,
                            .highStep = d.highStep,
                            .lowestOnStaff = d.lowestOnStaff,
                            .highestOnStaff = d.highestOnStaff};
    // The task stands under the answer row, as far down as the row.
    const double taskTop = kMelodyTaskTop + drop;
    Label& label = objLabel.Load(1);
    label.Left = 900;
    label.Top = taskTop;
    if (TransposesByOctave(lesson)) {
        Line& line = objLine.Load(1);
        line.X1 = 1500;
        line.X2 = 2500;
        line.Y1 = taskTop + 200;
        line.Y2 = taskTop + 200;
        ShowInFront(line);
        label.Caption = "Key:";
        ShowInFront(label);
        const bool rewrite = lesson == 91 && Int(2 * Rnd()) != 0;
        WriteInstruction(frm, MelodyInstruction(lesson, range, rewrite));
        return;
    }
    // Lesson 93 asks a bass melody for an interval and a treble one for a key.
    const int taskMode = lesson == 94 ? Int(Rnd() * 4) : d.clefKind;
    if (lesson == 94) WriteInstruction(frm, MelodyInstruction(lesson, range, false, taskMode));
    MusicKey& answerKey = objKey(0);
    if (taskMode == 1) {
        // An interval names one answer, which the student must be able to
        // write: an interval that would take it past the answer steps is
        // drawn again (an instrument's part may stand an octave away).
        const auto draw = [&] { return ChooseTranspositionKind(Int(Rnd() * (lesson == 94 ? 12 : 4)), d.key); };
        TranspositionKind kind = draw();
        for (int again = 0; again < kIntervalDraws && !AnswerWithinReach(kind, range); ++again) kind = draw();
        label.Caption = "Transpose it " + kind.text;
        answerKey.KeyScale = d.key + kind.keyChange;
        if (kind.instrumentKey != 0) {
            MusicKey& shown = objKey.Load(1);
            shown.KeyScale = kind.instrumentKey;
            shown.ScaleMode = 0;
            // The instrument's key is a letter alone, as in "B♭ clarinet".
            shown.KeyOption = false;
            shown.Top = taskTop;
            shown.Width = 370;
            shown.Left = 2470;
            ShowInFront(shown);
            g.SymbolInUse(1, kTranspositionKeyNameColumn) = true;
            FitInstrumentKey(label, shown, kind.text);
        }
    } else {
        const auto drawKey = [&] {
            int target = d.key;
            while (target == d.key) target = Int(Rnd() * 15 - 7);
            return target;
        };
        int target = drawKey();
        // The copy a student writes first, at the nearer octave, must stand
        // where a press writes: a key that would take it past the third
        // leger line is drawn again, or, in a C clef, the other C clef is
        // asked; a melody that no key brings within reach of either C clef
        // is copied in its own clef.
        const CopyClef ownClef = range.clef == 1 ? CopyClef::Bass : CopyClef::Treble;
        const bool cClef = lesson == 94 && taskMode == 0;
        CopyClef copyClef = cClef ? CClefOfCopy(range) : ownClef;
        const auto fits = [&](CopyClef c) { return KeyCopyWithinReach(range, d.key, target, c); };
        for (int again = 0; again < kIntervalDraws && !fits(copyClef); ++again) {
            const CopyClef other = copyClef == CopyClef::Alto ? CopyClef::Tenor : CopyClef::Alto;
            if (cClef && fits(other)) {
                copyClef = other;
                WriteInstruction(frm, CClefCopyInstruction(copyClef));
                break;
            }
            target = drawKey();
        }
        if (cClef && !fits(copyClef)) {
            copyClef = ownClef;
            WriteInstruction(frm, MelodyInstruction(lesson, range, false, 1));
            for (int again = 0; again < kIntervalDraws && !fits(copyClef); ++again) target = drawKey();
        }
        label.Caption = "Transpose into ";
        MusicKey& shown = objKey.Load(1);
        shown.KeyScale = target;
        shown.ScaleMode = answerKey.ScaleMode.v();
        shown.Top = taskTop;
        KeyNameSentence(label, shown);
        ShowInFront(shown);
        g.SymbolInUse(1, kTranspositionKeyNameColumn) = true;
        answerKey.KeyScale = target;
    }
    ShowInFront(label);
}

}  // namespace

bool MelodyLessonsSkip(int record) {
    return std::find(kSkippedRecords.begin(), kSkippedRecords.end(), record) != kSkippedRecords.end();
}

bool MinorMelody(int record) { return record >= 13 && record <= 24; }

void SetupTransposeMelody(frmTonquill& frm, ControlArray<MusicKey>& objKey, ControlArray<Label>& objLabel,
                          ControlArray<tq::Note>& objNote, ControlArray<tq::Clef>& objClef,
                          ControlArray<Staff>& objStaff, ControlArray<BarLine>& objBar,
                          ControlArray<Accidental>& objKeySign, ControlArray<Metre>& objTime,
                          ControlArray<Line>& objLine, const QString& melodiesPath) {
    const int lesson = g.nLesson;
    frm.nGivenStaves = 1;
    tq::Note& model = objNote(0);
    model.Width = 550;
    model.Height = 1760;
    model.NoteLeft = 15;
    Accidental& keyModel = objKeySign(0);
    keyModel.KeySignatureMode = 1;
    keyModel.Width = kWholeSignatureWidth;
    keyModel.Height = 915;
    keyModel.Left = 750;
    keyModel.Top = 645;
    objStaff(0).LineWidth = 300;
    objTime(0).Top = 815;
    frm.BeamFlag(0).Height = 450;
    BeginExercise(frm);
    if (frm.lnLeger.UBound() < 1)
        for (int i = 1; i <= 10; ++i) frm.lnLeger.Load(i).Visible = false;
    ClearExercise({{kKeySignColumn, &objKeySign}, {kNoteColumn, &objNote}, {kClefColumn, &objClef},
                   {kTranspositionKeyNameColumn, &objKey}, {kMetreColumn, &objTime},
                   {kTranspositionBeamColumn, &frm.BeamFlag}},
                  {&objLabel, &objStaff, &objBar, &objLine, &frm.chkGroup});
    Drawn d;
    d.clefKind = lesson == 92 ? Int(Rnd() * 4) : Int(2 * Rnd());
    d.key = lesson == 90 ? Int(Rnd() * 9 - 4) : Int(Rnd() * 15 - 7);
    int record = 0;
    if (TransposesByOctave(lesson)) {
        do record = Int(Rnd() * 27 + 1);
        while (MelodyLessonsSkip(record));
    } else {
        record = Int(Rnd() * 10 + 29);
    }
    // Lesson 94 puts half its melodies in minor: a major melody named by a
    // minor key would read in its relative major, so the melody shown is a
    // minor one, the one in the same place among the minor records.
    const bool minorDraw = lesson == 94 && Int(2 * Rnd()) == 1;
    if (minorDraw) record = kMinorRecordsFor94[static_cast<size_t>(record - kFirstTranspositionRecord)];
    g.nMelody = record;
    if (!LoadMelody(record, melodiesPath)) {
        // Nothing to transpose: no exercise opens and nothing is counted.
        keyModel.KeySignatureMode = 0;
        keyModel.Width = 135;
        keyModel.Height = 495;
        frm.fExerciseOpen = false;
        return;
    }

    transposition::LaySegmentStaves(objStaff, kMelodySegments, kGivenRowHeight, kAnswerRowHeight);
    const GivenMelodyClef& gc = kGivenClefs[static_cast<size_t>(d.clefKind)];
    tq::Clef& clef = objClef.Load(1);
    clef.Clef = gc.clef;
    clef.Top = gc.top;
    clef.Left = objStaff(1).Left + 60;
    ShowInFront(clef);
    g.SymbolInUse(1, kClefColumn) = true;
    LayMelodyBarLines(objBar, objStaff);

    const Melody& m = g.Melodies[static_cast<size_t>(record)];
    g.nMelodyNotes = m.nNotes;
    if (SignsOnNotes(lesson)) d.key = KeyForSignsOnNotes(m, d.key);
    d.major = !MinorMelody(record);
    objKey(0).KeyScale = d.key;
    objKey(0).ScaleMode = d.major ? 0 : 1;

    Accidental& signature = objKeySign.Load(1);
    signature.KeyNewMajor = d.key;
    signature.Top = keyModel.Top - 75.0 * gc.pos;
    signature.Left = 750;
    if (SignsOnNotes(lesson))
        signature.Visible = false;
    else
        ShowInFront(signature);
    g.SymbolInUse(1, kKeySignColumn) = true;

    // The signature's signs stand two white pixels apart; the time signature
    // keeps its room after them.
    const double grown = KeepSignsApart(signature);

    Metre& metre = objTime.Load(1);
    metre.Left = objStaff(kFirstBarStaff).Left + 160 + (SignsOnNotes(lesson) ? 0 : kKeySignatureStep * std::abs(d.key) + grown);
    metre.Top = objStaff(kFirstBarStaff).Top + 350;
    metre.Pulses = m.pulse;
    metre.noteValue = m.noteValue;
    PlaceFiguresAfter(metre,
                      InkBeforeTimeSignature(frm, objStaff(kFirstBarStaff), metre.Left, SignsInkRight({&signature})));
    ShowInFront(metre);
    g.SymbolInUse(1, kMetreColumn) = true;

    LayMelody(frm, objNote, objStaff, m, d, lesson);
    // Each bar's notes keep clear of what stands before them: the first
    // bar's of the signatures, the others' of the bar line before.
    KeepNotesClearOf(objNote, frm.BeamFlag, QString::number(kFirstBarStaff), FiguresPixelRight(metre));
    for (int p = 1; p < kGivenBars; ++p)
        KeepNotesClearOf(objNote, frm.BeamFlag, QString::number(kFirstBarStaff + p),
                         objBar(p).InkRects().front().right(), kClearAfterBarLine);
    // The answer row stands clear of the given music: the highest note it
    // takes keeps two white pixels from the given row's lowest ink.
    const double drop =
        AnswerRowDrop(GivenRowInkBottom(frm, objNote, objStaff(kFirstBarStaff), clef, signature, metre),
                      AnswerRowReachTop(model, objStaff(kSegmentsPerRow + kFirstBarStaff)));
    if (drop > 0) LowerAnswerRow(objStaff, objBar, drop);
    LayTask(frm, objKey, objLabel, objLine, d, lesson, drop);

    keyModel.KeySignatureMode = 0;
    keyModel.Width = 135;
    keyModel.Height = 495;
    FinishExerciseLayout(frm);
}

}  // namespace tq
