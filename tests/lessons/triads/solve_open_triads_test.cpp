// Lesson 59, solving open-position triads: the voicing tables, the
// exercises the generator lays out over many fixed seeds, and the grading of
// root, kind and position tiles on the answer lines.
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/solve_tiles.h"
#include "lessons/triads/solve_triads.h"
#include "platform/random.h"
#include "support/golden.h"
#include "theory/chord_spelling.h"
#include "theory/keys.h"
#include "theory/pitch.h"

namespace solve_open_triads_test {

using namespace tq;

namespace {

// Diatonic step numbers from C0: the treble staff's bottom line is E4, the
// bass staff's G2.
constexpr int kTrebleBottom = 4 * 7 + 2;
constexpr int kBassBottom = 2 * 7 + 4;
int LetterOfDiatonic(int d) { return ((d % 7) + 7) % 7 + 1; }

enum Kind { kMajor, kAugmented, kMinor, kDiminished };
const char* const kKindWords[] = {"maj", "aug", "min", "dim"};
const char* const kPositionWords[] = {"Root", "First", "Second"};

// Every voicing of the tables, for every key and mode: the four notes are
// the root, third and fifth with one of them doubled, the lowest stands on
// the lower staff, no two share a step of one staff, and each stays within
// the third leger line below (a note may hang under it) and the fifth
// (lower staff) or third (upper staff) above its staff. With one or two
// notes on the lower staff the first draw decides the bass: the root for 0
// and 1 (but the third in the voicing left open), the third for 2, the
// fifth for 3; with three, the table does.
TEST(OpenTriadVoicings, EveryVoicingSpellsItsTriadWithOneMemberDoubled) {
    std::map<int, std::set<int>> basses;  // by first draw, D 0-2
    std::set<int> threeBelowBasses;
    for (int key = -7; key <= 7; ++key) {
        for (bool minor : {false, true}) {
            const int root = minor ? LetterAbove(TonicLetterOfMajor(key), 5) : TonicLetterOfMajor(key);
            for (int firstDraw = 0; firstDraw < 4; ++firstDraw) {
                for (int d = 0; d < 4; ++d) {
                    const bool split = d == 1 || d == 2;
                    const int choices = split ? OpenTriadThirdDrawCount(firstDraw, d) : 12;
                    for (int c = 0; c < choices; ++c) {
                        SCOPED_TRACE(testing::Message() << "key " << key << " minor " << minor << " first draw "
                                                        << firstDraw << " D " << d << " choice " << c);
                        const OpenTriadVoicing v =
                            VoiceOpenTriad(key, minor, firstDraw, split ? 0 : c, d, split ? c : 0);
                        ASSERT_EQ(v.lowerCount, d == 0 ? 1 : d == 3 ? 3 : 2);
                        std::array<int, 3> members{};
                        int lowestLower = 1000, lowestUpper = 1000, bassMember = -1;
                        for (int k = 0; k < 4; ++k) {
                            const bool lower = k < v.lowerCount;
                            const int step = v.steps[static_cast<size_t>(k)];
                            // Every note stands where its letter is read
                            // (steps -7..16), the upper staff's no higher
                            // than step 14.
                            EXPECT_GE(step, -7);
                            EXPECT_LE(step, lower ? 16 : 14);
                            const int diatonic = (lower ? kBassBottom : kTrebleBottom) + step;
                            const int member = (LetterOfDiatonic(diatonic) - root + 7) % 7;
                            ASSERT_TRUE(member == 0 || member == 2 || member == 4) << "note " << k;
                            ++members[static_cast<size_t>(member / 2)];
                            if (lower && diatonic < lowestLower) {
                                lowestLower = diatonic;
                                bassMember = member / 2;
                            }
                            if (!lower) lowestUpper = std::min(lowestUpper, diatonic);
                            for (int j = 0; j < k; ++j)
                                if ((j < v.lowerCount) == lower) {
                                    EXPECT_NE(v.steps[static_cast<size_t>(j)], step);
                                }
                        }
                        EXPECT_EQ(std::count(members.begin(), members.end(), 0), 0);
                        EXPECT_LT(lowestLower, lowestUpper);
                        (d == 3 ? threeBelowBasses : basses[firstDraw]).insert(bassMember);
                    }
                }
            }
        }
    }
    EXPECT_EQ(basses[0], std::set<int>{0});
    EXPECT_EQ(basses[1], (std::set<int>{0, 1}));  // the voicing left open has the third lowest
    EXPECT_EQ(basses[2], std::set<int>{1});
    EXPECT_EQ(basses[3], std::set<int>{2});
    EXPECT_EQ(threeBelowBasses, (std::set<int>{0, 1, 2}));
}

TEST(OpenTriadVoicings, NamedCases) {
    // C major, first draw 1, D 0, layout 0: C4 below, C5 E5 G5 above.
    const OpenTriadVoicing c = VoiceOpenTriad(0, false, 1, 0, 0, 0);
    EXPECT_EQ(c.steps, (std::array<int, 4>{10, 5, 7, 9}));
    EXPECT_EQ(c.lowerCount, 1);
    // The voicing left open (first draw 1, third draw 2): E3 then C4 below,
    // G4 then C5 above; D decides which staff is added to first.
    for (int d : {1, 2}) {
        const OpenTriadVoicing open = VoiceOpenTriad(0, false, 1, 0, d, 2);
        EXPECT_EQ(open.steps, (std::array<int, 4>{5, 10, 2, 5}));
        EXPECT_EQ(open.lowerCount, 2);
        EXPECT_EQ(open.upperAddedFirst, d == 2);
    }
    // First draw 2, D 1 adds to the lower staff first whatever D's own
    // order; D 2's third choice does too.
    EXPECT_FALSE(VoiceOpenTriad(0, false, 2, 0, 1, 0).upperAddedFirst);
    EXPECT_FALSE(VoiceOpenTriad(0, false, 2, 0, 2, 2).upperAddedFirst);
    EXPECT_TRUE(VoiceOpenTriad(0, false, 0, 0, 1, 0).upperAddedFirst);
}

// What a written open triad is, read from its notes alone.
struct Solution {
    std::vector<int> notes;  // element indexes
    int rootLetter = 0;
    int rootAccidental = accNone;  // as a key-name tile marks it: none, sharp or flat
    Kind kind = kMajor;
    int keyScale = 0;
    int position = 0;
};

struct SolveOpenTriadsTest : tqtest::SolveTriadLessonTest {
    void Generate(int counter, unsigned seed) {
        Randomize(seed);
        frm.nExerciseCounter = counter;
        Lessons()[59].generate(frm);
    }

    // Chord m's notes in use, upper staff m+1 and lower staff m+9, with the
    // letter each reads under its staff's clef.
    std::vector<std::pair<int, int>> Letters(int m) {
        std::vector<std::pair<int, int>> out;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
            const QString tag = frm.NoteSymbol(i).Tag.v();
            const int row = tag == QString::number(m + 1) ? 1 : tag == QString::number(m + 9) ? 2 : 0;
            if (row == 0) continue;
            out.push_back({i, LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(row),
                                                frm.StaffLines(row == 1 ? m + 1 : m + 9))});
        }
        return out;
    }

    Solution Solve(int m) {
        Solution s;
        const auto letters = Letters(m);
        for (const auto& [i, letter] : letters) s.notes.push_back(i);
        if (letters.size() != 4) return s;
        std::array<int, 4> l{};
        for (size_t k = 0; k < 4; ++k) l[k] = letters[k].second;
        int r = 0, t = 0, f = 0;
        if (!FindTriadRoles(l, r, t, f)) return s;
        s.rootLetter = l[static_cast<size_t>(r - 1)];
        auto pitchOf = [&](int slot) {
            return PitchOfLetter(l[static_cast<size_t>(slot - 1)],
                                 frm.NoteSymbol(letters[static_cast<size_t>(slot - 1)].first).AccidentalName);
        };
        s.rootAccidental = frm.NoteSymbol(letters[static_cast<size_t>(r - 1)].first).AccidentalName;
        const int third = (pitchOf(t) - pitchOf(r) + 12) % 12;
        const int fifth = (pitchOf(f) - pitchOf(r) + 12) % 12;
        s.kind = third == 4 ? (fifth == 8 ? kAugmented : kMajor) : (fifth == 6 ? kDiminished : kMinor);
        const bool majorMode = s.kind == kMajor || s.kind == kAugmented;
        const int rootPitch = pitchOf(r);
        s.keyScale = majorMode ? KeySignatureOfMajor(rootPitch, LetterName(s.rootLetter))
                               : KeySignatureOfMinor(rootPitch, LetterName(s.rootLetter));
        const int lowest = std::max_element(letters.begin(), letters.end(), [&](const auto& a, const auto& b) {
                               return frm.NoteSymbol(a.first).Top < frm.NoteSymbol(b.first).Top;
                           })->second;
        s.position = lowest == s.rootLetter ? 0 : lowest == LetterAbove(s.rootLetter, 2) ? 1 : 2;
        return s;
    }

    // The right three answers of chord m, a kind or position word replaced
    // when given.
    void Answer(int m, std::optional<QString> kind = std::nullopt, std::optional<QString> position = std::nullopt) {
        const Solution s = Solve(m);
        RootTile(m, s.rootLetter, s.rootAccidental, s.kind == kMinor || s.kind == kDiminished);
        KindTile(m, kind.value_or(kKindWords[s.kind]));
        PositionTile(m, position.value_or(kPositionWords[s.position]));
    }
};

}  // namespace

// Both exercises over many seeds: sixteen staves in two rows, the two clefs,
// and seven four-note triads of seven keys, each on its bar's two staves,
// the lower staff's first note written first; every triad passes the
// four-part check as the triad of its kind and position.
TEST_F(SolveOpenTriadsTest, SevenOpenTriadsOfDifferentKeysOnTheGrandStaff) {
    std::set<int> kinds, positions;
    std::set<std::pair<int, int>> kindPositions;
    OpenAt(59, 2, Mode::Practice);
    for (int counter : {2, 3}) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << "counter " << counter << " seed " << seed);
            Generate(counter, seed);
            ASSERT_EQ(frm.StaffLines.UBound(), 16);
            for (int k : {1, 9}) EXPECT_EQ(frm.StaffLines(k).Width, 795);
            for (int k = 1; k <= 8; ++k) {
                EXPECT_EQ(frm.StaffLines(k + 8).Left, frm.StaffLines(k).Left);
                EXPECT_EQ(frm.StaffLines(k + 8).Top, frm.StaffLines(k).Top + 1320);
            }
            EXPECT_EQ(frm.ClefSymbol(1).Clef, clefTreble);
            EXPECT_EQ(frm.ClefSymbol(2).Clef, clefBass);
            EXPECT_EQ(frm.ClefSymbol(2).Top, 1680);
            EXPECT_EQ(frm.lblPunc(1).Top, frm.lblPunc(0).Top + 1320);
            EXPECT_EQ(frm.lblPunc(3).Caption, "Position:");
            for (int k = 1; k <= frm.KeySign.UBound(); ++k) EXPECT_FALSE(frm.KeySign.IsLoaded(k));
            std::set<int> keys;
            for (int m = 1; m <= 7; ++m) {
                const Solution s = Solve(m);
                ASSERT_EQ(s.notes.size(), 4u) << "chord " << m;
                EXPECT_EQ(frm.NoteSymbol(4 * m - 3).Tag.v(), QString::number(m + 9));
                EXPECT_EQ(frm.NoteSymbol(4 * m - 2).Tag.v(), QString::number(m + 1));
                EXPECT_EQ(frm.Bar(m).SegmentCount(), 2);
                EXPECT_FALSE(frm.Bar(m).BreakBar);
                ASSERT_NE(s.rootLetter, 0) << "chord " << m << " is no triad";
                // The root names the tonic of a key: major and augmented
                // triads of a major key, minor and diminished of a minor key.
                const bool majorMode = s.kind == kMajor || s.kind == kAugmented;
                EXPECT_EQ(majorMode ? TonicLetterOfMajor(s.keyScale) : LetterAbove(TonicLetterOfMajor(s.keyScale), 5),
                          s.rootLetter);
                keys.insert(s.keyScale);
                kinds.insert(s.kind);
                positions.insert(s.position);
                kindPositions.insert({s.kind, s.position});
                MusicKey expected;
                expected.KeyScale = s.keyScale;
                expected.ScaleMode = majorMode ? 0 : 1;
                expected.ChordNotes = std::array{21, 33, 41}[static_cast<size_t>(s.position)];
                const int fifthBit = std::array{16, 4, 1}[static_cast<size_t>(s.position)];
                if (s.kind == kAugmented) expected.ChordRaisedNotes = fifthBit;
                if (s.kind == kDiminished) expected.ChordLoweredNotes = fifthBit;
                EXPECT_TRUE(CheckFourPartTriad(frm, m + 1, frm.NoteSymbol, frm.ClefSymbol, frm.StaffLines, expected,
                                               s.position))
                    << "chord " << m;
                EXPECT_EQ(frm.lnLeger(m).X1, frm.lnLeger(0).X1 + 1800 * (m - 1) + 800);
                EXPECT_EQ(frm.lnLeger(m).Y1, frm.lnLeger(0).Y1 + 1320);
                EXPECT_EQ(frm.LineBase(m).Y1, frm.LineBase(0).Y1 + 1720);
                EXPECT_EQ(frm.lnThird(m).Y1, frm.lnThird(0).Y1 + 2120);
            }
            EXPECT_EQ(keys.size(), 7u);
        }
    }
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_EQ(positions.size(), 3u);
    EXPECT_GE(kindPositions.size(), 10u);
}

// The altered fifths at the edges of the key range: C flat augmented keeps a plain G, A
// sharp diminished a plain E; C sharp augmented a double-sharp G, A flat
// diminished a double-flat E.
TEST_F(SolveOpenTriadsTest, AlteredFifthsCarryTheirSigns) {
    struct Case {
        int key;
        Kind kind;
        int fifthAccidental;
    };
    const Case cases[] = {
        {-7, kAugmented, accNone}, {7, kDiminished, accNone}, {7, kAugmented, accDoubleSharp},
        {-7, kDiminished, accDoubleFlat}, {0, kAugmented, accSharp}, {0, kDiminished, accFlat},
    };
    std::set<size_t> seen;
    OpenAt(59, 2, Mode::Practice);
    for (unsigned seed = 1; seed <= 80 && seen.size() < std::size(cases); ++seed) {
        Generate(2 + seed % 2, seed);
        for (int m = 1; m <= 7; ++m) {
            const Solution s = Solve(m);
            for (size_t c = 0; c < std::size(cases); ++c) {
                if (cases[c].key != s.keyScale || cases[c].kind != s.kind) continue;
                seen.insert(c);
                const int fifth = LetterAbove(s.rootLetter, 4);
                for (const auto& [i, letter] : Letters(m))
                    if (letter == fifth) {
                        EXPECT_EQ(frm.NoteSymbol(i).AccidentalName, cases[c].fifthAccidental);
                    }
            }
        }
    }
    EXPECT_EQ(seen.size(), std::size(cases));
}

TEST_F(SolveOpenTriadsTest, EveryTriadAnsweredRightScoresFullMarks) {
    OpenAt(59, 2, Mode::Practice);
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        Generate(2 + seed % 2, seed);
        for (int m = 1; m <= 7; ++m) Answer(m);
        PressStop();
        EXPECT_EQ(Score(), "100%");
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
    }
}

// One triad answered wrong in each way costs that triad alone.
TEST_F(SolveOpenTriadsTest, AWrongAnswerFailsItsTriadAlone) {
    struct Case {
        const char* what;
        std::optional<QString> kind, position;
        int rootShift = 0;     // letters above the root
        bool otherSign = false;
    };
    const Case cases[] = {
        {"the kind altered or unaltered", "flip", std::nullopt},
        {"the other mode", "mode", std::nullopt},
        {"another position", std::nullopt, "other"},
        {"a position tile naming no position", std::nullopt, "Third"},
        {"a root tile of another letter", std::nullopt, std::nullopt, 1},
        {"a root tile with another sign", std::nullopt, std::nullopt, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenAt(59, 2, Mode::Practice);
        const Solution s = Solve(1);
        for (int m = 2; m <= 7; ++m) Answer(m);
        static constexpr Kind kFlipped[] = {kAugmented, kMajor, kDiminished, kMinor};
        static constexpr Kind kOtherMode[] = {kMinor, kDiminished, kMajor, kAugmented};
        QString kind = c.kind.value_or(kKindWords[s.kind]);
        if (kind == "flip") kind = kKindWords[kFlipped[s.kind]];
        if (kind == "mode") kind = kKindWords[kOtherMode[s.kind]];
        QString position = c.position.value_or(kPositionWords[s.position]);
        if (position == "other") position = kPositionWords[(s.position + 1) % 3];
        const int sign = !c.otherSign ? s.rootAccidental : s.rootAccidental == accSharp ? accNone : accSharp;
        RootTile(1, LetterAbove(s.rootLetter, c.rootShift), sign);
        KindTile(1, kind);
        PositionTile(1, position);
        PressStop();
        EXPECT_EQ(Score(), "85%");
        for (int i : s.notes) ExpectMarked(frm.NoteSymbol(i), kIncorrectTriad);
        for (int i : Solve(2).notes) ExpectUnmarked(frm.NoteSymbol(i));
    }
}

// A root tile naming no key (E sharp major) stands for no triad, not for the
// C major triad its failed key would give.
TEST_F(SolveOpenTriadsTest, ARootNamingNoKeyIsWrong) {
    OpenAt(59, 2, Mode::Practice);
    int chord = 0;
    for (unsigned seed = 1; seed <= 60 && chord == 0; ++seed) {
        Generate(2, seed);
        for (int m = 1; m <= 7 && chord == 0; ++m) {
            const Solution s = Solve(m);
            if (s.keyScale == 0 && s.kind == kMajor) chord = m;
        }
    }
    ASSERT_NE(chord, 0) << "no exercise holds a C major triad";
    const Solution s = Solve(chord);
    RootTile(chord, 3, accSharp);  // E sharp
    KindTile(chord, "M");
    PositionTile(chord, kPositionWords[s.position]);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    for (int i : s.notes) ExpectMarked(frm.NoteSymbol(i), kIncorrectTriad);
}

// Unanswered triads stay red "Missing triad identification."; of two root
// tiles on a line the one in front decides and the one behind it is red; a
// second Stop keeps the score.
TEST_F(SolveOpenTriadsTest, MissingAndDoubledAnswers) {
    OpenAt(59, 3, Mode::Practice);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectMarked(frm.NoteSymbol(i), kMissingTriadIdentification);

    OpenAt(59, 3, Mode::Practice);
    const Solution s = Solve(1);
    RootTile(1, LetterAbove(s.rootLetter, 3), accNone);  // behind the right one put next
    Answer(1);
    PositionTile(2, "Root");  // chord 2 lacks its other answers
    PressStop();
    EXPECT_EQ(Score(), "14%");
    for (int i : s.notes) ExpectUnmarked(frm.NoteSymbol(i));
    int red = 0;
    for (int i : InUseIndexes(frm.ChordSymbol, 1)) red += frm.ChordSymbol(i).ToolTipText.v() == kIncorrectTriad;
    EXPECT_EQ(red, 1);
    for (int i : Solve(2).notes) ExpectMarked(frm.NoteSymbol(i), kMissingTriadIdentification);
    PressStop();
    EXPECT_EQ(Score(), "14%");
}

// Exercise 1 as the student sees it: six triads answered right, the first
// with the other kind of its mode and red.
TEST_F(SolveOpenTriadsTest, Exercise1AnsweredLooksAsDrawn) {
    OpenAt(59, 2, Mode::Practice);
    const Solution first = Solve(1);
    static constexpr Kind kFlipped[] = {kAugmented, kMajor, kDiminished, kMinor};
    Answer(1, QString(kKindWords[kFlipped[first.kind]]));
    for (int m = 2; m <= 7; ++m) Answer(m);
    PressStop();
    ASSERT_EQ(Score(), "85%");
    QImage img(frm.fraLesson0->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    tqtest::ExpectMatchesGolden(img, "lessons/triads/golden", "lesson59_exercise1");
    if (qEnvironmentVariableIsSet("TONQUILL_SAVE_SCREENSHOTS")) frm.grab().toImage().save("lesson59_window.png");
}

// Exercise 1 answered the student's way, chord after chord with the
// palettes: the root's letter (its sharp or flat put on the tile with the
// accidentals palette), a quality button, a position button. All right
// scores 100%; one kind answered with its altered or plain twin costs that
// triad.
TEST_F(SolveOpenTriadsTest, AnsweredThroughThePalettes) {
    static const char* const kLetterKeys[] = {"", "LetterC", "LetterD", "LetterE", "LetterF",
                                              "LetterG", "LetterA", "LetterB"};
    static const char* const kQualityKeys[] = {"Plus", "Aug", "Minus", "Dim"};
    static constexpr Kind kFlipped[] = {kAugmented, kMajor, kDiminished, kMinor};
    for (int wrong : {0, 3}) {
        SCOPED_TRACE(wrong);
        OpenAt(59, 2, Mode::Practice);
        for (int m = 1; m <= 7; ++m) {
            const Solution s = Solve(m);
            const std::vector<int> before = InUseIndexes(frm.ChordSymbol, 1);
            ClickPaletteButton(PaletteId::LetterNames, kLetterKeys[s.rootLetter]);
            int tile = 0;
            for (int i : InUseIndexes(frm.ChordSymbol, 1))
                if (std::find(before.begin(), before.end(), i) == before.end()) tile = i;
            ASSERT_NE(tile, 0) << "chord " << m;
            if (s.rootAccidental == accSharp || s.rootAccidental == accFlat) {
                ClickPaletteButton(PaletteId::Accidentals, s.rootAccidental == accSharp ? "Sharp" : "Flat");
                Click(frm.ChordSymbol(tile), 20, 20);
                ClickPaletteButton(PaletteId::Accidentals, s.rootAccidental == accSharp ? "Sharp" : "Flat");
            }
            EXPECT_EQ(frm.ChordSymbol(tile).Left, frm.LineBase(m).X1) << "chord " << m;
            ClickPaletteButton(PaletteId::Intervals, kQualityKeys[m == wrong ? kFlipped[s.kind] : s.kind]);
            ClickPaletteButton(PaletteId::Inversion, kPositionWords[s.position]);
        }
        PressStop();
        EXPECT_EQ(Score(), wrong == 0 ? "100%" : "85%");
        for (int m = 1; m <= 7; ++m)
            for (int i : Solve(m).notes) {
                if (m == wrong)
                    ExpectMarked(frm.NoteSymbol(i), kIncorrectTriad);
                else
                    ExpectUnmarked(frm.NoteSymbol(i));
            }
    }
}

}  // namespace solve_open_triads_test
