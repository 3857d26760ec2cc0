// Major and Minor on the Letter Names palette after a key name is written:
// in every lesson that names keys with the palette, the name just written
// turns into the mode pressed; a mode chosen before the letter and pressed
// again while lines are free is the next name's, and the name before stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "palettes/palette_windows.h"
#include "support/lesson_fixture.h"

namespace key_name_mode_test {

using namespace tq;

namespace {

constexpr int kDMajor = 2, kDMinor = -1, kAMajor = 3, kAMinor = 0, kFMajor = -1;

struct KeyNameModeTest : tqtest::LessonTest {
    std::vector<MusicKey*> Names() {
        std::vector<MusicKey*> names;
        for (ControlArray<MusicKey>* keys : {&frm.ChordSymbol, &frm.ChordRoman})
            for (int i = 1; i <= keys->UBound(); ++i)
                if (keys->IsLoaded(i)) names.push_back(&(*keys)(i));
        return names;
    }
    // The letter pressed; the key name it wrote (null when none).
    MusicKey* PressLetter(const char* letter) {
        const std::vector<MusicKey*> before = Names();
        ClickPaletteButton(PaletteId::LetterNames, letter);
        MusicKey* written = nullptr;
        for (MusicKey* name : Names())
            if (std::find(before.begin(), before.end(), name) == before.end()) written = name;
        return written;
    }
    // The row or column the palette fills chosen, where the lesson has one.
    void ChooseAnswerRow(int lesson) {
        if (lesson == 49 || lesson == 65) Click(frm.lblMusic(4), 20, 20);
        if (lesson == 74 || lesson == 78) Click(frm.lblPunc(2), 50, 50);
        if (lesson == 76 && frm.lblAs.UBound() > 5) Click(frm.lblAs(5), 20, 20);
    }
};

}  // namespace

TEST_F(KeyNameModeTest, MajorOrMinorAfterTheLetterTurnsTheNameJustWrittenNotOneWhoseModeWasChosen) {
    for (int lesson : {9, 11, 16, 23, 49, 52, 54, 65, 67, 69, 74, 76, 77, 78, 90, 91, 92}) {
        SCOPED_TRACE(lesson);
        Open(lesson, Mode::Practice);
        ChooseAnswerRow(lesson);
        // The palette opens in major: D major, then A major where a second
        // line takes it; Minor and Major turn the name written last.
        MusicKey* name = PressLetter("LetterD");
        ASSERT_NE(name, nullptr) << "no key name written";
        EXPECT_EQ(name->ScaleMode, 0);
        EXPECT_EQ(name->KeyScale, kDMajor);
        MusicKey* second = PressLetter("LetterA");
        MusicKey* turned = second ? second : name;
        const int key = second ? kAMajor : kDMajor;
        ASSERT_EQ(turned->KeyScale, key);
        ClickPaletteButton(PaletteId::LetterNames, "Minor");
        EXPECT_EQ(turned->ScaleMode, 1) << "Minor after the letter";
        EXPECT_EQ(turned->KeyScale, second ? kAMinor : kDMinor);
        // Turned, its mode is chosen: Major now is the next name's while a
        // line is free for one, and turns the name back where none is.
        ClickPaletteButton(PaletteId::LetterNames, "Major");
        MusicKey* next = PressLetter("LetterC");
        if (next) {
            EXPECT_EQ(turned->ScaleMode, 1) << "the turned name stays";
            EXPECT_EQ(next->ScaleMode, 0);
        } else {
            EXPECT_EQ(turned->ScaleMode, 0) << "Major on the last line turns the name back";
            EXPECT_EQ(turned->KeyScale, key);
        }
        if (second) {
            EXPECT_EQ(name->ScaleMode, 0) << "the name before is left as it was";
            EXPECT_EQ(name->KeyScale, kDMajor);
        }
    }
    // Minor pressed before the letter chooses that name's mode; Major
    // pressed next, while a line is free, is the next name's choice, so "a
    // minor" stays and "F major" follows. On the one key line of 90 the
    // same Major can only mean the name written, and turns it.
    for (int lesson : {11, 49, 69, 90}) {
        SCOPED_TRACE(lesson);
        Open(lesson, Mode::Practice);
        ChooseAnswerRow(lesson);
        ClickPaletteButton(PaletteId::LetterNames, "Minor");
        MusicKey* first = PressLetter("LetterA");
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(first->ScaleMode, 1);
        ClickPaletteButton(PaletteId::LetterNames, "Major");
        if (lesson == 90) {
            EXPECT_EQ(first->ScaleMode, 0);
            EXPECT_EQ(first->KeyScale, kAMajor);
            continue;
        }
        EXPECT_EQ(first->ScaleMode, 1);
        EXPECT_EQ(first->KeyScale, kAMinor);
        MusicKey* next = PressLetter("LetterF");
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->ScaleMode, 0);
        EXPECT_EQ(next->KeyScale, kFMajor);
        EXPECT_EQ(first->ScaleMode, 1);
    }
}

}  // namespace key_name_mode_test
