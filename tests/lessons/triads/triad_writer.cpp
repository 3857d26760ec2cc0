/*
 * Plays triad exercises the way a player does, by pressing palette buttons and then points on the
 * staves, and reads the form's arrays back to learn what was placed. Chord notes run from
 * ExpectedTriad, which works out letters, steps and signs, through WriteChord and AddToNote, which
 * turn steps into clicks. Note steps count up from the bottom line, signature steps down from the
 * top line. An exercise must be open first, since clef 1 and staff 1 decide how steps map to
 * letters. New items are found by comparing the indexes in use before and after a click.
 */
#include "lessons/triads/triad_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "platform/twips.h"
#include "players/player_file.h"
#include "theory/chord_spelling.h"
#include "theory/data_files.h"

using namespace tq;

namespace tqtest {

namespace {

// Null for anything but a sharp or flat tells NameKey that the plain letter needs no sign.
const char* SignTool(int accidental) {
    switch (accidental) {
    case accSharp: return "Sharp";
    case accFlat: return "Flat";
    default: return nullptr;
    }
}

// The chord lessons' staff: its top line 450 twips below its Top, a step 75
// twips; a note's head centre 1020 twips below its Top, 95 twips right of
// its head offset (NoteLeft).
constexpr double kTopLine = 450;
// Eight steps of 75 below the top line: 450 + 600.
constexpr double kBottomLine = 1050;
constexpr double kHeadY = 1020;
// WriteSignature clicks each sign at this same x, so only the height tells one sign from the next.
constexpr double kSignX = 300;
// Two pixels into the box of a bar's first key-signature sign.
constexpr double kFirstSignPressX = 140;

// The middle of a note's head: a head mirrored beside its neighbour a step
// away stands on the other side of the stem.
double HeadX(const Note& note) {
    // With NoteLeft 40 a plain head is centred at 695; mirrored with StemDirection -1 it is at
    // 920, otherwise mirrored at 470.
    const double mirror = note.MirroredNoteHead ? (note.StemDirection == -1 ? 225 : -225) : 0;
    return 15.0 * note.NoteLeft + 95 + mirror;
}

// The clef of the exercise; a C clef 420 twips above the staff's top line
// is the alto clef, any other the tenor clef.
enum class ClefKind { Treble, Bass, Alto, Tenor };
ClefKind KindOf(const tq::Clef& clef, const Staff& staff) {
    if (clef.Clef == clefTreble) return ClefKind::Treble;
    if (clef.Clef == clefBass) return ClefKind::Bass;
    return clef.Top == staff.Top + 15 * staff.LineTop - 420 ? ClefKind::Alto : ClefKind::Tenor;
}

}  // namespace

// Counter 5 of lesson 7 gives the line lesson7=L5S80M3Q4: the number after M runs two behind the
// counter.
void TriadLessonTest::WritePlayerAt(int lesson, int counter) {
    ASSERT_TRUE(WriteEncodedFile(PlayerFilePath(), QStringLiteral("begin\r\nname=Ann\r\nlesson%1=L%2S80M%3Q4\r\nend\r\n")
                                                       .arg(lesson)
                                                       .arg(counter)
                                                       .arg(counter - 2)));
}

// The player file has to be written before Open runs, or Open would meet whatever file was there
// before.
void TriadLessonTest::OpenAt(int lesson, int counter, Mode mode) {
    WritePlayerAt(lesson, counter);
    Open(lesson, mode);
}

void TriadLessonTest::OpenAt(int lesson, int counter, Mode mode, unsigned seed) {
    WritePlayerAt(lesson, counter);
    Open(lesson, mode, seed);
}

// Letters are numbered from C = 1 to B = 7. The table is indexed by ClefKind, so its order must
// follow that enum. In treble, step 2 lies two letters above E (3), which is G (5).
int TriadLessonTest::LetterAtStep(int step) const {
    static constexpr int kBottomLetters[] = {3, 5, 4, 2};  // E, G, F, D on the bottom line
    return LetterAbove(kBottomLetters[static_cast<int>(KindOf(frm.ClefSymbol(1), frm.StaffLines(1)))], step);
}

// Steps below the top line for each sign, in writing order; a positive key means sharps, a
// negative one flats, and 0 gives an empty list.
std::vector<int> TriadLessonTest::SignatureSteps(int key, int clef) const {
    const ClefKind kind = KindOf(frm.ClefSymbol(clef), frm.StaffLines(1));
    const bool sharps = key > 0;
    const auto& steps = kind == ClefKind::Tenor ? (sharps ? g.TenorSharpSteps : g.TenorFlatSteps)
                                                : (sharps ? g.SharpSteps : g.FlatSteps);
    // Bass and alto reuse the common tables moved down, so an entry of 0 becomes 2 in bass and 1
    // in alto. Tenor has tables of its own and needs no shift.
    const int shift = kind == ClefKind::Bass ? 2 : kind == ClefKind::Alto ? 1 : 0;
    std::vector<int> below;
    // Entry 0 of the tables is skipped: sign r is at index r.
    for (int r = 1; r <= std::abs(key); ++r) below.push_back(steps[static_cast<size_t>(r)] + shift);
    return below;
}

// The sign numbered misplaced, counting from 1, goes one step too low; 0 matches no sign and
// leaves the signature correct.
void TriadLessonTest::WriteSignature(int b, int key, int misplaced, int clef) {
    if (key == 0) return;
    ClickPaletteButton(PaletteId::Accidentals, key > 0 ? "Sharp" : "Flat");
    const std::vector<int> steps = SignatureSteps(key, clef);
    for (size_t r = 1; r <= steps.size(); ++r) {
        const int below = steps[r - 1] + (static_cast<int>(r) == misplaced ? 1 : 0);
        Click(frm.StaffLines(b), kSignX, kTopLine + 75 * below);
    }
}

// Unlike WriteSignature, this spreads the presses sideways by spacingPx and returns the widget
// that took each one, so a caller can see where closely set presses landed.
std::vector<QWidget*> TriadLessonTest::PressSignature(int b, int key, double spacingPx) {
    std::vector<QWidget*> took;
    if (key == 0) return took;
    ClickPaletteButton(PaletteId::Accidentals, key > 0 ? "Sharp" : "Flat");
    const Staff& staff = frm.StaffLines(b);
    double x = staff.Left + kFirstSignPressX;
    int previous = 0;
    for (const int below : SignatureSteps(key, 1)) {
        // Two pixels toward the sign before, still nearest the sign's own step.
        const double toward = took.empty() ? 0 : below > previous ? -2 : 2;
        // The first press is dead on its step. After a sign at 0, one at 3 is pressed two pixels
        // high, toward the earlier sign.
        took.push_back(ClickAt(x, staff.Top + kTopLine + 75 * below + toward * kTwipsPerPixel));
        x += spacingPx * kTwipsPerPixel;
        previous = below;
    }
    return took;
}

std::vector<int> TriadLessonTest::InUseNotes() const {
    std::vector<int> r;
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
        if (frm.NoteSymbol.IsLoaded(i)) r.push_back(i);
    return r;
}

// Returns 0 when nothing was added, so callers treat 0 as no note. An index that was free at the
// snapshot and has been reused still counts as new.
int TriadLessonTest::NoteAddedSince(const std::vector<int>& before) const {
    for (int i : InUseNotes())
        if (std::find(before.begin(), before.end(), i) == before.end()) return i;
    return 0;
}

// Adds notes by clicking above or below the head of a note already written. The result runs
// parallel to notes, with 0 where a click placed nothing.
std::vector<int> TriadLessonTest::AddToNote(int first, int firstStep, const std::vector<ChordNote>& notes,
                                            const char* value) {
    std::vector<int> written;
    ClickPaletteButton(PaletteId::Notes, value);
    for (const ChordNote& n : notes) {
        const std::vector<int> before = InUseNotes();
        // A note two steps above the first is clicked at 1020 - 150 = 870. HeadX is worked out
        // again for each click, so the first head is still hit if it has moved or been mirrored.
        Click(frm.NoteSymbol(first), HeadX(frm.NoteSymbol(first)), kHeadY - 75 * (n.step - firstStep));
        const int i = NoteAddedSince(before);
        EXPECT_NE(i, 0) << "no note at step " << n.step << " beside note " << first;
        written.push_back(i);
    }
    // Signs wait until the notes are placed, because WriteAccidental picks another palette tool
    // and the next click would no longer add a note.
    for (size_t k = 0; k < notes.size(); ++k)
        if (written[k] != 0 && notes[k].accidental != accNone) WriteAccidental(written[k], notes[k].accidental);
    return written;
}

// The first note is placed on the staff and the rest are stacked from it, using addedValue if
// given. The result is empty if notes is empty or the first click fails; otherwise it matches
// notes index for index.
std::vector<int> TriadLessonTest::WriteChord(int b, const std::vector<ChordNote>& notes, const char* value,
                                             const char* addedValue) {
    std::vector<int> written;
    if (notes.empty()) return written;
    ClickPaletteButton(PaletteId::Notes, value);
    const std::vector<int> before = InUseNotes();
    // Step 4, the middle line, is clicked at 1050 - 300 = 750.
    Click(frm.StaffLines(b), 600, kBottomLine - 75 * notes[0].step);
    const int first = NoteAddedSince(before);
    EXPECT_NE(first, 0) << "no note on bar " << b;
    if (first == 0) return written;
    written.push_back(first);
    const std::vector<int> more =
        AddToNote(first, notes[0].step, std::vector<ChordNote>(notes.begin() + 1, notes.end()),
                  addedValue ? addedValue : value);
    written.insert(written.end(), more.begin(), more.end());
    // AddToNote received only the later notes, so the first one's sign is written here.
    if (notes[0].accidental != accNone) WriteAccidental(first, notes[0].accidental);
    for (size_t k = 0; k < notes.size(); ++k) {
        const int i = written[k];
        if (i == 0) continue;
        EXPECT_EQ(LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(b)), notes[k].letter)
            << "note " << k << " on bar " << b;
    }
    return written;
}

// Callers filter out accNone beforehand, as a sign without a palette tool fails the test here.
void TriadLessonTest::WriteAccidental(int note, int accidental) {
    const QString tool = AccidentalKey(accidental);
    ASSERT_FALSE(tool.isEmpty()) << "no tool writes accidental " << accidental;
    ClickPaletteButton(PaletteId::Accidentals, tool);
    ClickNoteHead(note);
    EXPECT_EQ(frm.NoteSymbol(note).AccidentalName, accidental);
}

void TriadLessonTest::ClickNoteHead(int note) { Click(frm.NoteSymbol(note), HeadX(frm.NoteSymbol(note)), kHeadY); }

std::vector<ChordNote> TriadLessonTest::ExpectedTriad(int b, int inversion, bool signature) const {
    return ExpectedTriad(frm.ChordSymbol(b), inversion, signature);
}

// Stacks the triad upward in close position. A C chord in first inversion under a treble clef
// gives E, G, C at steps 0, 2 and 5. An inversion other than 0 or 1 counts as the second.
std::vector<ChordNote> TriadLessonTest::ExpectedTriad(const MusicKey& chord, int inversion, bool signature) const {
    const int root = chord.GetRootNote();
    const int lowest = inversion == 0 ? 0 : inversion == 1 ? 1 : 2;  // root, third or fifth
    const int bottom = LetterAtStep(0);
    std::vector<ChordNote> notes;
    int step = 0;
    for (int k = 0; k < 3; ++k) {
        const int letter = LetterAbove(root, 2 * ((lowest + k) % 3));
        // The first note is measured from the bottom line's letter, later ones from the note
        // before, so steps keep rising when letters wrap from B to C.
        step = k == 0 ? LettersBetween(bottom, letter) : step + LettersBetween(notes.back().letter, letter);
        const int wanted = chord.GetNoteAccidental(letter);
        int write = wanted;
        // A sign the key signature already supplies is left out; a letter that departs from the
        // signature keeps its own.
        if (signature && wanted == SignatureAccidental(letter, chord.KeyScale)) write = accNone;
        notes.push_back({letter, step, write});
    }
    return notes;
}

std::vector<int> TriadLessonTest::WriteExpected(int b, int inversion, bool signature) {
    if (signature) WriteSignature(b, frm.ChordSymbol(b).KeyScale);
    return WriteChord(b, ExpectedTriad(b, inversion, signature));
}

// The exercise from Open is tried first, then those of seeds 1 to 499 in turn, so the search ends
// even if wanted never holds.
void TriadLessonTest::OpenUntil(int lesson, Mode mode, const std::function<bool()>& wanted) {
    Open(lesson, mode);
    for (std::uint32_t seed = 1; !wanted(); ++seed) {
        ASSERT_LT(seed, 500u) << "no such exercise of lesson " << lesson;
        Randomize(seed);
        CurrentLesson().generate(frm);
    }
}

int TriadLessonTest::NameKey(int key, bool minor) {
    // The plain letter's key in the mode, then the sign that turns it into
    // the key asked: the tonic's own accidental.
    const int tonic = KeyTonicLetter(key, minor);
    static const char* const kLetterKeys[] = {"LetterC", "LetterD", "LetterE", "LetterF",
                                              "LetterG", "LetterA", "LetterB"};
    // When label 6 exists and is in the active colour, the key goes to the second set of tiles,
    // which tracks use in a different column.
    const bool second = frm.lblAs.UBound() >= 6 && frm.lblAs(6).ForeColor == ActiveColor;
    ControlArray<MusicKey>& tiles = second ? frm.ChordRoman : frm.ChordSymbol;
    const int column = second ? 4 : 1;
    // Taken before the palette presses, since pressing the letter is what places the tile.
    const std::vector<int> before = InUseIndexes(tiles, column);
    ClickPaletteButton(PaletteId::LetterNames, minor ? "Minor" : "Major");
    ClickPaletteButton(PaletteId::LetterNames, kLetterKeys[tonic - 1]);
    int tile = 0;
    for (int i : InUseIndexes(tiles, column))
        if (std::find(before.begin(), before.end(), i) == before.end()) tile = i;
    EXPECT_NE(tile, 0) << "no key name placed";
    if (tile == 0) return 0;
    // For key -3 in major the tonic is E, whose plain major key has four sharps; the flat turns it
    // into E flat. Key 2 in major is plain D and skips the sign.
    const int sign = SignatureAccidental(tonic, key);
    if (const char* tool = SignTool(sign)) {
        ClickPaletteButton(PaletteId::Accidentals, tool);
        Click(tiles(tile), 100, 100);
    }
    EXPECT_EQ(tiles(tile).KeyScale, key);
    EXPECT_EQ(tiles(tile).ScaleMode != 0, minor);
    return tile;
}

}  // namespace tqtest
