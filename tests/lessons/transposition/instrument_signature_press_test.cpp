// Lesson 94's instrument tasks answered with the key signature a student
// writes in the window: the answer clef, then each sign pressed at the
// centre pixel of its line or space, one column after another right of the
// clef, as the pointer clicks (15 twips a pixel). The signature of the
// instrument's written key must pass whatever the staff's height.
#include <QString>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "support/lesson_fixture.h"
#include "symbols/accidental.h"

namespace instrument_signature_press_test {

using namespace tq;

namespace {

constexpr int kAnswerClefSegment = 6;
constexpr int kAnswerKeySegment = 7;

// Staff steps above the bottom line of the treble clef's signs in the order
// they are written: flats B E A D G C F, sharps F C G D A E B.
constexpr int kTrebleFlatSteps[] = {4, 7, 3, 6, 2, 5, 1};
constexpr int kTrebleSharpSteps[] = {8, 5, 9, 6, 3, 7, 4};

// The written key of each instrument, in fifths above the sounding key: the
// E-flat instrument is written a major sixth higher, the B-flat ones a major
// second higher, the horn in F a perfect fifth higher.
struct Instrument {
    const char* word;
    int fifths;
};
constexpr Instrument kInstruments[] = {{"saxophone", 3}, {"clarinet", 2}, {"trumpet", 2}, {"horn in F", 1}};

class InstrumentSignaturePressTest : public tqtest::LessonTest {
protected:
    int Px(double twips) const { return static_cast<int>(std::floor(twips / 15)); }

    // A click at the centre of frame pixel (px, py), as the window system
    // reports it.
    void ClickPixel(int px, int py) { ClickAt(15.0 * px, 15.0 * py); }

    // The frame pixel row the staff's line or space `step` (0 the bottom
    // line) is drawn on: lines 10 pixels apart from the top line, a space
    // halfway between two.
    int RowOf(const Staff& s, int step) const {
        const int topLine = Px(s.Top) + s.LineTop.v();
        return topLine + (8 - step) * s.LineSpace.v() / 2;
    }
};

TEST_F(InstrumentSignaturePressTest, SignatureOfTheWrittenKeyPressedAsAStudentClicksPasses) {
    std::set<std::tuple<std::string, int, int>> met;
    int cases = 0;
    int failed = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        Open(94, Mode::Practice, seed);
        const QString caption = frm.lblAs.IsLoaded(1) ? frm.lblAs(1).Caption.v() : QString();
        const Instrument* instrument = nullptr;
        for (const Instrument& i : kInstruments)
            if (caption.contains(QLatin1String(i.word))) instrument = &i;
        if (!instrument) continue;
        const int given = frm.KeySign(1).KeyNewMajor;
        const int clefKind = frm.ClefSymbol(1).Clef.v();
        if (!met.insert({instrument->word, given, clefKind}).second) continue;
        const int answerKey = given + instrument->fifths;
        const std::string where = "seed " + std::to_string(seed) + " " + caption.toStdString() + ", given key " +
                                  std::to_string(given) + (clefKind == clefTreble ? " treble" : " bass") +
                                  ", answer key " + std::to_string(answerKey);
        SCOPED_TRACE(where);
        ASSERT_LE(std::abs(answerKey), 7);

        // The clef on its own line: the G line for the treble, the F line for the bass.
        ClickPaletteButton(PaletteId::Clef, clefKind == clefTreble ? "Treble" : "Bass");
        const Staff& clefStaff = frm.StaffLines(kAnswerClefSegment);
        ClickPixel(Px(clefStaff.Left) + 20, RowOf(clefStaff, clefKind == clefTreble ? 2 : 6));
        ASSERT_TRUE(frm.ClefSymbol.IsLoaded(2) && g.SymbolInUse(2, kClefColumn));

        const Staff& s = frm.StaffLines(kAnswerKeySegment);
        const int down = clefKind == clefTreble ? 0 : 2;
        ClickPaletteButton(PaletteId::Accidentals, answerKey > 0 ? "Sharp" : "Flat");
        for (int k = 0; k < std::abs(answerKey); ++k) {
            const int step = (answerKey > 0 ? kTrebleSharpSteps : kTrebleFlatSteps)[k] - down;
            // Each sign's own column, a step on from the one before.
            ClickPixel(Px(s.Left + 15 + kKeySignatureStep * k) + 4, RowOf(s, step));
        }
        ASSERT_EQ(static_cast<int>(tqtest::LoadedInUse(frm.KeySign, kKeySignColumn, QString::number(kAnswerKeySegment)).size()),
                  std::abs(answerKey));
        PressStop();
        bool red = false;
        for (int i : InUseIndexes(frm.KeySign, kKeySignColumn))
            if (frm.KeySign.IsLoaded(i) && frm.KeySign(i).ToolTipText.v() == QStringLiteral("Incorrect Key Signature."))
                red = true;
        ++cases;
        if (red) {
            ++failed;
            std::string tops;
            for (int i : tqtest::LoadedInUse(frm.KeySign, kKeySignColumn, QString::number(kAnswerKeySegment)))
                tops += " " + std::to_string(frm.KeySign(i).Top.v()) + "@" + std::to_string(frm.KeySign(i).Left.v());
            ADD_FAILURE() << "signature red; staff Top " << s.Top.v() << " Left " << s.Left.v() << ", signs" << tops;
        }
    }
    std::printf("%d cases, %d failed\n", cases, failed);
    EXPECT_GE(cases, 20);
}

}  // namespace

}  // namespace instrument_signature_press_test
