// The dominant-seventh lessons swept over everything their generators draw:
// every clef, letter, key, mode and position is written the way music
// theory spells it (computed here from the independent reference, never from
// the program's theory), pressed with the palettes and the mouse, and
// graded; then each answer's near misses, one wrong item a bar, with exactly
// that item red.
//
// A representative run meets every drawn value at least once;
// TONQUILL_SMOKE_SEEDS=n plays every combination the generators can draw.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/sevenths/seventh_writer.h"
#include "platform/random.h"
#include "platform/twips.h"
#include "support/sweep_tally.h"
#include "support/theory_reference.h"

namespace tqtest {
namespace dom7th_sweep_test {

using namespace tq;

namespace {

const QString kIncorrectDominant = QStringLiteral("Incorrect Dominant 7th.");
const QString kIncorrectNotesOrPosition = QStringLiteral("Incorrect Notes or Position.");
const QString kIncorrectKeyOrDominant = QStringLiteral("Incorrect Key or Dominant 7th.");

bool FullSweep() { return !qgetenv("TONQUILL_SMOKE_SEEDS").isEmpty(); }

// The program numbers letters 1..7 from C and writes accidentals as codes.
int ProgramLetter(int letter) { return letter + 1; }
int AccidentalCode(int alter) {
    switch (alter) {
    case -2: return accDoubleFlat;
    case -1: return accFlat;
    case 1: return accSharp;
    case 2: return accDoubleSharp;
    default: return accNone;
    }
}

const char* ClefName(tqref::Clef c) {
    switch (c) {
    case tqref::Clef::Treble: return "treble";
    case tqref::Clef::Bass: return "bass";
    case tqref::Clef::Alto: return "alto";
    case tqref::Clef::Tenor: return "tenor";
    }
    return "?";
}

// The dominant seventh on a root: root, major third, perfect fifth, minor
// seventh.
std::vector<tqref::Pitch> Dom7thOn(const tqref::Pitch& root) {
    return {root, tqref::Spell(root, 3, 4), tqref::Spell(root, 5, 7), tqref::Spell(root, 7, 10)};
}
// Its key's tonic lies a fifth below the root.
tqref::Key KeyOfDom7th(const tqref::Pitch& root, bool minor) {
    const tqref::Pitch tonic = tqref::Spell(root, 4, 5);
    return {tonic.letter, tonic.alter, minor};
}

class Dom7thSweep : public SeventhLessonTest {
protected:
    QString Instruction() const { return (*frm.lblLessonName)->toPlainText(); }

    // The clef shown: a C clef 420 twips above the first staff's top line
    // is the alto clef, 570 above it the tenor clef.
    tqref::Clef ShownClef() const {
        const tq::Clef& clef = frm.ClefSymbol(1);
        if (clef.Clef == clefTreble) return tqref::Clef::Treble;
        if (clef.Clef == clefBass) return tqref::Clef::Bass;
        const double topLine = frm.StaffLines(1).Top + kTwipsPerPixel * frm.StaffLines(1).LineTop;
        if (clef.Top == topLine - 420) return tqref::Clef::Alto;
        EXPECT_EQ(clef.Top, topLine - 570) << "a C clef neither alto nor tenor";
        return tqref::Clef::Tenor;
    }

    // The notes to press for a chord, lowest first, from `lowestStep` up
    // (close position), each with the accidental written on it.
    static std::vector<ChordNote> Voiced(const std::vector<tqref::Pitch>& pitches, int lowestStep) {
        std::vector<ChordNote> notes;
        int step = lowestStep;
        for (size_t k = 0; k < pitches.size(); ++k) {
            if (k > 0) step += tqref::Mod(pitches[k].letter - pitches[k - 1].letter, 7);
            notes.push_back({ProgramLetter(pitches[k].letter), step, AccidentalCode(pitches[k].alter)});
        }
        return notes;
    }
    // The lowest step at or above -3 on which the letter stands under the
    // clef, so that a close chord over it stays within the staff's reach.
    static int LowStepOf(tqref::Clef clef, int letter) {
        const int bottom = tqref::BottomLine(clef).letter;
        const int s = tqref::Mod(letter - bottom, 7);
        return s > 3 ? s - 7 : s;
    }

    // A key name placed with the Letter Names palette on the next free line
    // of the row the palette fills: the mode, the letter, then the tonic's
    // sign with the Accidentals palette. Returns the tile.
    int NameKeyOf(const tqref::Key& key) {
        static const char* const kLetterKeys[] = {"LetterC", "LetterD", "LetterE", "LetterF",
                                                  "LetterG", "LetterA", "LetterB"};
        const bool second = frm.lblAs.UBound() >= 6 && frm.lblAs.IsLoaded(6) && frm.lblAs(6).ForeColor == ActiveColor;
        ControlArray<MusicKey>& tiles = second ? frm.ChordRoman : frm.ChordSymbol;
        const int column = second ? 4 : 1;
        const std::vector<int> before = InUseIndexes(tiles, column);
        ClickPaletteButton(PaletteId::LetterNames, key.minor ? "Minor" : "Major");
        ClickPaletteButton(PaletteId::LetterNames, kLetterKeys[key.letter]);
        int tile = 0;
        for (int i : InUseIndexes(tiles, column))
            if (std::find(before.begin(), before.end(), i) == before.end()) tile = i;
        EXPECT_NE(tile, 0) << "no key name placed for " << tqref::Name(key);
        if (tile == 0) return 0;
        if (key.alter != 0) {
            ClickPaletteButton(PaletteId::Accidentals, key.alter > 0 ? "Sharp" : "Flat");
            Click(tiles(tile), 100, 100);
        }
        return tile;
    }

    // A key's dominant seventh in `position` (0 root .. 3 seventh), lowest
    // note first, on the lowest place of its letter under the clef, with
    // the signs the key's signature does not give (a natural where it
    // cancels one): the fifth degree's chord, of the harmonic minor in a
    // minor key.
    static std::vector<ChordNote> SignedChord(tqref::Clef clef, int fifths, bool minor, int position) {
        const tqref::Key key = tqref::KeyOf(fifths, minor);
        const std::vector<tqref::Pitch> chord =
            Dom7thOn(tqref::Degree(key, 5, minor ? tqref::Scale::HarmonicMinor : tqref::Scale::Major));
        std::vector<tqref::Pitch> upward;
        for (int k = 0; k < 4; ++k) upward.push_back(chord[static_cast<size_t>((position + k) % 4)]);
        std::vector<ChordNote> notes = Voiced(upward, LowStepOf(clef, upward[0].letter));
        for (size_t k = 0; k < notes.size(); ++k) {
            const int given = tqref::SignatureAlter(fifths, upward[k].letter);
            notes[k].accidental = upward[k].alter == given ? accNone
                                  : upward[k].alter == 0   ? accNatural
                                                           : AccidentalCode(upward[k].alter);
        }
        return notes;
    }
    // The same chord with its top note a semitone higher.
    static std::vector<ChordNote> SharperTop(std::vector<ChordNote> notes, int fifths) {
        ChordNote& top = notes[3];
        const int alter = tqref::SignatureAlter(fifths, top.letter - 1);
        const int written = top.accidental == accNone      ? alter
                            : top.accidental == accNatural ? 0
                            : top.accidental == accSharp   ? 1
                            : top.accidental == accFlat    ? -1
                            : top.accidental == accDoubleSharp ? 2
                                                               : -2;
        top.accidental = written + 1 == alter ? accNone : written + 1 == 0 ? accNatural : AccidentalCode(written + 1);
        return notes;
    }

    // A signature pressed where the lesson's staff shows each sign, its
    // signs' letters checked against the order of sharps or flats first.
    void WriteCheckedSignature(tqref::Clef clef, int b, int fifths, int misplaced = 0) {
        const std::vector<int> below = SignatureSteps(fifths, 1);
        ASSERT_EQ(static_cast<int>(below.size()), std::abs(fifths));
        for (size_t i = 0; i < below.size(); ++i)
            ASSERT_EQ(tqref::PitchAtStep(clef, 8 - below[i]).letter,
                      (fifths > 0 ? tqref::kSharpOrder : tqref::kFlatOrder)[i])
                << "sign " << i + 1 << " of " << fifths << " under the " << ClefName(clef) << " clef";
        WriteSignature(b, fifths, misplaced);
    }

    std::vector<const Control*> NoteControls(const std::vector<int>& notes) {
        std::vector<const Control*> r;
        for (int i : notes) r.push_back(&frm.NoteSymbol(i));
        return r;
    }
    void ExpectBlack(const std::vector<int>& notes, const std::string& where) {
        SCOPED_TRACE(where);
        for (int i : notes) ExpectUnmarked(frm.NoteSymbol(i));
    }
    void ExpectRed(const std::vector<int>& notes, const QString& reason, const std::string& where) {
        SCOPED_TRACE(where);
        for (int i : notes) ExpectMarked(frm.NoteSymbol(i), reason);
    }
};

// ---- Lesson 76: a dominant seventh on a given lowest note in each position,
// and its key(s).

enum class KeyForm { Major, Minor, TwoKeys };
const char* FormName(KeyForm f) { return f == KeyForm::Major ? "major" : f == KeyForm::Minor ? "minor" : "two keys"; }

struct LowestNoteExercise {
    tqref::Clef clef;
    int letter;  // 0..6 from C
    KeyForm form;
    bool operator<(const LowestNoteExercise& o) const {
        return std::tie(clef, letter, form) < std::tie(o.clef, o.letter, o.form);
    }
    std::string Name() const {
        return std::string(ClefName(clef)) + " clef, " + tqref::kLetters[letter] + " lowest, " + FormName(form);
    }
};

// The dominant seventh whose member in `position` (0 root .. 3 seventh) is
// the natural `letter`, its members from the root up.
std::vector<tqref::Pitch> Dom7thWithMemberOn(int letter, int position) {
    const tqref::Pitch natural{tqref::Mod(letter - 2 * position, 7), 4, 0};
    const int off = Dom7thOn(natural)[static_cast<size_t>(position)].alter;
    return Dom7thOn({natural.letter, 4, -off});
}

class LowestNoteSweep : public Dom7thSweep {
protected:
    LowestNoteExercise Drawn() {
        const QRegularExpressionMatch m = QRegularExpression("using ([A-G]) as the lowest note").match(Instruction());
        EXPECT_TRUE(m.hasMatch()) << Instruction().toStdString();
        const int letter = m.hasMatch() ? tqref::LetterIndex(m.captured(1).at(0).toLatin1()) : 0;
        const KeyForm form = Instruction().contains("two keys")                ? KeyForm::TwoKeys
                             : Instruction().contains("Name the minor key")    ? KeyForm::Minor
                                                                               : KeyForm::Major;
        return {ShownClef(), letter, form};
    }

    // Bar b's chord (position b - 1), lowest note first, on the lowest
    // place of the letter, or with `high` an octave higher where the chord
    // still fits under the staff's reach.
    std::vector<ChordNote> BarChord(const LowestNoteExercise& e, int b, bool high = false) const {
        const int p = b - 1;
        const std::vector<tqref::Pitch> chord = Dom7thWithMemberOn(e.letter, p);
        std::vector<tqref::Pitch> upward;
        for (int k = 0; k < 4; ++k) upward.push_back(chord[static_cast<size_t>((p + k) % 4)]);
        const int low = LowStepOf(e.clef, e.letter);
        return Voiced(upward, high && low <= 2 ? low + 7 : low);
    }
    static tqref::Key BarKey(const LowestNoteExercise& e, int b, bool minor) {
        const tqref::Key key = KeyOfDom7th(Dom7thWithMemberOn(e.letter, b - 1)[0], minor);
        EXPECT_NE(tqref::FifthsOf(key), 99) << tqref::Name(key) << " has no signature";
        return key;
    }

    // The key rows: with two keys the first row takes `firstMinor`'s mode
    // and the second the other; a key of `wrongKeys` (bar, row) is named a
    // fifth higher instead.
    struct KeyTiles {
        std::vector<int> first, second;
    };
    KeyTiles NameKeys(const LowestNoteExercise& e, bool firstMinor, const std::set<std::pair<int, int>>& wrongKeys) {
        KeyTiles tiles;
        const int rows = e.form == KeyForm::TwoKeys ? 2 : 1;
        for (int row = 1; row <= rows; ++row) {
            if (row == 2) Click(frm.lblAs(6), 60, 60);
            for (int b = 1; b <= 4; ++b) {
                const bool minor = e.form == KeyForm::Minor || (e.form == KeyForm::TwoKeys && (row == 1) == firstMinor);
                tqref::Key key = BarKey(e, b, minor);
                if (wrongKeys.count({b, row})) {
                    // A fifth higher, spelled within the signatures.
                    const int fifths = tqref::FifthsOf(key);
                    key = tqref::KeyOf(fifths < 7 ? fifths + 1 : fifths - 1, minor);
                }
                (row == 1 ? tiles.first : tiles.second).push_back(NameKeyOf(key));
            }
        }
        return tiles;
    }

    void ExpectTilesBlack(const KeyTiles& tiles) {
        for (int t : tiles.first) ExpectUnmarked(frm.ChordSymbol(t));
        for (int t : tiles.second) ExpectUnmarked(frm.ChordRoman(t));
    }

    // Every bar right: 100%, nothing red.
    void PlayRight(const LowestNoteExercise& e, bool firstMinor, bool high) {
        SCOPED_TRACE(e.Name() + (high ? " written right an octave up" : " written right"));
        std::vector<std::vector<int>> bars;
        for (int b = 1; b <= 4; ++b) bars.push_back(WriteChord(b + 1, BarChord(e, b, high)));
        const KeyTiles tiles = NameKeys(e, firstMinor, {});
        PressStop();
        EXPECT_EQ(Score(), "100%");
        for (int b = 1; b <= 4; ++b) {
            ExpectBlack(bars[static_cast<size_t>(b - 1)], "bar " + std::to_string(b));
            ExpectUnmarked(frm.lblAs(b));
        }
        ExpectTilesBlack(tiles);
    }

    // One wrong item a bar: bar 1's top note a semitone sharper; bar 2's
    // (first) key a fifth off; bar 3's second key a fifth off (with one key,
    // its key a fifth off); bar 4 right. 25%, with exactly those items red.
    void PlayNearMisses(const LowestNoteExercise& e, bool firstMinor) {
        SCOPED_TRACE(e.Name() + " near misses");
        std::vector<std::vector<ChordNote>> chords;
        for (int b = 1; b <= 4; ++b) chords.push_back(BarChord(e, b));
        ChordNote& top = chords[0][3];
        // A natural's sharp, a flat's natural: either way a semitone up.
        top.accidental = top.accidental == accNone ? accSharp : top.accidental == accFlat ? accNatural
                         : top.accidental == accSharp ? accDoubleSharp : accFlat;
        std::vector<std::vector<int>> bars;
        for (int b = 1; b <= 4; ++b) bars.push_back(WriteChord(b + 1, chords[static_cast<size_t>(b - 1)]));
        const bool two = e.form == KeyForm::TwoKeys;
        const KeyTiles tiles = NameKeys(e, firstMinor, {{2, 1}, {3, two ? 2 : 1}});
        PressStop();
        EXPECT_EQ(Score(), "25%");
        ExpectRed(bars[0], kIncorrectNotesOrPosition, "bar 1's notes");
        for (int b = 2; b <= 4; ++b) ExpectBlack(bars[static_cast<size_t>(b - 1)], "bar " + std::to_string(b));
        for (int b = 1; b <= 4; ++b) ExpectUnmarked(frm.lblAs(b));
        for (int b = 1; b <= 4; ++b) {
            SCOPED_TRACE("bar " + std::to_string(b) + "'s keys");
            const size_t k = static_cast<size_t>(b - 1);
            if (b == 2) ExpectMarked(frm.ChordSymbol(tiles.first[k]), kIncorrectKeyOrDominant);
            else if (b == 3 && !two) ExpectMarked(frm.ChordSymbol(tiles.first[k]), kIncorrectKeyOrDominant);
            else ExpectUnmarked(frm.ChordSymbol(tiles.first[k]));
            if (!two) continue;
            if (b == 3) ExpectMarked(frm.ChordRoman(tiles.second[k]), kIncorrectKeyOrDominant);
            else ExpectUnmarked(frm.ChordRoman(tiles.second[k]));
        }
        // Four bars of 25: bar 4 alone is kept.
        std::vector<const Control*> spoilt = NoteControls(bars[0]);
        spoilt.push_back(&frm.ChordSymbol(tiles.first[1]));
        if (two)
            spoilt.push_back(&frm.ChordRoman(tiles.second[2]));
        else
            spoilt.push_back(&frm.ChordSymbol(tiles.first[2]));
        ExpectSpoiltAlone(spoilt, 25);
    }
};

TEST_F(LowestNoteSweep, EveryClefLetterAndKeyFormGradesItsRightAnswerFullAndItsNearMissesOnTheirOwnItems) {
    Open(76, Mode::Practice);
    std::set<LowestNoteExercise> all;
    for (tqref::Clef clef : {tqref::Clef::Treble, tqref::Clef::Bass, tqref::Clef::Alto, tqref::Clef::Tenor})
        for (int letter = 0; letter < 7; ++letter)
            for (KeyForm form : {KeyForm::Major, KeyForm::Minor, KeyForm::TwoKeys})
                // C and F as the lowest note ask for the major key alone: the
                // minor key of their first inversions has no signature.
                if (form == KeyForm::Major || (letter != 0 && letter != 3)) all.insert({clef, letter, form});

    std::set<LowestNoteExercise> played;
    std::set<tqref::Clef> clefs;
    std::set<int> letters;
    std::set<KeyForm> forms;
    const bool full = FullSweep();
    auto done = [&] { return full ? played.size() == all.size() : clefs.size() == 4 && letters.size() == 7 && forms.size() == 3; };
    SweepTally tally("lesson 76 sweep");
    for (unsigned seed = 1; !done() && seed < 5000; ++seed) {
        Randomize(seed);
        CurrentLesson().generate(frm);
        const LowestNoteExercise e = Drawn();
        ASSERT_TRUE(all.count(e)) << "drawn outside the set: " << e.Name();
        const bool fresh = full ? !played.count(e) : !clefs.count(e.clef) || !letters.count(e.letter) || !forms.count(e.form);
        if (!fresh) continue;
        played.insert(e);
        clefs.insert(e.clef);
        letters.insert(e.letter);
        forms.insert(e.form);
        const auto exercise = tally.Play();
        const bool firstMinor = tally.Played() % 2 == 0;
        for (bool high : {false, true}) {
            Randomize(seed);
            CurrentLesson().generate(frm);
            PlayRight(e, firstMinor, high);
        }
        Randomize(seed);
        CurrentLesson().generate(frm);
        PlayNearMisses(e, firstMinor);
    }
    EXPECT_TRUE(done()) << "the sweep met " << played.size() << " of " << all.size() << " exercises";
    tally.Report();
}


// ---- Lesson 73: a key's dominant seventh in its four positions under its
// key signature.

struct KeyExercise {
    tqref::Clef clef;
    int fifths;
    bool minor;
    bool operator<(const KeyExercise& o) const {
        return std::tie(clef, fifths, minor) < std::tie(o.clef, o.fifths, o.minor);
    }
    std::string Name() const {
        return std::string(ClefName(clef)) + " clef, " + tqref::Name(tqref::KeyOf(fifths, minor));
    }
};

class KeySignatureSweep : public Dom7thSweep {
protected:
    KeyExercise Drawn() const {
        const MusicKey& key = frm.ChordSymbol(1);
        return {ShownClef(), key.KeyScale.v(), key.ScaleMode != 0};
    }

    // Every bar right: 100%, nothing red. With `nearMiss`, bar 2's top note
    // a semitone higher: 75%, that chord's notes red and the key "Incorrect
    // Chord.", nothing else.
    void Play(const KeyExercise& e, bool nearMiss) {
        SCOPED_TRACE(e.Name() + (nearMiss ? " near miss" : " written right"));
        WriteCheckedSignature(e.clef, 2, e.fifths);
        std::vector<std::vector<int>> bars;
        for (int b = 1; b <= 4; ++b) {
            std::vector<ChordNote> chord = SignedChord(e.clef, e.fifths, e.minor, b - 1);
            if (nearMiss && b == 2) chord = SharperTop(chord, e.fifths);
            bars.push_back(WriteChord(b + 1, chord));
        }
        PressStop();
        EXPECT_EQ(Score(), nearMiss ? "75%" : "100%");
        for (int i : InUseIndexes(frm.KeySign, kKeySignColumn)) ExpectUnmarked(frm.KeySign(i));
        for (int b = 1; b <= 4; ++b) {
            if (nearMiss && b == 2) ExpectRed(bars[1], kIncorrectNotesOrPosition, "bar 2");
            else ExpectBlack(bars[static_cast<size_t>(b - 1)], "bar " + std::to_string(b));
        }
        if (nearMiss) ExpectMarked(frm.ChordSymbol(1), QStringLiteral("Incorrect Chord."));
        else ExpectUnmarked(frm.ChordSymbol(1));
        if (nearMiss) {
            std::vector<const Control*> spoilt = NoteControls(bars[1]);
            spoilt.push_back(&frm.ChordSymbol(1));
            ExpectSpoiltAlone(spoilt, 75);
        }
    }
};

TEST_F(KeySignatureSweep, EveryClefKeyAndModeGradesItsRightAnswerFullAndAWrongNoteOnItsOwnChord) {
    Open(73, Mode::Practice);
    std::set<KeyExercise> all;
    for (tqref::Clef clef : {tqref::Clef::Treble, tqref::Clef::Bass, tqref::Clef::Alto, tqref::Clef::Tenor})
        for (int fifths = -7; fifths <= 7; ++fifths)
            for (bool minor : {false, true}) all.insert({clef, fifths, minor});
    std::set<KeyExercise> played;
    std::set<tqref::Clef> clefs;
    std::set<std::pair<int, bool>> keys;
    const bool full = FullSweep();
    auto done = [&] { return full ? played.size() == all.size() : clefs.size() == 4 && keys.size() == 30; };
    SweepTally tally("lesson 73 sweep");
    for (unsigned seed = 1; !done() && seed < 20000; ++seed) {
        Randomize(seed);
        CurrentLesson().generate(frm);
        const KeyExercise e = Drawn();
        ASSERT_TRUE(all.count(e)) << "drawn outside the set: " << e.Name();
        const bool fresh = full ? !played.count(e) : !clefs.count(e.clef) || !keys.count({e.fifths, e.minor});
        if (!fresh) continue;
        played.insert(e);
        clefs.insert(e.clef);
        keys.insert({e.fifths, e.minor});
        const auto exercise = tally.Play();
        Play(e, false);
        Randomize(seed);
        CurrentLesson().generate(frm);
        Play(e, true);
    }
    EXPECT_TRUE(done()) << "the sweep met " << played.size() << " of " << all.size() << " exercises";
    tally.Report();
}

// The lesson opened from the lesson list as a student opens it: its first
// exercise, and the one Go lays out after it, grade a signature written at
// the standard places as any other exercise does, in every clef (under the
// long sweep, every clef, key and mode of the first exercise).
TEST_F(KeySignatureSweep, TheFirstExerciseAfterOpeningGradesLikeTheNextInEveryClef) {
    const bool full = FullSweep();
    std::set<KeyExercise> firsts;
    std::set<tqref::Clef> firstClefs, laterClefs;
    auto done = [&] {
        return (full ? firsts.size() == 4 * 30 : firstClefs.size() == 4) && laterClefs.size() == 4;
    };
    SweepTally tally("lesson 73 first exercises");
    for (unsigned seed = 1; !done() && seed < (full ? 4000u : 400u); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Open(73, Mode::Practice, seed);
        const KeyExercise first = Drawn();
        if (full ? !firsts.count(first) : !firstClefs.count(first.clef)) {
            firsts.insert(first);
            firstClefs.insert(first.clef);
            const auto exercise = tally.Play();
            SCOPED_TRACE("the first exercise");
            Play(first, false);
        }
        if (laterClefs.size() == 4) continue;
        modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
        PressGo();
        const KeyExercise later = Drawn();
        if (laterClefs.count(later.clef)) continue;
        laterClefs.insert(later.clef);
        const auto exercise = tally.Play();
        SCOPED_TRACE("the second exercise");
        Play(later, false);
    }
    EXPECT_TRUE(done()) << "first exercises met " << firsts.size() << " exercises in " << firstClefs.size()
                        << " clefs; second ones " << laterClefs.size() << " clefs";
    tally.Report();
}

// ---- Lesson 77: seven bare dominant sevenths to complete with accidentals
// and name.

class AccidentalsSweep : public Dom7thSweep {
protected:
    bool MinorAsked() const { return Instruction().contains("Name the minor key"); }
    int KeyOf(int c) const { return frm.KeySign(c).KeyNewMajor; }
    std::vector<int> Notes(int c) const {
        std::vector<int> notes;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol(i).Tag.v() == QString::number(c + 1)) notes.push_back(i);
        return notes;
    }
    // A note's staff step from where its head stands on the chord's staff.
    int StepOf(int c, int note) const {
        const Note& n = frm.NoteSymbol(note);
        const Staff& staff = frm.StaffLines(c + 1);
        const double head = n.Top + 720 + kTwipsPerPixel * n.NoteTop;
        const double steps = (StepY(staff, 0) - head) / (7.5 * staff.LineSpace);
        // A head may stand a pixel off its step's exact height.
        EXPECT_NEAR(steps, std::round(steps), 0.25) << "note " << note << " off the steps";
        return static_cast<int>(std::lround(steps));
    }
    // Chord c's members from the root up, as its key spells them.
    std::vector<tqref::Pitch> Chord(int c) const {
        const tqref::Key key = tqref::KeyOf(KeyOf(c), MinorAsked());
        return Dom7thOn(tqref::Degree(key, 5, MinorAsked() ? tqref::Scale::HarmonicMinor : tqref::Scale::Major));
    }
    // The member of chord c (0 root .. 3 seventh) a note stands on; -1 when
    // the note's letter is none of the chord's.
    int MemberOf(int c, int note) const {
        const int letter = tqref::PitchAtStep(ShownClef(), StepOf(c, note)).letter;
        const std::vector<tqref::Pitch> chord = Chord(c);
        for (int m = 0; m < 4; ++m)
            if (chord[static_cast<size_t>(m)].letter == letter) return m;
        return -1;
    }
    // The chord's position: the member of its lowest note.
    int PositionOf(int c) const {
        int lowest = 0, lowestStep = 99;
        for (int i : Notes(c))
            if (StepOf(c, i) < lowestStep) lowest = i, lowestStep = StepOf(c, i);
        return lowest ? MemberOf(c, lowest) : -1;
    }

    // Each note's sign as its key spells it; with `sharper`, note `sharper`
    // a semitone higher.
    void AddAccidentals(int c, int sharper = 0) {
        for (int i : Notes(c)) {
            const int m = MemberOf(c, i);
            ASSERT_GE(m, 0) << "chord " << c << " holds a letter outside its dominant seventh";
            int alter = Chord(c)[static_cast<size_t>(m)].alter;
            if (i == sharper) ++alter;
            if (alter != 0) WriteAccidental(i, AccidentalCode(alter));
        }
    }
};

TEST_F(AccidentalsSweep, EveryClefKeyModeAndPositionGradesItsRightAnswerFullAndItsNearMissesOnTheirOwnItems) {
    Open(77, Mode::Practice);
    std::set<tqref::Clef> clefs;
    std::set<std::pair<int, bool>> keys;
    std::set<int> positions;
    std::set<std::tuple<tqref::Clef, int, bool, int>> chords;
    const bool full = FullSweep();
    // Every chord of a mode, key and position under every clef in the
    // long form; each value once in the short one.
    auto done = [&] {
        return full ? chords.size() == 4 * 30 * 4
                    : clefs.size() == 4 && keys.size() == 30 && positions.size() == 4;
    };
    SweepTally tally("lesson 77 sweep");
    for (unsigned seed = 1; !done() && seed < 20000; ++seed) {
        // The clef follows the exercise: counters 2..9.
        const int counter = 2 + static_cast<int>(seed % 8);
        frm.nExerciseCounter = counter;
        Randomize(seed);
        CurrentLesson().generate(frm);
        const tqref::Clef clef = ShownClef();
        bool fresh = !clefs.count(clef);
        std::set<int> drawnKeys;
        for (int c = 1; c <= 7; ++c) {
            ASSERT_EQ(Notes(c).size(), 4u);
            ASSERT_GE(KeyOf(c), -7);
            ASSERT_LE(KeyOf(c), 7);
            drawnKeys.insert(KeyOf(c));
            const int p = PositionOf(c);
            ASSERT_GE(p, 0);
            const auto chord = std::make_tuple(clef, KeyOf(c), MinorAsked(), p);
            fresh = fresh || (full ? !chords.count(chord) : !keys.count({KeyOf(c), MinorAsked()}) || !positions.count(p));
        }
        EXPECT_EQ(drawnKeys.size(), 7u) << "the keys of an exercise differ";
        if (!fresh) continue;
        for (int c = 1; c <= 7; ++c) {
            chords.insert(std::make_tuple(clef, KeyOf(c), MinorAsked(), PositionOf(c)));
            keys.insert({KeyOf(c), MinorAsked()});
            positions.insert(PositionOf(c));
        }
        clefs.insert(clef);
        const std::string where = std::string(ClefName(clef)) + " clef, " + (MinorAsked() ? "minor" : "major") +
                                  ", seed " + std::to_string(seed);
        const auto exercise = tally.Play();
        {
            SCOPED_TRACE(where + " written right");
            for (int c = 1; c <= 7; ++c) AddAccidentals(c);
            std::vector<int> names;
            for (int c = 1; c <= 7; ++c) names.push_back(NameKeyOf(tqref::KeyOf(KeyOf(c), MinorAsked())));
            PressStop();
            EXPECT_EQ(Score(), "100%");
            for (int c = 1; c <= 7; ++c) {
                ExpectBlack(Notes(c), "chord " + std::to_string(c));
                ExpectUnmarked(frm.ChordSymbol(names[static_cast<size_t>(c - 1)]));
            }
        }
        {
            SCOPED_TRACE(where + " near misses");
            frm.nExerciseCounter = counter;
            Randomize(seed);
            CurrentLesson().generate(frm);
            // Chord 1 a note a semitone sharper; chord 2 named a fifth off;
            // chord 3 named in the other mode.
            for (int c = 1; c <= 7; ++c) AddAccidentals(c, c == 1 ? Notes(1)[3] : 0);
            std::vector<int> names;
            for (int c = 1; c <= 7; ++c) {
                tqref::Key key = tqref::KeyOf(KeyOf(c), MinorAsked());
                if (c == 2) key = tqref::KeyOf(KeyOf(c) < 7 ? KeyOf(c) + 1 : KeyOf(c) - 1, MinorAsked());
                if (c == 3) key.minor = !key.minor;
                names.push_back(NameKeyOf(key));
            }
            PressStop();
            EXPECT_EQ(Score(), "57%");
            ExpectRed(Notes(1), kIncorrectNotesOrPosition, "chord 1");
            for (int c = 2; c <= 7; ++c) ExpectBlack(Notes(c), "chord " + std::to_string(c));
            ExpectMarked(frm.ChordSymbol(names[1]), kIncorrectKeyOrDominant);
            ExpectMarked(frm.ChordSymbol(names[2]), QStringLiteral("Incorrect Mode."));
            for (int c : {1, 4, 5, 6, 7}) ExpectUnmarked(frm.ChordSymbol(names[static_cast<size_t>(c - 1)]));
            // Seven chords of 14.2858: the three spoilt ones are lost.
            std::vector<const Control*> spoilt = NoteControls(Notes(1));
            spoilt.push_back(&frm.ChordSymbol(names[1]));
            spoilt.push_back(&frm.ChordSymbol(names[2]));
            ExpectSpoiltAlone(spoilt, 4 * 14.2858);
        }
    }
    EXPECT_TRUE(done()) << "the sweep met " << clefs.size() << " clefs, " << keys.size() << " keys, "
                        << positions.size() << " positions";
    tally.Report();
}


// ---- Lesson 75: six dominant sevenths, each of its own key, mode and
// position, a bar each under its key signature.

class IndicatedSweep : public Dom7thSweep {
protected:
    const MusicKey& TaskKey(int t) const { return frm.ChordSymbol(t + 1); }
    // The position task t's text asks for.
    int TaskPosition(int t) const {
        static const char* const kWords[] = {"the root position of", "the first inversion of",
                                             "the second inversion of", "the third inversion of"};
        int found = -1;
        for (int p = 0; p < 4; ++p)
            if (frm.lblAs(t).Caption.v().contains(QLatin1String(kWords[p]))) found = p;
        EXPECT_GE(found, 0) << frm.lblAs(t).Caption.v().toStdString();
        return found;
    }
};

TEST_F(IndicatedSweep, EveryClefKeyModeAndPositionGradesItsRightAnswerFullAndItsNearMissesOnTheirOwnItems) {
    Open(75, Mode::Practice);
    std::set<tqref::Clef> clefs;
    std::set<std::pair<int, bool>> keys;
    std::set<int> positions;
    std::set<std::tuple<tqref::Clef, int, bool, int>> tasks;
    const bool full = FullSweep();
    auto done = [&] {
        return full ? tasks.size() == 4 * 30 * 4 : clefs.size() == 4 && keys.size() == 30 && positions.size() == 4;
    };
    SweepTally tally("lesson 75 sweep");
    for (unsigned seed = 1; !done() && seed < 20000; ++seed) {
        // The clef follows the exercise: counters 2..5, and the treble clef
        // after them.
        const int counter = 2 + static_cast<int>(seed % 5);
        frm.nExerciseCounter = counter;
        Randomize(seed);
        CurrentLesson().generate(frm);
        const tqref::Clef clef = ShownClef();
        bool fresh = !clefs.count(clef);
        for (int t = 1; t <= 6; ++t) {
            const auto task = std::make_tuple(clef, TaskKey(t).KeyScale.v(), TaskKey(t).ScaleMode != 0, TaskPosition(t));
            fresh = fresh || (full ? !tasks.count(task)
                                   : !keys.count({std::get<1>(task), std::get<2>(task)}) ||
                                         !positions.count(std::get<3>(task)));
        }
        if (!fresh) continue;
        clefs.insert(clef);
        for (int t = 1; t <= 6; ++t) {
            tasks.insert(std::make_tuple(clef, TaskKey(t).KeyScale.v(), TaskKey(t).ScaleMode != 0, TaskPosition(t)));
            keys.insert({TaskKey(t).KeyScale.v(), TaskKey(t).ScaleMode != 0});
            positions.insert(TaskPosition(t));
        }
        const std::string where = std::string(ClefName(clef)) + " clef, seed " + std::to_string(seed);
        const auto exercise = tally.Play();
        for (bool nearMiss : {false, true}) {
            SCOPED_TRACE(where + (nearMiss ? " near misses" : " written right"));
            frm.nExerciseCounter = counter;
            Randomize(seed);
            CurrentLesson().generate(frm);
            // Task 1's top note a semitone higher; task 2's signature with a
            // sign a step too low (a signature earns nothing by itself).
            const bool signMissed = TaskKey(2).KeyScale != 0;
            std::vector<std::vector<int>> bars;
            for (int t = 1; t <= 6; ++t) {
                const int fifths = TaskKey(t).KeyScale;
                std::vector<ChordNote> chord = SignedChord(clef, fifths, TaskKey(t).ScaleMode != 0, TaskPosition(t));
                if (nearMiss && t == 1) chord = SharperTop(chord, fifths);
                WriteCheckedSignature(clef, t + 1, fifths, nearMiss && t == 2 ? 1 : 0);
                bars.push_back(WriteChord(t + 1, chord));
            }
            PressStop();
            EXPECT_EQ(Score(), nearMiss ? "83%" : "100%");
            for (int t = 1; t <= 6; ++t) {
                const std::string task = "task " + std::to_string(t);
                if (nearMiss && t == 1) {
                    ExpectRed(bars[0], kIncorrectNotesOrPosition, task);
                    ExpectMarked(TaskKey(1), kIncorrectDominant);
                } else {
                    ExpectBlack(bars[static_cast<size_t>(t - 1)], task);
                    ExpectUnmarked(TaskKey(t));
                }
                for (int i : LoadedInUse(frm.KeySign, kKeySignColumn, QString::number(t + 1))) {
                    SCOPED_TRACE(task + "'s signature");
                    ExpectVerdict(frm.KeySign(i), nearMiss && t == 2 && signMissed, QStringLiteral("Incorrect Key Signature."));
                }
            }
            if (nearMiss) {
                // Six bars of 16.66667: task 1's is lost; a signature is
                // marked but neither adds nor takes anything.
                std::vector<const Control*> spoilt = NoteControls(bars[0]);
                spoilt.push_back(&TaskKey(1));
                for (int i : LoadedInUse(frm.KeySign, kKeySignColumn, QString::number(3))) spoilt.push_back(&frm.KeySign(i));
                ExpectSpoiltAlone(spoilt, 5 * 16.66667);
            }
        }
    }
    EXPECT_TRUE(done()) << "the sweep met " << clefs.size() << " clefs, " << keys.size() << " keys, "
                        << positions.size() << " positions";
    tally.Report();
}

// Opened from the lesson list at each of the exercises that choose the
// clef, and so in each clef: the first exercise after opening grades its six
// signatures and chords, written at the standard places, as any other
// (under the long sweep with further seeds at each exercise).
TEST_F(IndicatedSweep, TheFirstExerciseAfterOpeningGradesItsSignaturesInEveryClef) {
    const int seeds = FullSweep() ? 12 : 1;
    std::set<tqref::Clef> clefs;
    SweepTally tally("lesson 75 first exercises");
    for (int counter = 2; counter <= 5; ++counter)
        for (int seed = 1; seed <= seeds; ++seed) {
            SCOPED_TRACE("exercise counter " + std::to_string(counter) + ", seed " + std::to_string(seed));
            OpenAt(75, counter, Mode::Practice, static_cast<unsigned>(seed));
            ASSERT_EQ(frm.nExerciseCounter, counter);
            const tqref::Clef clef = ShownClef();
            clefs.insert(clef);
            const auto exercise = tally.Play();
            for (int t = 1; t <= 6; ++t) {
                const int fifths = TaskKey(t).KeyScale;
                WriteCheckedSignature(clef, t + 1, fifths);
                WriteChord(t + 1, SignedChord(clef, fifths, TaskKey(t).ScaleMode != 0, TaskPosition(t)));
            }
            PressStop();
            EXPECT_EQ(Score(), "100%");
            for (int i : InUseIndexes(frm.KeySign, kKeySignColumn)) ExpectUnmarked(frm.KeySign(i));
        }
    EXPECT_EQ(clefs.size(), 4u);
    tally.Report();
}


// ---- Lessons 74 and 78: seven given dominant sevenths to name (root, key,
// position); 74 in close position under the exercise's clef, the signs on
// the notes or under the chords' signatures, 78 spread over a grand staff.

class SolveSweep : public Dom7thSweep {
protected:
    bool GrandStaff() const { return frm.StaffLines.UBound() > 8; }
    int KeyOf(int c) const { return frm.KeySign(c).KeyNewMajor; }
    bool MinorOf(int c) const { return frm.KeySign(c).Tag.v() == "minor"; }
    bool SignatureShown(int c) const { return frm.KeySign(c).Visible; }
    std::vector<tqref::Pitch> Chord(int c) const {
        const tqref::Key key = tqref::KeyOf(KeyOf(c), MinorOf(c));
        return Dom7thOn(tqref::Degree(key, 5, MinorOf(c) ? tqref::Scale::HarmonicMinor : tqref::Scale::Major));
    }
    // The clef of a staff segment: the grand staff's lower row is the bass
    // staff.
    tqref::Clef ClefOf(int segment) const { return segment > 9 ? tqref::Clef::Bass : ShownClef(); }

    // Chord c's notes as written: each note's pitch from where its head
    // stands and the sign written on it or, where none is, the sign its
    // signature gives; lowest first.
    struct Written {
        int note;
        tqref::Pitch pitch;
    };
    std::vector<Written> NotesOf(int c) const {
        std::vector<Written> notes;
        for (int segment : {c + 1, c + 9}) {
            if (segment > 9 && !GrandStaff()) continue;
            for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
                const Note& n = frm.NoteSymbol(i);
                if (n.Tag.v() != QString::number(segment)) continue;
                const Staff& staff = frm.StaffLines(segment);
                const double head = n.Top + 720 + kTwipsPerPixel * n.NoteTop;
                const double steps = (StepY(staff, 0) - head) / (7.5 * staff.LineSpace);
                EXPECT_NEAR(steps, std::round(steps), 0.25) << "note " << i << " off the steps";
                tqref::Pitch p = tqref::PitchAtStep(ClefOf(segment), static_cast<int>(std::lround(steps)));
                static const std::map<int, int> kAlter = {{accNone, 0},  {accSharp, 1},       {accFlat, -1},
                                                          {accNatural, 0}, {accDoubleSharp, 2}, {accDoubleFlat, -2}};
                const int written = n.AccidentalName;
                p.alter = written == accNone && SignatureShown(c) ? tqref::SignatureAlter(KeyOf(c), p.letter)
                                                                  : kAlter.at(written);
                notes.push_back({i, p});
            }
        }
        std::sort(notes.begin(), notes.end(),
                  [](const Written& a, const Written& b) { return tqref::Steps(a.pitch) < tqref::Steps(b.pitch); });
        return notes;
    }
    // The position the written chord stands in, checking on the way that
    // the generator wrote the key's dominant seventh: its four members, each
    // spelled right. -1 when it did not.
    int PositionOf(int c) const {
        const std::vector<tqref::Pitch> chord = Chord(c);
        const std::vector<Written> notes = NotesOf(c);
        EXPECT_EQ(notes.size(), 4u) << "chord " << c;
        std::set<int> members;
        for (const Written& w : notes) {
            int m = 0;
            while (m < 4 && chord[static_cast<size_t>(m)].letter != w.pitch.letter) ++m;
            if (m == 4 || chord[static_cast<size_t>(m)].alter != w.pitch.alter) {
                ADD_FAILURE() << "chord " << c << " of " << tqref::Name(tqref::KeyOf(KeyOf(c), MinorOf(c)))
                              << " holds " << tqref::Name(w.pitch);
                return -1;
            }
            members.insert(m);
        }
        EXPECT_EQ(members.size(), 4u) << "chord " << c << " lacks a member";
        if (notes.empty()) return -1;
        for (int m = 0; m < 4; ++m)
            if (chord[static_cast<size_t>(m)].letter == notes.front().pitch.letter) return m;
        return -1;
    }

    int NameRoot(const tqref::Pitch& root) {
        static const char* const kLetterKeys[] = {"LetterC", "LetterD", "LetterE", "LetterF",
                                                  "LetterG", "LetterA", "LetterB"};
        const std::vector<int> before = InUseIndexes(frm.ChordRoman, 4);
        ClickPaletteButton(PaletteId::LetterNames, kLetterKeys[root.letter]);
        int tile = 0;
        for (int i : InUseIndexes(frm.ChordRoman, 4))
            if (std::find(before.begin(), before.end(), i) == before.end()) tile = i;
        EXPECT_NE(tile, 0) << "no root tile placed";
        if (tile && root.alter != 0) {
            ClickPaletteButton(PaletteId::Accidentals, root.alter > 0 ? "Sharp" : "Flat");
            Click(frm.ChordRoman(tile), 100, 100);
        }
        return tile;
    }
};

TEST_F(SolveSweep, EveryClefSignatureKeyModeAndPositionGradesItsRightAnswerFullAndItsNearMissesOnTheirOwnItems) {
    for (int lesson : {74, 78}) {
        SCOPED_TRACE("lesson " + std::to_string(lesson));
        Open(lesson, Mode::Practice);
        std::set<std::pair<tqref::Clef, bool>> clefs;  // with the signature shown
        std::set<std::pair<int, bool>> keys;
        std::set<int> positions;
        std::set<std::tuple<tqref::Clef, bool, int, bool, int>> chords;
        const bool full = FullSweep();
        const size_t clefCount = lesson == 74 ? 8 : 1;
        auto done = [&] {
            return full ? chords.size() == clefCount * 30 * 4
                        : clefs.size() == clefCount && keys.size() == 30 && positions.size() == 4;
        };
        SweepTally tally("lesson " + std::to_string(lesson) + " sweep");
        for (unsigned seed = 1; !done() && seed < 20000; ++seed) {
            const int counter = 2 + static_cast<int>(seed % 8);
            frm.nExerciseCounter = counter;
            Randomize(seed);
            CurrentLesson().generate(frm);
            const std::pair<tqref::Clef, bool> clef{ShownClef(), SignatureShown(1)};
            bool fresh = !clefs.count(clef);
            std::vector<int> drawnPositions;
            for (int c = 1; c <= 7; ++c) {
                const int p = PositionOf(c);
                ASSERT_GE(p, 0) << "seed " << seed;
                drawnPositions.push_back(p);
                fresh = fresh || (full ? !chords.count({clef.first, clef.second, KeyOf(c), MinorOf(c), p})
                                       : !keys.count({KeyOf(c), MinorOf(c)}) || !positions.count(p));
            }
            if (!fresh) continue;
            clefs.insert(clef);
            for (int c = 1; c <= 7; ++c) {
                const int p = drawnPositions[static_cast<size_t>(c - 1)];
                chords.insert({clef.first, clef.second, KeyOf(c), MinorOf(c), p});
                keys.insert({KeyOf(c), MinorOf(c)});
                positions.insert(p);
            }
            const std::string where = std::string(ClefName(clef.first)) + " clef" +
                                      (clef.second ? " with signatures" : "") + ", seed " + std::to_string(seed);
            const auto exercise = tally.Play();
            for (bool nearMiss : {false, true}) {
                SCOPED_TRACE(where + (nearMiss ? " near misses" : " answered right"));
                frm.nExerciseCounter = counter;
                Randomize(seed);
                CurrentLesson().generate(frm);
                // Chord 1's root with the other mark (a natural's sharp); chord
                // 2's key a fifth off.
                std::vector<int> roots, names;
                Click(frm.lblPunc(1), 50, 50);
                for (int c = 1; c <= 7; ++c) {
                    tqref::Pitch root = Chord(c)[0];
                    if (nearMiss && c == 1) root.alter = root.alter == 0 ? 1 : 0;
                    roots.push_back(NameRoot(root));
                }
                Click(frm.lblPunc(2), 50, 50);
                for (int c = 1; c <= 7; ++c) {
                    int fifths = KeyOf(c);
                    if (nearMiss && c == 2) fifths = fifths < 7 ? fifths + 1 : fifths - 1;
                    names.push_back(NameKeyOf(tqref::KeyOf(fifths, MinorOf(c))));
                }
                static const char* const kPositionKeys[] = {"Root", "First", "Second", "Third"};
                for (int c = 1; c <= 7; ++c)
                    ClickPaletteButton(PaletteId::Inversion, kPositionKeys[drawnPositions[static_cast<size_t>(c - 1)]]);
                PressStop();
                EXPECT_EQ(Score(), nearMiss ? "85%" : "100%");
                for (int c = 1; c <= 7; ++c) {
                    std::vector<int> notes;
                    for (const Written& w : NotesOf(c)) notes.push_back(w.note);
                    ExpectBlack(notes, "chord " + std::to_string(c));
                    SCOPED_TRACE("chord " + std::to_string(c) + "'s names");
                    if (nearMiss && c == 1) ExpectMarked(frm.ChordRoman(roots[0]), QStringLiteral("Incorrect Root."));
                    else ExpectUnmarked(frm.ChordRoman(roots[static_cast<size_t>(c - 1)]));
                    if (nearMiss && c == 2) ExpectMarked(frm.ChordSymbol(names[1]), QStringLiteral("Incorrect Key."));
                    else ExpectUnmarked(frm.ChordSymbol(names[static_cast<size_t>(c - 1)]));
                }
                // Fourteen tiles of 7.1429 (roots and keys): the two spoilt
                // ones are lost.
                if (nearMiss) ExpectSpoiltAlone({&frm.ChordRoman(roots[0]), &frm.ChordSymbol(names[1])}, 12 * 7.1429);
            }
        }
        EXPECT_TRUE(done()) << "the sweep met " << clefs.size() << " clefs, " << keys.size() << " keys, "
                            << positions.size() << " positions";
        tally.Report();
    }
}

}  // namespace

}  // namespace dom7th_sweep_test
}  // namespace tqtest
