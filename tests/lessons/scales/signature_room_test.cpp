// The short staves of the key-signature lessons hold a whole signature:
// seven sharps or seven flats, given (9, 11) or written sign by sign by the
// student (10, 12), in the treble and the bass clef, end at least six white
// pixels before the staff's lines do, so that the signature reads as one
// standing on the staff and not as running off it.
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "lessons/scales/signature_answers.h"
#include "platform/random.h"
#include "symbols/accidental.h"
#include "symbols/clef.h"
#include "symbols/staff.h"
#include "support/note_ink.h"

namespace tqtest {
namespace signature_room_test {

namespace {

using namespace tq;

constexpr int kWhiteAtTheEnd = 6;

// The whole white pixels between ink ending at `right` and the end of the
// staff's lines.
int WhiteBeforeTheLinesEnd(const Staff& staff, double right) {
    const double end = staff.Left + 15.0 * (staff.LineLeft + staff.LineWidth);
    return static_cast<int>(std::floor(end / 15 + 1e-9) - std::ceil(right / 15 - 1e-9));
}

class SignatureRoom : public SignatureLessonTest, public testing::WithParamInterface<int> {};

TEST_P(SignatureRoom, ASevenSignSignatureEndsWellBeforeTheLines) {
    const int lesson = GetParam();
    const bool written = lesson == 10 || lesson == 12;
    int checked = 0;
    for (unsigned seed : {20261212u, 1u, 2u, 3u}) {
        Open(lesson, Mode::Practice, seed);
        for (int counter : {2, 3, 4, 5}) {
            Randomize(seed + static_cast<unsigned>(counter));
            Generate(counter);
            for (int s = 1; s <= frm.StaffLines.UBound(); ++s) {
                if (!frm.StaffLines.IsLoaded(s) || !frm.StaffLines(s).Visible) continue;
                const Staff& staff = frm.StaffLines(s);
                double right = -std::numeric_limits<double>::infinity();
                int signs = 0;
                if (written) {
                    // The widest there is, written on the first two staves.
                    if (s > 2) continue;
                    WriteSignature(s, s == 1 ? 7 : -7);
                    for (int k : InUseIndexes(frm.KeySign, kKeySignColumn))
                        if (frm.KeySign.IsLoaded(k) && frm.KeySign(k).Tag.v() == QString::number(s)) {
                            right = std::max(right, frm.KeySign(k).InkRect().right());
                            ++signs;
                        }
                    EXPECT_EQ(signs, 7) << "staff " << s;
                } else {
                    const Accidental& given = frm.KeySign(s);
                    if (std::abs(given.KeyNewMajor.v()) < 7) continue;
                    right = given.InkRect().right();
                }
                ++checked;
                EXPECT_GE(WhiteBeforeTheLinesEnd(staff, right), kWhiteAtTheEnd)
                    << "seed " << seed << " exercise " << counter - 1 << " staff " << s << " clef "
                    << frm.ClefSymbol(s).Clef.v();
            }
        }
    }
    EXPECT_GT(checked, 0) << "no signature of seven signs came";
}

INSTANTIATE_TEST_SUITE_P(Lessons, SignatureRoom, testing::Values(10, 11, 12),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

// A signature written sign by sign keeps two white pixels between
// neighbouring signs at 1x, as a given one does: every key of one to seven
// sharps or flats, in the treble clef (10) and the bass clef (12).
class WrittenSignatureSpacing : public SignatureLessonTest, public testing::WithParamInterface<int> {};

TEST_P(WrittenSignatureSpacing, NeighbouringSignsKeepTwoWhitePixelsApart) {
    Open(GetParam(), Mode::Practice, 20261212u);
    Generate(2);
    int staff = 0;
    for (int key = -7; key <= 7; ++key) {
        if (key == 0) continue;
        ++staff;
        ASSERT_TRUE(frm.StaffLines.IsLoaded(staff) && frm.StaffLines(staff).Visible) << "staff " << staff;
        WriteSignature(staff, key);
        std::vector<const Accidental*> signs;
        for (int k : InUseIndexes(frm.KeySign, kKeySignColumn))
            if (frm.KeySign.IsLoaded(k) && frm.KeySign(k).Tag.v() == QString::number(staff))
                signs.push_back(&frm.KeySign(k));
        ASSERT_EQ(static_cast<int>(signs.size()), std::abs(key)) << "key " << key;
        std::sort(signs.begin(), signs.end(), [](const Accidental* a, const Accidental* b) { return a->Left < b->Left; });
        for (size_t n = 1; n < signs.size(); ++n)
            EXPECT_GE(WhitePixelsBetweenWhole(*signs[n - 1], *signs[n]), 2)
                << "key " << key << " signs " << n << " and " << n + 1 << " clef " << frm.ClefSymbol(staff).Clef.v();
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, WrittenSignatureSpacing, testing::Values(10, 12),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

}  // namespace

}  // namespace signature_room_test
}  // namespace tqtest
