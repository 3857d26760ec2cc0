#include "layout/standard_staff.h"
#include "lessons/triads/name_triad_keys.h"

#include <QRectF>

#include <algorithm>
#include <array>

#include "canvas/exercise_clearing.h"
#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/key_columns.h"
#include "lessons/show_control.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/create_triad.h"
#include "palettes/letter_palette.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/accidentals.h"
#include "theory/chord_spelling.h"

namespace tq {

namespace {

constexpr int kNamedTriads = 3;
constexpr int kRowsPerColumn = 5;
constexpr double kTriadSegmentStep = 1000;
constexpr double kTriadSegmentOverlap = 300;
// A bar line stands this far from its segment's template place: its triad's
// heads and leger lines reach close to the right of their 1000-twip
// segment, while the next triad's signs leave white to spare, so the line
// stands five pixels clear of the heads before it.
constexpr double kKeyRowBarLineInset = -95;
constexpr double kLabelRise = 200;  // the triad labels stand as high as the column labels
constexpr double kColumnWeight = 33.334;
constexpr int kWidestNamedKey = 6;

// The clef of each exercise counter (the template's Top and kind); other
// counters keep the template's.
struct NamedKeyClefPlace {
    int counter;
    double top;
    int kind;
};
constexpr std::array<NamedKeyClefPlace, 4> kNamedKeyClefs = {{
    {2, kTrebleClefTop, clefTreble},
    {3, kBassClefTop, clefBass},
    {4, 345, clefC},  // tenor
    {5, 495, clefC},  // alto
}};

// The raised leading note of a minor key, over the root of the triad on
// each degree (III its fifth, V its third, VII its root).
constexpr std::array<int, 7> kMinorRaised = {0, 0, 16, 0, 4, 0, 1};

const QString kIncorrectPair = QStringLiteral("Incorrect scale or degree.");
const QString kDuplicate = QStringLiteral("Duplicate chord found.");
const QString kWrongCount = QStringLiteral("Incorrect association or wrong number of answers.");
const QString kMissingScale = QStringLiteral("Missing scale.");
const QString kMissingDegree = QStringLiteral("Missing degree.");

// The written triad of segment t as its notes spell it; empty when the
// segment does not hold exactly three notes of three letters.
std::vector<SpelledNote> WrittenTriad(frmTonquill& frm, ControlArray<Note>& NoteSymbol, const tq::Clef& clef,
                                      const Staff& staff, int t) {
    std::vector<SpelledNote> notes;
    g.fMouseIsDown = false;
    const QString tag = QString::number(t);
    for (int i : InUseIndexes(NoteSymbol, kNoteColumn)) {
        if (!NoteSymbol.IsLoaded(i) || NoteSymbol(i).Tag.v() != tag) continue;
        const int written = NoteSymbol(i).AccidentalName;
        notes.push_back({LetterIndexAtStep(frm, i, NoteSymbol, clef, staff), written == accNatural ? accNone : written});
    }
    if (notes.size() != 3) return {};
    for (size_t a = 0; a < notes.size(); ++a)
        for (size_t b = a + 1; b < notes.size(); ++b)
            if (notes[a].letter == notes[b].letter) return {};
    return notes;
}

}  // namespace

std::vector<KeyOfTriad> KeysHoldingTriad(const std::vector<SpelledNote>& notes) {
    std::vector<KeyOfTriad> keys;
    if (notes.size() != 3) return keys;
    for (int key = -7; key <= 7; ++key) {
        for (int mode : {0, 1}) {
            for (int degree = 1; degree <= 7; ++degree) {
                const int root = ScaleDegreeLetter(key, mode == 1, degree);
                bool spelled = true;
                for (int member : {0, 2, 4}) {
                    const int letter = LetterAbove(root, member);
                    auto it = std::find_if(notes.begin(), notes.end(),
                                           [&](const SpelledNote& n) { return n.letter == letter; });
                    if (it == notes.end() || it->accidental != KeyAccidental(letter, key, mode == 0)) spelled = false;
                }
                if (spelled) keys.push_back({key, mode, degree});
            }
        }
    }
    return keys;
}

void SetupNameTriadKeys(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                        ControlArray<BarLine>& Bar, ControlArray<Label>& lblAs, ControlArray<Staff>& StaffLines,
                        ControlArray<Line>& LineBase, ControlArray<MusicKey>& ChordRoman,
                        ControlArray<MusicKey>& ChordSymbol, ControlArray<Label>& lblMusic) {
    // The whole-note model and the narrow staff segments of this lesson: the
    // root step -7 is middle C in the treble clef.
    Note& model = NoteSymbol(0);
    model.Width = 1020;
    model.Height = 1900;
    model.Top = 495;
    model.Left = 1370;
    model.Note = 0;
    model.NoteLeft = 40;
    StaffLines(0).Width = 1020;
    StaffLines(0).Height = 1995;
    // A numeral reads with the row's words, "IV of G major": in their
    // 12-point bold (and, by the lesson's layout, on their baseline).
    ChordRoman(0).NumeralInText = true;

    BeginExercise(frm);
    for (int n = 3; n <= 9; ++n) ReleaseButton(frm, PaletteId::Accidentals, n);
    for (const NamedKeyClefPlace& c : kNamedKeyClefs) {
        if (c.counter != frm.nExerciseCounter) continue;
        ClefSymbol(0).Top = c.top;
        ClefSymbol(0).Clef = c.kind;
    }
    ClearExercise({{kKeyNameColumn, &ChordSymbol}, {kNoteColumn}, {kClefColumn}, {kRomanColumn, &ChordRoman},
                   {kMetreColumn}},
                  {&lblAs, &NoteSymbol, &ClefSymbol, &StaffLines, &Bar, &LineBase, &lblMusic});

    StartKeyNamesMajor(frm, ChordSymbol);

    const Staff& staffModel = StaffLines(0);
    for (int k = 1; k <= kNamedTriads + 1; ++k) {
        Staff& staff = StaffLines.Load(k);
        staff.Top = staffModel.Top;
        staff.Left = staffModel.Left + kTriadSegmentStep * (k - 1) - (k > 1 ? kTriadSegmentOverlap : 0);
        ShowInFront(staff);
    }
    ShowInFront(ClefSymbol.Load(1));

    std::array<int, kNamedTriads> keys{};
    for (int i = 0; i < kNamedTriads; ++i) {
        int key = Int(Rnd() * (2 * kWidestNamedKey + 1) - kWidestNamedKey);
        while (std::find(keys.begin(), keys.begin() + i, key) != keys.begin() + i)
            key = Int(Rnd() * (2 * kWidestNamedKey + 1) - kWidestNamedKey);
        keys[static_cast<size_t>(i)] = key;
    }
    for (int i = 1; i <= kNamedTriads; ++i) {
        BarLine& bar = Bar.Load(i);
        bar.Top = Bar(0).Top;
        bar.Left = Bar(0).Left + kTriadSegmentStep * (i - 1) + kKeyRowBarLineInset;
        const Staff& staff = StaffLines(i + 1);
        AddSegmentAt(bar, staff, RowRounding::HalfEven);
        ShowInFront(bar);
        const int degree = Int(Rnd() * 7 + 1);
        const bool major = Int(Rnd() * 2) == 0;
        CreateTriad(frm, i, StaffLines, ClefSymbol(1), NoteSymbol, keys[static_cast<size_t>(i - 1)], degree, 0, major,
                    true);
    }
    // The staff's lines run on to the final bar line, which stands clear of
    // the last triad: the last segment ends with the line's ink.
    double finalRight = 0;
    for (const QRectF& ink : Bar(kNamedTriads).InkRects()) finalRight = std::max(finalRight, ink.right());
    Staff& last = StaffLines(kNamedTriads + 1);
    last.Width = finalRight - last.Left;
    LayOutKeyColumns(lblMusic, LineBase, lblAs, kRowsPerColumn, kLabelRise);
    FinishExerciseLayout(frm);
}

void CalculateNameTriadKeys(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                            ControlArray<Line>& LineBase, ControlArray<Staff>& StaffLines, ControlArray<Label>&,
                            ControlArray<MusicKey>& ChordRoman, ControlArray<MusicKey>& ChordSymbol) {
    BeginGrading(frm);
    frm.nGrabX = 0;
    frm.nGrabY = 0;

    // Every tile is judged afresh: reset once, before any column marks it.
    const std::vector<int> numerals = InUseIndexes(ChordRoman, kRomanColumn);
    const std::vector<int> names = InUseIndexes(ChordSymbol, kKeyNameColumn);
    for (int i : numerals)
        if (ChordRoman.IsLoaded(i)) MarkItem(ChordRoman(i), true, {});
    for (int i : names)
        if (ChordSymbol.IsLoaded(i)) MarkItem(ChordSymbol(i), true, {});
    std::vector<bool> numeralPaired(static_cast<size_t>(ChordRoman.UBound() + 1), false);
    std::vector<bool> namePaired(static_cast<size_t>(ChordSymbol.UBound() + 1), false);

    for (int b = 1; b <= kNamedTriads; ++b) {
        const int t = b + 1;
        if (!StaffLines.IsLoaded(t) || !ClefSymbol.IsLoaded(1)) continue;
        bool right = true;
        std::vector<int> columnNames;  // the key names standing on the column's rows
        int pairs = 0;
        for (int r = kRowsPerColumn * (b - 1) + 1; r <= kRowsPerColumn * b; ++r) {
            if (!LineBase.IsLoaded(r)) continue;
            const Line& row = LineBase(r);
            for (int n : names)
                if (ChordSymbol.IsLoaded(n) && StandsOnKeyRow(ChordSymbol(n), row, true))
                    columnNames.push_back(n);
            int numeral = 0, name = 0;
            for (int d : numerals) {
                if (!ChordRoman.IsLoaded(d) || !StandsOnKeyRow(ChordRoman(d), row, false)) continue;
                for (int n : names) {
                    if (!ChordSymbol.IsLoaded(n) || !StandsOnKeyRow(ChordSymbol(n), row, true)) continue;
                    if (!KeyNameBesideNumeral(ChordSymbol(n), ChordRoman(d))) continue;
                    numeral = d;
                    name = n;
                    break;
                }
                if (numeral) break;
            }
            if (!numeral) continue;
            ++pairs;
            numeralPaired[static_cast<size_t>(numeral)] = true;
            namePaired[static_cast<size_t>(name)] = true;
            // The key name becomes the expected chord of the pair; a key name
            // with a sharp or flat mark must mean its key's own tonic.
            MusicKey& expected = ChordSymbol(name);
            const int degree = ChordRoman(numeral).RomanNumber;
            expected.RomanNumber = degree;
            expected.ChordNotes = 21;
            expected.ChordRaisedNotes =
                expected.ScaleMode != 0 && degree >= 1 && degree <= 7 ? kMinorRaised[static_cast<size_t>(degree - 1)] : 0;
            expected.ChordLoweredNotes = 0;
            expected.ForcedKey = true;
            if (!CheckTriad(frm, t, NoteSymbol, ClefSymbol(1), StaffLines(t), expected, 0)) {
                MarkItem(expected, false, kIncorrectPair);
                MarkItem(ChordRoman(numeral), false, kIncorrectPair);
                right = false;
            }
        }
        for (size_t a = 0; a < columnNames.size(); ++a) {
            for (size_t c = a + 1; c < columnNames.size(); ++c) {
                MusicKey& one = ChordSymbol(columnNames[a]);
                MusicKey& other = ChordSymbol(columnNames[c]);
                if (one.KeyScale.v() != other.KeyScale.v() || one.ScaleMode.v() != other.ScaleMode.v()) continue;
                MarkItem(one, false, kDuplicate);
                MarkItem(other, false, kDuplicate);
                right = false;
            }
        }
        const size_t asked = KeysHoldingTriad(WrittenTriad(frm, NoteSymbol, ClefSymbol(1), StaffLines(t), t)).size();
        if (right && pairs > 0 && static_cast<size_t>(pairs) == asked) {
            frm.ExerciseScore += kColumnWeight;
        } else {
            for (Note* n : OnStaff(NoteSymbol, kNoteColumn, QString::number(t))) MarkItem(*n, false, kWrongCount);
        }
    }
    for (int n : names)
        if (ChordSymbol.IsLoaded(n) && !namePaired[static_cast<size_t>(n)]) MarkItem(ChordSymbol(n), false, kMissingScale);
    for (int d : numerals)
        if (ChordRoman.IsLoaded(d) && !numeralPaired[static_cast<size_t>(d)])
            MarkItem(ChordRoman(d), false, kMissingDegree);
    g.fMouseIsDown = false;
    FinishGrading(frm);
}

}  // namespace tq
