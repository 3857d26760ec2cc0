// The item letters "a)" .. "g)" stand over the bars of lessons 53, 56, 60,
// 62 and 75, above the staff's reach: a note pressed on the third leger line
// or the space above it (the highest place a press writes) under a letter,
// or beside it, is written on the bar's staff where the preview showed it,
// and its ink keeps two white pixels from the letter's.
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "support/lesson_fixture.h"
#include "support/note_ink.h"
#include "symbols/engraving.h"

namespace item_letter_press_test {

using namespace tq;

namespace {

constexpr double kPixel = 15;
constexpr double kHalfStep = 37.5;
constexpr int kThirdLegerLineAbove = 14;
constexpr int kSpaceOverThirdLegerLine = 15;

double HeadCentre(const Note& n) { return n.Top + 15.0 * n.NoteTop + symbols::kHeadCentreY; }

struct ItemLetterPress : tqtest::LessonTest {
    // The item letters shown over the bars, left to right.
    std::vector<Label*> Letters() {
        static const QRegularExpression letter(QStringLiteral("^[a-g]\\)$"));
        std::vector<Label*> found;
        for (int i = 1; i <= frm.lblAs.UBound(); ++i)
            if (frm.lblAs.IsLoaded(i) && frm.lblAs(i).Visible && letter.match(frm.lblAs(i).Caption.v()).hasMatch())
                found.push_back(&frm.lblAs(i));
        std::sort(found.begin(), found.end(), [](const Label* a, const Label* b) { return a->Left < b->Left; });
        return found;
    }
    // The staff under a letter that takes notes; 0 when none.
    int BarUnder(const Label& l) {
        const double x = l.Left + l.Width / 2;
        for (int s = 1; s <= frm.StaffLines.UBound(); ++s) {
            if (!frm.StaffLines.IsLoaded(s)) continue;
            const Staff& staff = frm.StaffLines(s);
            if (staff.PressReach > 0 && x >= staff.Left && x < staff.Left + staff.Width && staff.Top > l.Top) return s;
        }
        return 0;
    }
};

// Under each letter, on the letter's middle, or two pixels left or right of
// its box (one of these a letter, in turn), a whole note pressed on the
// third leger line above the bar's staff, or on the space above it.
TEST_F(ItemLetterPress, ANotePressedOnTheThirdLegerLineUnderALetterIsWrittenClearOfIt) {
    enum Where { Under, Left, Right };
    const char* const kWhere[] = {"under the letter", "left of the letter", "right of the letter"};
    int presses = 0;
    std::vector<std::string> faults;
    for (const int lesson : {53, 56, 60, 62, 75})
    for (const int step : {kThirdLegerLineAbove, kSpaceOverThirdLegerLine}) {
        Open(lesson, Mode::Practice);
        const std::vector<Label*> letters = Letters();
        EXPECT_GE(letters.size(), 4u) << "lesson " << lesson;
        ClickPaletteButton(PaletteId::Notes, "Whole");
        for (size_t k = 0; k < letters.size(); ++k) {
            const Label& letter = *letters[k];
            const int S = BarUnder(letter);
            if (S == 0) continue;
            const Where where = static_cast<Where>(k % 3);
            const double x = where == Under  ? letter.Left + letter.Width / 2
                             : where == Left ? letter.Left - 2 * kPixel
                                             : letter.Left + letter.Width + 2 * kPixel;
            const double y = tqtest::StepY(frm.StaffLines(S), step);
            const std::vector<int> before = tqtest::LoadedInUse(frm.NoteSymbol, kNoteColumn);
            HoverAt(x, y);
            const bool previewed = frm.NotePreview->Visible;
            const double previewAt = HeadCentre(*frm.NotePreview), previewLeft = frm.NotePreview->Left;
            ClickAt(x, y);
            ++presses;
            const std::string what = "lesson " + std::to_string(lesson) + ", step " + std::to_string(step) + ", " +
                                     letter.Caption.v().toStdString() + " " + kWhere[where] + ": ";
            int added = 0;
            for (int i : tqtest::LoadedInUse(frm.NoteSymbol, kNoteColumn))
                if (std::find(before.begin(), before.end(), i) == before.end()) added = i;
            if (added == 0) {
                faults.push_back(what + "nothing written");
                continue;
            }
            const Note& n = frm.NoteSymbol(added);
            if (n.Tag.v() != QString::number(S) || std::abs(HeadCentre(n) - y) >= kHalfStep)
                faults.push_back(what + "written on staff " + n.Tag.v().toStdString() + " at " +
                                 std::to_string(HeadCentre(n)));
            else if (!previewed || previewAt != HeadCentre(n) || previewLeft != n.Left)
                faults.push_back(what + "not where the preview showed it");
            const int white = tqtest::WhitePixelsBetweenWhole(n, letter);
            if (white < 2) faults.push_back(what + std::to_string(white) + " white pixels from the letter");
        }
    }
    EXPECT_GE(presses, 60);
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults in " << presses << " presses:" << all;
}

}  // namespace

}  // namespace item_letter_press_test
