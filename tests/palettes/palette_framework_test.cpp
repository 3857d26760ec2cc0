// The palettes' toolbars, the click handler they share (pointers, releases,
// Eraser rules), the pressed-tool model the canvas reads, and the palettes'
// lifetime.
#include <QImage>
#include <QSet>
#include <QTest>
#include <algorithm>

#include "canvas/drag_drop.h"
#include "palettes/frm_time.h"
#include "palettes/letter_palette.h"
#include "palettes/palette_click.h"
#include "palettes/palette_fixture.h"

namespace palette_framework_test {

using namespace tq;
using tqtest::PaletteFixture;

namespace {

using Framework = PaletteFixture;

constexpr int kDefault = frmTonquill::kPointerDefault;
constexpr int kCross = frmTonquill::kPointerCross;
constexpr int kEraser = frmTonquill::kPointerEraser;

const std::vector<int> kNone;

// What a button's picture shows, inside the button's bevel: its darkest
// grey, its strongest colour (the spread of its channels) and how many of
// its pixels stand out from the button's face.
struct Look {
    int darkest = 255;
    int mostColour = 0;
    int standingOut = 0;
};

Look LookOf(PaletteWindow& palette, int n) {
    PaletteToolbar& t = *palette.Toolbar();
    QImage shot(palette.size(), QImage::Format_RGB32);
    shot.fill(Qt::white);
    palette.render(&shot);
    const QRect button = t.ButtonRect(n).translated(t.mapTo(&palette, QPoint(0, 0)));
    Look l;
    const QRect inside = button.adjusted(2, 2, -2, -2);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb c = shot.pixel(x, y);
            const int grey = qGray(c);
            l.darkest = std::min(l.darkest, grey);
            l.mostColour = std::max(l.mostColour, std::max({qRed(c), qGreen(c), qBlue(c)}) -
                                                      std::min({qRed(c), qGreen(c), qBlue(c)}));
            if (grey <= 215) ++l.standingOut;
        }
    }
    return l;
}

// A tool a student can choose shows black or coloured ink; a disabled one
// only a light grey shape, which still shows what the tool is.
bool LooksEnabled(const Look& l) { return l.darkest < 100 || l.mostColour > 80; }
bool LooksDisabled(const Look& l) { return l.darkest >= 150 && l.mostColour <= 16 && l.standingOut >= 4; }

void PressEverything(frmTonquill& frm) {
    for (const PaletteInfo& p : Palettes()) {
        PaletteToolbar* t = Palette(frm, p.id).Toolbar();
        if (!t) continue;
        for (int n = 1; n <= t->Count(); ++n) t->SetValue(n, tbrPressed);
    }
}

}  // namespace

TEST_F(Framework, ToolbarsNumberTheirButtonsWithSeparatorsCounted) {
    struct Case {
        PaletteId id;
        int count;
        QSet<int> separators;
    };
    const Case cases[] = {
        {PaletteId::Accidentals, 9, {2}},    {PaletteId::Cadence, 7, {}},    {PaletteId::Clef, 3, {}},
        {PaletteId::Intervals, 16, {2, 8}},  {PaletteId::Inversion, 6, {2}}, {PaletteId::LetterNames, 12, {2, 10}},
        {PaletteId::Misc, 14, {2, 6, 9}},    {PaletteId::Notes, 16, {2, 12, 14}},
        {PaletteId::Rests, 11, {2, 10}},     {PaletteId::Roman, 9, {2}},     {PaletteId::Tech, 15, {}},
    };
    for (const Case& c : cases) {
        PaletteToolbar& t = Tbr(c.id);
        ASSERT_EQ(t.Count(), c.count) << InfoOf(c.id).name;
        for (int n = 1; n <= t.Count(); ++n) {
            const ToolbarButton& b = t.Button(n);
            EXPECT_EQ(b.Style == tbrSeparator, c.separators.contains(n)) << InfoOf(c.id).name << " " << n;
            EXPECT_EQ(b.Style == tbrSeparator, b.Key.isEmpty()) << InfoOf(c.id).name << " " << n;
            if (b.Style != tbrSeparator) {
                EXPECT_EQ(t.IndexOf(b.Key), n) << InfoOf(c.id).name << " " << n;
            }
        }
    }
    EXPECT_EQ(Tbr(PaletteId::Accidentals).IndexOf("Double Flat"), 7);
    EXPECT_EQ(Tbr(PaletteId::Notes).Button(8).ToolTipText, "Thirty Second Note");
    EXPECT_EQ(Tbr(PaletteId::Rests).Button(1).Key, "Erase");
    EXPECT_EQ(Tbr(PaletteId::Intervals).Button(10).ToolTipText, "");  // "2th" has none
    EXPECT_EQ(Tbr(PaletteId::Intervals).IndexOf("Tonic"), 0);
    EXPECT_EQ(Palette(frm, PaletteId::Time).Toolbar(), nullptr);
}

// Every handler releases exactly the palettes of its row (the letter
// palette's Major and Minor are kept, the cadence palette is never
// released) and some release the time-signature tool.
TEST_F(Framework, EachHandlerReleasesThePalettesOfItsRow) {
    struct Case {
        PaletteId id;
        const char* key;  // null: the time-signature preview
        const char* releases;
        bool timeReleased;
        int pressesOwn;  // the button its own work presses; 0 none
    };
    const Case cases[] = {
        {PaletteId::Accidentals, "Sharp", "AIKMNROTLV", true, 3},
        {PaletteId::Cadence, "Perfect", "AKMNROTLIV", false, 0},
        {PaletteId::Clef, "Treble", "IKMNROTLAV", true, 1},
        {PaletteId::Intervals, "Unis", "AIKMNROTLV", false, 0},
        {PaletteId::Inversion, "Root", "AIKMNROTL", false, 0},
        {PaletteId::LetterNames, "LetterC", "AKMNROTLIV", true, 0},
        {PaletteId::Misc, "Beam", "KNROTLAM", true, 14},  // Beam leaves the Arrow pressed
        {PaletteId::Notes, "Quarter", "IAKMNROTLV", true, 5},
        {PaletteId::Rests, "Quarter", "AKMNROTLV", true, 5},
        {PaletteId::Roman, "I", "AKMNROTLV", false, 3},
        {PaletteId::Tech, "Tonic", "AKMNROTLV", false, 0},
        {PaletteId::Time, nullptr, "AIKMNROTLV", false, 0},
    };
    for (const Case& c : cases) {
        const QString clicked = QString(QChar(InfoOf(c.id).letter));
        frmTime& time = TimePalette(frm);
        time.ResetTime();
        time.Metre1_MouseDown();
        time.Metre1_MouseUp();
        ASSERT_TRUE(TimeToolDown(frm));
        PressEverything(frm);
        if (c.key)
            Click(c.id, c.key);
        else
            time.Metre1_MouseDown();
        for (const PaletteInfo& p : Palettes()) {
            if (p.id == PaletteId::Time) continue;
            const bool released = QString(c.releases).contains(QChar(p.letter));
            const int count = Tbr(p.id).Count();
            std::vector<int> expected;
            for (int n = 1; n <= count; ++n) {
                // Major and Minor keep their state, except that a click on
                // the letter palette shows its mode (major) on them.
                const bool keptMode = p.id == PaletteId::LetterNames && n > count - 2 &&
                                      (c.id != PaletteId::LetterNames || n == count - 1);
                if (!released || keptMode || (p.id == c.id && n == c.pressesOwn)) expected.push_back(n);
            }
            EXPECT_EQ(Pressed(p.id), expected) << "click on " << clicked.toStdString() << ", palette " << p.name;
        }
        if (c.key) {
            EXPECT_EQ(TimeToolDown(frm), !c.timeReleased) << clicked.toStdString();
        }
    }
}

TEST_F(Framework, EraserRuleAEntersFromTheCrossAndRuleBOnlyResetsIt) {
    g.nLesson = 13;  // the accidental palette arms the cross
    Click(PaletteId::Accidentals, "Sharp");
    ASSERT_EQ(frm.MousePointer(), kCross);
    Click(PaletteId::Accidentals, "Erase");
    EXPECT_EQ(frm.MousePointer(), kEraser);
    EXPECT_EQ(Pressed(PaletteId::Accidentals), std::vector<int>{1});
    EXPECT_TRUE(frm.EraserMode());
    Click(PaletteId::Accidentals, "Erase");
    EXPECT_EQ(frm.MousePointer(), kDefault);
    EXPECT_EQ(Pressed(PaletteId::Accidentals), kNone);

    g.nLesson = 68;  // the rest palette arms the cross
    Click(PaletteId::Rests, "Quarter");
    ASSERT_EQ(frm.MousePointer(), kCross);
    EXPECT_EQ(frm.FramePointer(), kCross);
    Click(PaletteId::Rests, "Erase");
    EXPECT_EQ(frm.MousePointer(), kDefault);
    EXPECT_EQ(Pressed(PaletteId::Rests), kNone);
    Click(PaletteId::Rests, "Erase");
    EXPECT_EQ(frm.MousePointer(), kEraser);
    EXPECT_EQ(frm.FramePointer(), kEraser);
    EXPECT_EQ(Pressed(PaletteId::Rests), std::vector<int>{1});
}

TEST_F(Framework, AToolClickEndsEraseModeAndReleasesTheErasers) {
    g.nLesson = 17;
    Click(PaletteId::Notes, "Eraser");
    ASSERT_TRUE(frm.EraserMode());
    PressButton(frm, PaletteId::Accidentals, 1);  // another Eraser shown pressed
    Click(PaletteId::Notes, "Quarter");
    EXPECT_EQ(frm.MousePointer(), kCross);
    EXPECT_EQ(frm.FramePointer(), kCross);
    EXPECT_EQ(Pressed(PaletteId::Notes), std::vector<int>{5});
    EXPECT_EQ(Pressed(PaletteId::Accidentals), kNone);

    // Outside the cross lessons the pointer goes back to the default.
    g.nLesson = 8;
    Click(PaletteId::Notes, "Eraser");
    Click(PaletteId::Notes, "ThirtySecondth");
    EXPECT_EQ(frm.MousePointer(), kDefault);
    EXPECT_EQ(Pressed(PaletteId::Notes), std::vector<int>{8});
}

TEST_F(Framework, OneToolOfTheNotePaletteAtATime) {
    g.nLesson = 20;
    Click(PaletteId::Notes, "Quarter");
    Click(PaletteId::Notes, "Dot");
    EXPECT_EQ(Pressed(PaletteId::Notes), std::vector<int>{13});
    Click(PaletteId::Notes, "DownNote");
    EXPECT_EQ(Pressed(PaletteId::Notes), std::vector<int>{16});
    Click(PaletteId::Notes, "SixtyFourth");  // not a tool: releases everything, presses nothing
    EXPECT_EQ(Pressed(PaletteId::Notes), kNone);
    g.fMouseIsDown = true;
    Click(PaletteId::Notes, "Whole");
    EXPECT_FALSE(g.fMouseIsDown);  // the click ends a drag
}

TEST_F(Framework, AccidentalClicksInLesson13ArmTheCrossAndKeepOneTool) {
    g.nLesson = 13;
    Click(PaletteId::Accidentals, "Sharp");
    EXPECT_EQ(frm.MousePointer(), kCross);
    // The lesson frame shows the default until the pointer enters it again.
    EXPECT_EQ(frm.FramePointer(), kDefault);
    EXPECT_EQ(Pressed(PaletteId::Accidentals), std::vector<int>{3});
    Click(PaletteId::Accidentals, "Flat");
    EXPECT_EQ(Pressed(PaletteId::Accidentals), std::vector<int>{4});
    Click(PaletteId::Accidentals, "Natural Flat");
    EXPECT_EQ(Pressed(PaletteId::Accidentals), std::vector<int>{9});
}

TEST_F(Framework, AClefClickGivesTheCrossOnlyInClefLessonsAndKeepsTheDrag) {
    for (auto [lesson, pointer] : {std::pair{30, kCross}, std::pair{9, kDefault}}) {
        g.nLesson = lesson;
        frm.SetMousePointer(kEraser);
        g.fMouseIsDown = true;
        Click(PaletteId::Clef, "Bass");
        EXPECT_EQ(frm.MousePointer(), pointer) << lesson;
        EXPECT_EQ(frm.FramePointer(), pointer) << lesson;
        EXPECT_TRUE(g.fMouseIsDown) << lesson;
        EXPECT_EQ(Pressed(PaletteId::Clef), std::vector<int>{2}) << lesson;
    }
}

TEST_F(Framework, AToolbarClickReachesTheHandler) {
    g.nLesson = 17;
    PaletteToolbar& notes = Tbr(PaletteId::Notes);
    Palette(frm, PaletteId::Notes).show();
    QTest::mouseClick(&notes, Qt::LeftButton, {}, notes.ButtonRect(6).center());
    EXPECT_EQ(Pressed(PaletteId::Notes), std::vector<int>{6});
    EXPECT_EQ(frm.MousePointer(), kCross);
    // A disabled button gives no tool, and leaves the one chosen before it
    // released, so nothing the student did not choose stays armed.
    notes.SetEnabled(4, false);
    QTest::mouseClick(&notes, Qt::LeftButton, {}, notes.ButtonRect(4).center());
    EXPECT_TRUE(Pressed(PaletteId::Notes).empty());
    EXPECT_EQ(frm.MousePointer(), frmTonquill::kPointerDefault);
}

// Every button of every palette turns grey when it is disabled, its picture
// still there but without a dark or coloured pixel, and comes back when it
// is enabled again.
TEST_F(Framework, ADisabledButtonLooksGreyOnEveryPalette) {
    for (const PaletteInfo& info : Palettes()) {
        PaletteWindow& palette = Palette(frm, info.id);
        PaletteToolbar* t = palette.Toolbar();
        if (!t) continue;  // the time-signature builder has no toolbar
        int looked = 0;
        for (int n = 1; n <= t->Count(); ++n) {
            if (t->Button(n).Style == tbrSeparator || !t->Button(n).Visible) continue;
            SCOPED_TRACE(testing::Message() << info.name << " " << t->Button(n).Key.toStdString());
            ++looked;
            const Look enabled = LookOf(palette, n);
            EXPECT_TRUE(LooksEnabled(enabled)) << "darkest " << enabled.darkest << ", colour " << enabled.mostColour;
            t->SetEnabled(n, false);
            const Look disabled = LookOf(palette, n);
            EXPECT_TRUE(LooksDisabled(disabled)) << "darkest " << disabled.darkest << ", colour "
                                                 << disabled.mostColour << ", " << disabled.standingOut << " px";
            t->SetEnabled(n, true);
            EXPECT_TRUE(LooksEnabled(LookOf(palette, n)));
        }
        EXPECT_GT(looked, 0) << info.name;
    }
}

// Lesson 8 disables the rests while it asks for notes: shown to the student,
// they look grey and the notes they can choose do not.
TEST_F(Framework, Lesson8sDisabledRestsLookGreyBesideTheNotes) {
    Open(8, Mode::Practice);
    for (PaletteId id : {PaletteId::Notes, PaletteId::Rests}) {
        PaletteWindow* palette = ShownPalette(id);
        ASSERT_NE(palette, nullptr);
        const PaletteToolbar& t = *palette->Toolbar();
        int disabled = 0;
        for (int n = 1; n <= t.Count(); ++n) {
            const ToolbarButton& b = t.Button(n);
            if (b.Style == tbrSeparator || !b.Visible) continue;
            SCOPED_TRACE(testing::Message() << InfoOf(id).name << " " << b.Key.toStdString());
            if (!b.Enabled) ++disabled;
            EXPECT_TRUE(b.Enabled ? LooksEnabled(LookOf(*palette, n)) : LooksDisabled(LookOf(*palette, n)));
        }
        if (id == PaletteId::Rests) {
            EXPECT_EQ(disabled, 8) << "seven rests and the dot";
        }
    }
}

TEST_F(Framework, AskingAPaletteCreatesItHiddenWithNothingPressed) {
    ASSERT_EQ(ExistingPalette(PaletteId::Rests), nullptr);
    EXPECT_FALSE(PaletteShown(frm, PaletteId::Rests));
    ASSERT_NE(ExistingPalette(PaletteId::Rests), nullptr);
    EXPECT_FALSE(ExistingPalette(PaletteId::Rests)->isVisible());
    EXPECT_FALSE(ButtonPressed(frm, PaletteId::Rests, 5));
    EXPECT_FALSE(ButtonPressed(frm, PaletteId::Rests, 0));
    EXPECT_FALSE(ButtonPressed(frm, PaletteId::Rests, 12));
    EXPECT_FALSE(KeyPressed(frm, PaletteId::Rests, "Quarter"));
    PressButton(frm, PaletteId::Rests, 5);
    PressButton(frm, PaletteId::Rests, 40);  // ignored
    EXPECT_TRUE(ButtonPressed(frm, PaletteId::Rests, 5));
    EXPECT_TRUE(KeyPressed(frm, PaletteId::Rests, "Quarter"));
    EXPECT_FALSE(KeyPressed(frm, PaletteId::Rests, "Flat"));
    ReleaseButton(frm, PaletteId::Rests, 5);
    EXPECT_FALSE(ButtonPressed(frm, PaletteId::Rests, 5));
    EXPECT_FALSE(TimeToolDown(frm));  // a builder never shown
}

TEST_F(Framework, UnloadingAPaletteDiscardsItsButtonStates) {
    PaletteToolbar& before = Tbr(PaletteId::Notes);
    before.SetValue(5, tbrPressed);
    before.SetVisible(4, false);
    before.SetEnabled(6, false);
    Palette(frm, PaletteId::Notes).Unload();
    tqtest::FlushDeletes();
    PaletteToolbar& after = Tbr(PaletteId::Notes);
    for (int n = 1; n <= after.Count(); ++n) {
        EXPECT_EQ(after.Button(n).Value, tbrUnpressed) << n;
        EXPECT_TRUE(after.Button(n).Visible) << n;
        EXPECT_TRUE(after.Button(n).Enabled) << n;
    }
}

TEST_F(Framework, AClickCreatesTheReleasedPalettesAndRunsTheirLoadHandlers) {
    frm.ChordSymbol(0).ScaleMode = 1;
    Click(PaletteId::Notes, "Quarter");
    for (const PaletteInfo& p : Palettes()) {
        if (p.id == PaletteId::Cadence) continue;  // never released, so never asked
        ASSERT_NE(ExistingPalette(p.id), nullptr) << p.name;
        EXPECT_FALSE(ExistingPalette(p.id)->isVisible()) << p.name;
    }
    // The letter palette loaded in major, and its Major survives the release;
    // the key-name template, which may hold an exercise's key, is left alone.
    EXPECT_EQ(frm.ChordSymbol(0).ScaleMode, 1);
    EXPECT_TRUE(LetterPalette(frm).Major());
    EXPECT_EQ(Pressed(PaletteId::LetterNames), std::vector<int>{11});
}

TEST_F(Framework, ErasingTheLastSymbolEndsEraseModeAndReleasesTheErasers) {
    g.nLesson = 30;
    frm.ClefSymbol.Load(1);
    g.SymbolInUse(1, 3) = true;
    Click(PaletteId::Accidentals, "Erase");
    PressButton(frm, PaletteId::Notes, 1);
    PressButton(frm, PaletteId::LetterNames, 1);
    ASSERT_TRUE(frm.EraserMode());
    SymbolMouseDown(frm, 1, 10, 10, frm.ClefSymbol, 3);
    EXPECT_FALSE(frm.EraserMode());
    EXPECT_FALSE(ButtonPressed(frm, PaletteId::Accidentals, 1));
    EXPECT_FALSE(ButtonPressed(frm, PaletteId::Notes, 1));
    EXPECT_FALSE(ButtonPressed(frm, PaletteId::LetterNames, 1));
    tqtest::FlushDeletes();
}

}  // namespace palette_framework_test
