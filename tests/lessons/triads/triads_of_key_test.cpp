// Lesson 64, all the triads of a key: the exercises the generator lays out,
// and whole exercises answered the student's way: the signature, the seven
// triads and the quality tiles of the Intervals palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/triad_quality.h"
#include "lessons/triads/triad_writer.h"
#include "lessons/triads/triads_of_key.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"

namespace triads_of_key_test {

using namespace tq;

namespace {

// The palette key that adds a tile of the kind.
const char* KeyOf(TriadKind kind) {
    switch (kind) {
        case TriadKind::Major: return "Plus";
        case TriadKind::Minor: return "Minus";
        case TriadKind::Augmented: return "Aug";
        case TriadKind::Diminished: return "Dim";
    }
    return "";
}

struct TriadsOfKeyTest : tqtest::TriadLessonTest {
    const MusicKey& Numeral(int m) const { return frm.ChordRoman(m); }
    int Key() const { return frm.ChordSymbol(2).KeyScale; }
    bool Minor() const { return frm.ChordSymbol(2).ScaleMode != 0; }
    void WriteTriads(int skip = 0) {
        for (int m = 1; m <= 7; ++m)
            if (m != skip) WriteChord(m + 1, ExpectedTriad(Numeral(m), 0, true));
    }
    // Tiles from the palette, one per line in line order; `wrong` (1..7)
    // gets the next kind instead of its own.
    std::vector<int> WriteQualities(int wrong = 0) {
        std::vector<int> tiles;
        for (int m = 1; m <= 7; ++m) {
            TriadKind kind = *DiatonicTriadKind(m, Minor() ? 1 : 0);
            if (m == wrong) kind = kind == TriadKind::Major ? TriadKind::Minor : TriadKind::Major;
            const std::vector<int> before = Tiles();
            ClickPaletteButton(PaletteId::Intervals, KeyOf(kind));
            for (int t : Tiles())
                if (std::find(before.begin(), before.end(), t) == before.end()) tiles.push_back(t);
        }
        EXPECT_EQ(tiles.size(), 7u);
        return tiles;
    }
    std::vector<int> Tiles() const {
        std::vector<int> r;
        for (int t : InUseIndexes(frm.lblPunc, 3))
            if (frm.lblPunc.IsLoaded(t)) r.push_back(t);
        return r;
    }
    // The exercise laid out again by the lesson's generator from the first
    // seed that gives a key with signs.
    void KeyWithSigns() {
        for (unsigned seed = 1; Key() == 0 && seed < 50; ++seed) {
            Randomize(seed);
            SetupWriteTriadsOfKey(frm, frm.NoteSymbol, frm.Bar, frm.ClefSymbol, frm.ChordSymbol, frm.lblAs,
                                  frm.ChordRoman, frm.StaffLines, frm.lblMusic, frm.KeySign, frm.LineBase,
                                  frm.lblPunc);
        }
    }
};

}  // namespace

TEST_F(TriadsOfKeyTest, ExercisesLayOutOneKeyWithSevenNumeralsAndAnswerLines) {
    const struct {
        int counter, clef;
        double top;
        bool minor;
    } exercises[] = {
        {2, clefTreble, 645, false}, {3, clefBass, 360, false}, {4, clefC, 495, false}, {5, clefC, 345, false},
        {6, clefTreble, 645, true},  {7, clefBass, 360, true},  {8, clefC, 495, true},  {9, clefC, 345, true},
    };
    std::set<int> keys;
    for (const auto& e : exercises) {
        SCOPED_TRACE(e.counter);
        OpenAt(64, e.counter, Mode::Practice);
        EXPECT_EQ((*frm.lblLessonName)->toPlainText(),
                  "64. Write and name all the triads found in the following key using the correct key signature.");
        EXPECT_EQ(frm.ClefSymbol(1).Clef, e.clef);
        EXPECT_EQ(frm.ClefSymbol(1).Top, e.top);
        ASSERT_EQ(frm.StaffLines.UBound(), 8);
        EXPECT_EQ(frm.StaffLines(1).Width, 700);
        for (int k = 2; k <= 8; ++k) EXPECT_EQ(frm.StaffLines(k).Left, 120 + 1800 * (k - 1) - 1200);
        EXPECT_EQ(frm.lblAs(1).Caption, "In the key of");
        EXPECT_EQ(frm.lblMusic(1).Caption, "Kind:");
        const MusicKey& named = frm.ChordSymbol(2);
        EXPECT_TRUE(named.Visible);
        EXPECT_EQ(named.ScaleMode, e.minor ? 1 : 0);
        keys.insert(named.KeyScale);
        const int raised[] = {0, 0, 16, 0, 4, 0, 1};
        for (int m = 1; m <= 7; ++m) {
            const MusicKey& numeral = frm.ChordRoman(m);
            EXPECT_EQ(numeral.Left, 1800 * m);
            EXPECT_EQ(numeral.RomanNumber, m);
            EXPECT_EQ(numeral.KeyScale, named.KeyScale);
            EXPECT_EQ(numeral.ScaleMode, named.ScaleMode);
            EXPECT_EQ(numeral.ChordRaisedNotes, e.minor ? raised[m - 1] : 0);
            EXPECT_EQ(numeral.ChordNotes, 21);
            EXPECT_FALSE(numeral.ForcedKey);
            EXPECT_EQ(frm.LineBase(m).X1, 1800 * m - 200);
            EXPECT_EQ(frm.LineBase(m).X2, 1800 * m + 575);
            EXPECT_EQ(frm.LineBase(m).Y1, 2900);
            EXPECT_EQ(frm.Bar(m).Left, 2435 + 1800 * (m - 1) + 30);
        }
    }
}

TEST_F(TriadsOfKeyTest, Exercise1AllRightScoresFullMarks) {
    Open(64, Mode::Test);
    WriteSignature(2, Key());
    WriteTriads();
    WriteQualities();
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int m = 1; m <= 7; ++m) ExpectUnmarked(Numeral(m));
    for (int t : Tiles()) ExpectUnmarked(frm.lblPunc(t));
    EXPECT_EQ(SavedLine(64), "L3S100M1Q1");
}

TEST_F(TriadsOfKeyTest, OneWrongQualityIsAnIncorrectAssociation) {
    OpenAt(64, 6, Mode::Practice);  // harmonic minor
    WriteSignature(2, Key());
    WriteTriads();
    const std::vector<int> tiles = WriteQualities(3);
    PressStop();
    EXPECT_EQ(Score(), "93%");
    ExpectMarked(frm.lblPunc(tiles[2]), "Incorrect association.");
    ExpectUnmarked(frm.lblPunc(tiles[4]));
}

// Without the signature the triads are not judged, even right ones, and
// every numeral says why; the tiles still count.
TEST_F(TriadsOfKeyTest, AMissingSignatureCostsEveryTriad) {
    Open(64, Mode::Practice);
    KeyWithSigns();
    ASSERT_NE(Key(), 0);
    // The triads with the accidentals the signature would give.
    for (int m = 1; m <= 7; ++m) WriteChord(m + 1, ExpectedTriad(Numeral(m), 0, false));
    std::vector<int> notes = InUseNotes();
    for (int i : notes) {
        frm.NoteSymbol(i).ForeColor = ErrorColor;
        frm.NoteSymbol(i).ToolTipText = "left";
    }
    WriteQualities();
    PressStop();
    EXPECT_EQ(Score(), "46%");
    for (int m = 1; m <= 7; ++m) ExpectMarked(Numeral(m), "Incorrect Key Signature.");
    for (int i : notes) ExpectUnmarked(frm.NoteSymbol(i));

    // A sign on a later bar is no signature, and turns red with the others.
    ClickPaletteButton(PaletteId::Accidentals, Key() > 0 ? "Sharp" : "Flat");
    Click(frm.StaffLines(2), 300, 600);
    PressStop();
    for (int s : InUseIndexes(frm.KeySign, kKeySignColumn))
        if (frm.KeySign.IsLoaded(s)) ExpectMarked(frm.KeySign(s), "Incorrect Key Signature.");
}

TEST_F(TriadsOfKeyTest, AWrongTriadMarksItsNumeral) {
    Open(64, Mode::Practice);
    WriteSignature(2, Key());
    WriteTriads(4);
    const std::vector<int> inverted = WriteChord(5, ExpectedTriad(Numeral(4), 1, true));
    WriteQualities();
    PressStop();
    EXPECT_EQ(Score(), "93%");
    ExpectMarked(Numeral(4), kIncorrectTriad);
    for (int i : inverted) ExpectMarked(frm.NoteSymbol(i), kIncorrectTriad);
    ExpectUnmarked(Numeral(3));
}

// A tile dropped on an answered line takes its place; the tile that stood
// there goes where the dropped one was picked up, so each line shows one
// tile and Stop judges the ones shown (the kinds of degrees 1 and 2 always
// differ). Dragged back, both are as they were. A tile on no line is
// neither scored nor marked.
TEST_F(TriadsOfKeyTest, ATileDroppedOnAnAnsweredLineTakesItsPlace) {
    Open(64, Mode::Practice);
    WriteSignature(2, Key());
    WriteTriads();
    std::vector<int> tiles = WriteQualities();
    Label& first = frm.lblPunc(tiles[0]);
    Label& second = frm.lblPunc(tiles[1]);
    const Line& line1 = frm.LineBase(1);
    const Line& line2 = frm.LineBase(2);
    const double top1 = first.Top, top2 = second.Top;
    Drag(second, line1.X1 + 320, line1.Y1 - 300);
    EXPECT_EQ(second.Left, line1.X1 + 300);
    EXPECT_EQ(second.Top, top1);
    EXPECT_EQ(first.Left, line2.X1 + 300) << "the earlier tile went where the dropped one was";
    EXPECT_EQ(first.Top, top2);
    // Tile 3 dragged off every line.
    const Line& line7 = frm.LineBase(7);
    Drag(frm.lblPunc(tiles[2]), line7.X2 + 900, line7.Y1 - 100);
    PressStop();
    EXPECT_EQ(Score(), "80%");
    ExpectMarked(first, "Incorrect association.");
    ExpectMarked(second, "Incorrect association.");
    ExpectUnmarked(frm.lblPunc(tiles[2]));

    Drag(second, line2.X1 + 320, line2.Y1 - 300);
    EXPECT_EQ(second.Left, line2.X1 + 300);
    EXPECT_EQ(first.Left, line1.X1 + 300);
    PressStop();
    ExpectUnmarked(first);
    ExpectUnmarked(second);
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 93%");
}

}  // namespace triads_of_key_test
