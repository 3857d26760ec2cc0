// A red mark always tells its reason: wherever a red item is drawn, the
// pointer resting there shows the item's tool tip, beams and captions
// included, through the widgets as the windowing system asks them.
#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QLineF>
#include <QPointer>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "canvas/press_plan.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "lessons/rhythm/add_rest.h"
#include "palettes/palette_toolbar.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/control.h"
#include "platform/twips.h"
#include "support/lesson_fixture.h"
#include "support/sweep_tally.h"
#include "symbols/note.h"

namespace tqtest {
namespace mark_reasons_test {

namespace {

std::string Listed(const std::map<QString, int>& tips) {
    std::string s;
    for (const auto& [tip, pixels] : tips) s += "\"" + tip.toStdString() + "\": " + std::to_string(pixels) + "; ";
    return s;
}

std::string Listed(const std::vector<std::string>& faults) {
    std::string s;
    for (size_t k = 0; k < faults.size() && k < 20; ++k) s += "\n  " + faults[k];
    return std::to_string(faults.size()) + " faults:" + s;
}

class EveryRedMark : public LessonTest, public testing::WithParamInterface<int> {};

// Each lesson's first exercise graded unanswered: whatever turns red for
// what is missing shows a tool tip over every pixel it turned red (letters
// some lessons colour red by design are no marks).
TEST_P(EveryRedMark, OfAnUnansweredExerciseShowsItsReasonUnderThePointer) {
    Open(GetParam(), Mode::Practice);
    const QImage before = FrameShot();
    PressStop();
    const std::map<QString, int> tips = ToolTipsOverRed(2, before);
    EXPECT_EQ(tips.count(QString()), 0u) << Listed(tips);
}

INSTANTIATE_TEST_SUITE_P(EveryLesson, EveryRedMark, testing::Range(1, 99),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

using RedCaptions = LessonTest;

// A written scale left out turns its caption red: every word of it, the
// key's name and sign included, tells why, also where the words after a key
// name stand within the key name tile's box.
TEST_F(RedCaptions, EveryWordOfAnUnansweredScalesCaptionTellsWhy) {
    for (int lesson : {17, 20, 22, 29, 30, 36}) {
        SCOPED_TRACE(lesson);
        Open(lesson, Mode::Practice);
        PressStop();
        const std::map<QString, int> tips = ToolTipsOverRed();
        ASSERT_EQ(tips.size(), 1u) << Listed(tips);
        EXPECT_EQ(tips.begin()->first, "Incorrect scale.");
        // The captions' words, not a few pixels of them.
        EXPECT_GT(tips.begin()->second, 200);
    }
}

// ---- A red item's reason under the preview of every tool.

// A red item and a pixel of its own red ink where the pointer, with no
// preview shown, reads its reason.
struct RedItem {
    QPointer<tq::Control> item;
    QString reason;
    QPoint pixel;
};

bool Red(QRgb p) { return qRed(p) - std::max(qGreen(p), qBlue(p)) >= 128; }

class ReasonsUnderAPreview : public LessonTest {
protected:
    // The controls drawn red now: before grading, red by design (some
    // lessons colour letters red), no marks.
    std::set<const tq::Control*> RedNow() {
        std::set<const tq::Control*> red;
        for (const tq::Control* c : frm.fraLesson0->findChildren<tq::Control*>())
            if (c->ForeColor == tq::ErrorColor) red.insert(c);
        return red;
    }

    // The red items the student sees (those red by design left out), each
    // with a pixel of its own red ink that reads its reason (the nearest to
    // the middle of that ink); a red item that shows red ink and no reason
    // on any of it is a fault.
    std::vector<RedItem> RedItems(std::vector<std::string>& faults, const std::set<const tq::Control*>& byDesign = {}) {
        tq::HidePressPlan(frm);
        QWidget* frame = frm.fraLesson0;
        const QImage shot = FrameShot();
        std::vector<RedItem> items;
        for (tq::Control* c : frame->findChildren<tq::Control*>()) {
            if (!c->isVisibleTo(frame) || c->ForeColor != tq::ErrorColor || byDesign.count(c)) continue;
            const QPoint corner = c->mapTo(frame, QPoint(0, 0));
            const QRect box = QRect(corner, c->size()) & shot.rect();
            std::vector<QPoint> ink;
            QPointF middle;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    if (Red(shot.pixel(x, y)) && tq::DrawsNear(*c, QPoint(x, y) - corner, 0)) {
                        ink.emplace_back(x, y);
                        middle += QPointF(x, y);
                    }
            if (ink.empty()) continue;
            const std::string what = "lesson " + std::to_string(tq::g.nLesson) + " " + c->objectName().toStdString();
            const QString reason = c->ToolTipText;
            if (reason.isEmpty()) {
                faults.push_back(what + ": red with no reason");
                continue;
            }
            middle /= static_cast<double>(ink.size());
            std::sort(ink.begin(), ink.end(), [&middle](const QPoint& a, const QPoint& b) {
                return QLineF(a, middle).length() < QLineF(b, middle).length();
            });
            // Another red item drawn over this one may answer for its ink.
            bool read = false, silent = false;
            for (size_t k = 0; k < ink.size() && k < 60 && !read; k += 1 + k / 8) {
                const QString tip = ToolTipAt(ink[k]);
                if (tip == reason) {
                    items.push_back({c, reason, ink[k]});
                    read = true;
                }
                silent = silent || tip.isEmpty();
            }
            if (!read && silent) faults.push_back(what + ": \"" + reason.toStdString() + "\" shows on none of its ink");
        }
        QToolTip::hideText();
        return items;
    }

    // Every tool the lesson offers: the shown, enabled buttons of its shown
    // palettes.
    static std::vector<std::pair<tq::PaletteId, QString>> OfferedTools() {
        std::vector<std::pair<tq::PaletteId, QString>> tools;
        for (int p = 0; p < tq::kPaletteCount; ++p) {
            const auto id = static_cast<tq::PaletteId>(p);
            const tq::PaletteWindow* palette = tq::ExistingPalette(id);
            if (!palette || !palette->isVisible() || !palette->Toolbar()) continue;
            const tq::PaletteToolbar& bar = *palette->Toolbar();
            for (int n = 1; n <= bar.Count(); ++n)
                if (bar.Button(n).Style != tq::tbrSeparator && StudentCanChoose(id, bar.Button(n).Key))
                    tools.emplace_back(id, bar.Button(n).Key);
        }
        return tools;
    }

    // With the tool chosen, the pointer rested on each red item still red
    // with its reason: the preview there shows, and so does the reason.
    // Returns how many were rested on.
    int RestOnEach(const std::vector<RedItem>& items, tq::PaletteId palette, const QString& key,
                   std::vector<std::string>& faults) {
        if (!tq::KeyPressed(frm, palette, key)) ClickPaletteButton(palette, key);
        int rested = 0;
        for (const RedItem& r : items) {
            if (!r.item || !r.item->isVisibleTo(frm.fraLesson0) || r.item->ForeColor != tq::ErrorColor ||
                r.item->ToolTipText.v() != r.reason)
                continue;
            ++rested;
            HoverAt((r.pixel.x() + 0.5) * tq::kTwipsPerPixel, (r.pixel.y() + 0.5) * tq::kTwipsPerPixel);
            const QString tip = ToolTipAt(r.pixel);
            if (tip != r.reason)
                faults.push_back("lesson " + std::to_string(tq::g.nLesson) + " " + tq::InfoOf(palette).name + " " +
                                 key.toStdString() + " over " + r.item->objectName().toStdString() + ": \"" +
                                 tip.toStdString() + "\" for \"" + r.reason.toStdString() + "\"");
        }
        QToolTip::hideText();
        return rested;
    }

    // Whether a preview stands over the frame now: a grey copy shown, or a
    // symbol veiled for it.
    bool PreviewShown() {
        for (const tq::Control* c : frm.fraLesson0->findChildren<tq::Control*>())
            if (c->isVisibleTo(frm.fraLesson0) &&
                (c == frm.NotePreview || c == frm.ClefPreview || c->objectName() == "PressPreview" || c->Veiled()))
                return true;
        return false;
    }

    // A few notes (or rests) with the lesson's first value along its first
    // answer staff, and a third above two given notes, so that written
    // items are graded too.
    void WriteAFew(bool eighths = false) {
        using P = tq::PaletteId;
        for (const auto& [palette, value] :
             {std::pair{P::Notes, eighths ? "Eighth" : "Quarter"}, {P::Notes, "Whole"}, {P::Notes, "Half"},
              {P::Notes, "Eighth"}, {P::Rests, "Quarter"}, {P::Rests, "Eighth"}}) {
            if (!StudentCanChoose(palette, value)) continue;
            if (!tq::KeyPressed(frm, palette, value)) ClickPaletteButton(palette, value);
            for (int s = 1; s <= frm.StaffLines.UBound(); ++s) {
                if (!frm.StaffLines.IsLoaded(s) || frm.StaffLines(s).PressReach <= 0 ||
                    !frm.StaffLines(s).isVisibleTo(frm.fraLesson0))
                    continue;
                const tq::Staff& staff = frm.StaffLines(s);
                for (double x = staff.Left + 150; x < staff.Left + staff.Width; x += 1100)
                    ClickAt(x, StepY(staff, 3 + static_cast<int>(x - staff.Left) / 1100 % 3));
                break;
            }
            int given = 0;
            for (int i = 1; i <= frm.NoteSymbol2.UBound() && given < 2; ++i)
                if (frm.NoteSymbol2.IsLoaded(i) && frm.NoteSymbol2(i).isVisibleTo(frm.fraLesson0)) {
                    const QPointF head = frm.NoteSymbol2(i).HeadRect().center();
                    ClickAt(head.x(), head.y() - 150);  // a line higher: a third
                    ++given;
                }
            return;
        }
    }
};

// 82's red rest under a rest value and the Eraser, and 79's red notes under
// the Arrow and the Eraser: the grey preview shows over the item, and the
// pointer resting there reads the item's reason. Both showed the preview
// alone: the preview's copy, which has no reason, answered for the pixel,
// and the item it stood for drew nothing while veiled.
TEST_F(ReasonsUnderAPreview, ARedItemReadsItsReasonWithTheToolLeftChosen) {
    using P = tq::PaletteId;
    // 82: sixteenth rests under the first bracket of an eighth or more,
    // where longer rests belong; 79: a few eighths, not grouped as the
    // metre asks.
    const auto sixteenthRests = [this] {
        ClickPaletteButton(P::Rests, "Sixteenth");
        const int brackets = frm.LineBase.UBound() / 3;
        for (int k = 1; k <= brackets; ++k) {
            const std::optional<tq::BracketSilence> silence = tq::BracketSilenceOf(frm.LineBase(k));
            if (!silence || silence->ticks < 1024) continue;
            // Sixteenths fill the bracket, each right of the last.
            for (int n = 0; n < silence->ticks / 512; ++n) {
                const tq::Line& bracket = frm.LineBase(k);
                double x = bracket.X2 - 15;
                const std::vector<int> rests = tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn);
                if (n > 0) {
                    const QRectF last = frm.NoteSymbol(rests.back()).InkRect();
                    x = last.right() + 15 <= bracket.X2 ? last.right() + 15 : (last.center().x() + last.right()) / 2;
                }
                ClickAt(x, frm.StaffLines(1).Top + 900);
            }
            return;
        }
    };
    const auto eighths = [this] { WriteAFew(true); };
    struct Case {
        int lesson;
        std::function<void()> write;
        std::vector<std::pair<P, QString>> tools;
    };
    const Case cases[] = {
        {82, sixteenthRests, {{P::Rests, "Half"}, {P::Rests, "Erase"}}},
        {79, eighths, {{P::Misc, "Arrow"}, {P::Notes, "Eraser"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lesson);
        Open(c.lesson, Mode::Practice);
        c.write();
        PressStop();
        std::vector<std::string> faults;
        const std::vector<RedItem> items = RedItems(faults);
        std::vector<RedItem> written;
        for (const RedItem& r : items)
            if (tq::ExactlyA<tq::Note>(r.item.data())) written.push_back(r);
        ASSERT_FALSE(written.empty()) << "no red note or rest";
        for (const auto& [palette, key] : c.tools) {
            SCOPED_TRACE(key.toStdString());
            if (!tq::KeyPressed(frm, palette, key)) ClickPaletteButton(palette, key);
            const RedItem& r = written.front();
            HoverAt((r.pixel.x() + 0.5) * tq::kTwipsPerPixel, (r.pixel.y() + 0.5) * tq::kTwipsPerPixel);
            EXPECT_TRUE(PreviewShown());
            EXPECT_EQ(RestOnEach(written, palette, key, faults), static_cast<int>(written.size()));
        }
        EXPECT_TRUE(faults.empty()) << Listed(faults);
    }
}

// The same in the window, as the window system moves the pointer: the Eraser
// tried on the note under the pointer hides that note for a moment, which
// the window system takes for the pointer leaving it, and the tool tip that
// was to wake when the pointer rests never came.
TEST_F(ReasonsUnderAPreview, ThePointerRestingInTheWindowWakesTheReason) {
    Open(79, Mode::Practice);
    WriteAFew(true);
    PressStop();
    std::vector<std::string> faults;
    std::vector<RedItem> notes;
    for (const RedItem& r : RedItems(faults))
        if (tq::ExactlyA<tq::Note>(r.item.data())) notes.push_back(r);
    ASSERT_FALSE(notes.empty());
    ClickPaletteButton(tq::PaletteId::Notes, "Eraser");
    QWindow* window = frm.window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint global = frm.fraLesson0->mapToGlobal(notes.front().pixel);
    QToolTip::hideText();
    const QPoint cursorWas = QCursor::pos();
    QCursor::setPos(global);
    QTest::mouseMove(window, window->mapFromGlobal(global));
    EXPECT_TRUE(PreviewShown());
    // The tip wakes after a wait the style gives; a bound only a hang reaches.
    const auto shown = [&notes] { return QToolTip::isVisible() && QToolTip::text() == notes.front().reason; };
    for (QDeadlineTimer bound(10000); !shown() && !bound.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(shown()) << "no tool tip \"" << notes.front().reason.toStdString() << "\"";
    QToolTip::hideText();
    QCursor::setPos(cursorWas);
}

// Every lesson that marks items, graded with a few notes written: the
// pointer rested on each red item, with each tool the lesson offers chosen,
// reads that item's reason. A sample of lessons and of their red items runs
// here; TONQUILL_SMOKE_SEEDS rests on every red item of every lesson.
TEST_F(ReasonsUnderAPreview, EveryRedItemReadsItsReasonWhicheverToolIsChosen) {
    const bool every = !qgetenv("TONQUILL_SMOKE_SEEDS").isEmpty();
    std::vector<int> lessons = {20, 38, 56, 72, 79, 82, 84, 90};
    if (every) {
        lessons.clear();
        for (int lesson = 1; lesson <= 98; ++lesson) lessons.push_back(lesson);
    }
    SweepTally tally("red items under each tool");
    int rested = 0;
    for (int lesson : lessons) {
        Open(lesson, Mode::Practice);
        WriteAFew();
        const std::set<const tq::Control*> byDesign = RedNow();
        PressStop();
        std::vector<std::string> faults;
        std::vector<RedItem> items = RedItems(faults, byDesign);
        if (items.empty() && faults.empty()) continue;
        const auto play = tally.Play();
        if (!every && items.size() > 3) items = {items.front(), items[items.size() / 2], items.back()};
        for (const auto& [palette, key] : OfferedTools())
            if (StudentCanChoose(palette, key)) rested += RestOnEach(items, palette, key, faults);
        EXPECT_TRUE(faults.empty()) << Listed(faults);
    }
    tally.Report();
    RecordProperty("pointer rests", rested);
    EXPECT_GE(tally.Played(), every ? 60 : 8);
    EXPECT_GT(rested, every ? 2000 : 100);
}

}  // namespace

}  // namespace mark_reasons_test
}  // namespace tqtest
