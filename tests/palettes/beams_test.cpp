// Beams over notes selected with the Arrow (lesson 87 as the student works
// it: note presses and the palette's buttons), beams by grouping boxes, and
// their removal.
#include <QStatusBar>

#include "palettes/beam_fixture.h"
#include "canvas/grouping_boxes.h"
#include "canvas/staff_geometry.h"
#include "palettes/beams.h"
#include "palettes/tuplets.h"
#include "support/fakes.h"

namespace beams_test {

using namespace tq;

namespace {

using Items = std::vector<std::pair<int, int>>;
constexpr int kEighth = 3;
constexpr int kSixteenth = 4;

class ArrowBeams : public tqtest::BeamLesson {
protected:
    void SetUp() override { OpenWithStaves(87, 3); }
    // Beam's refusal: its words in the status line, no message box.
    void ExpectWords(const char* text) {
        EXPECT_TRUE(modal().messages.empty());
        EXPECT_EQ(frm.statusBar()->currentMessage(), text);
        frm.statusBar()->clearMessage();
    }
    int Beams(int column = kBeamColumn) { return static_cast<int>(InUse(frm.BeamFlag, column).size()); }
};

TEST_F(ArrowBeams, SixteenthEighthSixteenthJoinUnderTheHighestNote) {
    const int a = AddNote(1, 2000, 4, kSixteenth);
    const int b = AddNote(1, 2450, 6, kEighth);
    const int c = AddNote(1, 2900, 5, kSixteenth);
    Select({a, b, c});
    ASSERT_EQ(N(b).ForeColor, SelectColor);
    ClickMisc("Beam");
    BeamMusic* beam = OnlyBeam();
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(Lines(*beam), (Items{{0, 2}, {1, 1}, {2, 0}}));
    EXPECT_EQ(beam->Tag.v(), "1");
    EXPECT_EQ(beam->Left, 2000);
    EXPECT_EQ(beam->Width, 930);
    EXPECT_EQ(beam->Top, N(b).Top + 450);
    EXPECT_TRUE(beam->Visible);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(beam->Item(k).StemUp);
        EXPECT_EQ(beam->Item(k).StemX, 2000 + 450 * (k - 1));
    }
    for (int i : {a, b, c}) {
        EXPECT_EQ(N(i).ForeColor, vbBlack);
        EXPECT_TRUE(N(i).HideFlags);
    }
    // Every stem reaches the highest note's tip: 150 and 75 twips lower.
    EXPECT_EQ(N(b).StemLength, -10);
    EXPECT_EQ(N(a).StemLength, 0);
    EXPECT_EQ(N(c).StemLength, -5);
    EXPECT_EQ(MiscPressed(), std::vector<int>{14}) << "the Arrow stays armed";
}

TEST_F(ArrowBeams, StemsDownAreMeasuredFromTheLowestNote) {
    const int high = AddNote(1, 2000, 6, kEighth, true);
    const int low = AddNote(1, 2450, 2, kEighth, true);
    N(high).StemLength = 7;
    Select({high, low});
    ClickMisc("Beam");
    BeamMusic* beam = OnlyBeam();
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->Top, N(high).Top + 1250);
    EXPECT_FALSE(beam->Item(1).StemUp);
    EXPECT_EQ(N(low).StemLength, -10) << "the stems start from the plain length";
    EXPECT_EQ(N(high).StemLength, 10);
}

// However far apart the heads of a stems-down group stand, the beam hangs
// below the lowest of them and every stem reaches it.
TEST_F(ArrowBeams, AStemsDownBeamKeepsClearOfEveryHead) {
    const std::vector<std::vector<int>> groups = {
        {6, 2},           // a fifth
        {9, 2, 6},        // an octave, the lowest in the middle
        {8, 1, 4, 10},    // wider than a plain stem
        {10, 10, 3},      // the lowest last
    };
    int left = 1500;
    for (const std::vector<int>& steps : groups) {
        std::vector<int> notes;
        for (int step : steps) {
            notes.push_back(AddNote(2, left, step, kEighth, true));
            left += 450;
        }
        left += 700;
        Select(notes);
        ClickMisc("Beam");
        const int b = FindBeamOfNote(frm.BeamFlag, N(notes.front()));
        ASSERT_NE(b, 0);
        const std::vector<QRectF> lines = frm.BeamFlag(b).LineRects();
        ASSERT_FALSE(lines.empty());
        for (int i : notes) {
            const QRectF head = N(i).HeadRect();
            for (const QRectF& line : lines)
                EXPECT_GT(line.top(), head.bottom()) << "steps " << ::testing::PrintToString(steps) << " note " << i;
            // The stem ends on the beam.
            EXPECT_NEAR(*N(i).StemTipY(), lines.front().bottom(), 1) << ::testing::PrintToString(steps);
        }
    }
}

// Where stems tell two voices apart (95's short scores), a note with the
// other stems does not break the run; on a staff of one voice every note
// does.
TEST_F(ArrowBeams, OnlyWhereStemsTellVoicesDoesANoteWithOtherStemsLeaveTheRunWhole) {
    for (int lesson : {95, 87}) {
        SCOPED_TRACE(lesson);
        OpenWithStaves(lesson, 3);
        const int a = AddNote(1, 2000, 4, kEighth);
        const int turned = AddNote(1, 2450, 4, kEighth, true);
        const int c = AddNote(1, 2900, 4, kEighth);
        Select({a, c});
        ClickMisc("Beam");
        EXPECT_FALSE(N(turned).HideFlags);
        if (lesson == 95) {
            BeamMusic* beam = OnlyBeam(6);
            ASSERT_NE(beam, nullptr);
            EXPECT_EQ(Lines(*beam), (Items{{0, 1}, {1, 0}}));
        } else {
            ExpectWords("Invalid selection. Choose a group of notes in sequence.");
            EXPECT_EQ(Beams(), 0);
            EXPECT_EQ(N(a).ForeColor, SelectColor);
            EXPECT_FALSE(N(c).HideFlags);
            EXPECT_EQ(MiscPressed(), std::vector<int>{14}) << "the Arrow is pressed after a refusal too";
        }
    }
}

// Where a staff holds two voices told apart by their stems (95), notes with
// other stems are refused before their order is read; elsewhere the stems
// take the group's direction and every note of the staff counts in the run.
TEST_F(ArrowBeams, TheStemMessageComesBeforeTheOrderMessageOnlyWhereStemsTellVoices) {
    struct Case {
        int lesson;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {95, "Invalid Stem Directions", "Stems must appear in the same direction for beaming notes."},
        {87, "Wrong Order of Selection", "Invalid selection. Choose a group of notes in sequence."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lesson);
        OpenWithStaves(c.lesson, 3);
        const int a = AddNote(1, 2000, 4, kEighth);
        AddNote(1, 2450, 4, kEighth);
        const int d = AddNote(1, 2900, 4, kEighth, true);
        Select({a, d});
        ClickMisc("Beam");
        ExpectWords(c.text);
        EXPECT_EQ(Beams(), 0);
        EXPECT_EQ(N(d).StemDirection, 0);
    }
}

// Notes whose stems point away from the middle line each on its own join
// one beam with one direction: away from the middle line from the note
// furthest from it; where the highest and lowest stand as far, as most
// notes stand, else down.
TEST_F(ArrowBeams, StemsThatDifferTakeTheDirectionOfTheNoteFurthestFromTheMiddleLine) {
    struct Case {
        std::vector<int> steps;  // above the bottom line; 4 is the middle line
        bool up;
    };
    const Case cases[] = {
        {{5, 3, 2}, true},     // one step above, two below
        {{8, 2}, false},       // four above, two below
        {{1, 6}, true},        // three below
        {{5, 4, 3}, false},    // one either way, one note each side
        {{3, 5, 5}, false},    // one either way, more above
        {{3, 3, 5}, true},     // one either way, more below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.steps));
        OpenWithStaves(87, 3);
        std::vector<int> notes;
        int x = 2000;
        for (int step : c.steps) {
            notes.push_back(AddNote(1, x, step, kEighth, StemAwayFromMiddleLine(step) == 0));
            x += 450;
        }
        Select(notes);
        ClickMisc("Beam");
        EXPECT_TRUE(modal().messages.empty());
        modal().messages.clear();
        BeamMusic* beam = OnlyBeam();
        ASSERT_NE(beam, nullptr);
        ASSERT_EQ(beam->Count(), static_cast<int>(notes.size()));
        for (size_t k = 0; k < notes.size(); ++k) {
            EXPECT_EQ(N(notes[k]).StemDirection, c.up ? -1 : 0) << "note " << k;
            EXPECT_EQ(beam->Item(static_cast<int>(k) + 1).StemUp, c.up);
            EXPECT_EQ(beam->Item(static_cast<int>(k) + 1).StemX, N(notes[k]).StemPosition());
            EXPECT_TRUE(N(notes[k]).HideFlags);
        }
    }
}

TEST_F(ArrowBeams, SelectionsOnTwoStavesBeamTheFirstStaffOnly) {
    const int a = AddNote(1, 2000, 4, kEighth);
    const int b = AddNote(1, 2450, 4, kEighth);
    const int c = AddNote(2, 2000, 4, kEighth);
    const int d = AddNote(2, 2450, 4, kEighth);
    // The Arrow refuses this selection; code can still leave one behind.
    for (int i : {a, b, c, d}) N(i).ForeColor = SelectColor;
    ClickMisc("Beam");
    BeamMusic* beam = OnlyBeam();
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->Tag.v(), "1");
    EXPECT_EQ(beam->Count(), 2);
    EXPECT_EQ(N(c).ForeColor, SelectColor);
    EXPECT_FALSE(N(d).HideFlags);
}

TEST_F(ArrowBeams, RefusalsAndSilentReturnsChangeNothing) {
    // No selection.
    ClickMisc("Beam");
    ExpectWords("Choose two or more notes with the Arrow, then press Beam.");
    const int lone = AddNote(1, 2000, 4, kEighth);
    Select({lone});
    ClickMisc("Beam");
    ExpectWords("You must choose more than one note to add a beam.");
    const int other = AddNote(1, 2450, 4, kEighth);
    ClickMisc("Beam");
    ExpectWords("You must choose more than one note to add a beam.");

    // An already beamed selection.
    PressNote(other);
    ClickMisc("Beam");
    ASSERT_EQ(Beams(), 1);
    PressNote(lone);  // selects the whole beam
    ASSERT_EQ(N(other).ForeColor, SelectColor);
    ClickMisc("Beam");
    EXPECT_EQ(Beams(), 1);
    ExpectWords("These notes are already under one beam.");

    // Every beam index in use.
    const int x = AddNote(2, 2000, 4, kEighth);
    const int y = AddNote(2, 2450, 4, kEighth);
    for (int i = 1; i <= kMaxSymbolIndex; ++i) g.SymbolInUse(i, kBeamColumn) = true;
    PressNote(lone);  // clears the beam's selection
    Select({x, y});
    ClickMisc("Beam");
    EXPECT_FALSE(N(x).HideFlags);
    EXPECT_EQ(N(y).ForeColor, SelectColor);
    EXPECT_EQ(frm.BeamFlag.UBound(), 1);
    ExpectWords("No more beams can be written in this exercise.");
}

TEST_F(ArrowBeams, ThirtySelectedNotesJoinOneBeam) {
    std::vector<int> notes;
    for (int k = 0; k < 30; ++k) notes.push_back(AddNote(1, 1500 + 300 * k, 4, kEighth));
    ClickMisc("Arrow");
    for (int i : notes) PressNote(i);
    ClickMisc("Beam");
    BeamMusic* beam = OnlyBeam();
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->Count(), 30);
    EXPECT_EQ(beam->Item(30).StemX, 1500 + 300 * 29);
    EXPECT_TRUE(N(notes.back()).HideFlags);
}

TEST_F(ArrowBeams, FlagUndoesTheSelectedBeamAndItsNumber) {
    const int a = AddNote(1, 2000, 2, kEighth, true);
    const int b = AddNote(1, 2450, 6, kEighth, true);
    const int c = AddNote(1, 2900, 3, kEighth, true);
    const int d = AddNote(1, 3350, 3, kEighth, true);
    Select({a, b, c, d});
    ClickMisc("Beam");
    BeamMusic* beam = OnlyBeam();
    ASSERT_NE(beam, nullptr);
    ASSERT_NE(N(b).StemLength, -10);
    PressNote(c);
    ClickMisc("Tuplet");
    ASSERT_EQ(Numbers().size(), 1u);
    // Numbers one step beside the centre belong to no beam.
    const int centre = TupletCentre(*beam);
    for (int left : {centre - 15, centre + 15}) {
        const int t = FreeSymbolIndex(frm.lblAs, kTupletColumn);
        g.SymbolInUse(t, kTupletColumn) = true;
        frm.lblAs.Load(t).Left = left;
    }

    ClickMisc("Arrow");
    PressNote(b);
    ClickMisc("Flag");
    EXPECT_EQ(Beams(), 0);
    EXPECT_EQ(frm.BeamFlag.UBound(), 0) << "unloaded";
    std::vector<double> left;
    for (const auto& n : Numbers()) left.push_back(n.second);
    EXPECT_EQ(left, (std::vector<double>{centre - 15.0, centre + 15.0}));
    for (int i : {a, b, c, d}) {
        EXPECT_EQ(N(i).ForeColor, vbBlack);
        EXPECT_FALSE(N(i).HideFlags);
        EXPECT_EQ(N(i).StemLength, -10);
        EXPECT_EQ(N(i).StemDirection, 0) << "the stems keep the beam's direction";
    }
    EXPECT_EQ(MiscPressed(), std::vector<int>{14});

    // A selected note under no beam only gets its flag back.
    Select({a});
    N(a).StemLength = 5;
    N(a).HideFlags = true;
    ClickMisc("Flag");
    EXPECT_EQ(N(a).ForeColor, vbBlack);
    EXPECT_FALSE(N(a).HideFlags);
    EXPECT_EQ(N(a).StemLength, -10);
}

TEST_F(ArrowBeams, TupletShowsTheGroupInItsShortestNoteAndGoesAgain) {
    std::vector<int> five;
    for (int k = 0; k < 5; ++k) five.push_back(AddNote(1, 2000 + 225 * k, 4, kEighth));
    std::vector<int> six;
    for (int k = 0; k < 6; ++k) six.push_back(AddNote(2, 6000 + 225 * k, 4, kSixteenth));
    for (const std::vector<int>* group : {&five, &six}) {
        ClickMisc("Arrow");
        for (int i : *group) PressNote(i);
        ClickMisc("Beam");
    }
    ASSERT_EQ(Beams(), 2);
    EXPECT_FALSE(ButtonEnabled(frm, PaletteId::Misc, 12));
    PressNote(five[2]);
    ASSERT_TRUE(ButtonEnabled(frm, PaletteId::Misc, 12)) << "a selected beam enables Tuplet";
    ClickMisc("Tuplet");
    ClickMisc("Arrow");
    PressNote(six[0]);
    ClickMisc("Tuplet");
    using Shown = std::vector<std::pair<QString, double>>;
    EXPECT_EQ(Numbers(), (Shown{{"5", 2460}, {"3", 6570}}));
    const Label& number = frm.lblAs(InUse(frm.lblAs, kTupletColumn)[0]);
    EXPECT_EQ(number.FontSize, 8);
    EXPECT_TRUE(number.FontItalic);
    EXPECT_FALSE(number.FontBold);
    EXPECT_TRUE(number.Visible);
    EXPECT_FALSE(ButtonEnabled(frm, PaletteId::Misc, 12));
    EXPECT_TRUE(MiscPressed().empty()) << "Tuplet leaves nothing pressed";
    EXPECT_EQ(N(six[0]).ForeColor, vbBlack);

    ClickMisc("Arrow");
    PressNote(five[4]);
    ClickMisc("Tuplet");
    EXPECT_EQ(Numbers(), (Shown{{"3", 6570}}));
    EXPECT_FALSE(ButtonEnabled(frm, PaletteId::Misc, 12));
    EXPECT_EQ(N(five[4]).ForeColor, vbBlack);

    // Selected notes under no beam: no number, and the selection is cleared.
    const int loose = AddNote(3, 9000, 4, kEighth);
    Select({loose});
    Tuplit(frm, frm.StaffLines, frm.BeamFlag, frm.NoteSymbol, frm.lblAs);
    EXPECT_EQ(Numbers().size(), 1u);
    EXPECT_EQ(N(loose).ForeColor, vbBlack);
}

// The staves put their first notes at one x: a beam, its notes and its
// number are found on the staff of the selection, and the number stands
// over its own group.
TEST_F(ArrowBeams, TupletsOnStavesAtOnePlaceKeepToTheirOwnStaff) {
    // Staff 2: three eighths, stems up ("3"). Staff 3, on the same stems: an
    // eighth and two sixteenths, stems down ("2"), beamed first so that its
    // beam has the lower index.
    std::vector<int> upper, lower;
    for (int k = 0; k < 3; ++k) upper.push_back(AddNote(2, 2000 + 300 * k, 2, kEighth));
    for (int k = 0; k < 3; ++k) lower.push_back(AddNote(3, 2000 + 300 * k, 8 - k, k ? kSixteenth : kEighth, true));
    for (const std::vector<int>* group : {&lower, &upper}) {
        ClickMisc("Arrow");
        for (int i : *group) PressNote(i);
        ClickMisc("Beam");
    }
    const std::vector<int> beams = InUse(frm.BeamFlag, kBeamColumn);
    ASSERT_EQ(beams.size(), 2u);
    const BeamMusic& lowerBeam = frm.BeamFlag(beams[0]);
    const BeamMusic& upperBeam = frm.BeamFlag(beams[1]);
    ASSERT_EQ(lowerBeam.Tag.v(), "3");
    ASSERT_EQ(upperBeam.Tag.v(), "2");
    ASSERT_EQ(upperBeam.Left, lowerBeam.Left);

    auto tuplet = [&](int note) {
        Select({note});
        ASSERT_TRUE(ButtonEnabled(frm, PaletteId::Misc, 12)) << "a selected beam enables Tuplet";
        ClickMisc("Tuplet");
    };
    // The staff's numbers as (caption, Left).
    using Shown = std::vector<std::pair<QString, double>>;
    auto numbersOf = [&](int staff) {
        Shown r;
        for (int t : InUse(frm.lblAs, kTupletColumn))
            if (frm.lblAs(t).Tag.v() == QString::number(staff)) r.emplace_back(frm.lblAs(t).Caption, frm.lblAs(t).Left);
        return r;
    };
    // How far a staff's number stands above its group's top; -1 without one.
    auto clearance = [&](int staff, double groupTop) {
        for (int t : InUse(frm.lblAs, kTupletColumn))
            if (frm.lblAs(t).Tag.v() == QString::number(staff))
                return groupTop - (frm.lblAs(t).Top + frm.lblAs(t).Height);
        return -1.0;
    };
    const double centre = TupletCentre(upperBeam);

    tuplet(upper[1]);
    EXPECT_EQ(numbersOf(2), (Shown{{"3", centre}}));
    EXPECT_TRUE(numbersOf(3).empty());
    tuplet(lower[2]);
    EXPECT_EQ(numbersOf(3), (Shown{{"2", centre}})) << "counted in its own staff's notes";
    EXPECT_EQ(numbersOf(2), (Shown{{"3", centre}}));

    // Stems up: over the beam (drawn 255 twips above its Top); stems down:
    // over the highest head (half a space above its centre).
    const double beamTop = upperBeam.Top + 15.0 * upperBeam.NoteTop - 255;
    const tq::Note& highest = N(lower[0]);
    const double headTop = highest.Top + 15.0 * highest.NoteTop + 720 - 75;
    for (const auto& [staff, top] : {std::pair{2, beamTop}, std::pair{3, headTop}}) {
        SCOPED_TRACE(staff);
        EXPECT_GT(clearance(staff, top), 0);
        EXPECT_LE(clearance(staff, top), 150);
    }

    tuplet(upper[0]);
    EXPECT_TRUE(numbersOf(2).empty());
    EXPECT_EQ(numbersOf(3), (Shown{{"2", centre}})) << "the other staff's number stays";
}

TEST_F(ArrowBeams, WithoutAStaffOrAFreeNumberTheCommandsAddNothing) {
    const int a = AddNote(1, 2000, 4, kEighth);
    const int b = AddNote(1, 2450, 4, kEighth);
    Select({a, b});
    ClickMisc("Beam");
    ASSERT_EQ(Beams(), 1);

    // Every number index in use: Tuplet adds none and still clears the beam's selection.
    for (int i = 1; i <= kMaxSymbolIndex; ++i) g.SymbolInUse(i, kTupletColumn) = true;
    PressNote(a);
    ASSERT_EQ(N(b).ForeColor, SelectColor);
    ClickMisc("Tuplet");
    EXPECT_EQ(frm.lblAs.UBound(), 0);
    EXPECT_EQ(N(b).ForeColor, vbBlack);
    EXPECT_FALSE(ButtonEnabled(frm, PaletteId::Misc, 12));

    // No staff: Flag, Beam and Tuplet leave the selection and the beam alone.
    ClickMisc("Arrow");
    PressNote(a);
    frm.StaffLines.UnloadAll();
    for (const char* key : {"Flag", "Tuplet", "Beam"}) ClickMisc(key);
    EXPECT_EQ(Beams(), 1);
    EXPECT_EQ(N(a).ForeColor, SelectColor);
    EXPECT_TRUE(N(a).HideFlags);
    EXPECT_TRUE(modal().messages.empty());
    EXPECT_EQ(MiscPressed(), std::vector<int>{14});
}


// The lines each note shares with its neighbours, by durations.
TEST(BeamItemLines, TheDurationsOfTheNeighboursDecide) {
    frmTonquill frm;
    struct Case {
        std::vector<int> codes;
        Items items;
    };
    const Case cases[] = {
        {{3, 4, 4}, {{0, 1}, {1, 2}, {2, 0}}},
        {{4, 3, 4}, {{0, 2}, {1, 1}, {2, 0}}},
        {{3, 3, 3}, {{0, 1}, {1, 1}, {1, 0}}},
        {{4, 4, 4}, {{0, 2}, {2, 2}, {2, 0}}},
        {{3, 4, 3}, {{0, 1}, {1, 2}, {1, 0}}},
        {{4, 3, 3}, {{0, 2}, {1, 1}, {1, 0}}},
        {{5, 3}, {{0, 3}, {1, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<Note*> notes;
        for (size_t k = 0; k < c.codes.size(); ++k) {
            Note& n = frm.NoteSymbol.Load(static_cast<int>(k) + 1);
            n.Note = c.codes[k];
            notes.push_back(&n);
        }
        Items items;
        for (size_t k = 0; k < notes.size(); ++k) {
            const Note* prev = k > 0 ? notes[k - 1] : nullptr;
            const Note* next = k + 1 < notes.size() ? notes[k + 1] : nullptr;
            items.push_back(ItemLines(prev, *notes[k], next));
        }
        EXPECT_EQ(items, c.items) << "codes " << testing::PrintToString(c.codes);
        frm.NoteSymbol.UnloadAll();
    }
}

TEST(BeamCentre, TheMidpointOfTheOuterStemsUpToWhole15Twips) {
    frmTonquill frm;
    const std::pair<int, int> stems[] = {{1000, 1545}, {1000, 1600}, {2000, 2900}, {1000, 1030}};
    const int centre[] = {1275, 1305, 2460, 1020};
    for (size_t k = 0; k < std::size(stems); ++k) {
        BeamMusic& beam = frm.BeamFlag.Load(1);
        beam.Add({0, 1, true, stems[k].first});
        beam.Add({1, 0, true, stems[k].second});
        EXPECT_EQ(TupletCentre(beam), centre[k]) << stems[k].first << ".." << stems[k].second;
        frm.BeamFlag.Unload(1);
    }
}

// Beams found for notes on the staves of the grouping lessons.
class BoxBeams : public ArrowBeams {
protected:
    // The notes go on staves 2 and 3, where the grouping boxes find them.
    void SetUp() override { OpenWithStaves(79, 3); }
};

TEST_F(BoxBeams, FindBeamOfNoteLooksAtColumn3TheStaffAndTheStem) {
    const int a = AddNote(1, 2000, 4, kEighth);
    const int b = AddNote(2, 2000, 4, kEighth);
    const int c = AddNote(3, 2000, 4, kEighth);
    auto beamAt = [&](int column, int index, const char* staff) {
        g.SymbolInUse(index, column) = true;
        frm.BeamFlag.Load(index).Add({0, 1, true, 2000});
        frm.BeamFlag(index).Tag = staff;
    };
    beamAt(6, 1, "1");
    EXPECT_EQ(FindBeamOfNote(frm.BeamFlag, N(a)), 0) << "a beam of the transposition lessons";
    beamAt(kBeamColumn, 2, "1");
    beamAt(kBeamColumn, 3, "2");
    EXPECT_EQ(FindBeamOfNote(frm.BeamFlag, N(a)), 2);
    EXPECT_EQ(FindBeamOfNote(frm.BeamFlag, N(b)), 3) << "the note's own staff, not the lower index";
    EXPECT_EQ(FindBeamOfNote(frm.BeamFlag, N(c)), 0);
    // A beam line of the grouping lessons names no staff: the stem decides.
    beamAt(kBeamColumn, 4, "");
    EXPECT_EQ(FindBeamOfNote(frm.BeamFlag, N(c)), 4);
}

}  // namespace

}  // namespace beams_test
