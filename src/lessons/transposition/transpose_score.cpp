#include "lessons/transposition/transpose_score.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/exercise_clearing.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/clear_start.h"
#include "lessons/exercise_frame.h"
#include "lessons/follow_on.h"
#include "lessons/show_control.h"
#include "lessons/transposition/scores.h"
#include "lessons/transposition/segment_staves.h"
#include "lessons/transposition/transpose_melody_check.h"
#include "palettes/beams.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"
#include "symbols/accidental.h"
#include "symbols/beam_music.h"
#include "symbols/engraving.h"
#include "symbols/metre.h"
#include "theory/accidentals.h"
#include "theory/keys.h"

namespace tq {

namespace {

using transposition::kRowDistance;
using transposition::kSegmentsPerRow;

constexpr double kFirstRowTop = 200;
constexpr double kVoiceStaffHeight = 1650;
constexpr int kScoreVoices = 4;
constexpr int kMostNotesOnSegment = 20;
constexpr int kMostBeamNotes = 6;
constexpr int kTransposeForm = 4;
constexpr int kBarsOfAScore = 4;

bool OpenScore(int form) { return form >= 1 && form <= 3; }

// A given stave's clef.
struct GivenClef {
    int clef;
    double top;
};
// A form's given staves: clefs, key-signature Tops below KeySign(1)'s, the
// clef shift of each voice from its reference staff (treble for voices 1-2,
// bass for 3-4).
struct FormLayout {
    int givenStaves;
    int segments;
    std::array<GivenClef, 4> clefs;
    std::array<double, 4> keySignDrop;
    std::array<int, 4> clefShift;
    int firstAnswerRow;
    int answerRows;
    double answerDrop;  // each answer staff after the first, beyond a row
};
constexpr std::array<FormLayout, 5> kScoreForms = {{
    {2, 30, {{{clefTreble, 365}, {clefBass, 1440}}}, {0, 1500}, {0, 0, 0, 0}, 2, 4, kAnswerStavesApart},
    {4, 30, {{{clefTreble, 365}, {clefTreble, 1720}, {clefTreble, 3090}, {clefBass, 4150}}},
     {0, 1365, 2730, 4225}, {0, 0, -5, 0}, 4, 2, kAnswerStavesApart},
    {4, 30, {{{clefTreble, 365}, {clefTreble, 1720}, {clefC, 2950}, {clefBass, 4150}}},
     {0, 1365, 2805, 4225}, {0, 0, -6, 0}, 4, 2, kAnswerStavesApart},
    {4, 30, {{{clefTreble, 365}, {clefC, 1585}, {clefC, 2805}, {clefBass, 4150}}},
     {0, 1430, 2790, 4225}, {0, 6, -4, 0}, 4, 2, kAnswerStavesApart},
    {2, 20, {{{clefTreble, 365}, {clefBass, 1440}}}, {0, 1500}, {0, 0, 0, 0}, 2, 2, kTransposedBassDrop},
}};

constexpr std::array<const char*, 3> kEndings = {"vocal score.", "modern vocal score.", "string quartet."};

struct IntervalRow {
    ScoreInterval interval;
    int replacement;
    bool (*replaceWhen)(int key);
};
const std::array<IntervalRow, 8> kIntervals = {{
    {{"up a major second", 2}, 2, [](int k) { return k > 5; }},
    {{"up a major third", 4}, 3, [](int k) { return k > 3; }},
    {{"up a minor third", -3}, 0, [](int k) { return k < -4; }},
    {{"up a perfect fourth", -1}, 1, [](int k) { return k < -6; }},
    {{"down a major second", -2}, 6, [](int k) { return k < -5; }},
    {{"down a major third", -4}, 7, [](int k) { return k < -3; }},
    {{"down a minor third", 3}, 4, [](int k) { return k > 4; }},
    {{"down a perfect fourth", 1}, 5, [](int k) { return k > 6; }},
}};

double TenorClefTop(const Staff& s) { return s.Top + PixelsToTwips(s.LineTop) - 570; }

// Bar lines at the end of each bar crossing rows first .. first + rows - 1.
void LayBarLines(ControlArray<BarLine>& objBar, ControlArray<Staff>& objStaff, int firstElement, double top,
                 int firstRow, int rows) {
    for (int b = 1; b <= 4; ++b) {
        const Staff& end = objStaff(b + 1);
        BarLine& bar = objBar.Load(firstElement + b - 1);
        bar.Top = top;
        bar.Left = end.Left + end.Width - 75;
        if (b == 4) {
            bar.BarLineType = 1;
            bar.Width = 150;
        }
        for (int r = firstRow; r < firstRow + rows; ++r) {
            const Staff& s = objStaff(kSegmentsPerRow * r + 1);
            AddSegmentAt(bar, s);
        }
        ShowInFront(bar);
    }
}

// Stems of a beamed group end at one height, measured from the group's
// StemReference note; the beam joins them. In an open score each staff holds
// one voice, and the group's stems go as a textbook turns them on the staff
// it is drawn on, whatever its clef; in a short score the voice decides.
void CloseVoiceBeamGroup(ControlArray<tq::Note>& objNote, const ControlArray<Staff>& objStaff, BeamMusic& beam,
                         const std::vector<int>& group, const std::vector<const MelodyNote*>& records, int form,
                         int voiceStem) {
    std::vector<const tq::Note*> notes;
    for (int n : group) notes.push_back(&objNote(n));
    const int staff = notes.front()->Tag.v().toInt();
    const int stem =
        OpenScore(form) && objStaff.IsLoaded(staff) ? GroupStemDirection(notes, objStaff(staff)) : voiceStem;
    const tq::Note& ref = *notes[StemReference(notes, stem == -1)];
    for (int n : group) {
        tq::Note& note = objNote(n);
        const int drop = RoundHalfEven((note.Top - ref.Top) / 15);
        // The reference's own stem is read as it stands when each note's
        // turn comes.
        note.StemDirection = stem;
        note.StemLength = stem == -1 ? ref.StemLength + drop : ref.StemLength - drop + 1;
    }
    beam.Left = objNote(group.front()).StemPosition();
    // The beam lies on the stems' common end: the reference note's stem tip.
    using namespace symbols;
    const double head = ref.Top + kHeadCentreY + PixelsToTwips(ref.NoteTop);
    const double length = kPlainStemTwips + PixelsToTwips(ref.StemLength - kPlainStemLength);
    const bool up = ref.StemDirection == -1;
    beam.Top = (up ? head - length - kBeamTipUp : head + length - kBeamTipDown) - PixelsToTwips(beam.NoteTop);
    for (size_t k = 0; k < group.size(); ++k)
        beam.Add({.LeftBeams = records[k]->leftBeam,
                  .RightBeams = records[k]->rightBeam,
                  .StemUp = stem == -1,
                  .StemX = objNote(group[k]).StemPosition()});
    ShowInFront(beam);
}

// A note's head, leger lines and stem (with its flag), lesson-frame twips.
std::vector<QRectF> HeadLegersAndStem(const tq::Note& n) {
    std::vector<QRectF> pieces = n.InkRects();
    pieces.resize(std::min(pieces.size(), n.LegerRects().size() + (n.StemTipY() ? 2 : 1)));
    return pieces;
}

// Two voices stand close: a beam may lie on a head, a leger line or a stem
// of a note it does not join (an alto's beam on the tenor's high note, or
// crossed by its stem). The beam's stems shorten a pixel at a time, the
// beam drawn toward its heads, until it keeps two white pixels from such
// notes, as far as a stem may shrink; a stem that still reaches it, of a
// note with no beam of its own, then shortens until it ends two white
// pixels short of the beam.
void KeepBeamsClearOfOtherVoices(ControlArray<tq::Note>& notes, ControlArray<BeamMusic>& beams) {
    constexpr int kWhite = 2;
    constexpr int kMostBeamShortening = 10;
    std::vector<tq::Note*> shown;
    for (int i : InUseIndexes(notes, kNoteColumn))
        if (notes.IsLoaded(i) && notes(i).Visible && !notes(i).rest) shown.push_back(&notes(i));
    for (int b : InUseIndexes(beams, kTranspositionBeamColumn)) {
        if (!beams.IsLoaded(b) || beams(b).Count() == 0) continue;
        BeamMusic& beam = beams(b);
        std::vector<int> stems;
        for (int k = 1; k <= beam.Count(); ++k) stems.push_back(beam.Item(k).StemX);
        std::vector<tq::Note*> joined, others;
        for (tq::Note* n : shown)
            (n->Tag.v() == beam.Tag.v() && std::count(stems.begin(), stems.end(), n->StemPosition()) ? joined : others)
                .push_back(n);
        // Whether the beam comes near the note's pieces, the stem (the last
        // piece) alone or all of them.
        const auto near = [&](const tq::Note& n, bool stemOnly) {
            const std::vector<QRectF> pieces = HeadLegersAndStem(n);
            for (const QRectF& line : beam.LineRects())
                for (size_t k = stemOnly ? pieces.size() - 1 : 0; k < pieces.size(); ++k)
                    if (!pieces[k].isNull() && WhitePixelsApart(line, pieces[k]) < kWhite) return true;
            return false;
        };
        const auto crowded = [&] {
            return std::any_of(others.begin(), others.end(), [&](tq::Note* n) { return near(*n, false); });
        };
        const bool up = beam.Item(1).StemUp;
        for (int k = 0; k < kMostBeamShortening && crowded(); ++k) {
            for (tq::Note* n : joined) n->StemLength = n->StemLength - 1;
            beam.Top = beam.Top + (up ? kTwipsPerPixel : -kTwipsPerPixel);
        }
        // A flagged or beamed stem keeps its length: its flag stays clear of
        // its head, its beam on its stems.
        for (tq::Note* n : others) {
            if (n->Note >= 3 || !n->StemTipY()) continue;
            while (n->StemLength > kShortestVoiceStemLength && near(*n, true)) n->StemLength = n->StemLength - 1;
        }
    }
}

void LayVoices(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<Staff>& objStaff, int score,
               int form, int key) {
    const FormLayout& f = kScoreForms[static_cast<size_t>(form)];
    const int tonicShift = TonicLetterOfMajor(key) - 8;
    tq::Note& model = objNote(0);
    int beams = 0;
    for (int v = 1; v <= kScoreVoices; ++v) {
        g.nMelody = 4 * score - 4 + v;
        const Melody& m = g.ScoreVoices[static_cast<size_t>(g.nMelody)];
        const int row = OpenScore(form) ? v - 1 : (v - 1) / 2;
        const int shift = f.clefShift[static_cast<size_t>(v - 1)];
        const int voiceStem = v % 2 == 1 ? -1 : 0;
        std::vector<int> group;
        std::vector<const MelodyNote*> records;
        for (int j = 1; j <= m.nNotes; ++j) {
            const MelodyNote& rec = m.notes[static_cast<size_t>(j)];
            model.HideFlags = false;
            model.Note = rec.noteValue;
            const int step = rec.pitch + tonicShift;
            const int segment = rec.staffNumber + kSegmentsPerRow * row;
            const bool firstBar = rec.staffNumber == 2;
            NoteOptions options{.nSpacing = kScoreQuarterSpacing};
            if (!OpenScore(form)) options.nStemDirection = voiceStem;
            const int n = AddNoteSymbol(frm, segment, StepTop(model, step + shift), objStaff, objNote,
                                        kMostNotesOnSegment, firstBar ? 1100 : -100, firstBar ? 1200 : 100, options);
            if (n == 0) continue;
            tq::Note& note = objNote(n);
            note.AccidentalName = AccidentalToWrite(((step + 14) % 7 + 7) % 7 + 1, key, true, rec.naccidental);
            g.fMouseIsDown = true;
            NoteMouseMove(frm, n, 0, 0, objNote, objStaff(segment));
            g.fMouseIsDown = false;
            g.SymbolInUse(n, kNoteColumn) = true;
            if (!OpenScore(form)) {
                note.ReverseLeger = true;
                note.StemDirection = voiceStem;
            }
            note.StemLength = kCloseVoiceStemLength;
            if (rec.nDots > 0) {
                note.RhythmicOffset = note.RhythmicOffset + note.noteValue() / 2;
                note.DotsNumberOf = rec.nDots;
            }
            if (rec.leftBeam == 0 && rec.rightBeam == 0) continue;
            note.HideFlags = true;
            if (group.size() < kMostBeamNotes) {
                group.push_back(n);
                records.push_back(&rec);
            }
            if (rec.rightBeam > 0 && rec.leftBeam == 0) {
                ++beams;
                BeamMusic& beam = frm.BeamFlag.Load(beams);
                beam.Tag = QString::number(segment);
                g.SymbolInUse(beams, kTranspositionBeamColumn) = true;
            } else if (rec.leftBeam > 0 && rec.rightBeam == 0) {
                if (beams > 0 && frm.BeamFlag.IsLoaded(beams))
                    CloseVoiceBeamGroup(objNote, objStaff, frm.BeamFlag(beams), group, records, form, voiceStem);
                group.clear();
                records.clear();
            }
        }
    }
}

// Form 4's target, under the answer: a key by name or by interval.
void LayTarget(ControlArray<MusicKey>& objKey, ControlArray<Label>& objLabel, int key) {
    constexpr double kTargetTop = 6000 + kTransposedBassDrop;
    int target = key;
    while (target == key) target = Int(Rnd() * 15 - 7);
    Label& label = objLabel.Load(1);
    label.Left = 900;
    label.Top = kTargetTop;
    if (Int(Rnd() * 2) == 1) {
        const ScoreInterval interval = ChooseScoreInterval(Int(Rnd() * 8), key);
        label.Caption = QStringLiteral("Transpose it ") + interval.text;
        objKey(0).KeyScale = key + interval.keyChange;
    } else {
        label.Caption = "Transpose into ";
        MusicKey& shown = objKey.Load(1);
        shown.KeyScale = target;
        shown.Top = kTargetTop;
        KeyNameSentence(label, shown);
        ShowInFront(shown);
        g.SymbolInUse(1, kTranspositionKeyNameColumn) = true;
        objKey(0).KeyScale = target;
    }
    ShowInFront(label);
}

}  // namespace

ScoreInterval ChooseScoreInterval(int drawn, int key) {
    const IntervalRow& row = kIntervals.at(static_cast<size_t>(drawn));
    return row.replaceWhen(key) ? kIntervals[static_cast<size_t>(row.replacement)].interval : row.interval;
}

void SetupTransposeScore(frmTonquill& frm, ControlArray<MusicKey>& ChordSymbol, ControlArray<Label>& lblAs,
                         ControlArray<tq::Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                         ControlArray<Staff>& StaffLines, ControlArray<BarLine>& Bar,
                         ControlArray<Accidental>& KeySign, ControlArray<Metre>& tmMeter,
                         ControlArray<Line>& LineBase) {
    InitScores();
    Accidental& keyModel = KeySign(0);
    keyModel.KeySignatureMode = 1;
    keyModel.Width = kWholeSignatureWidth;
    keyModel.Height = 915;
    keyModel.Left = 750;
    keyModel.Top = 360;
    StaffLines(0).LineWidth = 300;
    StaffLines(0).Top = kFirstRowTop;
    StaffLines(0).Height = kVoiceStaffHeight;
    Bar(0).Top = 665;
    Bar(0).BreakBar = false;
    tmMeter(0).Top = 815;
    frm.BeamFlag(0).Height = 450;
    BeginExercise(frm);
    if (frm.lnLeger.UBound() < 1)
        for (int i = 1; i <= 10; ++i) frm.lnLeger.Load(i).Visible = false;
    ClearExercise({{kKeySignColumn, &KeySign}, {kNoteColumn, &NoteSymbol}, {kClefColumn, &ClefSymbol},
                   {kTranspositionKeyNameColumn, &ChordSymbol}, {kMetreColumn, &tmMeter},
                   {kTranspositionBeamColumn, &frm.BeamFlag}},
                  {&lblAs, &StaffLines, &Bar, &LineBase, &frm.chkGroup});

    const int form = Int(Rnd() * 5);
    if (form == 0)
        WriteInstruction(frm, QStringLiteral("Keeping the same key, transpose into ") +
                                  kEndings[static_cast<size_t>(Int(Rnd() * 3))]);
    else if (form == kTransposeForm)
        WriteInstruction(frm, "Transpose the short scores in the given key.");
    else
        WriteInstruction(frm, "Keeping the same key, transpose the open score to short score.");
    tq::Note& model = NoteSymbol(0);
    model.Width = 1100;
    model.Height = 1900;
    model.NoteLeft = 40;

    const FormLayout& f = kScoreForms[static_cast<size_t>(form)];
    transposition::LaySegmentStaves(StaffLines, f.segments, kVoiceStaffHeight, kVoiceStaffHeight,
                                    f.firstAnswerRow + 1, f.answerDrop);
    for (int k = 1; k <= f.givenStaves; ++k) {
        tq::Clef& clef = ClefSymbol.Load(k);
        clef.Clef = f.clefs[static_cast<size_t>(k - 1)].clef;
        clef.Top = f.clefs[static_cast<size_t>(k - 1)].top;
        // The note readers know a tenor clef by its exact place on the staff.
        if (form == 3 && k == 3) clef.Top = TenorClefTop(StaffLines(5 * k - 4));
        clef.Left = StaffLines(5 * k - 4).Left + 60;
        ShowInFront(clef);
        g.SymbolInUse(k, kClefColumn) = true;
    }
    frm.nGivenStaves = f.givenStaves;
    LayBarLines(Bar, StaffLines, 1, Bar(0).Top, 0, f.givenStaves);
    LayBarLines(Bar, StaffLines, 5, Bar(0).Top + (OpenScore(form) ? 5430 : 2715), f.firstAnswerRow, f.answerRows);

    const int score = Int(Rnd() * 5 + 1);
    g.nMelody = 4 * score - 3;
    const Melody& first = g.ScoreVoices[static_cast<size_t>(g.nMelody)];
    const int key = first.nKey;
    g.nMelodyNotes = first.nNotes;
    ChordSymbol(0).KeyScale = key;
    ChordSymbol(0).ScaleMode = g.nMelody <= 8 ? 1 : 0;

    for (int k = 1; k <= f.givenStaves; ++k) {
        Accidental& sign = KeySign.Load(k);
        sign.KeyNewMajor = key;
        sign.Left = 750;
        sign.Top = keyModel.Top + f.keySignDrop[static_cast<size_t>(k - 1)];
        // A tenor clef puts the sharps in their own places.
        if (form == 3 && k == 3) {
            sign.SharpOrder = 1;
            sign.KeyTop = -4;
            sign.Height = 1150;
        }
        ShowInFront(sign);
        g.SymbolInUse(k, kKeySignColumn) = true;
    }
    // The signatures' signs stand two white pixels apart; the time
    // signatures keep their room after them.
    double grown = 0;
    for (int k = 1; k <= f.givenStaves; ++k) grown = std::max(grown, KeepSignsApart(KeySign(k)));
    for (int k = 1; k <= f.givenStaves; ++k) {
        const Staff& bar1 = StaffLines(5 * k - 3);
        Metre& metre = tmMeter.Load(k);
        metre.Left = bar1.Left + kKeySignatureStep * std::abs(key) + 160 + grown;
        metre.Top = bar1.Top + (k == 1 || k == 4 ? 340 : 350);
        metre.Pulses = first.pulse;
        metre.noteValue = first.noteValue;
        PlaceFiguresAfter(metre, InkBeforeTimeSignature(frm, bar1, metre.Left, SignsInkRight({&KeySign(k)})));
        ShowInFront(metre);
        g.SymbolInUse(k, kMetreColumn) = true;
    }
    LayVoices(frm, NoteSymbol, StaffLines, score, form, key);
    for (int k = 1; k <= f.givenStaves; ++k)
        KeepNotesClearOf(NoteSymbol, frm.BeamFlag, QString::number(5 * k - 3),
                         FiguresPixelRight(tmMeter(k)));
    // A flag keeps clear of its own head and leger lines and of the next
    // column, in each bar of the given system.
    for (int b = 1; b <= kBarsOfAScore; ++b) {
        std::vector<QString> bar;
        for (int k = 1; k <= f.givenStaves; ++k) bar.push_back(QString::number(kSegmentsPerRow * (k - 1) + b + 1));
        LiftFlagsClearOfTheirOwnNotes(NoteSymbol, bar);
        KeepFlagsClearOfTheNextNote(NoteSymbol, frm.BeamFlag, bar);
    }
    KeepBeamsClearOfOtherVoices(NoteSymbol, frm.BeamFlag);
    if (form == kTransposeForm) LayTarget(ChordSymbol, lblAs, key);

    keyModel.KeySignatureMode = 0;
    keyModel.Width = 135;
    keyModel.Height = 495;
    FinishExerciseLayout(frm);
}

}  // namespace tq
