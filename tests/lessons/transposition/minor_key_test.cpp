// Lessons 90-91 with a melody in a minor key: the answer key keeps the mode
// the exercise was drawn in, whatever the palettes do around it. The key
// name and the copy's signs are written with the palettes, and the melody's
// mode is read from the melody drawn, never from the answer key under test.
#include <QString>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_table/lesson_catalogue.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/scales/signature_answers.h"
#include "lessons/transposition/melody_copy_writer.h"
#include "lessons/transposition/transpose_melody.h"
#include "lessons/transposition/transpose_melody_check.h"
#include "palettes/palette_windows.h"
#include "platform/modal.h"
#include "players/player_file.h"
#include "support/lesson_fixture.h"
#include "theory/data_files.h"
#include "theory/key_signature.h"

namespace minor_key_test {

using namespace tq;

namespace {

constexpr const char* kLetterKeys[] = {"", "LetterC", "LetterD", "LetterE", "LetterF", "LetterG", "LetterA", "LetterB"};
constexpr int kMajor = 0;
constexpr int kMinor = 1;

double HeadX(const Note& n) { return 15.0 * n.NoteLeft + 95; }
double HeadY(const Note& n) { return 15.0 * n.NoteTop + 720; }

struct MinorKeyTest : tqtest::LessonTest {
    // Ann's block of the player file with these progress lines.
    static void WritePlayerFile(const QString& lines = {}) {
        ASSERT_TRUE(WriteEncodedFile(PlayerFilePath(), "begin\r\nname=Ann\r\n" + lines + "end\r\n"));
    }

    // The key of the melody as the student reads it off the given staff.
    int GivenKey() const { return frm.KeySign(1).KeyNewMajor; }

    // Draws exercises with `next` (its argument counts the tries from 0)
    // up to the first in minor, and writes its copy with the key name left
    // out. In lesson 91 the exercise must ask for a raised leading note that
    // a sharp or a natural writes.
    void MinorExerciseCopied(int lesson, const std::function<void(unsigned)>& next) {
        for (unsigned k = 0; k < 300; ++k) {
            next(k);
            if (HasFatalFailure()) return;
            if (!MinorMelody(g.nMelody) || (lesson == 91 && GivenKey() > 4)) continue;
            tqtest::WriteMelodyCopy(frm, {.keyName = false});
            if (lesson == 91 && SignedCopies().empty()) continue;
            return;
        }
        FAIL() << "no minor melody in lesson " << lesson;
    }
    // The first exercise after Start, in test mode, under the first seed
    // that draws it in minor.
    void OpenMinorAndCopy(int lesson) {
        MinorExerciseCopied(lesson, [&](unsigned k) { Open(lesson, Mode::Test, k + 1); });
    }

    std::vector<int> SignedCopies() {
        std::vector<int> signed_;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol(i).Tag.v().toInt() >= 6 && frm.NoteSymbol(i).AccidentalName.v() != 0)
                signed_.push_back(i);
        return signed_;
    }

    // Every sign of the copy taken off and written again as the student
    // writes it: the Accidentals palette's tool, then a press on the head.
    void SignsThroughThePalette() {
        for (int i : SignedCopies()) {
            Note& n = frm.NoteSymbol(i);
            const int code = n.AccidentalName;
            n.AccidentalName = 0;
            ClickPaletteButton(PaletteId::Accidentals, tqtest::AccidentalKey(code));
            Click(n, HeadX(n), HeadY(n));
            EXPECT_EQ(n.AccidentalName, code) << tqtest::AccidentalKey(code).toStdString();
        }
    }

    // Names the key `key` in `mode` as the student does: Major or Minor and
    // the tonic's letter on the Letter Names palette, then the tonic's sign
    // from the Accidentals palette pressed on the new name.
    void NameKey(int key, int mode) {
        ClickPaletteButton(PaletteId::LetterNames, mode == kMajor ? "Major" : "Minor");
        const int tonic = mode == kMajor ? MajorTonicLetter(key) : MinorTonicLetter(key);
        ClickPaletteButton(PaletteId::LetterNames, kLetterKeys[tonic]);
        ASSERT_TRUE(frm.ChordSymbol.IsLoaded(1) && g.SymbolInUse(1, kTranspositionKeyNameColumn)) << "no key name";
        if (const int sign = KeySignatureAccidental(tonic, key)) {
            ClickPaletteButton(PaletteId::Accidentals, sign == 1 ? "Sharp" : "Flat");
            Click(frm.ChordSymbol(1), 20, 20);
        }
        ASSERT_EQ(frm.ChordSymbol(1).KeyScale, key);
        ASSERT_EQ(frm.ChordSymbol(1).ScaleMode, mode);
    }

    void ExpectAllRight(int lesson) {
        EXPECT_EQ(Score(), "100%") << "lesson " << lesson << ", melody " << g.nMelody << ", key " << GivenKey();
        ExpectUnmarked(frm.ChordSymbol(1));
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
    }
};

TEST_F(MinorKeyTest, FirstExerciseAfterStartGradesTheKeyNameInTheMelodysMode) {
    struct Case {
        int lesson;
        int namedMode;
    };
    for (const Case c : {Case{90, kMinor}, Case{91, kMinor}, Case{90, kMajor}}) {
        SCOPED_TRACE(testing::Message() << "lesson " << c.lesson << " named in mode " << c.namedMode);
        WritePlayerFile();  // no progress: the lesson opens at its first exercise
        ASSERT_NO_FATAL_FAILURE(OpenMinorAndCopy(c.lesson));
        ASSERT_EQ(frm.nExerciseCounter, 2) << "not the first exercise";
        SignsThroughThePalette();
        ASSERT_NO_FATAL_FAILURE(NameKey(GivenKey(), c.namedMode));
        PressStop();
        if (c.namedMode == kMinor) {
            ExpectAllRight(c.lesson);
        } else {
            // The relative major has the same signature: only the mode is wrong.
            ExpectMarked(frm.ChordSymbol(1), "Incorrect key name.");
            EXPECT_NE(Score(), "100%");
        }
    }
}

// A palette closed and opened again is created afresh; that must not touch
// the exercise open under it. The exercise is one drawn after Go, whose mode
// no palette has disturbed yet.
TEST_F(MinorKeyTest, ClosingAndReopeningEveryPaletteOfTheLessonKeepsTheExercisesMode) {
    ASSERT_NO_FATAL_FAILURE(MinorExerciseCopied(91, [&](unsigned k) {
        if (k == 0) return Open(91, Mode::Practice);
        PressStop();
        modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
        PressGo();
    }));
    ASSERT_GT(frm.nExerciseCounter, 2);
    std::vector<PaletteId> reopened;
    for (const PaletteInfo& info : Palettes()) {
        QAction* entry = ViewEntry(frm, info.id);
        if (!entry->isEnabled() || !entry->isChecked()) continue;
        entry->trigger();
        ASSERT_EQ(ExistingPalette(info.id), nullptr) << info.name << " did not close";
        entry->trigger();
        ASSERT_NE(ShownPalette(info.id), nullptr);
        reopened.push_back(info.id);
    }
    EXPECT_NE(std::ranges::find(reopened, PaletteId::LetterNames), reopened.end());
    SignsThroughThePalette();
    ASSERT_NO_FATAL_FAILURE(NameKey(GivenKey(), kMinor));
    PressStop();
    ExpectAllRight(91);
}

// A player file whose progress puts the lesson at its last exercise: the
// exercise drawn there keeps its mode as well.
TEST_F(MinorKeyTest, APlayerFileAtTheLastExerciseOpensItInTheMelodysMode) {
    for (int lesson : {90, 91}) {
        SCOPED_TRACE(lesson);
        const int exercises = LessonInfoOf(lesson).exercises;
        WritePlayerFile(QStringLiteral("lesson%1=L%2S100M%3Q7\r\n").arg(lesson).arg(exercises + 1).arg(exercises));
        ASSERT_NO_FATAL_FAILURE(OpenMinorAndCopy(lesson));
        ASSERT_EQ(frm.nExerciseCounter, Lessons()[lesson].rules.finalCounter - 1) << "not the last exercise";
        SignsThroughThePalette();
        ASSERT_NO_FATAL_FAILURE(NameKey(GivenKey(), kMinor));
        PressStop();
        ExpectAllRight(lesson);
    }
}

}  // namespace

}  // namespace minor_key_test
