// With a note value chosen, only a written note's head (and a pixel round
// it) and its stem (two pixels either side) take a press: pressed anywhere
// else on the note's box (beside the head, above it, on its flag or its
// dot) the value writes the next note on the staff, where the preview
// showed it, and the note pressed keeps its value. Real presses at twip
// positions of the frame, in the lessons whose notes are written one after
// another by value (79, 87, 88). The Dot dots a beamed note there too.
#include <QPointF>
#include <QRectF>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "palettes/palette_tools.h"
#include "platform/control.h"
#include "platform/twips.h"
#include "support/lesson_fixture.h"

namespace value_press_test {

using namespace tq;

namespace {

using P = PaletteId;

// The staff the notes are written on: the first bar of 79 and 87, the copy
// of 88.
constexpr int kAnswerStaff = 2;

// Where on the pressed note the press lands.
enum class Spot { BesideTheHead, AboveTheHead, OnTheFlag, OnTheDot, OnTheHead };

const char* SpotName(Spot s) {
    switch (s) {
        case Spot::BesideTheHead: return "beside the head";
        case Spot::AboveTheHead: return "above the head";
        case Spot::OnTheFlag: return "on the flag";
        case Spot::OnTheDot: return "on the dot";
        case Spot::OnTheHead: return "on the head";
    }
    return "";
}

struct ValuePress : tqtest::LessonTest {
    std::vector<int> NotesOn(int staff) { return tqtest::LoadedInUse(frm.NoteSymbol, kNoteColumn, QString::number(staff)); }

    // A note of `value` written on the staff as a student writes it, dotted
    // with the Dot on its head where asked; its element.
    int Write(int staff, const char* value, bool dotted, double x) {
        const std::vector<int> before = NotesOn(staff);
        ClickPaletteButton(P::Notes, value);
        ClickAt(x, frm.StaffLines(staff).Top + 900);
        int note = 0;
        for (int i : NotesOn(staff))
            if (std::find(before.begin(), before.end(), i) == before.end()) note = i;
        if (note != 0 && dotted) {
            ClickPaletteButton(P::Notes, "Dot");
            const QPointF head = frm.NoteSymbol(note).HeadRect().center();
            ClickAt(head.x(), head.y());
        }
        return note;
    }

    // A frame point of `spot` on note n, where its own control lies; none
    // where the note has no such ink.
    static std::optional<QPointF> PointOf(Note& n, Spot spot) {
        const QRectF head = n.HeadRect();
        switch (spot) {
            case Spot::BesideTheHead: return QPointF(head.right() + 60, head.center().y());
            case Spot::AboveTheHead: return QPointF(head.center().x(), head.top() - 150);
            case Spot::OnTheHead: return head.center();
            case Spot::OnTheFlag: return InkPixelIn(n, n.FlagRect(), n.StemPosition());
            case Spot::OnTheDot:
                if (n.DotsNumberOf == 0) return std::nullopt;
                return InkPixelIn(n, n.InkRects().back(), n.StemPosition());
        }
        return std::nullopt;
    }

    // The centre of a pixel inside `rect` where the note draws, three pixels
    // or more clear of its stem.
    static std::optional<QPointF> InkPixelIn(Note& n, const QRectF& rect, double stemX) {
        if (rect.isNull()) return std::nullopt;
        for (int py = TwipsToPixels(rect.top()); py <= TwipsToPixels(rect.bottom()); ++py)
            for (int px = TwipsToPixels(rect.right()); px >= TwipsToPixels(rect.left()); --px) {
                const QPointF centre(PixelsToTwips(px) + 7, PixelsToTwips(py) + 7);
                if (std::abs(centre.x() - stemX) < 3 * 15.0) continue;
                if (DrawsNear(n, QPoint(px, py) - n.pos(), 0)) return centre;
            }
        return std::nullopt;
    }
};

// Off the head and stem the value writes the next note where the preview
// stood; on the head it changes that note (79 and 87; 88's copy takes its
// values from new notes only), no preview showing there.
TEST_F(ValuePress, OffAHeadAndStemAValueWritesTheNextNoteWhereThePreviewShowedIt) {
    struct Case {
        int lesson;
        const char* before;  // the note pressed on
        bool dotted;
        Spot spot;
    };
    std::vector<Case> cases;
    for (int lesson : {79, 87, 88}) {
        cases.push_back({lesson, "Whole", false, Spot::BesideTheHead});
        cases.push_back({lesson, "Quarter", false, Spot::AboveTheHead});
        cases.push_back({lesson, "Eighth", false, Spot::OnTheFlag});
        cases.push_back({lesson, "Half", true, Spot::OnTheDot});
        if (lesson != 88) cases.push_back({lesson, "Half", false, Spot::OnTheHead});
    }
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.lesson) + ": a quarter pressed " + SpotName(c.spot) + " of a " +
                                 (c.dotted ? "dotted " : "") + c.before;
        SCOPED_TRACE(what);
        Open(c.lesson, Mode::Practice);
        const int staff = kAnswerStaff;
        ASSERT_TRUE(frm.StaffLines.IsLoaded(staff));
        const int pressedOn = Write(staff, c.before, c.dotted, frm.StaffLines(staff).Left + 900);
        ASSERT_NE(pressedOn, 0);
        Note& n = frm.NoteSymbol(pressedOn);
        const int value = n.Note, dots = n.DotsNumberOf;
        const std::optional<QPointF> at = PointOf(n, c.spot);
        ASSERT_TRUE(at) << "no such ink";

        ClickPaletteButton(P::Notes, "Quarter");
        ASSERT_EQ(HoverAt(at->x(), at->y()), &n) << "the point is not on the note's box";
        const bool previewed = frm.NotePreview->Visible;
        const double previewLeft = frm.NotePreview->Left, previewTop = frm.NotePreview->Top;
        const std::vector<int> before = NotesOn(staff);
        ClickAt(at->x(), at->y());
        const std::vector<int> after = NotesOn(staff);

        if (c.spot == Spot::OnTheHead) {
            EXPECT_FALSE(previewed);
            EXPECT_EQ(after.size(), before.size());
            EXPECT_EQ(n.Note.v(), 2) << "the head takes the value";
            continue;
        }
        EXPECT_EQ(after.size(), before.size() + 1) << "no note written";
        if (after.size() != before.size() + 1) continue;
        EXPECT_EQ(n.Note.v(), value);
        EXPECT_EQ(n.DotsNumberOf.v(), dots);
        int added = 0;
        for (int i : after)
            if (std::find(before.begin(), before.end(), i) == before.end()) added = i;
        EXPECT_EQ(frm.NoteSymbol(added).Note.v(), 2);
        EXPECT_TRUE(previewed);
        EXPECT_EQ(frm.NoteSymbol(added).Left.v(), previewLeft);
        EXPECT_EQ(frm.NoteSymbol(added).Top.v(), previewTop);
    }
}

// Two eighths beamed with the Arrow and Beam: the Dot pressed on the first
// one's head dots it, and it stays under its beam.
TEST_F(ValuePress, TheDotDotsABeamedNote) {
    for (int lesson : {79, 87, 88}) {
        SCOPED_TRACE(lesson);
        Open(lesson, Mode::Practice);
        const int staff = kAnswerStaff;
        const int first = Write(staff, "Eighth", false, frm.StaffLines(staff).Left + 900);
        ASSERT_NE(first, 0);
        const int second = Write(staff, "Eighth", false, frm.NoteSymbol(first).HeadRect().right() + 150);
        ASSERT_NE(second, 0);
        ClickPaletteButton(P::Misc, "Arrow");
        for (int i : {first, second}) {
            const QPointF head = frm.NoteSymbol(i).HeadRect().center();
            ClickAt(head.x(), head.y());
        }
        ClickPaletteButton(P::Misc, "Beam");
        ASSERT_TRUE(frm.NoteSymbol(first).HideFlags.v()) << "not beamed";

        ClickPaletteButton(P::Notes, "Dot");
        const QPointF head = frm.NoteSymbol(first).HeadRect().center();
        ClickAt(head.x(), head.y());
        EXPECT_EQ(frm.NoteSymbol(first).DotsNumberOf.v(), 1);
        EXPECT_TRUE(frm.NoteSymbol(first).HideFlags.v());
        EXPECT_EQ(frm.NoteSymbol(second).DotsNumberOf.v(), 0);
    }
}

}  // namespace

}  // namespace value_press_test
