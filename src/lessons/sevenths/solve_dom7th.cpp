#include "layout/standard_staff.h"
#include "lessons/sevenths/solve_dom7th.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/chord_placement.h"
#include "canvas/exercise_clearing.h"
#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/chord_bars.h"
#include "lessons/clear_start.h"
#include "lessons/exercise_frame.h"
#include "lessons/sevenths/chord_row.h"
#include "lessons/sevenths/create_dom7th.h"
#include "lessons/show_control.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/accidentals.h"
#include "theory/keys.h"

namespace tq {

namespace {

constexpr int kSeventhChords = 7;
constexpr int kUpperRow = 8;  // segments of a row: the clef's, then a chord's each
constexpr double kAnswerLineStart = 800;  // a chord's answer lines, from the line template's X1
constexpr double kAnswerLineEnd = 1700;
constexpr double kLabelRowStep = 400;  // "Root:", "key:", "Position:"
constexpr double kSeventhBassSignatureDrop = 150;
constexpr double kSeventhNoteWidth = 1500;
constexpr int kSeventhNoteLeft = 65;
// A bar holds a key signature of up to seven signs before its chord: wider
// than the other chord lessons' bars, so that the chord keeps clear of both
// the signature and the bar line after it.
constexpr double kSolveBarWidth = 1890;
constexpr Dom7thLayout kCloseChord{.nNoteLimit = 4, .nSpacing = 500, .nOffset = 300, .nNoteOffset = 150};

// Lesson 74's rows of answers stand low enough under its staff that a root
// tile keeps two white pixels from a chord reaching the second leger line
// below, the sign before its lowest head included.
constexpr double kCloseRowLabelsTop = 2275;
constexpr double kCloseAnswerLinesY = 2475;

// Lesson 78's grand staff.
constexpr double kBassRowDrop = 1340;
constexpr double kLowerSignatureDrop = 1490;  // the lower row, and the bass clef's signature drop
constexpr double kRowLabelsTop = 3200;
constexpr double kAnswerLinesY = 3400;
constexpr int kLowerStepShift = 5;  // StepTop index of a bass-staff note: its step from middle C + 5
constexpr int kNotesPerStaff = 4;
constexpr int kColumnLayoutLimit = 3;

constexpr int kFirstSignatureCounter = 6;

const char* const kRowCaptions[] = {"Root:", "key:", "Position:"};

// A key not yet used in the exercise: the first draw -7..6, redraws
// -7..7.
int DrawSeventhKey() { return Int(Rnd() * 14 - 7); }
int DistinctKey(int key, std::vector<int>& used) {
    while (std::find(used.begin(), used.end(), key) != used.end()) key = Int(Rnd() * 15 - 7);
    used.push_back(key);
    return key;
}
bool DrawMajor() { return Int(Rnd() * 2) == 1; }

void LayOutSolutionLabels(ControlArray<Label>& lblPunc) {
    for (int k = 1; k <= 3; ++k) {
        Label& row = lblPunc.Load(k);
        row.Caption = kRowCaptions[k - 1];
        row.Top = lblPunc(0).Top + kLabelRowStep * (k - 1);
        // The root row is the one the letter palette fills first.
        row.ForeColor = k == 1 ? ActiveColor : vbBlack;
        ShowInFront(row);
    }
}

// Chord i's three answer lines, one column under the right of its bar.
void LayOutSolutionLines(int i, ControlArray<Line>& LineBase, ControlArray<Line>& lnLeger, ControlArray<Line>& lnThird) {
    const double left = lnLeger(0).X1 + kSolveBarWidth * (i - 1);
    auto place = [&](Line& line, double y) {
        line.SetEnds(left + kAnswerLineStart, y, left + kAnswerLineEnd, y);
        ShowInFront(line);
    };
    place(lnLeger.Load(i), lnLeger(0).Y1);
    place(LineBase.Load(i), LineBase(0).Y1 + kLabelRowStep);
    place(lnThird.Load(i), lnThird(0).Y1 + 2 * kLabelRowStep);
}

Accidental& LoadRowSignature(ControlArray<Accidental>& KeySign, int element, int i, double drop, int key, bool major,
                          bool shown) {
    Accidental& signature = KeySign.Load(element);
    signature.Top = KeySign(0).Top + drop;
    signature.Left = KeySign(0).Left + ((i - 1) % kBarLinesPerRow) * kSolveBarWidth + kChordBarLineInset;
    signature.KeyNewMajor = key;
    signature.Tag = major ? QStringLiteral("major") : QStringLiteral("minor");
    signature.Visible = shown;
    signature.ZOrder(0);
    return signature;
}

// The templates both lessons set: the chord notes' width and head place,
// root tiles tested for the mark on their letter, and where the rows of
// answers and their labels stand.
void SetSolveTemplates(ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordRoman,
                       ControlArray<Label>& lblPunc, std::initializer_list<ControlArray<Line>*> lines,
                       double labelsTop, double linesY) {
    NoteSymbol(0).Width = kSeventhNoteWidth;
    NoteSymbol(0).NoteLeft = kSeventhNoteLeft;
    ChordRoman(0).DisplayStyle = 0;
    ChordRoman(0).ForcedKey = true;
    lblPunc(0).Top = labelsTop;
    for (ControlArray<Line>* row : lines) {
        Line& model = (*row)(0);
        model.SetEnds(model.X1, linesY, model.X2, linesY);
    }
}

void UnloadExercise(ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar, ControlArray<tq::Clef>& ClefSymbol,
                    ControlArray<MusicKey>& ChordSymbol, ControlArray<MusicKey>& ChordRoman,
                    ControlArray<Accidental>& KeySign, ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic,
                    ControlArray<Line>& LineBase, ControlArray<Line>& lnLeger, ControlArray<Line>& lnThird,
                    ControlArray<Label>& lblPunc) {
    ClearExercise({{kKeyNameColumn, &ChordSymbol}, {kNoteColumn}, {kSeventhPositionColumn, &lblMusic},
                   {kRomanColumn, &ChordRoman}, {kMetreColumn}},
                  {&NoteSymbol, &ClefSymbol, &StaffLines, &Bar, &LineBase, &KeySign, &lnLeger, &lnThird, &lblPunc});
}

}  // namespace

void SetupSolveDom7th(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                      ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                      ControlArray<MusicKey>& ChordRoman, ControlArray<Accidental>& KeySign,
                      ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic, ControlArray<Line>& LineBase,
                      ControlArray<Line>& lnLeger, ControlArray<Line>& lnThird, ControlArray<Label>& lblPunc) {
    SetSolveTemplates(NoteSymbol, ChordRoman, lblPunc, {&LineBase, &lnLeger, &lnThird}, kCloseRowLabelsTop,
                      kCloseAnswerLinesY);
    BeginExercise(frm);
    const int counter = frm.nExerciseCounter;
    const ExerciseClef clef = ClefOfExercise(counter);
    const bool signatures = counter >= kFirstSignatureCounter;
    ClefSymbol(0).Clef = clef.kind;
    ClefSymbol(0).Top = clef.top;
    UnloadExercise(NoteSymbol, Bar, ClefSymbol, ChordSymbol, ChordRoman, KeySign, StaffLines, lblMusic, LineBase,
                   lnLeger, lnThird, lblPunc);

    LayOutChordRow(StaffLines, 1, kSeventhChords + 1, 0, kSolveBarWidth);
    ShowInFront(ClefSymbol.Load(1));
    LayOutSolutionLabels(lblPunc);

    std::vector<int> used;
    for (int i = 1; i <= kSeventhChords; ++i) {
        BarLine& bar = LoadChordBar(Bar, i, kSolveBarWidth);
        AddSegmentAt(bar, StaffLines(i + 1), RowRounding::HalfEven);
        ShowInFront(bar);

        int key = DrawSeventhKey();
        const int inversion = Int(Rnd() * 4);
        key = DistinctKey(key, used);
        const bool major = DrawMajor();
        LayOutSolutionLines(i, LineBase, lnLeger, lnThird);
        const double drop = clef.kind == clefBass ? kSeventhBassSignatureDrop : 0;
        LoadRowSignature(KeySign, i, i, drop, key, major, signatures);
        CreateDom7th(frm, i, StaffLines, ClefSymbol(1), NoteSymbol, KeySign(i).KeyNewMajor, inversion, major,
                     !signatures, kSeventhNoteLeft, kCloseChord);
        // A long signature reaches the chord's signs: the chord moves right
        // of it (nothing grades where it stands).
        if (signatures) KeepNotesClearOf(NoteSymbol, frm.BeamFlag, QString::number(i + 1), KeySign(i).InkRect().right());
        KeepChordClearOfItsBarLine(NoteSymbol, Bar, i, {QString::number(i + 1)}, ClefSymbol(1), {&KeySign(i)});
    }
    FinishExerciseLayout(frm);
}

OpenVoicing VoiceOpenDom7th(int key, bool major, const std::array<int, 4>& order) {
    int root = TonicLetterOfMajor(key) + (major ? 0 : -2) - 11;
    if (root < -10) root += 7;
    std::array<int, 4> steps{};
    std::array<int, 4> members{};
    for (int j = 0; j < 4; ++j) {
        const size_t slot = static_cast<size_t>(order[static_cast<size_t>(j)] - 1);
        steps[slot] = root + 2 * j;
        members[slot] = j;
    }
    OpenVoicing voicing{};
    bool upper = false;
    for (size_t t = 0; t < 4; ++t) {
        auto shiftFrom = [&](int by) {
            for (size_t u = t; u < 4; ++u) steps[u] += by;
        };
        if (t > 0 && steps[t] < steps[t - 1]) shiftFrom(7);
        if (steps[t] > 0) {
            upper = true;
            shiftFrom(-7);
        }
        voicing.places[t] = {members[t], upper, steps[t]};
    }
    return voicing;
}

void SetupSolveOpenDom7th(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                          ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                          ControlArray<MusicKey>& ChordRoman, ControlArray<Accidental>& KeySign,
                          ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic,
                          ControlArray<Line>& LineBase, ControlArray<Line>& lnLeger, ControlArray<Line>& lnThird,
                          ControlArray<Label>& lblPunc) {
    SetSolveTemplates(NoteSymbol, ChordRoman, lblPunc, {&LineBase, &lnLeger, &lnThird}, kRowLabelsTop,
                      kAnswerLinesY);
    BeginExercise(frm);
    UnloadExercise(NoteSymbol, Bar, ClefSymbol, ChordSymbol, ChordRoman, KeySign, StaffLines, lblMusic, LineBase,
                   lnLeger, lnThird, lblPunc);

    LayOutChordRow(StaffLines, 1, kUpperRow, 0, kSolveBarWidth);
    LayOutChordRow(StaffLines, kUpperRow + 1, kUpperRow, kBassRowDrop, kSolveBarWidth);
    ClefSymbol(0).Clef = clefTreble;
    ClefSymbol(0).Top = kTrebleClefTop;
    ShowInFront(ClefSymbol.Load(1));
    tq::Clef& bass = ClefSymbol.Load(2);
    bass.Clef = clefBass;
    bass.Top = kLowerBassClefTop;
    ShowInFront(bass);
    LayOutSolutionLabels(lblPunc);

    std::vector<int> used;
    for (int i = 1; i <= kSeventhChords; ++i) {
        const int upperStaff = i + 1;
        const int lowerStaff = i + kUpperRow + 1;
        BarLine& bar = LoadChordBar(Bar, i, kSolveBarWidth);
        for (int s : {upperStaff, lowerStaff}) AddSegmentAt(bar, StaffLines(s));
        bar.BreakBar = false;
        ShowInFront(bar);

        const int key = DistinctKey(DrawSeventhKey(), used);
        const bool major = DrawMajor();
        LayOutSolutionLines(i, LineBase, lnLeger, lnThird);
        LoadRowSignature(KeySign, i, i, 0, key, major, true);
        LoadRowSignature(KeySign, i + kSeventhChords, i, kLowerSignatureDrop, key, major, true);

        std::array<int, 4> order{};
        for (int& slot : order) {
            int d = Int(Rnd() * 4) + 1;
            while (std::find(order.begin(), order.end(), d) != order.end()) d = Int(Rnd() * 4) + 1;
            slot = d;
        }
        const OpenVoicing voicing = VoiceOpenDom7th(key, major, order);

        // Each staff's notes in one column: the first placed by its rhythm,
        // the others lined up with the one before.
        int lastUpper = 0, lastLower = 0;
        for (const OpenVoicing::Slot& slot : voicing.places) {
            const int staff = slot.upper ? upperStaff : lowerStaff;
            int& last = slot.upper ? lastUpper : lastLower;
            const int index = slot.upper ? slot.step : slot.step + kLowerStepShift;
            NoteOptions options{.nSpacing = 500};
            if (last) {
                options.objAlign = &NoteSymbol(last);
                options.nRhythmicOff = NoteSymbol(last).RhythmicOffset.v();
            }
            const int note = AddNoteSymbol(frm, staff, StepTop(NoteSymbol(0), index), StaffLines, NoteSymbol,
                                           kNotesPerStaff, 300, 150, options);
            if (note == 0) continue;
            SnapPlacedNote(frm, note, NoteSymbol, StaffLines(staff));
            last = note;
            // A minor key's leading note: a semitone above what the
            // signature gives it.
            if (major) continue;
            Note& written = NoteSymbol(note);
            const int letter =
                LetterIndexAtStep(frm, note, NoteSymbol, ClefSymbol(slot.upper ? 1 : 2), StaffLines(staff));
            const int given = EffectiveAccidental(written, letter, key);
            const int raised = RaisedAgainstSignature(given);
            if (given != KeyAccidental(letter, key, false) && raised >= 0) written.AccidentalName = raised;
        }
        for (auto [last, staff] : {std::pair{lastUpper, upperStaff}, std::pair{lastLower, lowerStaff}})
            if (last)
                PlaceChordNote(frm, last, NoteSymbol, 0, 0, StaffLines, kColumnLayoutLimit,
                               {.nStaffIndex = staff, .fApplyTool = false, .nHeadLeft = kSeventhNoteLeft});
        // A long signature reaches the leger lines of a low chord: the chord
        // moves right of it (nothing grades where it stands).
        KeepNotesClearOf(NoteSymbol, frm.BeamFlag, QString::number(upperStaff), KeySign(i).InkRect().right());
        KeepNotesClearOf(NoteSymbol, frm.BeamFlag, QString::number(lowerStaff),
                         KeySign(i + kSeventhChords).InkRect().right());
        KeepChordClearOfItsBarLine(NoteSymbol, Bar, i, {QString::number(upperStaff), QString::number(lowerStaff)},
                                   ClefSymbol(1), {&KeySign(i), &KeySign(i + kSeventhChords)});
    }
    FinishExerciseLayout(frm);
}

}  // namespace tq
