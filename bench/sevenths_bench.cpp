// Lessons 73-78: laying out and grading one exercise with every bar answered
// right, and selecting lessons 75, 76 and 78 from the lesson list.
#include <QRegularExpression>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "lesson_bench.h"
#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/sevenths/indicated_dom7th.h"
#include "shell/frm_tonquill.h"
#include "theory/chord_spelling.h"
#include "theory/keys.h"
#include "theory/pitch.h"

namespace {


// The order matters: WriteChord uses these values as indexes into its table of bottom letters.
enum Clef { Treble, Bass, Alto, Tenor };

// Alto and tenor share one clef value and differ only in height, so Top decides between them: 495
// is alto, and whatever is left counts as tenor.
Clef ClefOf(const tq::frmTonquill& frm) {
    const tq::Clef& clef = frm.ClefSymbol(1);
    if (clef.Clef == tq::clefTreble) return Treble;
    if (clef.Clef == tq::clefBass) return Bass;
    return clef.Top == 495 ? Alto : Tenor;
}

// The key's signature on segment s, sign by sign where the student's
// presses put them.
void WriteSignature(tq::frmTonquill& frm, int key, int s = 2) {
    const Clef clef = ClefOf(frm);
    // Tenor has step tables of its own, while the other clefs share one pair and are moved by the
    // shift below. Key 0 picks the flat table, but the loop then runs zero times and writes
    // nothing.
    const auto& steps = clef == Tenor ? (key > 0 ? tq::g.TenorSharpSteps : tq::g.TenorFlatSteps)
                                      : (key > 0 ? tq::g.SharpSteps : tq::g.FlatSteps);
    // Counted in staff steps of 75 units, so the bass signs stand 150 units lower than the treble
    // ones and the alto signs 75 lower.
    const int shift = clef == Bass ? 2 : clef == Alto ? 1 : 0;
    const tq::Staff& staff = frm.StaffLines(s);
    // The step tables are read from index 1, while offsets count from 0. With key 3 the three
    // sharps stand 110, 240 and 370 units from the staff's left edge.
    for (int r = 1; r <= std::abs(key); ++r) {
        const int i = tq::FreeSymbolIndex(frm.KeySign, tq::kKeySignColumn);
        // Marked at once, because the next search for a free index goes by these marks and could
        // otherwise return the same one.
        tq::g.SymbolInUse(i, tq::kKeySignColumn) = true;
        tq::Accidental& sign = frm.KeySign.Load(i);
        sign.Tag = QString::number(s);
        sign.AccidentalSign = key > 0 ? 1 : 2;
        sign.RhythmicOffset = r - 1;
        sign.Left = staff.Left + 110 + 130 * (r - 1);
        sign.Top = staff.Top + 450 + 75 * (steps[static_cast<size_t>(r)] + shift) - 290;
    }
}

// The dominant seventh of the major key (or its relative minor) in the
// position on segment s, from the lowest step of its lowest letter;
// accidentals where the signature (when given) does not give them.
void WriteChord(tq::frmTonquill& frm, int s, int key, bool minor, int inversion, bool signature) {
    // The letter on the bottom line of each clef, with C as 1: E for treble, G for bass, F for
    // alto and D for tenor.
    static constexpr int kBottomLetters[] = {3, 5, 4, 2};
    const int bottom = kBottomLetters[ClefOf(frm)];
    // The root is the dominant's letter. From C it is G for the major key, and E for the relative
    // minor, A minor.
    const int root = tq::LetterAbove(tq::TonicLetterOfMajor(key), minor ? 2 : 4);
    int step = 0, previous = 0;
    for (int k = 0; k < 4; ++k) {
        // Role 0 is the root, 1 the third, 2 the fifth and 3 the seventh. Inversion 1 therefore
        // writes them from the bottom as 1, 2, 3, 0.
        const int role = (inversion + k) % 4;
        const int letter = tq::LetterAbove(root, 2 * role);
        // The first note is measured from the bottom line and each later one from the note before
        // it, so the chord always climbs. G7 in root position on a treble staff gets steps 2, 4, 6
        // and 8.
        step = k == 0 ? tq::LettersBetween(bottom, letter) : step + tq::LettersBetween(previous, letter);
        previous = letter;
        // In minor the third of the chord is the leading note and is raised above what the
        // signature gives, as G becomes G sharp in A minor.
        const int wanted = tq::AlteredAccidental(tq::SignatureAccidental(letter, key), minor && role == 1, false);
        const int given = signature ? tq::SignatureAccidental(letter, key) : 0;
        const int i = tq::FreeSymbolIndex(frm.NoteSymbol, tq::kNoteColumn);
        tq::g.SymbolInUse(i, tq::kNoteColumn) = true;
        tq::Note& note = frm.NoteSymbol.Load(i);
        note.Tag = QString::number(s);
        note.Left = frm.StaffLines(s).Left + 300;
        // Element 0 supplies the height of the lowest step; Top grows downwards, so higher steps
        // are subtracted.
        note.Top = frm.NoteSymbol(0).Top - 75 * step;
        note.AccidentalName = wanted == given ? 0 : wanted;
    }
}

void Answer73(tq::frmTonquill& frm) {
    const tq::MusicKey& key = frm.ChordSymbol(1);
    WriteSignature(frm, key.KeyScale);
    // Bar b is on segment b + 1 and takes inversion b - 1, so the four bars run from root position
    // to third inversion. The signature is written once, on segment 2, and counts for all of them.
    for (int b = 1; b <= 4; ++b) WriteChord(frm, b + 1, key.KeyScale, key.ScaleMode != 0, b - 1, true);
}

// A key name on the answer line of bar b.
void NameKey(tq::ControlArray<tq::MusicKey>& tiles, int column, const tq::Line& line, int b, int key, bool minor) {
    // The column has to belong to the tile array passed in: the calls here pair ChordSymbol with 1
    // and ChordRoman with 4.
    tq::g.SymbolInUse(b, column) = true;
    tq::MusicKey& tile = tiles.Load(b);
    tile.KeyScale = key;
    tile.ScaleMode = minor ? 1 : 0;
    // The mark the accidental tool leaves on a sharp or flat tonic.
    tile.ForcedAccidental = tq::SignatureAccidental(tq::KeyTonicLetter(key, minor), key);
    tile.Left = line.X1;
    tile.Top = line.Y1 - tiles(0).Height - 15;
}

void Answer76(tq::frmTonquill& frm) {
    const QString instruction = (*frm.lblLessonName)->toPlainText();
    // The task is read from the instruction shown to the student; adding 1 turns the position in
    // the string into a letter number with C as 1.
    const int letter = QStringLiteral("CDEFGAB").indexOf(QRegularExpression("using ([A-G]) ").match(instruction).captured(1)) + 1;
    const bool minor = instruction.contains("minor");
    const bool twoKeys = instruction.contains("two keys");
    // In bar p + 1 the given letter is the chord's root, third, fifth or seventh in turn. The
    // search wants the major key where it has that role and is natural. For F as the root the
    // tonic letter is B: B major would make it F sharp, so B flat major, key -2, is taken.
    for (int p = 0; p < 4; ++p) {
        int major = 0;
        for (int key = -7; key <= 7; ++key)
            if (tq::LetterAbove(tq::TonicLetterOfMajor(key), 4 + 2 * p) == letter &&
                tq::SignatureAccidental(letter, key) == 0)
                major = key;
        // Inversion p puts the note with role p at the bottom, which is the given letter. No
        // signature is written in this lesson, so the chord carries all its accidentals itself.
        WriteChord(frm, p + 2, major, false, p, false);
        const int b = p + 1;
        // The minor key meant is the one on the same tonic, three places to the flat side: C major
        // is 0 and C minor -3, and both have G7 as their dominant seventh.
        NameKey(frm.ChordSymbol, 1, frm.LineBase(b), b, minor ? major - 3 : major, minor);
        if (twoKeys) NameKey(frm.ChordRoman, 4, frm.lnLeger(b), b, major - 3, true);
    }
}

// Lesson 75: each task's signature and chord in its bar.
void Answer75(tq::frmTonquill& frm) {
    // Task t has its label at index t, but its key and its staff at t + 1. The position comes from
    // the label's caption.
    for (int t = 1; t <= 6; ++t) {
        const tq::MusicKey& key = frm.ChordSymbol(t + 1);
        WriteSignature(frm, key.KeyScale, t + 1);
        WriteChord(frm, t + 1, key.KeyScale, key.ScaleMode != 0, tq::PositionAsked(frm.lblAs(t).Caption), true);
    }
}

// Lesson 77: the accidentals each chord needs on its notes, and its key
// named in the exercise's mode.
void Answer77(tq::frmTonquill& frm) {
    const bool minor = (*frm.lblLessonName)->toPlainText().contains("minor");
    for (int c = 1; c <= 7; ++c) {
        const int key = frm.KeySign(c).KeyNewMajor;
        const int root = tq::LetterAbove(tq::TonicLetterOfMajor(key), minor ? 2 : 4);
        // The notes are already on the staff, so none are added: those tagged with this chord's
        // staff are picked out and get their accidental. Each note receives the full accidental of
        // the key, as no signature is there to supply it.
        for (int i : tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn)) {
            tq::Note& note = frm.NoteSymbol(i);
            if (note.Tag.v() != QString::number(c + 1)) continue;
            const int letter = tq::LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(c + 1));
            // Two letters above the root is the chord's third, which is the leading note and is
            // raised in minor only.
            const bool leadingNote = minor && tq::LettersBetween(root, letter) == 2;
            note.AccidentalName = tq::AlteredAccidental(tq::SignatureAccidental(letter, key), leadingNote, false);
        }
        NameKey(frm.ChordSymbol, 1, frm.LineBase(c), c, key, minor);
    }
}

// Lessons 74 and 78: each chord's root, key and position tiles on its
// column, the position read from its lowest note.
void AnswerSolved(tq::frmTonquill& frm) {
    // With more than 8 staves each chord is spread over two, and both have to be searched for its
    // lowest note.
    const bool grandStaff = frm.StaffLines.UBound() > 8;
    for (int c = 1; c <= 7; ++c) {
        const tq::Accidental& signature = frm.KeySign(c);
        const int key = signature.KeyNewMajor;
        const bool minor = signature.Tag.v() == "minor";
        const int root = tq::LetterAbove(tq::TonicLetterOfMajor(key), minor ? 2 : 4);
        int lowest = 0, lowestLetter = 0;
        // Chord c is on staff c + 1 and, in a grand staff, also on c + 9. The first of these is at
        // most 8, so a number above 9 can only be the lower staff, which is read with the second
        // clef.
        for (int t : {c + 1, c + 9}) {
            if (t > 9 && !grandStaff) continue;
            for (int i : tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn)) {
                if (frm.NoteSymbol(i).Tag.v() != QString::number(t)) continue;
                // A larger Top is lower on the page, so the note with the largest one wins, across
                // both staves. Index 0 stands for no note found yet.
                if (lowest && frm.NoteSymbol(i).Top <= frm.NoteSymbol(lowest).Top) continue;
                lowest = i;
                lowestLetter = tq::LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(t > 9 ? 2 : 1),
                                                     frm.StaffLines(t));
            }
        }
        // Root and position tiles take whichever index is free, not the chord's number; what ties
        // them to chord c is the left edge copied from its line.
        const int r = tq::FreeSymbolIndex(frm.ChordRoman, 4);
        tq::g.SymbolInUse(r, 4) = true;
        tq::MusicKey& rootTile = frm.ChordRoman.Load(r);
        // The tile is named after the natural letter, and the sign the key puts on it is stored
        // apart. In E flat major the root is B with a flat as its forced accidental.
        const int natural = tq::PitchOfLetter(root, 0);
        rootTile.KeyScale = tq::KeySignatureOfMajor(natural, tq::LetterName(root));
        rootTile.ScaleMode = 0;
        rootTile.ForcedAccidental = tq::SignatureAccidental(root, key);
        rootTile.Left = frm.LineBase(c).X1;
        NameKey(frm.ChordSymbol, 1, frm.LineBase(c), c, key, minor);
        const int p = tq::FreeSymbolIndex(frm.lblMusic, 3);
        tq::g.SymbolInUse(p, 3) = true;
        tq::Label& position = frm.lblMusic.Load(p);
        static const char* const kPositions[] = {"Root", "First", "Second", "Third"};
        // The lowest note lies 0, 2, 4 or 6 letters above the root, and halving that gives the
        // table index. G7 with B lowest gives 2 / 2 = 1, the first inversion.
        position.Caption = kPositions[tq::LettersBetween(root, lowestLetter) / 2];
        position.Left = frm.lnThird(c).X1;
    }
}

// Placing the answers counts towards the measured time here, so a change in the helpers above
// shows up in the results as well as one in the lesson.
void LayOutAnswerAndGrade(benchmark::State& state, int lesson, void (*answer)(tq::frmTonquill&)) {
    tq::bench::TimeExercise(state, lesson, 2, answer, tq::bench::AnswerTime::Timed);
}

void BM_Lesson73ExerciseLaidOutAndGraded(benchmark::State& state) { LayOutAnswerAndGrade(state, 73, Answer73); }
BENCHMARK(BM_Lesson73ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson76ExerciseLaidOutAndGraded(benchmark::State& state) { LayOutAnswerAndGrade(state, 76, Answer76); }
BENCHMARK(BM_Lesson76ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson75ExerciseLaidOutAndGraded(benchmark::State& state) { LayOutAnswerAndGrade(state, 75, Answer75); }
BENCHMARK(BM_Lesson75ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson77ExerciseLaidOutAndGraded(benchmark::State& state) { LayOutAnswerAndGrade(state, 77, Answer77); }
BENCHMARK(BM_Lesson77ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson74ExerciseLaidOutAndGraded(benchmark::State& state) { LayOutAnswerAndGrade(state, 74, AnswerSolved); }
BENCHMARK(BM_Lesson74ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson78ExerciseLaidOutAndGraded(benchmark::State& state) { LayOutAnswerAndGrade(state, 78, AnswerSolved); }
BENCHMARK(BM_Lesson78ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

// The selection counts as good only when the highest staff index equals the expected number, so a
// lesson laid out with more or fewer segments is caught.
void SelectLesson(benchmark::State& state, int lesson, int segments) {
    tq::bench::TimeSelectLesson(state, lesson,
                                [segments](const tq::frmTonquill& f) { return f.StaffLines.UBound() == segments; });
}

// The six tasks of this lesson use segments 2 to 7, hence 7 as the highest index.
void BM_SelectLesson75(benchmark::State& state) { SelectLesson(state, 75, 7); }
BENCHMARK(BM_SelectLesson75)->Unit(benchmark::kMillisecond);

// Four chords on segments 2 to 5 make 5 the highest index.
void BM_SelectLesson76(benchmark::State& state) { SelectLesson(state, 76, 5); }
BENCHMARK(BM_SelectLesson76)->Unit(benchmark::kMillisecond);

// The seventh chord's lower staff is 7 + 9 = 16, the last one of the grand staff.
void BM_SelectLesson78(benchmark::State& state) { SelectLesson(state, 78, 16); }
BENCHMARK(BM_SelectLesson78)->Unit(benchmark::kMillisecond);

}  // namespace
