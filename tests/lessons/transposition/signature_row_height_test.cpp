// Lesson 94's instrument tasks with the answer row standing at every height
// past a staff step (0..74 twips lower than the lesson lays it): the clef and
// the signature of the instrument's written key pressed as a student clicks,
// each sign on a pixel row of its line's or space's hit band. Where the row
// stands on the frame must not change the verdict on the signature.
#include <QString>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "support/lesson_fixture.h"
#include "symbols/accidental.h"

namespace signature_row_height_test {

using namespace tq;

namespace {

constexpr int kAnswerClefSegment = 6;
constexpr int kAnswerKeySegment = 7;
constexpr int kAnswerRowLastSegment = 10;

// Steps below the top line of the treble clef's signs in the order they are
// written: flats B E A D G C F, sharps F C G D A E B; the bass clef writes
// each two steps lower.
constexpr int kTrebleFlatSteps[] = {4, 1, 5, 2, 6, 3, 7};
constexpr int kTrebleSharpSteps[] = {0, 3, -1, 2, 5, 1, 4};

const char* const kInstruments[] = {"saxophone", "clarinet", "trumpet", "horn"};

struct Task {
    unsigned seed;
    std::string what;
};

class SignatureRowHeightTest : public tqtest::LessonTest {
protected:
    static int Px(double twips) { return static_cast<int>(std::floor(twips / 15)); }

    // The frame pixel row a line or space of the staff is drawn on, `step`
    // steps below the top line.
    static int RowOf(const Staff& s, int step) {
        return Px(s.Top + 15.0 * s.LineTop + step * 7.5 * s.LineSpace);
    }

    // The exercise that `seed` draws, laid out in the open lesson as the
    // next exercise is.
    void Draw(unsigned seed) {
        PrepareGenerator(94, 1, seed);
        Lessons()[94].generate(frm);
    }

    // One seed for each instrument and given clef, the first found.
    std::vector<Task> InstrumentTasks() {
        std::map<std::pair<std::string, int>, unsigned> found;
        for (unsigned seed = 1; seed <= 1000 && found.size() < 8; ++seed) {
            Draw(seed);
            const QString caption = frm.lblAs.IsLoaded(1) ? frm.lblAs(1).Caption.v() : QString();
            for (const char* word : kInstruments)
                if (caption.contains(QLatin1String(word)))
                    found.emplace(std::make_pair(std::string(word), frm.ClefSymbol(1).Clef.v()), seed);
        }
        std::vector<Task> tasks;
        for (const auto& [key, seed] : found)
            tasks.push_back({seed, key.first + (key.second == clefTreble ? " treble" : " bass")});
        return tasks;
    }

    // The answer row moved `down` twips lower, as a row laid elsewhere on
    // the frame stands.
    void LowerAnswerRow(double down) {
        for (int s = kAnswerClefSegment; s <= kAnswerRowLastSegment; ++s)
            frm.StaffLines(s).Top = frm.StaffLines(s).Top + down;
    }
};

TEST_F(SignatureRowHeightTest, RightSignatureIsRightWhereverTheRowStands) {
    Open(94, Mode::Practice);
    const std::vector<Task> tasks = InstrumentTasks();
    ASSERT_EQ(tasks.size(), 8u) << "every instrument with each given clef";
    // The pixel rows of a band a press may take, from the drawn line or
    // space: one above to two below it; the signs of one signature take
    // them in turn, each row height starting on the next.
    const int kBand[] = {-1, 0, 1, 2};
    int refused = 0;
    for (int down = 0; down < 75; ++down) {
        const Task& task = tasks[static_cast<size_t>(down) % tasks.size()];
        Draw(task.seed);
        LowerAnswerRow(down);
        const int clefKind = frm.ClefSymbol(1).Clef.v();
        const int key = frm.ChordSymbol(0).KeyScale.v();
        SCOPED_TRACE(task.what + ", seed " + std::to_string(task.seed) + ", answer key " + std::to_string(key) +
                     ", row " + std::to_string(down) + " twips lower");

        ClickPaletteButton(PaletteId::Clef, clefKind == clefTreble ? "Treble" : "Bass");
        const Staff& clefStaff = frm.StaffLines(kAnswerClefSegment);
        // The G line for the treble clef, the F line for the bass clef.
        ClickAt(15.0 * (Px(clefStaff.Left) + 20), 15.0 * RowOf(clefStaff, clefKind == clefTreble ? 6 : 2));

        const Staff& s = frm.StaffLines(kAnswerKeySegment);
        if (key != 0) ClickPaletteButton(PaletteId::Accidentals, key > 0 ? "Sharp" : "Flat");
        std::vector<int> steps;
        for (int k = 0; k < std::abs(key); ++k) {
            steps.push_back((key > 0 ? kTrebleSharpSteps : kTrebleFlatSteps)[k] + (clefKind == clefTreble ? 0 : 2));
            // Each sign pressed in its own column, right of the one before.
            ClickAt(15.0 * (Px(s.Left + 15 + kKeySignatureStep * k) + 4), 15.0 * (RowOf(s, steps.back()) + kBand[(down + k) % 4]));
        }
        const std::vector<int> signs =
            tqtest::LoadedInUse(frm.KeySign, kKeySignColumn, QString::number(kAnswerKeySegment));
        ASSERT_EQ(signs.size(), steps.size());
        // The presses wrote the signature the student means: each sign a
        // step away from the first for each step between their places.
        for (size_t k = 1; k < signs.size(); ++k)
            ASSERT_EQ(frm.KeySign(signs[k]).Top - frm.KeySign(signs[0]).Top, 75.0 * (steps[k] - steps[0]));

        PressStop();
        bool red = false;
        for (int i : InUseIndexes(frm.KeySign, kKeySignColumn))
            red = red || (frm.KeySign.IsLoaded(i) && frm.KeySign(i).ToolTipText.v() == "Incorrect Key Signature.");
        EXPECT_FALSE(red);
        if (red) ++refused;
    }
    EXPECT_EQ(refused, 0) << "of 75 row heights";
}

}  // namespace

}  // namespace signature_row_height_test
