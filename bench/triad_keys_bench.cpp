// Lessons 54, 65 and 66: laying out and grading an exercise with every item
// answered right.
#include <benchmark/benchmark.h>

#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/triads/name_triad_keys.h"
#include "shell/frm_tonquill.h"
#include "shell/grading.h"
#include "shell/selection.h"
#include "shell/startup.h"
#include "theory/chord_spelling.h"

namespace {

// The window is set up once, before the timed loop, and each pass reuses it. The form is
// initialised and loaded before practice mode is set and the lesson selected.
struct Window {
    tq::frmTonquill frm;
    explicit Window(int lesson) {
        tq::InitializeMainWindow(frm);
        tq::LoadMainWindow(frm);
        tq::g.sPlayerName = "Bench";
        frm.mnuPracticeMode->setChecked(true);
        tq::SelectFrame(frm, lesson);
    }
};

// The mark the accidental tool leaves on a key name whose tonic is sharp or
// flat.
int TonicMark(int key, int mode) { return tq::SignatureAccidental(tq::KeyTonicLetter(key, mode == 1), key); }

// A tile in use at its place.
tq::MusicKey& Tile(tq::ControlArray<tq::MusicKey>& tiles, int column, double left, double top) {
    // The slot is marked in use before the tile is loaded, so a later search does not return it
    // again. The caller fills in what the tile shows through the returned reference.
    const int i = tq::FreeSymbolIndex(tiles, column);
    tq::g.SymbolInUse(i, column) = true;
    tq::MusicKey& k = tiles.Load(i);
    k.Left = left;
    k.Top = top;
    k.Visible = true;
    return k;
}

// Triad t's notes as they sound under key (its own accidentals, else the
// key's).
std::vector<tq::SpelledNote> Sounding(tq::frmTonquill& frm, int t, int key) {
    // Notes are matched to their triad by Tag, which holds the staff number as text. All staves
    // are read with the one clef, ClefSymbol(1).
    std::vector<tq::SpelledNote> s;
    for (int i : tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn)) {
        if (!frm.NoteSymbol.IsLoaded(i) || frm.NoteSymbol(i).Tag.v() != QString::number(t)) continue;
        const int letter = tq::LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(t));
        const int acc = tq::EffectiveAccidental(frm.NoteSymbol(i), letter, key);
        // An accidental of 5 is stored as 0, so such a note is spelled the same as one with no
        // alteration.
        s.push_back({letter, acc == 5 ? 0 : acc});
    }
    return s;
}

// Lesson 54, exercise 3: every row's degree and key on its lines.
void Answer54(tq::frmTonquill& frm) {
    // Row u has its triad on staff u + 1, so row 1 reads the notes tagged 2.
    for (int u = 1; u <= 7; ++u) {
        const int shown = frm.KeySign(u).KeyNewMajor;
        for (const tq::KeyOfTriad& k : tq::KeysHoldingTriad(Sounding(frm, u + 1, shown))) {
            // Only the key signature shown on the row counts, and only degrees 1 and 5. With
            // signature 0 a C major triad is degree 1 of C major; as degree 5 of F major it has
            // key -1 and is passed over. The break keeps the first match, so a row gets at most
            // one degree and one key name.
            if (k.key != shown || (k.degree != 1 && k.degree != 5)) continue;
            Tile(frm.ChordRoman, tq::kRomanColumn, frm.lnLeger(u).X1, frm.lnLeger(u).Y1 - 315).RomanNumber = k.degree;
            tq::MusicKey& name = Tile(frm.ChordSymbol, tq::kKeyNameColumn, frm.LineBase(u).X1, frm.LineBase(u).Y1 - 300);
            name.KeyScale = k.key;
            name.ScaleMode = k.mode;
            name.ForcedAccidental = TonicMark(k.key, k.mode);
            break;
        }
    }
}

// Lesson 65: every key of every triad, a row each.
void Answer65(tq::frmTonquill& frm) {
    for (int b = 1; b <= 3; ++b) {
        // Each triad owns five lines: 1 to 5, 6 to 10 and 11 to 15. The row is raised before use,
        // and nothing stops it at the fifth line, so this relies on a triad having no more than
        // five keys.
        int row = 5 * (b - 1);
        // Key 0 has no signature, so the notes are read with their own accidentals alone.
        for (const tq::KeyOfTriad& k : tq::KeysHoldingTriad(Sounding(frm, b + 1, 0))) {
            const tq::Line& line = frm.LineBase(++row);
            Tile(frm.ChordRoman, tq::kRomanColumn, line.X1, line.Y1 - 330).RomanNumber = k.degree;
            tq::MusicKey& name = Tile(frm.ChordSymbol, tq::kKeyNameColumn, line.X1 + 1000, line.Y1 - 300);
            name.KeyScale = k.key;
            name.ScaleMode = k.mode;
            name.ForcedAccidental = TonicMark(k.key, k.mode);
        }
    }
}

// Lesson 66, exercise 1 (treble clef): each row's triad in root position
// from the bottom line's E up, with its accidentals.
void Answer66(tq::frmTonquill& frm) {
    constexpr int kBottomLetter = 3;
    for (int i = 1; i <= frm.ChordSymbol.UBound(); ++i) {
        const tq::MusicKey& entry = frm.ChordSymbol(i);
        const int row = entry.Tag.v().toInt();
        // Entries with the same Tag belong to one row, and the triad is written for the first of
        // them only. This needs entries of a row to be next to each other in the array.
        if (i > 1 && frm.ChordSymbol(i - 1).Tag.v() == entry.Tag.v()) continue;
        const int root = entry.GetRootNote();
        // A root C lies 5 letters above the bottom E, so its triad is placed at steps 5, 7 and 9,
        // which is 375, 525 and 675 twips above note 0.
        int step = tq::LettersBetween(kBottomLetter, root);
        for (int member : {0, 2, 4}) {
            const int letter = tq::LetterAbove(root, member);
            const int n = tq::FreeSymbolIndex(frm.NoteSymbol, tq::kNoteColumn);
            tq::g.SymbolInUse(n, tq::kNoteColumn) = true;
            tq::Note& note = frm.NoteSymbol.Load(n);
            note.Tag = QString::number(row + 1);
            note.Left = frm.StaffLines(row + 1).Left + 600;
            note.Top = frm.NoteSymbol(0).Top - 75 * (step + member);
            note.AccidentalName = entry.GetNoteAccidental(letter);
        }
    }
}

void BM_TriadKeysExercise(benchmark::State& state) {
    const int lesson = static_cast<int>(state.range(0));
    Window w(lesson);
    tq::frmTonquill& frm = w.frm;
    for (auto _ : state) {
        // The counter is one more than the exercise number, so 4 gives exercise 3 and 2 gives
        // exercise 1. It is set again on each pass to keep the same exercise.
        frm.nExerciseCounter = lesson == 54 ? 4 : 2;
        tq::Lessons()[lesson].generate(frm);
        if (lesson == 54) Answer54(frm);
        if (lesson == 65) Answer65(frm);
        if (lesson == 66) Answer66(frm);
        tq::EvaluateExercise(frm, tq::GradingReason::Stop);
        if (frm.ExerciseScore < 99) {
            // SkipWithError only records the failure and does not leave the function, so the break
            // is needed to end the loop.
            state.SkipWithError("the answers did not pass");
            break;
        }
    }
}
BENCHMARK(BM_TriadKeysExercise)->Arg(54)->Arg(65)->Arg(66)->Unit(benchmark::kMillisecond);

}  // namespace
