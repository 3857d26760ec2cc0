// The palettes each lesson leaves the student: buttons, default tools,
// places, sizes, and the intervals palette's pictures.
#include <QTextStream>

#include "layout/palette_configuration.h"
#include "palettes/intervals_palette.h"
#include "palettes/palette_placement.h"
#include "palettes/palette_fixture.h"
#include "platform/random.h"
#include "platform/twips.h"

namespace palette_configuration_test {

using namespace tq;
using tqtest::PaletteFixture;

namespace {

using Configuration = PaletteFixture;

// Everything the configuration may set on the palettes that exist, as text.
QString Snapshot(frmTonquill& frm) {
    QString s;
    QTextStream out(&s);
    for (const PaletteInfo& info : Palettes()) {
        const PaletteWindow* p = ExistingPalette(info.id);
        if (!p) continue;
        out << info.name << (p->isVisible() ? " shown " : " hidden ") << p->Left() << "," << p->Top() << " "
            << p->Width() << "x" << p->Height() << " '" << p->windowTitle() << "'";
        if (const PaletteToolbar* t = p->Toolbar())
            for (int n = 1; n <= t->Count(); ++n) {
                const ToolbarButton& b = t->Button(n);
                out << " " << n << (b.Visible ? "v" : "h") << (b.Enabled ? "e" : "d") << b.Value << "i" << b.Image;
            }
        out << "\n";
    }
    out << "Frame1 " << frm.Frame1->Width << "x" << frm.Frame1->Height << "\n";
    return s;
}

std::vector<bool> Enabled(PaletteToolbar& t, int first, int last) {
    std::vector<bool> r;
    for (int n = first; n <= last; ++n) r.push_back(t.Button(n).Enabled);
    return r;
}

std::vector<int> Images(PaletteToolbar& t) {
    std::vector<int> r;
    for (int n = 3; n <= 7; ++n) r.push_back(t.Button(n).Image);
    return r;
}

}  // namespace

// Whatever lesson came before, a lesson ends with exactly its own palettes.
TEST_F(Configuration, ALessonEndsWithItsOwnPalettesWhateverCameBefore) {
    // Each entry draws the same exercise: a rhythm lesson leaves the value
    // of its last note pressed on the hidden note palette.
    for (int lesson = 1; lesson <= 95; ++lesson) {
        Enter(0);
        tq::Randomize(1);
        Enter(lesson);
        const QString fresh = Snapshot(frm);
        for (int before : {95, 57}) {
            Enter(before);
            tq::Randomize(1);
            Enter(lesson);
            EXPECT_EQ(Snapshot(frm).toStdString(), fresh.toStdString()) << "lesson " << lesson << " after " << before;
        }
    }
    tqtest::FlushDeletes();
}

// The visible buttons of every palette a lesson shows stand inside it, one
// beside the other.
TEST_F(Configuration, TheButtonsFitThePalettesOfEveryLesson) {
    for (int lesson = 1; lesson <= 95; ++lesson) {
        Enter(lesson);
        for (const PaletteInfo& info : Palettes()) {
            const PaletteWindow* p = ExistingPalette(info.id);
            if (!p || !p->isVisible() || !p->Toolbar()) continue;
            const PaletteToolbar& t = *p->Toolbar();
            std::vector<QRect> seen;
            for (int n = 1; n <= t.Count(); ++n) {
                if (!t.Button(n).Visible || t.Button(n).Style == tbrSeparator) continue;
                const QRect r = t.ButtonRect(n);
                ASSERT_FALSE(r.isEmpty()) << lesson << " " << info.name << " " << n;
                EXPECT_TRUE(p->rect().contains(r)) << lesson << " " << info.name << " " << n;
                for (const QRect& o : seen) EXPECT_FALSE(o.intersects(r)) << lesson << " " << info.name << " " << n;
                seen.push_back(r);
            }
        }
    }
    // Lesson 95's narrow palettes, shown wide enough for their titles, flow
    // their buttons into rows and stand no higher than the rows need; the
    // lesson's own size reads back.
    Enter(95);
    const PaletteWindow& notes = Palette(frm, PaletteId::Notes);
    EXPECT_LT(notes.height(), TwipsToPixels(7675) / 2);
    EXPECT_GT(notes.width(), TwipsToPixels(675));
    EXPECT_DOUBLE_EQ(notes.Height(), 7675);
    EXPECT_DOUBLE_EQ(notes.Width(), 675);
    tqtest::FlushDeletes();
}

TEST_F(Configuration, ReopeningAPaletteFromTheViewMenuLaysItOutAgain) {
    // A lesson whose notes palette stands where the lesson puts it.
    Enter(20);
    PaletteWindow& notes = Palette(frm, PaletteId::Notes);
    ASSERT_TRUE(notes.isVisible());
    EXPECT_DOUBLE_EQ(notes.Left(), 5000);
    EXPECT_DOUBLE_EQ(notes.Top(), 9100);
    notes.move(20, 30);  // the student drags it away
    EXPECT_DOUBLE_EQ(notes.Left(), 300);
    frm.mnuViewAccidentals->trigger();  // closes the accidentals
    ASSERT_EQ(ExistingPalette(PaletteId::Accidentals), nullptr);
    frm.mnuViewAccidentals->trigger();  // and opens them again
    const PaletteWindow* acc = ExistingPalette(PaletteId::Accidentals);
    ASSERT_TRUE(acc && acc->isVisible());
    // Where the lesson puts it, or the nearest place clear of the others.
    for (const PaletteInfo& info : Palettes()) {
        const PaletteWindow* other = ExistingPalette(info.id);
        if (other && other != acc && other->isVisible()) {
            EXPECT_FALSE(PaletteFrame(frm, *other).intersects(PaletteFrame(frm, *acc))) << info.name;
        }
    }
    EXPECT_FALSE(acc->Toolbar()->Button(1).Visible);
    EXPECT_EQ(Enabled(*acc->Toolbar(), 3, 9), (std::vector<bool>{true, true, true, false, false, false, false}));
    EXPECT_DOUBLE_EQ(notes.Left(), 5000);  // put back
    EXPECT_DOUBLE_EQ(notes.Top(), 9100);
    tqtest::FlushDeletes();
}

TEST_F(Configuration, Lesson8FollowsTheExerciseCounter) {
    g.nLesson = 8;
    for (int counter = 2; counter <= 15; ++counter) {
        frm.nExerciseCounter = counter;
        ConfigurePalettes(frm);
        const bool rests = counter == 4 || counter == 7 || counter == 9 || counter == 11 || counter == 13 ||
                           counter == 15;
        const bool dot = counter >= 5;
        PaletteToolbar& n = Tbr(PaletteId::Notes);
        PaletteToolbar& r = Tbr(PaletteId::Rests);
        for (int k = 3; k <= 9; ++k) EXPECT_EQ(r.Button(k).Enabled, rests) << counter << " rest " << k;
        EXPECT_EQ(r.Button(11).Enabled, rests && dot) << counter;
        for (int k = 3; k <= 7; ++k) EXPECT_EQ(n.Button(k).Enabled, !rests) << counter << " note " << k;
        EXPECT_FALSE(n.Button(8).Enabled) << counter;
        EXPECT_EQ(n.Button(13).Enabled, !rests && dot) << counter;
        EXPECT_FALSE(r.Button(1).Visible);
        EXPECT_DOUBLE_EQ(Palette(frm, PaletteId::Rests).Width(), 4700);
    }
}

TEST_F(Configuration, TheIntervalPicturesFollowTheTerminology) {
    const std::vector<int> term1 = {10, 11, 12, 13, 14}, term2 = {15, 16, 17, 18, 14}, term3 = {19, 20, 21, 22, 23};
    g.nIntervalTerm = 2;
    g.nLesson = 0;
    ConfigurePalettes(frm);
    EXPECT_EQ(Images(Tbr(PaletteId::Intervals)), term2);
    g.nIntervalTerm = 3;
    ConfigurePalettes(frm);
    EXPECT_EQ(Images(Tbr(PaletteId::Intervals)), term3);
    g.nIntervalTerm = 0;  // not a terminology: the pictures stay
    ConfigurePalettes(frm);
    EXPECT_EQ(Images(Tbr(PaletteId::Intervals)), term3);
    g.nIntervalTerm = 1;
    ConfigurePalettes(frm);
    EXPECT_EQ(Images(Tbr(PaletteId::Intervals)), term1);
    // A palette created under an unknown terminology keeps its designed pictures.
    Palette(frm, PaletteId::Intervals).Unload();
    tqtest::FlushDeletes();
    g.nIntervalTerm = 7;
    ShowIntervalPictures(frm);
    EXPECT_EQ(ExistingPalette(PaletteId::Intervals), nullptr);
    EXPECT_EQ(Images(Tbr(PaletteId::Intervals)), term1);
}

TEST_F(Configuration, TheListAndTheDefinitionLessonsOnlyResetTheWorkArea) {
    for (int lesson : {0, 43, 96}) {
        g.nLesson = lesson;
        forms::UnloadAllExcept("frmTonquill");
        tqtest::FlushDeletes();
        frm.Frame1->Width = 100;
        frm.Frame1->Height = 100;
        ConfigurePalettes(frm);
        EXPECT_DOUBLE_EQ(frm.Frame1->Width, 14460) << lesson;
        EXPECT_DOUBLE_EQ(frm.Frame1->Height, 8025) << lesson;
        for (const PaletteInfo& info : Palettes())
            EXPECT_EQ(ExistingPalette(info.id) != nullptr, info.id == PaletteId::Intervals) << lesson << info.name;
        EXPECT_FALSE(PaletteShown(frm, PaletteId::Intervals));
    }
    // 95's scores take a taller work area, no wider than the usual one.
    g.nLesson = 95;
    ConfigurePalettes(frm);
    EXPECT_DOUBLE_EQ(frm.Frame1->Width, 14460);
    EXPECT_DOUBLE_EQ(frm.Frame1->Height, 11520);
    for (PaletteId id : {PaletteId::Notes, PaletteId::Accidentals, PaletteId::Clef, PaletteId::Misc})
        EXPECT_DOUBLE_EQ(Palette(frm, id).Width(), 675) << InfoOf(id).name;
}

TEST_F(Configuration, PlacesReadFromOtherPalettesTakeTheirCurrentValues) {
    g.nLesson = 76;
    Palette(frm, PaletteId::Accidentals).SetLeft(3000);
    Palette(frm, PaletteId::Accidentals).SetTop(8815);
    ConfigurePalettes(frm);
    const PaletteWindow& letters = Palette(frm, PaletteId::LetterNames);
    EXPECT_DOUBLE_EQ(letters.Left(), 7050);
    EXPECT_DOUBLE_EQ(letters.Top(), 8815);
    EXPECT_DOUBLE_EQ(letters.Width(), 5250);

    g.nLesson = 90;
    Palette(frm, PaletteId::Notes).SetLeft(1234);
    ConfigurePalettes(frm);
    EXPECT_DOUBLE_EQ(letters.Left(), 1234);
    EXPECT_DOUBLE_EQ(Palette(frm, PaletteId::Misc).Top(), Palette(frm, PaletteId::Time).Top());
}

TEST_F(Configuration, LessonsOfferTheAccidentalsTheyAsk) {
    // Double Sharp, Double Flat, Natural Sharp, Natural Flat (buttons 6-9).
    struct Case {
        int lesson;
        std::vector<bool> enabled;
    };
    const Case cases[] = {
        {38, {false, true, false, false}}, {50, {true, false, false, false}}, {42, {true, true, true, true}},
        {45, {true, true, true, true}},    {13, {true, false, false, false}}, {15, {true, false, false, false}},
        {53, {false, false, false, false}}, {55, {true, true, false, false}}, {71, {true, false, false, false}},
        // Minor keys of five to seven sharps need the double sharp; 68 draws none.
        {68, {false, false, false, false}}, {70, {true, false, false, false}}, {72, {true, false, false, false}},
        {77, {true, false, false, false}},  {74, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        Enter(c.lesson);
        EXPECT_EQ(Enabled(Tbr(PaletteId::Accidentals), 6, 9), c.enabled) << c.lesson;
    }
    tqtest::FlushDeletes();
}

TEST_F(Configuration, TriadLessonsOfferTheQualitiesAndInversionsTheyAsk) {
    // Plus, Minus, Dim, Aug usable; Third of the inversion palette.
    struct Case {
        int lesson;
        std::vector<bool> qualities;
        bool third;
    };
    const Case cases[] = {{57, {true, true, false, false}, false},
                          {59, {true, true, true, true}, false},
                          {74, {true, true, true, true}, true},
                          {77, {true, true, true, true}, true},
                          {78, {true, true, true, true}, true}};
    for (const Case& c : cases) {
        g.nLesson = c.lesson;
        forms::UnloadAllExcept("frmTonquill");
        tqtest::FlushDeletes();
        ConfigurePalettes(frm);
        PaletteToolbar& t = Tbr(PaletteId::Intervals);
        std::vector<bool> usable;
        for (int n = 3; n <= 6; ++n) usable.push_back(t.Button(n).Visible && t.Button(n).Enabled);
        EXPECT_EQ(usable, c.qualities) << c.lesson;
        for (int n = 7; n <= 16; ++n) EXPECT_FALSE(t.Button(n).Visible) << c.lesson << " " << n;
        EXPECT_EQ(Tbr(PaletteId::Inversion).Button(6).Enabled, c.third) << c.lesson;
    }
}

TEST_F(Configuration, EveryRunPressesTheDefaultToolAgainAndReleasesNothing) {
    Enter(4);
    EXPECT_EQ(Pressed(PaletteId::Notes), std::vector<int>{3});
    PressButton(frm, PaletteId::Notes, 1);  // the student's Eraser
    ReleaseButton(frm, PaletteId::Notes, 3);
    ConfigurePalettes(frm);
    EXPECT_EQ(Pressed(PaletteId::Notes), (std::vector<int>{1, 3}));
    tqtest::FlushDeletes();
}

}  // namespace palette_configuration_test
