// Lesson 61, open-position arrangements: the two items the generator lays
// out, and arrangements written over both staves the student's way and
// graded.
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/expected_chord.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/chords_differ.h"
#include "lessons/triads/open_arrangements.h"
#include "lessons/triads/triad_writer.h"
#include "platform/random.h"
#include "support/golden.h"
#include "theory/chord_spelling.h"
#include "theory/keys.h"
#include "theory/pitch.h"

namespace open_arrangements_test {

using namespace tq;

namespace {

constexpr int kTrebleBottom = 3;  // E4 on the treble staff's bottom line
constexpr int kBassBottom = 5;    // G2 on the bass staff's bottom line
// The same, and middle C, as letters counted from C0.
constexpr int kTrebleBottomLetters = 4 * 7 + 2;
constexpr int kBassBottomLetters = 2 * 7 + 4;
constexpr int kMiddleC = 4 * 7;
constexpr int kG3 = 3 * 7 + 4;
// A press this far down a staff is on its bottom line.
constexpr double kBottomLineDown = 1050;

struct OpenArrangementsTest : tqtest::TriadLessonTest {
    static int Item(int b) { return (b - 2) / 3 + 1; }
    QString Caption(int g) { return frm.lblAs(g).Caption; }
    int Position(int g) {
        return Caption(g).contains("root") ? 0 : Caption(g).contains("first") ? 1 : 2;
    }
    // The triad item g describes, worked out from its words and hidden key.
    const MusicKey& Expected(int g) {
        const MusicKey& key = frm.ChordSymbol(g);
        DescribeChord(expected_, key.KeyScale, key.ScaleMode != 0, 1, 21, Caption(g).contains("augmented") ? 16 : 0,
                      Caption(g).contains("diminished") ? 16 : 0);
        return expected_;
    }
    // Arrangement v (0..2) of item g's triad on bar b, as a harmony
    // textbook spaces four voices. The bass is the member the position asks
    // (0 root, 1 third, 2 fifth) on the bass staff's lowest step of its
    // letter; the tenor is member v, the nearest above the bass. In open
    // position each upper voice is the member after the next above the one
    // below it, a member left out between them (over C3: E3 C4 G4, or G3
    // E4 C5); in close position it is the next member above, none left out,
    // the tenor from middle C up (over C3: C4 E4 G4), or with `CloseAcross`
    // from G3 up (over C3: G3 C4 E4). Notes from middle C up stand on the
    // treble staff, the others on the bass staff. Each note has its written
    // accidental (none where the signature gives it, with `signature`).
    // Returns the notes of the upper three voices.
    enum class Spacing { Open, Close, CloseAcross };
    std::vector<int> WriteArrangement(int b, int v, bool signature = false, Spacing spacing = Spacing::Open) {
        const MusicKey& chord = Expected(Item(b));
        const int root = chord.GetRootNote();
        auto member = [&](int m) { return LetterAbove(root, 2 * (m % 3)); };
        auto sign = [&](int letter) {
            const int a = chord.GetNoteAccidental(letter);
            if (a == accNatural || (signature && a == SignatureAccidental(letter, chord.KeyScale))) return 0;
            return a;
        };
        // Letters counted from C0: the next one of member m above n.
        auto above = [&](int n, int m) {
            do ++n;
            while (n % 7 + 1 != member(m));
            return n;
        };
        const int bass = above(kBassBottomLetters - 1, Position(Item(b)));
        const int floor = spacing == Spacing::Close ? kMiddleC : spacing == Spacing::CloseAcross ? kG3 : 0;
        const int tenor = above(std::max(bass, floor - 1), v);
        const int skip = spacing == Spacing::Open ? 2 : 1;
        const int alto = above(tenor, v + skip);
        const int soprano = above(alto, v + 2 * skip);
        std::vector<tqtest::ChordNote> lower, upper;
        for (int n : {bass, tenor, alto, soprano}) {
            // The fixture reads every staff's letters under the upper clef.
            if (n < kMiddleC)
                lower.push_back({LetterAbove(kTrebleBottom, n - kBassBottomLetters), n - kBassBottomLetters,
                                 sign(n % 7 + 1)});
            else
                upper.push_back({n % 7 + 1, n - kTrebleBottomLetters, sign(n % 7 + 1)});
        }
        const std::vector<int> low = WriteChord(b + 7, lower);
        if (low.empty()) return {};
        const std::vector<int> high = WriteChord(b, upper);
        std::vector<int> voices(low.begin() + 1, low.end());
        voices.insert(voices.end(), high.begin(), high.end());
        return voices;
    }
    std::vector<int> NotesOf(int b) {
        std::vector<int> r;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
            const QString tag = frm.NoteSymbol(i).Tag;
            if (tag == QString::number(b) || tag == QString::number(b + 7)) r.push_back(i);
        }
        return r;
    }
    MusicKey expected_;
};

}  // namespace

// Two items of different keys, their words, the letter's sign after the
// text, the hidden keys, and the grand staff of two groups of three bars.
TEST_F(OpenArrangementsTest, TwoDescribedTriadsOnAGrandStaff) {
    Open(61, Mode::Practice);
    std::set<QString> kinds;
    std::set<int> positions;
    for (int run = 0; run < 60; ++run) {
        if (run > 0) CurrentLesson().generate(frm);
        ASSERT_EQ(frm.StaffLines.UBound(), 14);
        EXPECT_EQ(frm.ClefSymbol(1).Clef, clefTreble);
        EXPECT_EQ(frm.ClefSymbol(2).Clef, clefBass);
        for (int u = 2; u <= 7; ++u) {
            EXPECT_EQ(frm.StaffLines(u).Left.v(), frm.StaffLines(u + 7).Left.v());
            EXPECT_EQ(frm.StaffLines(u + 7).Top - frm.StaffLines(u).Top, 1320);
        }
        for (int b = 1; b <= 6; ++b) {
            EXPECT_FALSE(frm.Bar(b).BreakBar);
            EXPECT_EQ(frm.Bar(b).BarLineType, b % 3 == 0 ? 1 : 0);
        }
        EXPECT_EQ(frm.lblAs(3).Caption.v(), "a)");
        EXPECT_EQ(frm.lblAs(4).Caption.v(), "b)");
        EXPECT_NE(frm.ChordSymbol(1).KeyScale, frm.ChordSymbol(2).KeyScale);
        for (int g = 1; g <= 2; ++g) {
            const MusicKey& key = frm.ChordSymbol(g);
            EXPECT_FALSE(key.Visible);
            const QString text = Caption(g);
            const bool majorType = text.contains(" major ") || text.contains(" augmented ");
            EXPECT_EQ(key.ScaleMode, majorType ? 0 : 1);
            const QRegularExpression words(
                "^[ab]\\) The (root position|first inversion|second inversion) of the "
                "(major|minor|augmented|diminished) triad of [A-G]$");
            EXPECT_TRUE(words.match(text).hasMatch()) << text.toStdString();
            EXPECT_TRUE(text.startsWith(g == 1 ? "a) " : "b) "));
            kinds.insert(words.match(text).captured(2));
            positions.insert(Position(g));
            // The words and sign name the key's tonic (major type) or its
            // relative minor's.
            const int tonic = TonicLetterOfKey(key);
            EXPECT_EQ(text.right(1), LetterName(tonic));
            const int sign = SignatureAccidental(tonic, key.KeyScale);
            EXPECT_EQ(frm.AccidentalSymbol(g).AccidentalSign, sign == accSharp ? 1 : sign == accFlat ? 2 : 0);
            EXPECT_TRUE(frm.AccidentalSymbol(g).Visible);
            // On the letter, in front of the words' white ground.
            EXPECT_GE(frm.AccidentalSymbol(g).Left, frm.lblAs(g).Left + frm.lblAs(g).Width - 60);
            EXPECT_LE(frm.AccidentalSymbol(g).Left, frm.lblAs(g).Left + frm.lblAs(g).Width);
            EXPECT_GT(frm.fraLesson0->children().indexOf(&frm.AccidentalSymbol(g)),
                      frm.fraLesson0->children().indexOf(&frm.lblAs(g)));
        }
    }
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_EQ(positions, (std::set<int>{0, 1, 2}));
}

TEST_F(OpenArrangementsTest, ThreeDifferentRightArrangementsOfEachItemScoreFullMarks) {
    Open(61, Mode::Test);
    for (int b = 2; b <= 7; ++b) WriteArrangement(b, (b - 2) % 3);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
    EXPECT_EQ(SavedLine(61), "L3S100M1Q1");
}

// The lesson asks for open position: in every kind and position it draws,
// an arrangement whose upper three voices stand in close position (no
// member of the triad left out between them) is red "Not in open
// position." on those voices and earns nothing; the bass stays black, and
// two open arrangements of the item score.
TEST_F(OpenArrangementsTest, CloseUpperVoicesAreNotOpenPositionInEveryKindAndPosition) {
    Open(61, Mode::Practice);
    std::set<QString> judged;
    for (std::uint32_t seed = 1; judged.size() < 12 && seed < 200; ++seed) {
        Randomize(seed);
        CurrentLesson().generate(frm);
        auto kindAndPosition = [&](int g) { return Caption(g).mid(3).section(" triad", 0, 0); };
        if (judged.count(kindAndPosition(1)) && judged.count(kindAndPosition(2))) continue;
        SCOPED_TRACE(Caption(1).toStdString() + " / " + Caption(2).toStdString());
        // Close with the tenor from middle C up in odd seeds, across the
        // staves from G3 in even ones; the other two bars open.
        const Spacing close = seed % 2 ? Spacing::Close : Spacing::CloseAcross;
        std::vector<int> closeVoices[3];
        for (int g = 1; g <= 2; ++g) {
            const int first = 3 * g - 1;
            const int v = static_cast<int>(seed) % 3;
            closeVoices[g] = WriteArrangement(first, v, false, close);
            WriteArrangement(first + 1, (v + 1) % 3);
            WriteArrangement(first + 2, (v + 2) % 3);
        }
        PressStop();
        EXPECT_EQ(Score(), "66%");
        for (int g = 1; g <= 2; ++g) {
            const int first = 3 * g - 1;
            ASSERT_EQ(closeVoices[g].size(), 3u);
            for (int b = first; b <= first + 2; ++b)
                for (int i : NotesOf(b)) {
                    const bool upper = std::find(closeVoices[g].begin(), closeVoices[g].end(), i) != closeVoices[g].end();
                    ExpectVerdict(frm.NoteSymbol(i), upper, kNotInOpenPosition);
                }
            judged.insert(kindAndPosition(g));
        }
    }
    EXPECT_EQ(judged.size(), 12u);
}

// A press on the bass staff writes its note wherever the bar's notes stand:
// above the bass, once a note stands on the treble staff whose box reaches
// down over it, it joins the bass's chord.
TEST_F(OpenArrangementsTest, ABassNoteAboveTheFirstIsWrittenAfterATrebleNote) {
    struct Case {
        int treble, bass;  // steps above each staff's bottom line
    };
    const Case cases[] = {{-2, 5}, {-1, 8}, {0, 5}};  // C4 then E3, D4 then A3, E4 then E3
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.treble << " " << c.bass);
        Open(61, Mode::Practice);
        ClickPaletteButton(PaletteId::Notes, "Whole");
        auto press = [&](int staff, int step) {
            const Staff& s = frm.StaffLines(staff);
            const std::vector<int> before = InUseNotes();
            ClickAt(s.Left + 600, s.Top + kBottomLineDown - 75 * step);
            return NoteAddedSince(before);
        };
        const int bass = press(9, 3);  // C3
        ASSERT_NE(bass, 0);
        ASSERT_NE(press(2, c.treble), 0);
        const int added = press(9, c.bass);
        ASSERT_NE(added, 0) << "no note above the bass";
        EXPECT_EQ(frm.NoteSymbol(added).Tag.v(), "9");
        EXPECT_EQ(frm.NoteSymbol(added).Left, frm.NoteSymbol(bass).Left);
        EXPECT_EQ(frm.NoteSymbol(bass).Top - frm.NoteSymbol(added).Top, 75 * (c.bass - 3));
    }
}

// Of equal arrangements of an item the first scores; each later one earns
// nothing and stays red "Incorrect Notes.".
TEST_F(OpenArrangementsTest, ARepeatedArrangementEarnsNothing) {
    struct Case {
        int v3, v4;
        const char* score;
        std::vector<int> red;
    };
    const Case cases[] = {
        {1, 0, "83%", {4}},     // bar 4 repeats bar 2
        {0, 0, "66%", {3, 4}},  // three equal arrangements
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        Open(61, Mode::Practice);
        WriteArrangement(2, 0);
        WriteArrangement(3, c.v3);
        WriteArrangement(4, c.v4);
        for (int b = 5; b <= 7; ++b) WriteArrangement(b, b - 5);
        PressStop();
        EXPECT_EQ(Score(), QString(c.score));
        for (int b = 2; b <= 7; ++b) {
            const bool red = std::find(c.red.begin(), c.red.end(), b) != c.red.end();
            for (int i : NotesOf(b))
                ExpectVerdict(frm.NoteSymbol(i), red, kIncorrectNotes);
        }
    }
}

// An augmented or diminished item alters its fifth in every position: the
// second inversion of an augmented triad has the raised fifth lowest.
TEST_F(OpenArrangementsTest, AnAlteredFifthIsAskedInEveryPosition) {
    OpenUntil(61, Mode::Practice, [&] {
        return Caption(1).contains("second inversion of the augmented");
    });
    const MusicKey& chord = Expected(1);
    const int fifth = LetterAbove(chord.GetRootNote(), 4);
    const int plain = SignatureAccidental(fifth, frm.ChordSymbol(1).KeyScale);
    EXPECT_EQ(chord.GetNoteAccidental(fifth), plain == accFlat ? accNatural : plain == accSharp ? accDoubleSharp : accSharp);
    for (int b = 2; b <= 4; ++b) WriteArrangement(b, b - 2);
    PressStop();
    for (int b = 2; b <= 4; ++b)
        for (int i : NotesOf(b)) ExpectUnmarked(frm.NoteSymbol(i));
}

// A signature with a sign too many on the first bar: its signs red, that
// bar earns nothing, the item's other bars are judged under it.
TEST_F(OpenArrangementsTest, AWrongSignatureCostsTheItemsFirstBar) {
    OpenUntil(61, Mode::Practice, [&] { return frm.ChordSymbol(1).KeyScale > 0 && frm.ChordSymbol(1).KeyScale < 7; });
    const int key = frm.ChordSymbol(1).KeyScale;
    WriteSignature(2, key + 1);
    for (int b = 2; b <= 7; ++b) WriteArrangement(b, (b - 2) % 3, b <= 4 && b > 2);
    PressStop();
    EXPECT_EQ(Score(), "83%");
    for (int s : InUseIndexes(frm.KeySign, kKeySignColumn)) ExpectMarked(frm.KeySign(s), "Incorrect Key Signature.");
    for (int b = 3; b <= 7; ++b)
        for (int i : NotesOf(b)) ExpectUnmarked(frm.NoteSymbol(i));
}

// A bar of five notes fails alone; a bar of two fails alone.
TEST_F(OpenArrangementsTest, AnOverFullOrShortBarFailsAlone) {
    Open(61, Mode::Practice);
    for (int b = 2; b <= 7; ++b) WriteArrangement(b, (b - 2) % 3);
    // Bar 3 gets a fifth note a step under the bass; bar 6 loses its upper
    // notes.
    const int bass = [&] {
        int lowest = 0;
        for (int i : NotesOf(3))
            if (frm.NoteSymbol(i).Tag.v() == "10" && (lowest == 0 || frm.NoteSymbol(i).Top > frm.NoteSymbol(lowest).Top))
                lowest = i;
        return lowest;
    }();
    ASSERT_NE(bass, 0);
    AddToNote(bass, 0, {{LetterAbove(kTrebleBottom, -1), -1, 0}});
    ASSERT_EQ(NotesOf(3).size(), 5u);
    for (int i : NotesOf(6))
        if (frm.NoteSymbol(i).Tag.v() == "6") {
            frm.NoteSymbol.Unload(i);
            g.SymbolInUse(i, kNoteColumn) = false;
        }
    PressStop();
    EXPECT_EQ(Score(), "66%");
    for (int i : NotesOf(3)) ExpectMarked(frm.NoteSymbol(i), kIncorrectTriad);
    for (int b : {2, 4, 5, 7})
        for (int i : NotesOf(b)) ExpectUnmarked(frm.NoteSymbol(i));
}

// Exercise 1 graded with bar 4 repeating bar 2, red.
TEST_F(OpenArrangementsTest, Exercise1GradedLooksAsDrawn) {
    Open(61, Mode::Practice);
    for (int b = 2; b <= 7; ++b) WriteArrangement(b, b == 4 ? 0 : (b - 2) % 3);
    PressStop();
    ASSERT_EQ(Score(), "83%");
    if (qEnvironmentVariableIsSet("TONQUILL_SAVE_SCREENSHOTS")) frm.grab().toImage().save("lesson61_window.png");
    QImage img(12000 / 15, 4200 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    tqtest::ExpectMatchesGolden(img, "lessons/triads/golden", "lesson61_exercise1");
}

// Item b's signature on both staves of bar 5 holds for bars 5 to 7, whose
// notes leave out the signs it gives; item a without one reads its notes'
// own signs.
TEST_F(OpenArrangementsTest, AnItemsSignatureHoldsForItsThreeBars) {
    OpenUntil(61, Mode::Practice, [&] { return std::abs(frm.ChordSymbol(2).KeyScale) >= 2; });
    const int key = frm.ChordSymbol(2).KeyScale;
    WriteSignature(5, key);
    WriteSignature(12, key, 0, 2);
    for (int b = 2; b <= 7; ++b) WriteArrangement(b, (b - 2) % 3, b >= 5);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ASSERT_EQ(InUseIndexes(frm.KeySign, kKeySignColumn).size(), static_cast<size_t>(2 * std::abs(key)));
    for (int s : InUseIndexes(frm.KeySign, kKeySignColumn)) ExpectUnmarked(frm.KeySign(s));
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
}

}  // namespace open_arrangements_test
