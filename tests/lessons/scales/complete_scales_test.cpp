// Lessons 30 and 34 (complete the given scales) and 36 (chromatic scales):
// the exercises their generators lay out, and whole exercises answered
// through the palettes.
#include <QSet>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/follow_on.h"
#include "lessons/scales/chromatic_scales.h"
#include "lessons/scales/complete_scales.h"
#include "lessons/scales/scale_answers.h"
#include "lessons/scales/worded_scale_rows.h"
#include "platform/numeric.h"
#include "support/golden.h"
#include "support/note_ink.h"
#include "symbols/clef.h"
#include "theory/key_signature.h"
#include "theory/keys.h"
#include "theory/pitch.h"

namespace complete_scales_test {

using namespace tq;

namespace {

// The clef code (letters from E up to the bottom line) whose first given
// note, u steps above the bottom line, is the item's degree.
int ClefCodeOf(int u, int degree, int tonic) {
    for (int c : {kHiddenTenor, kHiddenTreble, kHiddenAlto, kHiddenBass})
        if (FirstDegree(u, c, tonic) == degree) return c;
    return -99;
}

struct CompleteScalesTest : tqtest::ScaleLessonTest {
    // The first given note's step above the bottom line of its staff.
    int FirstStepOf(int item) {
        const Note& first = frm.NoteSymbol(8 * (item - 1) + 1);
        return RoundHalfEven((frm.NoteSymbol(0).Top + 1800.0 * ((item - 1) / 2) - first.Top) / 75);
    }
    int ClefCode(int item) {
        const MusicKey& key = frm.ChordSymbol(item);
        return ClefCodeOf(FirstStepOf(item), key.RomanNumber, TonicLetterOfKey(key.KeyScale, key.ScaleMode));
    }
    // Item `item` answered: its clef (unless the test writes it), its
    // signature, and on each given note the sign the scale needs beyond the
    // signature.
    void AnswerItem(int item, bool writeClef = true) {
        const int c = ClefCode(item);
        ASSERT_NE(c, -99) << item;
        if (writeClef) WriteClefOfCode(item, c);
        MusicKey& key = frm.ChordSymbol(item);
        WriteSignatureInClef(item, c, key.KeyScale);
        const int first = FirstDegree(FirstStepOf(item), c, 1);  // letter index of the first note
        for (int j = 1; j <= 8; ++j) {
            const int letter = Mod(first + j - 2, 7) + 1;
            const int wanted = key.GetNoteAccidental(letter);
            if (wanted == KeySignatureAccidental(letter, key.KeyScale)) continue;
            Tool(PaletteId::Accidentals, tqtest::AccidentalKey(wanted));
            Note& n = frm.NoteSymbol(8 * (item - 1) + j);
            Click(n, 15.0 * n.NoteLeft + 95, 15.0 * n.NoteTop + 720);
            EXPECT_EQ(n.AccidentalName, wanted);
        }
    }

    // Whole pixels of white either side of staff `item`'s bar line: the
    // first `before` notes end left of it, the others (their signs too)
    // start right of it.
    void ExpectClearOfTheBarLine(int item, const std::vector<int>& notes, size_t before, const std::string& where) {
        const QRectF bar = frm.Bar(item).InkRects().front();
        for (size_t p = 0; p < notes.size(); ++p) {
            const Note& n = frm.NoteSymbol(notes[p]);
            QRectF ink = n.InkRect();
            for (const QRectF& r : n.AccidentalRects()) ink |= r;
            if (p < before)
                EXPECT_GE(std::floor(bar.left() / 15) - std::ceil(ink.right() / 15), 2) << where << " note " << p + 1;
            else
                EXPECT_GE(std::floor(ink.left() / 15) - std::ceil(bar.right() / 15), 2) << where << " note " << p + 1;
        }
    }
};

}  // namespace

TEST_F(CompleteScalesTest, TheFirstDegreeFollowsTheHiddenClefAndTheKeysTonic) {
    struct Case {
        int u, c, key, mode;
        int degree;
        const char* phrase;
    } cases[] = {
        {1, kHiddenBass, -2, 0, 7, ", from Leading Tone to Leading Tone. "},
        {1, kHiddenBass, -2, 1, 2, ", from Supertonic to Supertonic. "},
        {0, kHiddenTreble, 1, 0, 6, ", from Submediant to Submediant. "},
        {0, kHiddenTreble, 1, 1, 1, ", from Tonic to Tonic. "},
        {-3, kHiddenTenor, 0, 0, 6, ", from Submediant to Submediant. "},  // A under the tenor's D
        {3, kHiddenAlto, -4, 0, 2, ", from Supertonic to Supertonic. "},   // B flat over the alto's F
        {2, kHiddenAlto, 4, 1, 6, ", from Submediant to Submediant. "},   // A in C sharp minor
    };
    for (const Case& c : cases) {
        const int degree = FirstDegree(c.u, c.c, TonicLetterOfKey(c.key, c.mode));
        EXPECT_EQ(degree, c.degree) << c.u << " " << c.c << " " << c.key;
        EXPECT_EQ(DegreePhrase(degree), c.phrase);
    }
    EXPECT_EQ(DegreePhrase(4), ", from Subdominant to Subdominant. ");
}

TEST_F(CompleteScalesTest, EachItemGivesEightRisingHalfNotesNamedByKeyFormAndDegree) {
    for (int lesson : {30, 34}) {
        Open(lesson, Mode::Practice);
        const QString title = (*frm.lblLessonName)->toPlainText();
        EXPECT_EQ(title, QString::number(lesson) +
                             ". Write the correct clef, key signature, and accidentals to form the following scales.");
        QSet<int> clefs, degreesMelodic, us;
        for (int round = 0; round < 12; ++round) {
            Generate(2 + round % 4);
            EXPECT_EQ((*frm.lblLessonName)->toPlainText(), title) << "no instruction of its own";
            EXPECT_EQ(InUseIndexes(frm.NoteSymbol, kNoteColumn).size(), 48u);
            QSet<int> keys;
            const int u = FirstStepOf(1);
            EXPECT_TRUE(u >= -3 && u <= 3) << u;
            us.insert(u);
            for (int i = 1; i <= 6; ++i) {
                SCOPED_TRACE(i);
                const MusicKey& key = frm.ChordSymbol(i);
                keys.insert(key.KeyScale);
                EXPECT_EQ(FirstStepOf(i), u) << "one height for every item";
                for (int j = 1; j <= 8; ++j) {
                    const Note& n = frm.NoteSymbol(8 * (i - 1) + j);
                    EXPECT_EQ(n.Tag.v(), QString::number(i));
                    EXPECT_EQ(n.RhythmicOffset / n.noteValue(), j);
                    EXPECT_EQ(n.Note, 1);
                    // A step each (a space note on leger lines stands 15 twips nearer the staff).
                    EXPECT_EQ(RoundHalfEven((frm.NoteSymbol(8 * (i - 1) + 1).Top - n.Top) / 75), j - 1);
                    EXPECT_EQ(n.Left, frm.NoteSymbol(0).Left + 7000 * ((i - 1) % 2) + 600 * (j - 1));
                }
                const int c = ClefCode(i);
                clefs.insert(c);
                const QString caption = frm.lblMusic(i).Caption;
                const int d = key.RomanNumber;
                EXPECT_TRUE(caption.endsWith(DegreePhrase(d))) << caption.toStdString();
                // The caption goes on from the key name: its comma against
                // the name, over whose last pixels its label starts with no
                // white ground; its first word a word space on.
                const double left = frm.lblMusic(i).Left;
                if (key.ScaleMode == 0) {
                    EXPECT_EQ(caption, DegreePhrase(d));
                    EXPECT_LE(left, RightOf(key));
                    EXPECT_GE(left, RightOf(key) - 60);
                    EXPECT_EQ(frm.lblMusic(i).BackStyle, 0);
                } else if (caption.startsWith("harmonic")) {
                    EXPECT_GT(left, RightOf(key));
                    EXPECT_LE(left, RightOf(key) + kWordSpace);
                    EXPECT_EQ(key.ChordRaisedNotes, 1 << (7 - d));
                } else {
                    ASSERT_TRUE(caption.startsWith("melodic, from"));
                    EXPECT_GT(left, RightOf(key));
                    EXPECT_LE(left, RightOf(key) + kWordSpace);
                    EXPECT_EQ(key.ChordRaisedNotes, (1 << (6 - d)) + (1 << (7 - d)));
                    EXPECT_LE(d, 5) << "a melodic scale never starts on 6 or 7";
                    degreesMelodic.insert(d);
                }
            }
            EXPECT_EQ(keys.size(), 6u);
        }
        const QSet<int> allowed = lesson == 30 ? QSet<int>{kHiddenTreble, kHiddenBass}
                                               : QSet<int>{kHiddenTreble, kHiddenBass, kHiddenAlto, kHiddenTenor};
        EXPECT_EQ(clefs, allowed) << lesson;
        EXPECT_GT(us.size(), 2);
    }
}

TEST_F(CompleteScalesTest, LessonThirtyFourAnsweredInItsFourClefsScoresFullMarks) {
    Open(34, Mode::Practice);
    QSet<int> clefs;
    for (int i = 1; i <= 6; ++i) clefs.insert(ClefCode(i));
    ASSERT_TRUE(clefs.contains(kHiddenAlto) || clefs.contains(kHiddenTenor)) << "a C clef in the exercise";
    for (int i = 1; i <= 6; ++i) AnswerItem(i);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i = 1; i <= 6; ++i) ExpectUnmarked(frm.ChordSymbol(i));
    for (int n : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(n));
}

// Each item's clef written on its line, pressed with its tool two steps
// higher and then pressed back onto its line: it stands there as written, and
// the exercise answered right scores full marks.
TEST_F(CompleteScalesTest, AClefPressedBackOntoItsLineScoresFullMarks) {
    Open(34, Mode::Practice);
    for (int i = 1; i <= 6; ++i) {
        const int c = ClefCode(i);
        ASSERT_NE(c, -99) << i;
        tq::Clef& clef = frm.ClefSymbol(WriteClefOfCode(i, c));
        const double top = clef.Top;
        // Pressed on its middle, two steps above its reference line, then
        // (the clef having moved up) two steps below it.
        Click(clef, clef.Width / 2, kClefReferenceY - 150);
        EXPECT_EQ(clef.Top, top - 150) << "item " << i;
        Click(clef, clef.Width / 2, kClefReferenceY + 150);
        EXPECT_EQ(clef.Top, top) << "item " << i;
        AnswerItem(i, false);
    }
    PressStop();
    EXPECT_EQ(Score(), "100%");
}

TEST_F(CompleteScalesTest, AClefOffItsLineFailsTheItemAndLeavesItsNotes) {
    Open(30, Mode::Practice);
    const int clef = WriteClef(1, clefTreble, -195);
    for (int i = 2; i <= 6; ++i) AnswerItem(i);
    PressStop();
    ExpectMarked(frm.ClefSymbol(clef), "Incorrect Clef position.");
    ExpectMarked(frm.ChordSymbol(1), "Incorrect scale.");
    for (int j = 1; j <= 8; ++j) ExpectUnmarked(frm.NoteSymbol(j));
    EXPECT_EQ(Score(), "83%");
}

TEST_F(CompleteScalesTest, LessonThirtySixLaysOutThreeHiddenKeysNamedByTheirTonics) {
    EXPECT_EQ(TonicSign(-7), accFlat);
    EXPECT_EQ(TonicSign(7), accSharp);
    EXPECT_EQ(TonicSign(-1), accNone);
    EXPECT_EQ(TonicSign(-2), accFlat);
    EXPECT_EQ(TonicSign(5), accNone);
    const char* const clefs[] = {"treble", "bass", "alto", "tenor"};
    Open(36, Mode::Practice);
    QSet<int> keys;
    bool remarkSeen = false;
    for (int counter = 2; counter <= 9; ++counter) {
        Generate(counter);
        const bool harmonic = counter % 2 == 0;
        EXPECT_EQ((*frm.lblLessonName)->toPlainText(),
                  QString("36. Write the following Scales ascending and descending in the %1 clef")
                      .arg(clefs[(counter - 2) / 2]));
        QSet<int> exercise;
        for (int i = 1; i <= 3; ++i) {
            const MusicKey& key = frm.ChordSymbol(i);
            exercise.insert(key.KeyScale);
            EXPECT_FALSE(key.Visible);
            EXPECT_EQ(frm.lblMusic(i).Caption.v(),
                      QString(harmonic ? "The harmonic chromatic scale of " : "The melodic chromatic scale of ") +
                          LetterName(Mod(4 * key.KeyScale + 28, 7) + 1));
            EXPECT_EQ(frm.AccidentalSymbol(i).AccidentalSign, TonicSign(key.KeyScale));
            // On the caption's letter, at the end of the caption's label,
            // in front of the white ground it stands on.
            const Label& caption = frm.lblMusic(i);
            EXPECT_GE(frm.AccidentalSymbol(i).Left, caption.Left + caption.Width - 60);
            EXPECT_LE(frm.AccidentalSymbol(i).Left, caption.Left + caption.Width);
            EXPECT_GT(frm.fraLesson0->children().indexOf(&frm.AccidentalSymbol(i)),
                      frm.fraLesson0->children().indexOf(&frm.lblMusic(i)));
            EXPECT_EQ(frm.lblAs(i).Caption.v(), "using a key signature.");
            if (!harmonic) {
                EXPECT_FALSE(frm.lblAs(i).Visible);
            }
            remarkSeen = remarkSeen || frm.lblAs(i).Visible;
            EXPECT_EQ(frm.StaffLines(i).Top, frm.StaffLines(0).Top + LabelledScaleRowsOf(36).rowStep * (i - 1));
            EXPECT_TRUE(frm.Bar(i).Visible && frm.StaffLines(i).Visible && frm.lblMusic(i).Visible);
        }
        EXPECT_EQ(exercise.size(), 3u);
        keys += exercise;
    }
    EXPECT_TRUE(remarkSeen);
    EXPECT_GT(keys.size(), 8);
}

TEST_F(CompleteScalesTest, LessonThirtySixExerciseOneWrittenWholeScoresFullMarks) {
    Open(36, Mode::Practice);
    Generate(2);  // harmonic, treble clef
    for (int i = 1; i <= 3; ++i) {
        WriteHarmonicItem(i);
    }
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i = 1; i <= 3; ++i) ExpectUnmarked(frm.ChordSymbol(i));
    for (int n : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(n));
}

TEST_F(CompleteScalesTest, LessonThirtyFourGradedWithRightAndWrongItemsLooksAsDrawn) {
    Open(34, Mode::Practice);
    AnswerItem(1);
    AnswerItem(2);
    // Item 3: its clef swapped for another; item 4: no signature; 5 and 6
    // left alone.
    const int c3 = ClefCode(3);
    WriteClefOfCode(3, c3 == kHiddenTreble ? kHiddenBass : kHiddenTreble);
    WriteClefOfCode(4, ClefCode(4));
    PressStop();
    QImage img(14400 / 15, 5700 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    tqtest::ExpectMatchesGolden(img, "lessons/scales/golden", "lesson34_exercise1");
}

// Scales written by presses, over keys with and without their signatures,
// double flats and double sharps among them, the flattest keys both ways:
// every sign, a leger line on either side or not, keeps two white pixels
// from the note before, the bar line keeps two from the notes beside it, and
// the whole scale still fits on the staff and scores.
TEST_F(CompleteScalesTest, LessonThirtySixSignsAndBarLineKeepClearOfTheNotes) {
    QSet<int> keys, codes;
    int signs = 0, besideLegers = 0;
    for (const unsigned seed : {1u, 4u, 5u, 10u, 23u, 27u, 32u, 40u, 41u, 46u, 81u}) {
        Open(36, Mode::Practice, seed);
        Generate(2);  // harmonic, treble clef
        for (int i = 1; i <= 3; ++i) {
            const std::vector<int> notes = WriteHarmonicItem(i);
            const int key = frm.ChordSymbol(i).KeyScale;
            ASSERT_EQ(notes.size(), 25u) << "seed " << seed << " key " << key;
            keys.insert(key);
            const std::string item = "seed " + std::to_string(seed) + " key " + std::to_string(key);
            for (size_t p = 1; p < notes.size(); ++p) {
                const Note& n = frm.NoteSymbol(notes[p]);
                const Note& before = frm.NoteSymbol(notes[p - 1]);
                if (n.AccidentalName == accNone) continue;
                ++signs;
                codes.insert(n.AccidentalName);
                if (!n.LegerRects().empty() || !before.LegerRects().empty()) ++besideLegers;
                EXPECT_GE(tqtest::WhitePixelsBeforeTheSign(n, before), 2)
                    << item << " note " << p + 1 << " sign " << n.AccidentalName.v();
            }
            ExpectClearOfTheBarLine(i, notes, 13, item);
        }
        PressStop();
        EXPECT_EQ(Score(), "100%") << "seed " << seed;
    }
    EXPECT_GE(keys.size(), 14);
    for (const int code :
         {accSharp, accFlat, accNatural, accDoubleFlat, accNaturalFlat, accDoubleSharp, accNaturalSharp})
        EXPECT_TRUE(codes.contains(code)) << "sign " << code;
    EXPECT_GT(signs, 300);
    EXPECT_GE(besideLegers, 15);
}

// The widest scale, C flat's harmonic chromatic scale without a signature,
// has a sign on all but one note. With no signature asked, its notes start
// just clear of the clef rather than after a signature's room, and the staff
// then gives every sign two white pixels; the whole scale fits and scores.
TEST_F(CompleteScalesTest, LessonThirtySixWidestScaleKeepsTwoPixelsAtEverySign) {
    Open(36, Mode::Practice, 3);
    Generate(2);
    constexpr int kWidest = 3;
    ASSERT_EQ(frm.ChordSymbol(kWidest).KeyScale, -7);
    ASSERT_FALSE(frm.lblAs(kWidest).Visible) << "written without a signature";
    std::vector<int> notes;
    for (int i = 1; i <= 3; ++i) {
        const std::vector<int> written = WriteHarmonicItem(i);
        if (i == kWidest) notes = written;
    }
    ASSERT_EQ(notes.size(), 25u);
    const Staff& staff = frm.StaffLines(kWidest);
    EXPECT_LE(frm.NoteSymbol(notes.back()).HeadRect().right(),
              staff.Left + 15.0 * (staff.LineLeft + staff.LineWidth));
    int signs = 0;
    for (size_t p = 1; p < notes.size(); ++p) {
        const Note& n = frm.NoteSymbol(notes[p]);
        if (n.AccidentalName == accNone) continue;
        ++signs;
        EXPECT_GE(tqtest::WhitePixelsBeforeTheSign(n, frm.NoteSymbol(notes[p - 1])), 2)
            << "note " << p + 1 << " sign " << n.AccidentalName.v();
    }
    EXPECT_EQ(signs, 23);
    ExpectClearOfTheBarLine(kWidest, notes, 13, "widest");
    PressStop();
    EXPECT_EQ(Score(), "100%");
}

// The flattest keys started high, where the top notes need leger lines:
// their signs keep two white pixels but in C flat, where the staff's whole
// width leaves one, and none touches the note before, with or without the
// signature.
TEST_F(CompleteScalesTest, LessonThirtySixFlattestScalesStartedHighKeepTheirSignsClear) {
    for (int key : {-7, -6, -5})
        for (bool signature : {false, true})
            for (int from : {4, 5, 6}) {
                SCOPED_TRACE(::testing::Message() << "key " << key << " signature " << signature << " from " << from);
                Open(36, Mode::Practice);
                Generate(2);
                // The item's own choice, set here for each case.
                frm.StaffLines(1).NotesFromClef = !signature;
                WriteClef(1, clefTreble);
                if (signature) WriteSignatureFor(1, clefTreble, key);
                const std::vector<int> notes = WriteHarmonicChromatic(1, key, signature, from);
                ASSERT_EQ(std::count(notes.begin(), notes.end(), 0), 0) << "every note written";
                ASSERT_EQ(notes.size(), 25u);
                for (size_t p = 1; p < notes.size(); ++p) {
                    const Note& n = frm.NoteSymbol(notes[p]);
                    if (n.AccidentalName == accNone) continue;
                    EXPECT_GE(tqtest::WhitePixelsBeforeTheSign(n, frm.NoteSymbol(notes[p - 1])), key == -7 ? 1 : 2)
                        << "note " << p + 1;
                }
            }
}

// Where no signature is asked, the first note, its flat included, keeps two
// white pixels from whichever clef is written before it, written before or
// after the note, and a clef written later moves nothing. Where a signature
// is asked, the first note keeps the signature's room.
TEST_F(CompleteScalesTest, LessonThirtySixFirstNoteKeepsClearOfEveryClef) {
    Open(36, Mode::Practice);
    Generate(3);  // melodic: no item asks for a signature
    const struct {
        int kind;
        double top;
        bool clefFirst;
        int step;  // of the note, from the bottom line
    } cases[] = {{clefTreble, 105, false, -2}, {clefBass, -195, true, 0}, {clefC, -195, false, 4}};
    for (int i = 1; i <= 3; ++i) {
        const auto& c = cases[i - 1];
        ASSERT_FALSE(frm.lblAs(i).Visible);
        int clef = c.clefFirst ? WriteClef(i, c.kind, c.top) : 0;
        const int note = WriteNote(i, c.step, "Whole", "Flat");
        ASSERT_GT(note, 0);
        const Note& n = frm.NoteSymbol(note);
        ASSERT_EQ(n.AccidentalName, accFlat);
        const double left = n.Left;
        if (!clef) clef = WriteClef(i, c.kind, c.top);
        ASSERT_GT(clef, 0);
        EXPECT_EQ(n.Left, left) << "clef " << c.kind;
        QRectF ink = n.InkRect();
        for (const QRectF& r : n.AccidentalRects()) ink |= r;
        EXPECT_GE(std::floor(ink.left() / 15) - std::ceil(frm.ClefSymbol(clef).InkRect().right() / 15), 2)
            << "clef " << c.kind;
        // Far nearer the clef than after a signature's room.
        EXPECT_LT(n.Left, frm.StaffLines(i).Left + 1100);
    }

    Open(36, Mode::Practice, 3);
    Generate(2);
    int signed_ = 0;
    for (int i = 1; i <= 3; ++i) {
        if (!frm.lblAs(i).Visible) continue;
        ++signed_;
        const int note = WriteNote(i, 0, "Whole");
        ASSERT_GT(note, 0);
        // The first place a step after the signature's room, on the pixel.
        EXPECT_NEAR(frm.NoteSymbol(note).Left, frm.StaffLines(i).Left + 1100 + 471, 7.5);
    }
    ASSERT_GT(signed_, 0);
}

// A sign added to an earlier note makes its own room: that note and all
// after it move right together, those before it stay, and the next press
// lands where the preview shows it; the sign erased, the notes move back.
TEST_F(CompleteScalesTest, LessonThirtySixASignMakesRoomAndErasedGivesItBack) {
    Open(36, Mode::Practice);
    Generate(2);
    WriteClef(1, clefTreble);
    std::vector<int> notes;
    for (const int step : {2, 3, 4, 5, 6}) notes.push_back(WriteNote(1, step, "Whole"));
    auto lefts = [&] {
        std::vector<double> l;
        for (int n : notes) l.push_back(frm.NoteSymbol(n).Left);
        return l;
    };
    const std::vector<double> plain = lefts();

    Note& third = frm.NoteSymbol(notes[2]);
    const double headX = 15.0 * third.NoteLeft + 95, headY = 15.0 * third.NoteTop + 720;
    Tool(PaletteId::Accidentals, "Double Flat");
    Click(third, headX, headY);
    ASSERT_EQ(third.AccidentalName, accDoubleFlat);
    const std::vector<double> withSign = lefts();
    EXPECT_EQ(withSign[0], plain[0]);
    EXPECT_EQ(withSign[1], plain[1]);
    EXPECT_GT(withSign[2], plain[2]);
    // Those after it move as far, to the nearest whole pixel.
    for (size_t k = 3; k < notes.size(); ++k) EXPECT_NEAR(withSign[k] - plain[k], withSign[2] - plain[2], 15) << k;
    EXPECT_GE(tqtest::WhitePixelsBeforeTheSign(third, frm.NoteSymbol(notes[1])), 2);

    ClickPaletteButton(PaletteId::Notes, "Whole");
    const Staff& staff = frm.StaffLines(1);
    const double y = staff.Top + 15.0 * staff.LineTop + 300;
    HoverAt(staff.Left + 9000, y);
    const Note& preview = *frm.NotePreview;
    ASSERT_TRUE(preview.isVisibleTo(frm.fraLesson0));
    const double shown = preview.Left;
    ClickAt(staff.Left + 9000, y);
    const std::vector<Note*> six = OnStaff(frm.NoteSymbol, kNoteColumn, "1");
    ASSERT_EQ(six.size(), 6u);
    double added = 0;
    for (const Note* n : six) added = std::max(added, n->Left.v());
    EXPECT_EQ(added, shown);
    EXPECT_GT(shown, withSign.back());

    ClickPaletteButton(PaletteId::Notes, "Eraser");
    ASSERT_TRUE(frm.EraserMode());
    Click(third, headX, headY);
    ASSERT_EQ(third.AccidentalName, accNone);
    EXPECT_EQ(lefts(), plain);
}

// Notes re-spaced over the bar line keep clear of it: the last note dragged
// to the front puts the top tonic, E flat, after the line; a note erased
// before it leaves its place empty, and the first note after the line,
// dragged into that place, crosses into the first bar leaving the line's
// room behind.
TEST_F(CompleteScalesTest, LessonThirtySixNotesCrossingTheBarLineKeepClearOfIt) {
    Open(36, Mode::Practice, 23);
    Generate(2);
    // The item whose top tonic carries a sign.
    int item = 0;
    std::vector<int> notes;
    for (int i = 1; i <= 3 && !item; ++i) {
        notes = WriteHarmonicItem(i);
        ASSERT_EQ(notes.size(), 25u);
        if (frm.NoteSymbol(notes[12]).AccidentalName != accNone) item = i;
    }
    ASSERT_NE(item, 0);

    ClickPaletteButton(PaletteId::Notes, "Whole");
    Note& last = frm.NoteSymbol(notes.back());
    const double headX = 15.0 * last.NoteLeft + 95, headY = 15.0 * last.NoteTop + 720;
    Drag(last, frm.StaffLines(1).Left + 500 - last.Left + headX, headY, headX, headY);
    notes.insert(notes.begin(), notes.back());
    notes.pop_back();
    ASSERT_LT(last.Left, frm.NoteSymbol(notes[1]).Left);
    ASSERT_NE(frm.NoteSymbol(notes[13]).AccidentalName, accNone) << "a sign after the line";
    ExpectClearOfTheBarLine(item, notes, 13, "dragged");

    ClickPaletteButton(PaletteId::Notes, "Eraser");
    ASSERT_TRUE(frm.EraserMode());
    // The first press takes the sign, the next the note.
    Note& fifth = frm.NoteSymbol(notes[4]);
    if (fifth.AccidentalName != accNone) Click(fifth, 15.0 * fifth.NoteLeft + 95, 15.0 * fifth.NoteTop + 720);
    ASSERT_EQ(fifth.AccidentalName, accNone);
    const double gapLeft = fifth.Left;
    Press(fifth, 15.0 * fifth.NoteLeft + 95, 15.0 * fifth.NoteTop + 720);
    notes.erase(notes.begin() + 4);
    ASSERT_EQ(OnStaff(frm.NoteSymbol, kNoteColumn, QString::number(item)).size(), 24u);
    ExpectClearOfTheBarLine(item, notes, 12, "erased");

    ClickPaletteButton(PaletteId::Notes, "Eraser");
    ASSERT_FALSE(frm.EraserMode());
    Note& crossing = frm.NoteSymbol(notes[12]);
    const double grabX = 15.0 * crossing.NoteLeft + 95, grabY = 15.0 * crossing.NoteTop + 720;
    Drag(crossing, gapLeft + grabX, crossing.Top + grabY, grabX, grabY);
    EXPECT_EQ(crossing.RhythmicOffset, 5 * crossing.noteValue()) << "into the empty place";
    notes.insert(notes.begin() + 4, notes[12]);
    notes.erase(notes.begin() + 13);
    ExpectClearOfTheBarLine(item, notes, 13, "dragged back");
}

TEST_F(CompleteScalesTest, LessonThirtySixGradedWithRightAndWrongScalesLooksAsDrawn) {
    Open(36, Mode::Practice);
    Generate(2);  // harmonic, treble clef
    for (int i = 1; i <= 2; ++i) {
        auto notes = WriteHarmonicItem(i);
        if (i == 2) frm.NoteSymbol(notes[6]).AccidentalName = accNone;
    }
    PressStop();
    // The frame's height on a 768-pixel screen: all three rows.
    QImage img(14400 / 15, 7200 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    tqtest::ExpectMatchesGolden(img, "lessons/scales/golden", "lesson36_exercise1");
}

}  // namespace complete_scales_test
