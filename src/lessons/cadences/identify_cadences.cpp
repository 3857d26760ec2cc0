#include "lessons/cadences/identify_cadences.h"

#include <cstdlib>

#include "canvas/adding_symbols.h"
#include "canvas/chord_placement.h"
#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "symbols/metre.h"
#include "common/state.h"
#include "lessons/cadences/cadence_staves.h"
#include "lessons/cadences/identify_cadences_check.h"
#include "lessons/clear_start.h"
#include "lessons/exercise_frame.h"
#include "lessons/intervals/interval_exercise.h"
#include "lessons/triads/create_triad.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "symbols/accidental.h"

namespace tq {

namespace {

constexpr int kKeySpan = 9;  // keys -4..4
constexpr int kWidestCadenceKey = 4;
constexpr double kSignatureInset = 100;
constexpr double kMetreShiftPerSign = 150;
constexpr double kBassKeySignatureDrop = 1450;
constexpr double kLowerMetreDrop = 1315;
constexpr double kRestRise = 270;
constexpr double kSecondRestStep = 500;
constexpr int kThreeFour = 2;  // Pulses of 3/4: two rests before the chord
constexpr double kFirstChordOffset = 600;
constexpr double kSecondChordOffset = -100;
constexpr int kChordSpacing = 500;
constexpr int kUpperVoices = 3;
constexpr double kAnswerColumnStep = 4100;

struct RowLabel {
    double top;
    const char* caption;
};
constexpr double kRowLabelLeft = 550;
constexpr std::array<RowLabel, 3> kRowLabels = {{
    {3300, "kind of cadence:"},
    {3700, "key:"},
    {4100, "Roman number:"},
}};

// The settings of the templates this layout reads.
void SetCadenceTemplates(ControlArray<Accidental>& KeySign, ControlArray<Staff>& StaffLines, ControlArray<Metre>& tmMeter,
                  ControlArray<Line>& LineBase, ControlArray<Line>& lnLeger, ControlArray<Line>& lnThird) {
    Accidental& signature = KeySign(0);
    signature.KeySignatureMode = 1;
    signature.Width = kWholeSignatureWidth;
    signature.Height = 915;
    signature.Left = 570;
    signature.Top = 650;
    StaffLines(0).LineWidth = 200;
    tmMeter(0).Top = 815;
    LineBase(0).SetEnds(2800, 3600, 4625, 3600);
    lnLeger(0).SetEnds(2800, 4000, 4625, 4000);
    lnThird(0).SetEnds(2800, 4400, 4625, 4400);
}

// The whole key signature of cadence c on one staff.
void LoadSignature(ControlArray<Accidental>& KeySign, int element, const Staff& staff, double top, int key) {
    Accidental& signature = KeySign.Load(element);
    signature.Top = top;
    signature.Left = staff.Left + kSignatureInset;
    signature.KeyNewMajor = key;
    ShowInFront(signature);
}

// Where the metre stands right of the signature of `key` on the staff
// before it keeps clear of the signature's signs.
double CadenceMetreLeft(const Staff& staff, int key) {
    return staff.Left + std::abs(key) * kMetreShiftPerSign + kSignatureInset;
}

// The metre right of the signature of `key` on the staff.
void LoadCadenceMetre(ControlArray<Metre>& tmMeter, int element, const Staff& staff, double top, int key,
               const CadenceMetre& metre) {
    Metre& m = tmMeter.Load(element);
    m.Top = top;
    m.Left = CadenceMetreLeft(staff, key);
    m.noteValue = metre.noteValue;
    m.Pulses = metre.pulses;
    ShowInFront(m);
}

// The metre's figures keep their room after the key signature, or the clef
// or bar line before it in C major.
void PlaceAfterSignature(frmTonquill& frm, Metre& metre, const Staff& staff, Accidental& signature) {
    PlaceFiguresAfter(metre, InkBeforeTimeSignature(frm, staff, metre.Left, SignsInkRight({&signature})));
}

// The rests before the first chord on staff t: one beat, two in 3/4. Each
// ends at its beat, so none stands where the bar's chord ends. They stand
// from where the metre was set (`left`), however far it then moved to keep
// clear of the signature, so that they keep clear of the chord after them.
void LoadRests(ControlArray<Note>& NoteSymbol, int& n, int t, const Staff& staff, const Metre& metre, double left) {
    const int rests = metre.Pulses == kThreeFour ? 2 : 1;
    for (int k = 0; k < rests; ++k) {
        Note& rest = NoteSymbol.Load(++n);
        rest.Note = metre.noteValue.v();
        rest.rest = true;
        rest.DotsNumberOf = 0;
        rest.RhythmicOffset = (k + 1) * rest.noteValue();
        rest.Top = staff.Top - kRestRise;
        rest.Left = left + k * kSecondRestStep;
        rest.Tag = QString::number(t);
        g.SymbolInUse(n, kNoteColumn) = true;
        ShowInFront(rest);
    }
}

// The value of the second chord, which fills its bar: a whole note in 2/2,
// a dotted half in 3/4, a half in 2/4.
void SetSecondChordValue(Note& model, const Metre& metre) {
    if (metre.noteValue == 1) {
        model.Note = 0;
    } else {
        model.Note = 1;
        if (metre.Pulses == kThreeFour) model.DotsNumberOf = 1;
    }
}

}  // namespace

void SetupIdentifyCadences(frmTonquill& frm, CadenceAnswers answers, ControlArray<MusicKey>& ChordSymbol,
                           ControlArray<Label>& lblAs, ControlArray<Note>& NoteSymbol,
                           ControlArray<tq::Clef>& ClefSymbol, ControlArray<Staff>& StaffLines,
                           ControlArray<BarLine>& Bar, ControlArray<Line>& LineBase, ControlArray<Label>& lblMusic,
                           ControlArray<Line>& lnLeger, ControlArray<Label>& lblPunc,
                           ControlArray<Accidental>& KeySign, ControlArray<Metre>& tmMeter,
                           ControlArray<Line>& lnThird) {
    SetCadenceTemplates(KeySign, StaffLines, tmMeter, LineBase, lnLeger, lnThird);
    BeginExercise(frm);
    ClearExercise({{kKeyNameColumn, &ChordSymbol}, {kNoteColumn}, {kCadenceKindColumn, &lblAs},
                   {kCadencePairColumn, &lblPunc}, {kMetreColumn}},
                  {&NoteSymbol, &ClefSymbol, &StaffLines, &Bar, &LineBase, &lblMusic, &lnLeger, &KeySign, &tmMeter,
                   &lnThird});
    LayOutCadenceStaves(StaffLines, ClefSymbol, Bar);

    // Keys, metres and rests of the three cadences.
    Note& model = NoteSymbol(0);
    model.DotsNumberOf = 0;
    int n = 0;
    for (int c = 1; c <= kCadenceCount; ++c) {
        const int key = Int(Rnd() * kKeySpan - kWidestCadenceKey);
        const CadenceMetre& metre = kCadenceMetres[static_cast<size_t>(Int(Rnd() * 3))];
        const int upper = CadenceFirstBarStaff(c);
        const int lower = CadenceLowerStaff(upper);
        LoadSignature(KeySign, c, StaffLines(upper), KeySign(0).Top, key);
        LoadCadenceMetre(tmMeter, c, StaffLines(upper), tmMeter(0).Top, key, metre);
        PlaceAfterSignature(frm, tmMeter(c), StaffLines(upper), KeySign(c));
        LoadSignature(KeySign, c + kCadenceCount, StaffLines(lower), KeySign(c).Top + kBassKeySignatureDrop, key);
        LoadCadenceMetre(tmMeter, c + kCadenceCount, StaffLines(lower), tmMeter(c).Top + kLowerMetreDrop, key, metre);
        PlaceAfterSignature(frm, tmMeter(c + kCadenceCount), StaffLines(lower), KeySign(c + kCadenceCount));
        LoadRests(NoteSymbol, n, lower, StaffLines(lower), tmMeter(c), CadenceMetreLeft(StaffLines(lower), key));
        LoadRests(NoteSymbol, n, upper, StaffLines(upper), tmMeter(c), CadenceMetreLeft(StaffLines(upper), key));
    }

    // The chords: m odd is a cadence's first chord, m even its second.
    const int kinds = answers == CadenceAnswers::Kind ? 2 : 4;
    int r = 0;
    const CadenceKind* kind = &kCadenceKinds[0];
    bool major = true;
    for (int m = 1; m <= 2 * kCadenceCount; ++m) {
        const int c = (m - 1) / 2 + 1;
        const Metre& metre = tmMeter(c);
        const int key = KeySign(c).KeyNewMajor;
        model.DotsNumberOf = 0;
        double offset = 0;
        int degree = 0;
        int inversion = 0;
        if (m % 2 == 1) {
            r = Int(Rnd() * 3);
            kind = &kCadenceKinds[static_cast<size_t>(Int(Rnd() * kinds))];
            major = Int(Rnd() * 2) == 0;
            offset = kFirstChordOffset;
            model.Note = metre.noteValue.v();  // the chord on the bar's last beat
            degree = kind->firstDegree;
            inversion = (r + 1) % 3;
        } else {
            offset = kSecondChordOffset;
            SetSecondChordValue(model, metre);
            degree = kind->secondDegree;
            inversion = (r + kind->secondShift) % 3;
        }
        CreateTriad(frm, m, StaffLines, ClefSymbol(1), NoteSymbol, key, degree, inversion, major, false,
                    {.nNoteLimit = kUpperVoices,
                     .nSpacing = kChordSpacing,
                     .nOffset = RoundHalfEven(offset),
                     .nNoteOffset = 0});
        AddPitch(frm, m + kCadenceStavesPerRow, StaffLines, ClefSymbol(2), NoteSymbol, key, degree, major, false,
                 kChordSpacing, RoundHalfEven(offset), 0);
    }
    model.DotsNumberOf = 0;
    // A first bar's rests and chord keep their room after the figures.
    for (int c = 1; c <= kCadenceCount; ++c) {
        const int upper = CadenceFirstBarStaff(c);
        KeepNotesClearOf(NoteSymbol, frm.BeamFlag, QString::number(upper), FiguresPixelRight(tmMeter(c)));
        KeepNotesClearOf(NoteSymbol, frm.BeamFlag, QString::number(CadenceLowerStaff(upper)),
                         FiguresPixelRight(tmMeter(c + kCadenceCount)));
    }

    const int rows = answers == CadenceAnswers::Kind ? 2 : 3;
    for (int k = 1; k <= rows; ++k) {
        const RowLabel& row = kRowLabels[static_cast<size_t>(k - 1)];
        Label& label = lblMusic.Load(k);
        label.Left = kRowLabelLeft;
        label.Top = row.top;
        label.Caption = QString::fromLatin1(row.caption);
        ShowInFront(label);
    }
    std::array<ControlArray<Line>*, 3> lines = {&LineBase, &lnLeger, &lnThird};
    for (int c = 1; c <= kCadenceCount; ++c) {
        const double shift = (c - 1) * kAnswerColumnStep;
        for (int k = 0; k < rows; ++k) {
            ControlArray<Line>& row = *lines[static_cast<size_t>(k)];
            const Line& lineModel = row(0);
            Line& line = row.Load(c);
            line.SetEnds(lineModel.X1 + shift, lineModel.Y1, lineModel.X2 + shift, lineModel.Y2);
            ShowInFront(line);
        }
    }
    FinishExerciseLayout(frm);
}

}  // namespace tq
