// Lessons 73 and 76 the student's way: key signatures, chords and key names
// written with the palettes and the mouse, then Stop.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStatusBar>

#include "canvas/press_plan.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/sevenths/dom7_check.h"
#include "lessons/sevenths/seventh_writer.h"
#include "lessons/triads/chords_differ.h"
#include "platform/twips.h"
#include "support/golden.h"
#include "theory/chord_spelling.h"
#include "theory/keys.h"
#include "theory/pitch.h"

namespace tqtest {
namespace write_dom7th_test {

using namespace tq;

namespace {

const QString kIncorrectChord = QStringLiteral("Incorrect Chord.");
const QString kIncorrectKeySignature = QStringLiteral("Incorrect Key Signature.");
const QString kIncorrectDominant = QStringLiteral("Incorrect Dominant 7th.");
const QString kIncorrectKeyOrDominant = QStringLiteral("Incorrect Key or Dominant 7th.");

class WriteDom7thInversions : public SeventhLessonTest {
protected:
    // An exercise in a minor key of three flats or more, whose leading
    // note needs a natural sign.
    void OpenFlatMinorKey(Mode mode) {
        OpenUntil(73, mode, [this] { return Key().ScaleMode == 1 && Key().KeyScale <= -3; });
    }
    MusicKey& Key() { return frm.ChordSymbol(1); }

    // The key's dominant seventh in `inversion` on bar b, with the
    // accidentals the signature does not give.
    std::vector<ChordNote> Chord(int inversion) const {
        const MusicKey& key = frm.ChordSymbol(1);
        return Dom7th(key.KeyScale, key.ScaleMode != 0, inversion, key.KeyScale.v());
    }

    void ExpectNothingRed() {
        ExpectUnmarked(Key());
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
        for (int i : InUseIndexes(frm.KeySign, kKeySignColumn)) ExpectUnmarked(frm.KeySign(i));
    }
};

TEST_F(WriteDom7thInversions, AFlatMinorKeyWrittenRightScoresFullAndIsSaved) {
    OpenFlatMinorKey(Mode::Test);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText().left(4), "73. ");
    WriteSignature(2, Key().KeyScale);
    // Any order of the four positions.
    for (int b = 1; b <= 4; ++b) WriteChord(b + 1, Chord(4 - b));
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectNothingRed();
    EXPECT_EQ(SavedLine(73), "L3S100M1Q1");
}

TEST_F(WriteDom7thInversions, PracticeModeSavesNothing) {
    OpenFlatMinorKey(Mode::Practice);
    WriteSignature(2, Key().KeyScale);
    for (int b = 1; b <= 4; ++b) WriteChord(b + 1, Chord(b - 1));
    PressStop();
    EXPECT_EQ(Score(), "100%");
    EXPECT_EQ(SavedLine(73), "");
}

TEST_F(WriteDom7thInversions, ALeadingNoteWithoutItsNaturalFailsItsChord) {
    OpenFlatMinorKey(Mode::Test);
    WriteSignature(2, Key().KeyScale);
    std::vector<std::vector<int>> bars;
    for (int b = 1; b <= 4; ++b) {
        std::vector<ChordNote> chord = Chord(b - 1);
        // In first inversion the leading note stands lowest.
        if (b == 2) {
            ASSERT_EQ(chord[0].accidental, accNatural);
            chord[0].accidental = accNone;
        }
        bars.push_back(WriteChord(b + 1, chord));
    }
    PressStop();
    EXPECT_EQ(Score(), "75%");
    for (int i : bars[1]) ExpectMarked(frm.NoteSymbol(i), kIncorrectNotesOrPosition);
    for (int b : {0, 2, 3})
        for (int i : bars[static_cast<size_t>(b)]) ExpectUnmarked(frm.NoteSymbol(i));
    ExpectMarked(Key(), kIncorrectChord);
}

TEST_F(WriteDom7thInversions, TwoChordsAtEqualHeightsNeitherScore) {
    OpenFlatMinorKey(Mode::Test);
    WriteSignature(2, Key().KeyScale);
    const std::vector<int> first = WriteChord(2, Chord(0));
    const std::vector<int> second = WriteChord(3, Chord(1));
    const std::vector<int> again = WriteChord(4, Chord(0));
    // Third inversion with its top note a letter too high.
    std::vector<ChordNote> wrong = Chord(3);
    wrong[3].step += 1;
    wrong[3].letter = LetterAbove(wrong[3].letter, 1);
    wrong[3].accidental = accNone;
    const std::vector<int> last = WriteChord(5, wrong);
    PressStop();
    EXPECT_EQ(Score(), "25%");
    for (int i : first) ExpectUnmarked(frm.NoteSymbol(i));
    for (int i : second) ExpectUnmarked(frm.NoteSymbol(i));
    for (int i : again) ExpectMarked(frm.NoteSymbol(i), kIncorrectNotes);
    for (int i : last) ExpectMarked(frm.NoteSymbol(i), kIncorrectNotesOrPosition);
    ExpectMarked(Key(), kIncorrectChord);
}

TEST_F(WriteDom7thInversions, ASignOnAWrongStepFailsEveryChord) {
    OpenFlatMinorKey(Mode::Test);
    WriteSignature(2, Key().KeyScale, 2);
    std::vector<int> notes;
    for (int b = 1; b <= 4; ++b)
        for (int i : WriteChord(b + 1, Chord(b - 1))) notes.push_back(i);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    const std::vector<int> signs = InUseIndexes(frm.KeySign, kKeySignColumn);
    EXPECT_EQ(static_cast<int>(signs.size()), -Key().KeyScale);
    for (int i : signs) ExpectMarked(frm.KeySign(i), kIncorrectKeySignature);
    ExpectMarked(Key(), kIncorrectKeySignature);
    for (int i : notes) ExpectUnmarked(frm.NoteSymbol(i));
}

// The first bar shares its staff with the key signature. A Sharp pressed a
// few pixels off a leading note's head there (under where its sign stands,
// under the head, right of it) is a missed aim at that note: it adds no sign
// to the signature, which stays right, and says why, as its preview did.
TEST_F(WriteDom7thInversions, ASharpPressedJustOffAHeadInTheFirstBarLeavesTheSignatureAlone) {
    OpenUntil(73, Mode::Practice, [this] {
        return Key().ScaleMode == 1 && Key().KeyScale == 2 && frm.ClefSymbol(1).Clef == clefC;
    });
    WriteSignature(2, Key().KeyScale);
    // First inversion first: the leading note stands lowest in bar 1, with
    // no other head below it.
    std::vector<std::vector<int>> bars;
    for (int b = 1; b <= 4; ++b) bars.push_back(WriteChord(b + 1, Chord(b % 4)));
    int leading = 0;
    for (int i : bars[0])
        if (frm.NoteSymbol(i).AccidentalName == accSharp) leading = i;
    ASSERT_NE(leading, 0) << "bar 1 has no raised leading note";
    const std::vector<int> signs = InUseIndexes(frm.KeySign, kKeySignColumn);
    ASSERT_EQ(signs.size(), 2u);
    std::vector<int> accidentals;
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) accidentals.push_back(frm.NoteSymbol(i).AccidentalName);

    ClickPaletteButton(PaletteId::Accidentals, "Sharp");
    // Pixels from the head's centre, below it (above it stands the next
    // head, whose zone takes a press there): left of it, under where its
    // sign stands, under the head, and right of it.
    const struct {
        double dx, dy;
    } kOff[] = {{-16, 12}, {-10, 9}, {-24, 13}, {0, 14}, {12, 10}};
    for (const auto& off : kOff) {
        SCOPED_TRACE("press " + std::to_string(off.dx) + ", " + std::to_string(off.dy) + " px off the head");
        const QPointF head = frm.NoteSymbol(leading).HeadRect().center();
        const QPointF at(head.x() + kTwipsPerPixel * off.dx, head.y() + kTwipsPerPixel * off.dy);
        // Its preview shows nothing written, and the press's own words.
        const PressPlan plan = PlanPressAt(frm, at / kTwipsPerPixel);
        EXPECT_TRUE(plan.symbols.empty()) << "the preview writes a symbol";
        QString said;
        const QMetaObject::Connection shown = QObject::connect(
            frm.statusBar(), &QStatusBar::messageChanged, [&said](const QString& m) {
                if (!m.isEmpty()) said = m;
            });
        ClickAt(at.x(), at.y());
        QObject::disconnect(shown);
        EXPECT_EQ(InUseIndexes(frm.KeySign, kKeySignColumn), signs);
        std::vector<int> now;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) now.push_back(frm.NoteSymbol(i).AccidentalName);
        EXPECT_EQ(now, accidentals);
        EXPECT_FALSE(said.isEmpty()) << "the press does not say why it wrote nothing";
        if (!plan.words.isEmpty()) {
            EXPECT_EQ(said.toStdString(), plan.words.toStdString());
        }
    }
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectNothingRed();
}

class WriteDom7thOnLowestNote : public SeventhLessonTest {
protected:
    // An exercise asking for two keys, whose letter stands low enough on
    // the staff that bar 3's chord, an octave higher, still fits under the
    // top of the staff's box, where the student's presses reach.
    void OpenTwoKeys(Mode mode) {
        OpenUntil(76, mode, [this] {
            const QRegularExpressionMatch m = QRegularExpression("using ([A-G]) ").match(Instruction());
            letter = m.hasMatch() ? QStringLiteral("CDEFGAB").indexOf(m.captured(1)) + 1 : 0;
            return Instruction().contains("two keys") && letter && LettersBetween(LetterAtStep(0), letter) <= 2;
        });
    }
    QString Instruction() const { return (*frm.lblLessonName)->toPlainText(); }

    // The major key whose dominant seventh, in position p, has the
    // instruction's letter lowest and unaltered.
    int MajorKeyOfBar(int p) const {
        for (int key = -7; key <= 7; ++key) {
            const int root = LetterAbove(TonicLetterOfMajor(key), 4);
            if (LetterAbove(root, 2 * p) == letter && SignatureAccidental(letter, key) == accNone) return key;
        }
        ADD_FAILURE() << "no key for position " << p;
        return 0;
    }
    std::vector<ChordNote> Chord(int p, int octaves = 0) const {
        return Dom7th(MajorKeyOfBar(p), false, p, std::nullopt, octaves);
    }

    void ChooseSecondRow() { Click(frm.lblAs(6), 60, 60); }

    int letter = 0;
};

TEST_F(WriteDom7thOnLowestNote, TwoKeysWrittenRightScoreFull) {
    OpenTwoKeys(Mode::Test);
    EXPECT_EQ(frm.lblAs(5).Caption.v(), "key:  1.");
    EXPECT_EQ(frm.lblAs(6).Caption.v(), "          2.");
    for (int b = 1; b <= 4; ++b) WriteChord(b + 1, Chord(b - 1));
    for (int b = 1; b <= 4; ++b) NameKey(MajorKeyOfBar(b - 1), false);
    ChooseSecondRow();
    for (int b = 1; b <= 4; ++b) NameKey(MajorKeyOfBar(b - 1) - 3, true);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
    for (int i : InUseIndexes(frm.ChordSymbol, 1)) ExpectUnmarked(frm.ChordSymbol(i));
    for (int b = 1; b <= 4; ++b) ExpectUnmarked(frm.lblAs(b));
    EXPECT_EQ(SavedLine(76), "L3S100M1Q1");
}

TEST_F(WriteDom7thOnLowestNote, WrongModesAndAlteredLowestNotesFailTheirBarsAlone) {
    OpenTwoKeys(Mode::Test);
    const std::vector<int> bar1 = WriteChord(2, Chord(0));
    const std::vector<int> bar2 = WriteChord(3, Chord(1));
    // Bar 3 an octave higher, above the staff.
    const std::vector<ChordNote> high = Chord(2, 1);
    ASSERT_GE(high.front().step, 7);
    const std::vector<int> bar3 = WriteChord(4, high);
    std::vector<ChordNote> sharpened = Chord(3);
    sharpened[0].accidental = accSharp;
    const std::vector<int> bar4 = WriteChord(5, sharpened);
    // Keys for bars 1-3 only; bar 2's second key has the right signature
    // but the first key's mode.
    int second2 = 0;
    for (int b = 1; b <= 3; ++b) NameKey(MajorKeyOfBar(b - 1), false);
    ChooseSecondRow();
    for (int b = 1; b <= 3; ++b) {
        const int t = NameKey(MajorKeyOfBar(b - 1) - 3, b != 2);
        if (b == 2) second2 = t;
    }
    PressStop();
    EXPECT_EQ(Score(), "50%");
    // Bar 2's chord and first key are right: only its second key is red.
    for (int i : bar1) ExpectUnmarked(frm.NoteSymbol(i));
    for (int i : bar2) ExpectUnmarked(frm.NoteSymbol(i));
    for (int i : bar3) ExpectUnmarked(frm.NoteSymbol(i));
    for (int i : bar4) ExpectMarked(frm.NoteSymbol(i), kIncorrectDominant);
    for (int i : InUseIndexes(frm.ChordSymbol, 1)) ExpectUnmarked(frm.ChordSymbol(i));
    ExpectMarked(frm.ChordRoman(second2), kIncorrectKeyOrDominant);
    for (int b = 1; b <= 3; ++b) ExpectUnmarked(frm.lblAs(b));
    ExpectMarked(frm.lblAs(4), "Missing Key");

    QImage img(15400 / 15, 4200 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    ExpectMatchesGolden(img, "lessons/sevenths/golden", "lesson76_two_keys");
}

}  // namespace

}  // namespace write_dom7th_test
}  // namespace tqtest
