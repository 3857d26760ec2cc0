#include "layout/standard_staff.h"
#include "lessons/triads/common_triad.h"

#include <array>
#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "lessons/chord_bars.h"
#include "lessons/exercise_frame.h"
#include "lessons/follow_on.h"
#include "lessons/show_control.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/triad_items.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

constexpr int kCommonTriadRows = 7;
constexpr double kCommonTriadRowStep = 350;
constexpr double kEntryDrop = 15;
constexpr double kCommonTriadColumnWidth = 1100;
constexpr double kColumnStart = -1900;
constexpr double kEntryGap = 60;  // between an entry's text and the next column
// The least white between one entry's ink and the next one's: two word
// spaces of the entries' text, so that a list of key names never reads as
// one run of words where an entry ends in a sign ("VII of F♯  II of d♯").
constexpr double kEntrySpace = 210;
constexpr int kEntryOffset = 100;
constexpr double kRowWeight = 14.286;

// The clef of each exercise counter; the lesson's exercises are 2..5.
struct CommonTriadClef {
    int kind;
    double top;
};
CommonTriadClef CommonTriadClefOf(int counter) {
    switch (counter) {
        case 3: case 7: return {clefBass, kBassClefTop};
        case 4: case 8: return {clefC, 495};   // the alto place
        case 5: case 9: return {clefC, 345};   // the tenor place
        default: return {clefTreble, kTrebleClefTop};
    }
}

// The keys that list a kind's triad, relative to its reference key k.
struct TriadKindEntry {
    int degree;
    int mode;      // 0 major, 1 harmonic minor
    int keyShift;  // the listed key is k + keyShift
    int raised;    // the raised leading note over the root
};
struct TriadKindRow {
    int base, span;  // k = Int(base + span * Rnd), keeping every listed key within -7..7
    std::vector<TriadKindEntry> entries;
};
const std::array<TriadKindRow, 4>& Kinds() {
    static const std::array<TriadKindRow, 4> kinds = {{
        // A major triad: I, IV and V of major keys, V of a minor key (its
        // third the raised leading note), VI of a minor key.
        {-3, 10, {{1, 0, 0, 0}, {4, 0, 1, 0}, {5, 0, -1, 0}, {5, 1, -4, 4}, {6, 1, 1, 0}}},
        // A minor triad: ii, iii and vi of major keys, i and iv of minor keys.
        {-5, 13, {{2, 0, 0, 0}, {3, 0, -2, 0}, {6, 0, -1, 0}, {1, 1, -1, 0}, {4, 1, 0, 0}}},
        // A diminished triad: vii of a major key, ii and vii of minor keys
        // (the last with its root raised).
        {-4, 12, {{7, 0, 0, 0}, {2, 1, 0, 0}, {7, 1, -3, 1}}},
        // An augmented triad: III of a minor key, its fifth raised.
        {-7, 15, {{3, 1, 0, 16}}},
    }};
    return kinds;
}

const TriadKindEntry* FindEntry(int kind, int degree, int mode) {
    if (kind < 0 || kind >= static_cast<int>(Kinds().size())) return nullptr;
    for (const TriadKindEntry& e : Kinds()[static_cast<size_t>(kind)].entries)
        if (e.degree == degree && e.mode == mode) return &e;
    return nullptr;
}

}  // namespace

void AddChordSymbol(int column, int entry, int row, ControlArray<MusicKey>& ChordSymbol, int degree,
                    int referenceKey, int mode, int kind, int offset) {
    const MusicKey& model = ChordSymbol(0);
    MusicKey& key = ChordSymbol.Load(entry);
    key.Top = model.Top + kCommonTriadRowStep * (row - 1) + kEntryDrop;
    key.Left = model.Left + offset + kColumnStart + kCommonTriadColumnWidth * (column - 1);
    key.Width = kCommonTriadColumnWidth - kEntryGap;
    const TriadKindEntry* e = FindEntry(kind, degree, mode);
    key.KeyScale = referenceKey + (e ? e->keyShift : 0);
    key.ChordRaisedNotes = e ? e->raised : 0;
    key.ChordLoweredNotes = 0;
    key.ChordNotes = 21;
    key.ForcedKey = false;
    key.ForcedAccidental = 0;
    key.RomanNumber = degree;
    key.ScaleMode = mode;
    key.DisplayStyle = 3;
    key.Tag = QString::number(row);
    ShowInFront(key);
}

void SetupWriteCommonTriad(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                           ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                           ControlArray<Label>& lblAs, ControlArray<MusicKey>& ChordRoman,
                           ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic,
                           ControlArray<Accidental>& AccidentalSymbol) {
    BeginExercise(frm);
    const CommonTriadClef clef = CommonTriadClefOf(frm.nExerciseCounter);
    ClefSymbol(0).Clef = clef.kind;
    ClefSymbol(0).Top = clef.top;
    ClearExercise({{kKeySignColumn}, {kNoteColumn, &NoteSymbol}},
                  {&Bar, &ClefSymbol, &ChordSymbol, &lblAs, &ChordRoman, &StaffLines, &lblMusic, &AccidentalSymbol});

    const Staff& staffModel = StaffLines(0);
    for (int k = 1; k <= kCommonTriadRows + 1; ++k) {
        Staff& staff = StaffLines.Load(k);
        staff.Top = staffModel.Top;
        staff.Width = staffModel.Width;
        staff.Left = k == 1 ? staffModel.Left.v() : staffModel.Left + kChordBarWidth * (k - 1) - kClefBarShortening;
        // The clef's staff ends where row a)'s bar begins: a press in that
        // bar finds the first staff under the pointer, and a full-width clef
        // staff would take row a)'s notes.
        if (k == 1) staff.Width = kChordClefStaffWidth;
        ShowInFront(staff);
    }
    ShowInFront(ClefSymbol.Load(1));

    const Note& model = NoteSymbol(0);
    const double headMiddle = kChordColumnNoteLeft + model.HeadRect().center().x() - model.Left;
    std::vector<int> keys;
    int entries = 0;
    for (int row = 1; row <= kCommonTriadRows; ++row) {
        BarLine& bar = Bar.Load(row);
        bar.Left = Bar(0).Left + kChordBarWidth * (row - 1) + kChordBarLineInset;
        bar.Top = Bar(0).Top;
        Staff& staff = StaffLines(row + 1);
        AddSegmentAt(bar, staff, RowRounding::HalfEven);
        ShowInFront(bar);
        // The last bar line closes the last staff: its lines reach it.
        if (row == kCommonTriadRows) ReachTheClosingBarLine(staff, bar);

        const int kind = Int(Rnd() * 4);
        const TriadKindRow& k = Kinds()[static_cast<size_t>(kind)];
        auto draw = [&] { return Int(k.base + k.span * Rnd()); };
        int key = draw();
        auto taken = [&](int candidate) {
            for (int used : keys)
                if (used == candidate) return true;
            return false;
        };
        while (taken(key)) key = draw();
        keys.push_back(key);

        Label& caption = lblAs.Load(row);
        caption.Top = lblAs(0).Top + kCommonTriadRowStep * (row - 1);
        caption.Caption = ItemLetter(row) + " ";
        ShowInFront(caption);
        // The letter names the triad written in its bar: it stands over the
        // heads a press puts there, high enough to clear the highest of them.
        Label& letter = lblAs.Load(row + kCommonTriadRows);
        letter.Top = lblAs(0).Top - kTriadLetterRise;
        letter.Caption = ItemLetter(row);
        CentreItemLetter(letter, staff.Left + headMiddle);
        ShowInFront(letter);

        int column = 0;
        double previousRight = 0;
        for (const TriadKindEntry& e : k.entries) {
            AddChordSymbol(++column, ++entries, row, ChordSymbol, e.degree, key, e.mode, kind, kEntryOffset);
            MusicKey& added = ChordSymbol(entries);
            if (column > 1) FollowOn(added, added.Left, previousRight + kEntrySpace - added.TextStart());
            previousRight = RightOf(added);
        }
    }
    FinishExerciseLayout(frm);
}

void CalculateWriteCommonTriad(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                               ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol) {
    BeginGrading(frm);
    // A row passes while every entry of it does; a row without a loaded
    // entry or bar cannot be judged and scores nothing.
    std::array<bool, kCommonTriadRows + 1> rowRight{};
    std::array<bool, kCommonTriadRows + 1> rowListed{};
    const int last = ChordSymbol.UBound();
    for (int i = 1; i <= last; ++i) {
        if (!ChordSymbol.IsLoaded(i)) continue;
        MusicKey& entry = ChordSymbol(i);
        MarkItem(entry, true, {});
        const int row = static_cast<int>(Val(entry.Tag.v()));
        if (row < 1 || row > kCommonTriadRows) continue;
        if (!rowListed[static_cast<size_t>(row)]) rowRight[static_cast<size_t>(row)] = true;
        rowListed[static_cast<size_t>(row)] = true;
        const int t = row + 1;
        const bool ok = StaffLines.IsLoaded(t) && ClefSymbol.IsLoaded(1) &&
                        CheckTriad(frm, t, NoteSymbol, ClefSymbol(1), StaffLines(t), entry, 0);
        if (!ok) {
            MarkItem(entry, false, kIncorrectTriad);
            rowRight[static_cast<size_t>(row)] = false;
        }
    }
    for (int row = 1; row <= kCommonTriadRows; ++row)
        if (rowRight[static_cast<size_t>(row)]) frm.ExerciseScore += kRowWeight;
    FinishGrading(frm);
}

}  // namespace tq
