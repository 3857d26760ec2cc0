#include "layout/standard_staff.h"
#include "lessons/triads/triads_of_key.h"

#include <array>
#include <limits>
#include <set>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "layout/chords_layout.h"
#include "layout/template_writes.h"
#include "lessons/chord_bars.h"
#include "lessons/exercise_frame.h"
#include "lessons/expected_chord.h"
#include "lessons/follow_on.h"
#include "lessons/scales/key_signature_check.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/triad_items.h"
#include "lessons/triads/triad_quality.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

constexpr int kDegrees = 7;
constexpr int kWidestKeyOfTriads = 7;
constexpr double kNarrowClefStaffWidth = 700;
constexpr double kNarrowClefShortening = 1200;
constexpr double kNumeralBarLineInset = 30;
constexpr double kNumeralInset = 1500;  // the numerals and answer lines, from their templates
constexpr double kPartWeight = 6.667;
// The signature stands at the start of bar 1, which has no clef: 400 twips
// further left than behind a clef, one row lower.
constexpr int kSignatureStaff = 2;
constexpr int kSignOffsetX = -400;
constexpr int kSignOffsetY = 1;
// A quality tile answers the line whose start, in whole pixels, is its Left
// less 286 twips (the palette puts it 300 twips into the line).
constexpr double kTileLineOffset = 286;

const QString kIncorrectSignature = QStringLiteral("Incorrect Key Signature.");
const QString kIncorrectAssociation = QStringLiteral("Incorrect association.");

const Group& KeyTemplates() {
    static const Group kTemplates = {
        {Tpl::StaffLines, {{Mb::Top, 465}, {Mb::Width, 1800}, {Mb::Height, 1995}, {Mb::Left, 120}, {Mb::LineTop, 30}}},
        ChordNote(1100),
        LabelAt(Tpl::lblAs, 300, 200),
        LabelAt(Tpl::lblLetter, 1020, 400),
        {Tpl::Bar, {{Mb::Top, 930}, {Mb::Left, 2435}, {Mb::Height, 4500}, {Mb::Width, 250}}},
        {Tpl::ClefSymbol, {{Mb::Top, 2500}, {Mb::Left, 285}}},
        // The key named as a key, the degrees as numerals.
        {Tpl::ChordSymbol, {{Mb::Top, 200}, {Mb::Left, 1600}, {Mb::DisplayStyle, 0}}},
        {Tpl::ChordRoman,
         {{Mb::Top, 2070}, {Mb::Left, 770}, {Mb::Width, 1500}, {Mb::Height, 300}, {Mb::DisplayStyle, 1}}},
        {Tpl::lblMusic, {{Mb::Top, 2600}, {Mb::FontSize, 12}, {Mb::Left, 400}, {Mb::FontBold, 1}}},
        {Tpl::LineBase, {{Mb::X1, 100}, {Mb::X2, 875}, {Mb::Y1, 2900}, {Mb::Y2, 2900}}},
        // Signs are written one at a time.
        {Tpl::KeySign, {{Mb::KeySignatureMode, 0}, {Mb::Width, 135}, {Mb::Height, 495}}},
        {Tpl::AccidentalSymbol, {{Mb::Left, 2700}, {Mb::Top, 2030}}},
    };
    return kTemplates;
}

// The clef by exercise counter; the mode is major up to counter 5.
struct KeyExerciseClef {
    int clef;
    double top;
};
constexpr KeyExerciseClef kTrebleClef{clefTreble, kTrebleClefTop};
constexpr std::array<KeyExerciseClef, 4> kKeyClefs = {{
    kTrebleClef,
    {clefBass, kBassClefTop},
    {clefC, 495},  // alto
    {clefC, 345},  // tenor
}};
KeyExerciseClef ClefOf(int counter) {
    if (counter < 2 || counter > 9) return kTrebleClef;
    return kKeyClefs[static_cast<size_t>((counter - 2) % 4)];
}

// The raised leading note of the harmonic minor in the root-position triads
// of degrees I..VII, over the root.
constexpr std::array<int, kDegrees> kRaisedInMinor = {0, 0, 16, 0, 4, 0, 1};

int PixelFloor(double twips) { return 15 * Int(twips / 15); }

}  // namespace

void SetupWriteTriadsOfKey(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                           ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                           ControlArray<Label>& lblAs, ControlArray<MusicKey>& ChordRoman,
                           ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic,
                           ControlArray<Accidental>& KeySign, ControlArray<Line>& LineBase,
                           ControlArray<Label>& lblPunc) {
    WriteTemplates(frm, KeyTemplates());
    BeginExercise(frm);
    const int counter = frm.nExerciseCounter;
    const KeyExerciseClef clef = ClefOf(counter);
    ClefSymbol(0).Clef = clef.clef;
    ClefSymbol(0).Top = clef.top;
    // The instruction stays the lesson's title, as Start wrote it.
    ClearExercise({{kKeySignColumn, &KeySign}, {kNoteColumn, &NoteSymbol}, {kQualityTileColumn, &lblPunc},
                   {kRomanColumn}, {kMetreColumn}},
                  {&Bar, &ClefSymbol, &ChordSymbol, &ChordRoman, &StaffLines, &lblMusic, &LineBase, &lblAs});
    const int key = Int(Rnd() * (2 * kWidestKeyOfTriads + 1) - kWidestKeyOfTriads);
    const bool minor = counter > 5;

    const Staff& staffModel = StaffLines(0);
    for (int k = 1; k <= kDegrees + 1; ++k) {
        Staff& staff = StaffLines.Load(k);
        staff.Top = staffModel.Top;
        if (k == 1)
            staff.Width = kNarrowClefStaffWidth;
        else
            staff.Left = staffModel.Left + kChordBarWidth * (k - 1) - kNarrowClefShortening;
        ShowInFront(staff);
    }
    ShowInFront(ClefSymbol.Load(1));

    Label& row = lblMusic.Load(1);
    row.Caption = "Kind:";
    ShowInFront(row);
    Label& inKey = lblAs.Load(1);
    inKey.Caption = "In the key of";
    ShowInFront(inKey);
    MusicKey& named = ChordSymbol.Load(2);
    DescribeChord(named, key, minor, 1, 21, 0);
    KeyNameSentence(inKey, named);
    ShowInFront(named);

    for (int m = 1; m <= kDegrees; ++m) {
        BarLine& bar = Bar.Load(m);
        bar.Left = Bar(0).Left + kChordBarWidth * (m - 1) + kNumeralBarLineInset;
        Staff& staff = StaffLines(m + 1);
        AddSegmentAt(bar, staff, RowRounding::HalfEven);
        ShowInFront(bar);
        // The last bar line closes the last staff: its lines reach it.
        if (m == kDegrees) ReachTheClosingBarLine(staff, bar);

        MusicKey& numeral = ChordRoman.Load(m);
        numeral.Left = lblAs(0).Left + kChordBarWidth * (m - 1) + kNumeralInset;
        DescribeChord(numeral, key, minor, m, 21, minor ? kRaisedInMinor[static_cast<size_t>(m - 1)] : 0);
        ShowInFront(numeral);

        Line& line = LineBase.Load(m);
        line.X1 = LineBase(0).X1 + kChordBarWidth * (m - 1) + kNumeralInset;
        line.X2 = LineBase(0).X2 + kChordBarWidth * (m - 1) + kNumeralInset;
        ShowInFront(line);
    }
    ChordSymbol.Load(1);
    FinishExerciseLayout(frm);
}

void CalculateWriteTriadsOfKey(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                               ControlArray<MusicKey>& ChordRoman, ControlArray<Accidental>& KeySign,
                               ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                               ControlArray<Line>& LineBase, ControlArray<Label>& lblPunc) {
    BeginGrading(frm);
    for (int s : InUseIndexes(KeySign, kKeySignColumn))
        if (KeySign.IsLoaded(s)) MarkItem(KeySign(s), true, QString());
    const int last = StaffLines.UBound();
    for (int c = 2; c <= last; ++c)
        if (ChordRoman.IsLoaded(c - 1)) MarkItem(ChordRoman(c - 1), true, QString());

    const bool gradable = ChordSymbol.IsLoaded(kSignatureStaff) && ClefSymbol.IsLoaded(kClefElement);
    const bool signature = gradable && CheckKeySignature(frm, kSignatureStaff, ChordSymbol(kSignatureStaff), StaffLines,
                                                         KeySign, ClefSymbol(kClefElement), kSignOffsetX, kSignOffsetY);
    if (signature) {
        frm.ExerciseScore += kPartWeight;
        for (int c = 2; c <= last; ++c) {
            if (!ChordRoman.IsLoaded(c - 1) || !StaffLines.IsLoaded(c)) continue;
            MusicKey& numeral = ChordRoman(c - 1);
            if (CheckTriad(frm, c, NoteSymbol, ClefSymbol(kClefElement), StaffLines(c), numeral, 0, numeral.KeyScale))
                frm.ExerciseScore += kPartWeight;
            else
                MarkItem(numeral, false, kIncorrectTriad);
        }
    } else {
        for (int c = 2; c <= last; ++c) {
            if (ChordRoman.IsLoaded(c - 1)) MarkItem(ChordRoman(c - 1), false, kIncorrectSignature);
            // The triads are not judged, but lose the marks an earlier
            // grading left on them.
            CollectChordNotes(NoteSymbol, c, std::numeric_limits<int>::max());
        }
        for (int s : InUseIndexes(KeySign, kKeySignColumn))
            if (KeySign.IsLoaded(s)) MarkItem(KeySign(s), false, kIncorrectSignature);
    }

    // Every quality tile in use answers the first line its place matches;
    // the tile in front on a line answers it, a further one earns nothing.
    std::set<int> answered;
    for (int t : InUseFrontFirst(lblPunc, kQualityTileColumn)) {
        if (!lblPunc.IsLoaded(t)) continue;
        Label& tile = lblPunc(t);
        MarkItem(tile, true, QString());
        const int place = PixelFloor(tile.Left - kTileLineOffset);
        for (int h = 1; h <= LineBase.UBound(); ++h) {
            if (!LineBase.IsLoaded(h) || PixelFloor(LineBase(h).X1 + 14) != place) continue;
            const bool first = answered.insert(h).second;
            const bool right = first && ChordRoman.IsLoaded(h) && CheckTriadQuality(h, tile, ChordRoman(h).ScaleMode);
            MarkItem(tile, right, kIncorrectAssociation);
            if (right) frm.ExerciseScore += kPartWeight;
            break;
        }
    }
    FinishGrading(frm);
}

}  // namespace tq
