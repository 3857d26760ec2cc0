// Presses on the notes of lesson 95 with real mouse events: the given score
// stays as it is, and on the short-score staves two voices share a column
// with one flag between them.
#include <QRectF>
#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "support/lesson_fixture.h"
#include "support/note_ink.h"
#include "symbols/engraving.h"
#include "symbols/note.h"

namespace short_score_press_test {

using namespace tq;

namespace {

constexpr double kHeadY = 720;
constexpr int kSegmentsPerRow = 5;
double HeadX(const Note& n) { return 15.0 * n.NoteLeft + 95; }
double HeadY(const Note& n) { return 15.0 * n.NoteTop + kHeadY; }

struct ShortScorePressTest : tqtest::LessonTest {
    // Lesson 95 opened, its exercises skipped until one is `wanted`.
    template <class Wanted>
    void OpenExerciseWhere(Wanted wanted) {
        Open(95, Mode::Practice);
        for (int e = 0; e < 60 && !wanted(); ++e) {
            PressStop();
            modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
            PressGo();
        }
    }
    // An exercise whose answer is a short score under four given staves.
    void OpenShortScoreAnswer() {
        OpenExerciseWhere([&] { return frm.nGivenStaves == 4; });
        ASSERT_EQ(frm.nGivenStaves, 4);
    }
    // An exercise whose answer is the given short score transposed.
    void OpenTransposedShortScore() {
        OpenExerciseWhere([&] { return frm.lblAs.IsLoaded(1); });
        ASSERT_TRUE(frm.lblAs.IsLoaded(1));
        ASSERT_EQ(frm.nGivenStaves, 2);
    }
    int LastGivenStaff() const { return 5 * frm.nGivenStaves; }
    int FirstAnswerSegment() const { return LastGivenStaff() + 2; }  // the segment after the clef segment

    void PressHead(const Note& n) { ClickAt(n.HeadRect().center().x(), n.HeadRect().center().y()); }
    // A quarter E4 pressed on `segment` and turned stem up with the Up tool:
    // the upper voice of a unison to come; its index, 0 when none was written.
    int WriteUpperVoiceE4(int segment) {
        ClickPaletteButton(PaletteId::Notes, "Quarter");
        Click(frm.StaffLines(segment), 300, 450 + 75 * 5);  // E4
        const std::vector<int> notes = NotesOnSegment(segment);
        EXPECT_EQ(notes.size(), 1u);
        if (notes.size() != 1) return 0;
        ClickPaletteButton(PaletteId::Notes, "UpNote");
        PressHead(frm.NoteSymbol(notes[0]));
        return notes[0];
    }

    std::vector<int> NotesOnSegment(int segment) {
        std::vector<int> found;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Tag.v().toInt() == segment) found.push_back(i);
        return found;
    }

    // Everything a press could change on a note.
    using NoteState = std::tuple<int, int, int, bool, bool, double, double, QColor>;
    NoteState StateOf(int i) {
        const Note& n = frm.NoteSymbol(i);
        return {n.Note.v(),    n.AccidentalName.v(), n.StemDirection.v(), n.HideFlags.v(),
                n.ReverseLeger.v(), n.Left.v(),      n.Top.v(),           n.ForeColor.v()};
    }
};

TEST_F(ShortScorePressTest, NoToolChangesTheGivenScore) {
    OpenShortScoreAnswer();
    std::vector<int> given;
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
        if (frm.NoteSymbol(i).Tag.v().toInt() <= LastGivenStaff()) given.push_back(i);
    ASSERT_GE(given.size(), 2u);
    std::vector<NoteState> before;
    for (int i : given) before.push_back(StateOf(i));
    const size_t inUse = InUseIndexes(frm.NoteSymbol, kNoteColumn).size();
    const std::vector<std::pair<PaletteId, QString>> tools = {
        {PaletteId::Notes, "Eraser"},      {PaletteId::Notes, "Eighth"}, {PaletteId::Notes, "UpNote"},
        {PaletteId::Notes, "DownNote"},    {PaletteId::Accidentals, "Sharp"}, {PaletteId::Misc, "Arrow"},
    };
    for (const auto& [palette, key] : tools) {
        SCOPED_TRACE(key.toStdString());
        ClickPaletteButton(palette, key);
        for (int i : {given.front(), given.back()}) {
            const Note& n = frm.NoteSymbol(i);
            Click(frm.NoteSymbol(i), HeadX(n), HeadY(n));
            // Above the head: where a second voice would go on an answer staff.
            Click(frm.NoteSymbol(i), HeadX(n), HeadY(n) - 225);
        }
        EXPECT_EQ(InUseIndexes(frm.NoteSymbol, kNoteColumn).size(), inUse);
        for (size_t k = 0; k < given.size(); ++k) EXPECT_EQ(StateOf(given[k]), before[k]) << "note " << given[k];
    }
}

TEST_F(ShortScorePressTest, TwoVoicesInAColumnShowOneFlagAndTheStemToolsTurnOnlyWhatPointsTheOtherWay) {
    OpenShortScoreAnswer();
    const int segment = FirstAnswerSegment();
    ASSERT_TRUE(frm.StaffLines.IsLoaded(segment));
    ClickPaletteButton(PaletteId::Notes, "Eighth");
    Click(frm.StaffLines(segment), 300, 450 + 75 * 4);
    std::vector<int> notes = NotesOnSegment(segment);
    ASSERT_EQ(notes.size(), 1u);
    const int lower = notes[0];

    // With an accidental tool, a press beside the heads adds no note.
    ClickPaletteButton(PaletteId::Accidentals, "Sharp");
    Click(frm.NoteSymbol(lower), HeadX(frm.NoteSymbol(lower)), HeadY(frm.NoteSymbol(lower)) - 300);
    EXPECT_EQ(NotesOnSegment(segment).size(), 1u);

    // The Eighth three steps above the head adds the column's second voice.
    ClickPaletteButton(PaletteId::Notes, "Eighth");
    Click(frm.NoteSymbol(lower), HeadX(frm.NoteSymbol(lower)), HeadY(frm.NoteSymbol(lower)) - 225);
    notes = NotesOnSegment(segment);
    ASSERT_EQ(notes.size(), 2u);
    const int upper = notes[0] == lower ? notes[1] : notes[0];
    const Note& lo = frm.NoteSymbol(lower);
    const Note& up = frm.NoteSymbol(upper);
    ASSERT_EQ(up.Left.v(), lo.Left.v());
    ASSERT_LT(up.Top.v(), lo.Top.v());

    // Stems up: the upper note keeps the column's flag.
    ClickPaletteButton(PaletteId::Notes, "UpNote");
    for (int i : {lower, upper}) Click(frm.NoteSymbol(i), HeadX(frm.NoteSymbol(i)), HeadY(frm.NoteSymbol(i)));
    EXPECT_EQ(lo.StemDirection.v(), -1);
    EXPECT_EQ(up.StemDirection.v(), -1);
    EXPECT_FALSE(up.HideFlags.v());
    EXPECT_TRUE(lo.HideFlags.v());

    // DownNote turns each up stem and inverts its ReverseLeger; stems down,
    // the lower note keeps the flag.
    ClickPaletteButton(PaletteId::Notes, "DownNote");
    for (int i : {lower, upper}) {
        const bool reversed = frm.NoteSymbol(i).ReverseLeger.v();
        Click(frm.NoteSymbol(i), HeadX(frm.NoteSymbol(i)), HeadY(frm.NoteSymbol(i)));
        EXPECT_EQ(frm.NoteSymbol(i).StemDirection.v(), 0);
        EXPECT_EQ(frm.NoteSymbol(i).ReverseLeger.v(), !reversed);
    }
    EXPECT_TRUE(up.HideFlags.v());
    EXPECT_FALSE(lo.HideFlags.v());
    // A second DownNote on a stem already down turns nothing.
    const bool reversed = lo.ReverseLeger.v();
    Click(frm.NoteSymbol(lower), HeadX(lo), HeadY(lo));
    EXPECT_EQ(lo.StemDirection.v(), 0);
    EXPECT_EQ(lo.ReverseLeger.v(), reversed);

    // The Eraser takes the upper voice; the lower one shows its flag again.
    ClickPaletteButton(PaletteId::Notes, "Eraser");
    Press(frm.NoteSymbol(upper), HeadX(up), HeadY(up));  // gone before the button comes up
    EXPECT_EQ(NotesOnSegment(segment), std::vector<int>{lower});
    ClickPaletteButton(PaletteId::Notes, "Eighth");
    Click(frm.NoteSymbol(lower), HeadX(lo), HeadY(lo));
    EXPECT_FALSE(lo.HideFlags.v());

    // Graded: the written eighth cannot be a whole right answer.
    PressStop();
    EXPECT_NE(Score(), "100%");
    EXPECT_FALSE(Score().isEmpty());
}

TEST_F(ShortScorePressTest, OnAnOpenScoreAnswerTheEraserTakesANoteAndAValueToolWritesWhereThePointerIs) {
    Open(95, Mode::Practice);
    for (int e = 0; e < 60 && !(frm.nGivenStaves == 2 && frm.StaffLines.UBound() > 20); ++e) {
        PressStop();
        modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
        PressGo();
    }
    ASSERT_EQ(frm.nGivenStaves, 2);
    const int segment = FirstAnswerSegment();
    ClickPaletteButton(PaletteId::Notes, "Quarter");
    Click(frm.StaffLines(segment), 300, 450 + 75 * 4);
    std::vector<int> notes = NotesOnSegment(segment);
    ASSERT_EQ(notes.size(), 1u);
    const int first = notes[0];
    const Note& n = frm.NoteSymbol(first);

    // A press on the note writes a new note at the pointer, right of it.
    Click(frm.NoteSymbol(first), HeadX(n) + 900, HeadY(n) - 150);
    notes = NotesOnSegment(segment);
    ASSERT_EQ(notes.size(), 2u);
    const int second = notes[0] == first ? notes[1] : notes[0];
    EXPECT_GT(frm.NoteSymbol(second).Left.v(), n.Left.v());

    ClickPaletteButton(PaletteId::Notes, "Eraser");
    Press(frm.NoteSymbol(second), HeadX(frm.NoteSymbol(second)), HeadY(frm.NoteSymbol(second)));
    EXPECT_EQ(NotesOnSegment(segment), std::vector<int>{first});
}

// A head pressed where a note of the staff below reaches up over it with its
// box: the Dot (or a sign) goes on that head's note, as over its own staff.
TEST_F(ShortScorePressTest, AToolPressedOnAHeadUnderTheBoxOfANoteBelowGoesToThatHead) {
    OpenShortScoreAnswer();
    const Staff& treble = frm.StaffLines(FirstAnswerSegment());
    const Staff& bass = frm.StaffLines(FirstAnswerSegment() + kSegmentsPerRow);
    const double x = treble.Left + 2500;
    ClickPaletteButton(PaletteId::Notes, "Quarter");
    // A column of two voices on each staff, the treble first.
    for (const auto& [staff, steps] : {std::pair{&treble, std::pair{6, 1}}, std::pair{&bass, std::pair{7, 3}}}) {
        ClickAt(x, tqtest::StepY(*staff, steps.first));
        ClickAt(x, tqtest::StepY(*staff, steps.second));
    }
    std::vector<int> written = NotesOnSegment(FirstAnswerSegment());
    const std::vector<int> below = NotesOnSegment(FirstAnswerSegment() + kSegmentsPerRow);
    ASSERT_EQ(written.size(), 2u);
    ASSERT_EQ(below.size(), 2u);
    written.insert(written.end(), below.begin(), below.end());

    for (const char* tool : {"Dot", "Sharp"}) {
        SCOPED_TRACE(tool);
        if (std::string(tool) == "Dot")
            ClickPaletteButton(PaletteId::Notes, tool);
        else
            ClickPaletteButton(PaletteId::Accidentals, tool);
        bool underAnother = false;
        for (int i : written) {
            const Note& n = frm.NoteSymbol(i);
            const QWidget* took = ClickAt(n.HeadRect().center().x(), n.HeadRect().center().y());
            underAnother = underAnother || took != &n;
            if (std::string(tool) == "Dot") {
                EXPECT_EQ(n.DotsNumberOf.v(), 1) << n.objectName().toStdString();
            } else {
                EXPECT_EQ(n.AccidentalName.v(), int{accSharp}) << n.objectName().toStdString();
            }
        }
        EXPECT_TRUE(underAnother) << "a head lies under another note's box";
        EXPECT_EQ(NotesOnSegment(FirstAnswerSegment()).size() + below.size(), 4u) << "no note added";
    }
}

// In a transposed short score, an alto on the second leger line under the
// treble staff and a tenor on the third over the bass staff (the lowest and
// highest a transposition reaches), in one column, each pressed where the
// pointer is: each lands on its own staff. Turned toward each other, each
// stem shortens until it keeps two white pixels from the other head; turned
// away, or once the other note is erased, it grows back to the plain length.
TEST_F(ShortScorePressTest, StemsTurnedTowardTheOtherStaffKeepClearOfItsHeadAndGrowBackWhenTurnedAway) {
    OpenTransposedShortScore();
    const int treble = FirstAnswerSegment();
    const int bass = treble + kSegmentsPerRow;
    ASSERT_TRUE(frm.StaffLines.IsLoaded(bass));
    ClickPaletteButton(PaletteId::Notes, "Half");
    const Staff& t1 = frm.StaffLines(treble);
    const Staff& b1 = frm.StaffLines(bass);
    ClickAt(t1.Left + 300, t1.Top + 450 + 75 * 13);  // A3
    ClickAt(b1.Left + 300, b1.Top + 450 - 75 * 6);   // G4
    ASSERT_EQ(NotesOnSegment(treble).size(), 1u);
    ASSERT_EQ(NotesOnSegment(bass).size(), 1u);
    const int alto = NotesOnSegment(treble)[0];
    const int tenor = NotesOnSegment(bass)[0];
    const Note& a = frm.NoteSymbol(alto);
    const Note& t = frm.NoteSymbol(tenor);
    ASSERT_EQ(a.Left.v(), t.Left.v());
    const auto white = [](const Note& stemmed, const Note& other) {
        return symbols::WhitePixelsApart(stemmed.InkRects().at(stemmed.LegerRects().size() + 1), other.HeadRect());
    };
    const auto turn = [&](int i, const char* tool) {
        ClickPaletteButton(PaletteId::Notes, tool);
        Click(frm.NoteSymbol(i), HeadX(frm.NoteSymbol(i)), HeadY(frm.NoteSymbol(i)));
    };
    turn(alto, "DownNote");
    turn(tenor, "UpNote");
    ASSERT_EQ(a.StemDirection.v(), 0);
    ASSERT_EQ(t.StemDirection.v(), -1);
    EXPECT_GE(white(a, t), 2);
    EXPECT_GE(white(t, a), 2);
    EXPECT_LT(a.StemLength.v(), symbols::kPlainStemLength);
    EXPECT_LT(t.StemLength.v(), symbols::kPlainStemLength);

    turn(alto, "UpNote");
    EXPECT_EQ(a.StemLength.v(), symbols::kPlainStemLength);
    EXPECT_GE(white(t, a), 2);

    ClickPaletteButton(PaletteId::Notes, "Eraser");
    Press(frm.NoteSymbol(alto), HeadX(a), HeadY(a));  // gone before the button comes up
    EXPECT_TRUE(NotesOnSegment(treble).empty());
    EXPECT_EQ(t.StemLength.v(), symbols::kPlainStemLength);
}

// Two voices of a staff in unison: a press with a note's own value on its
// head writes the other voice there, its stem the other way; the two heads
// stand side by side (the lower voice's on the left), each taking its own
// value, sign and eraser; a third press adds nothing, and the head left alone
// goes back into line.
TEST_F(ShortScorePressTest, ANotesOwnValuePressedOnItsHeadWritesTheOtherVoiceInUnisonBesideIt) {
    OpenShortScoreAnswer();
    const int segment = FirstAnswerSegment();
    const int upper = WriteUpperVoiceE4(segment);
    ASSERT_NE(upper, 0);
    const Note& up = frm.NoteSymbol(upper);
    ASSERT_EQ(up.StemDirection.v(), -1);
    const QRectF alone = up.HeadRect();

    // Another value on the head changes the note's value and writes nothing.
    ClickPaletteButton(PaletteId::Notes, "Half");
    PressHead(up);
    EXPECT_EQ(up.Note.v(), 1);
    ASSERT_EQ(NotesOnSegment(segment).size(), 1u);

    // Its own value writes the other voice, stem down, its head on the left.
    PressHead(up);
    std::vector<int> notes = NotesOnSegment(segment);
    ASSERT_EQ(notes.size(), 2u);
    const int lower = notes[0] == upper ? notes[1] : notes[0];
    const Note& lo = frm.NoteSymbol(lower);
    EXPECT_EQ(lo.Top.v(), up.Top.v());
    EXPECT_EQ(lo.Left.v(), up.Left.v());
    EXPECT_EQ(lo.Note.v(), 1);
    EXPECT_EQ(lo.StemDirection.v(), 0);
    EXPECT_EQ(up.HeadRect(), alone) << "the upper voice's head stays in line";
    EXPECT_LE(lo.HeadRect().right(), up.HeadRect().left());
    EXPECT_FALSE(lo.HideFlags.v());
    EXPECT_FALSE(up.HideFlags.v());

    // Each head takes its own value and sign; a third voice is not written.
    ClickPaletteButton(PaletteId::Notes, "Quarter");
    PressHead(lo);
    EXPECT_EQ(lo.Note.v(), 2);
    EXPECT_EQ(up.Note.v(), 1);
    ClickPaletteButton(PaletteId::Notes, "Half");
    PressHead(up);
    EXPECT_EQ(NotesOnSegment(segment).size(), 2u);
    ClickPaletteButton(PaletteId::Accidentals, "Sharp");
    PressHead(up);
    EXPECT_EQ(up.AccidentalName.v(), int{accSharp});
    EXPECT_EQ(lo.AccidentalName.v(), 0);

    // The upper voice erased (its sign first), the lower goes back into line.
    ClickPaletteButton(PaletteId::Notes, "Eraser");
    PressHead(up);
    EXPECT_EQ(up.AccidentalName.v(), 0);
    Press(frm.NoteSymbol(upper), up.HeadRect().center().x() - up.Left, up.HeadRect().center().y() - up.Top);
    EXPECT_EQ(NotesOnSegment(segment), std::vector<int>{lower});
    EXPECT_EQ(lo.HeadRect().left(), alone.left());
    EXPECT_FALSE(lo.MirroredNoteHead.v());
}

// A dotted unison: the left (lower) voice's dots stand past both heads, two
// white pixels clear of the right head, where the right voice's own dots
// stand; a dot between the heads would run into the right one. The dots
// come back beside their own head once the note stands alone again.
TEST_F(ShortScorePressTest, TheLeftVoiceOfAUnisonDotsPastTheRightHead) {
    struct Case {
        const char* name;
        bool dotLeft, dotRight;
    };
    const Case cases[] = {{"left dotted", true, false}, {"both dotted", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenShortScoreAnswer();
        const int segment = FirstAnswerSegment();
        const int upper = WriteUpperVoiceE4(segment);
        ASSERT_NE(upper, 0);
        const Note& up = frm.NoteSymbol(upper);
        ClickPaletteButton(PaletteId::Notes, "Quarter");
        PressHead(up);
        std::vector<int> notes = NotesOnSegment(segment);
        ASSERT_EQ(notes.size(), 2u);
        const int lower = notes[0] == upper ? notes[1] : notes[0];
        const Note& lo = frm.NoteSymbol(lower);
        ASSERT_LE(lo.HeadRect().right(), up.HeadRect().left()) << "the lower voice's head on the left";

        ClickPaletteButton(PaletteId::Notes, "Dot");
        if (c.dotRight) PressHead(up);
        if (c.dotLeft) PressHead(lo);
        ASSERT_EQ(lo.DotsNumberOf.v(), 1);
        ASSERT_EQ(up.DotsNumberOf.v(), c.dotRight ? 1 : 0);
        const QRectF dots = lo.InkRects().back();
        EXPECT_GE(symbols::WhitePixelsApart(dots, up.HeadRect()), 2);
        // As drawn, against all the right voice draws (its own dot aside).
        if (!c.dotRight) {
            EXPECT_GE(tqtest::WhitePixelsBetween(lo, dots, up), 2);
        }
        EXPECT_GT(dots.left(), up.HeadRect().right()) << "the dot past both heads";
        if (c.dotRight) {
            EXPECT_EQ(dots, up.InkRects().back()) << "one dot for both voices";
        }

        // The upper voice erased, the dot goes back beside its own head.
        ClickPaletteButton(PaletteId::Notes, "Eraser");
        Press(frm.NoteSymbol(upper), up.HeadRect().center().x() - up.Left, up.HeadRect().center().y() - up.Top);
        ASSERT_EQ(NotesOnSegment(segment), std::vector<int>{lower});
        const QRectF own = lo.InkRects().back();
        EXPECT_LT(own.left() - lo.HeadRect().right(), 75) << "the dot beside its head";
    }
}

// A flagged note the student writes high on a staff stems down, its flags
// hanging up beside its head: the stem grows until they keep two white
// pixels from it, as the given music's stems do, on a note alone and on
// one beside another voice.
TEST_F(ShortScorePressTest, AWrittenStemDownKeepsItsFlagsClearOfItsHead) {
    OpenShortScoreAnswer();
    const int segment = FirstAnswerSegment();
    for (const char* value : {"Eighth", "Sixteenth"}) {
        SCOPED_TRACE(value);
        const std::vector<int> before = NotesOnSegment(segment);
        ClickPaletteButton(PaletteId::Notes, value);
        Click(frm.StaffLines(segment), before.empty() ? 300 : 1300, 450);  // F5, on the top line
        std::vector<int> notes = NotesOnSegment(segment);
        ASSERT_EQ(notes.size(), before.size() + 1);
        int written = 0;
        for (int i : notes)
            if (std::find(before.begin(), before.end(), i) == before.end()) written = i;
        const Note& n = frm.NoteSymbol(written);
        ASSERT_EQ(n.StemDirection.v(), 0) << "a high note stems down";
        EXPECT_GE(n.WhitePixelsFromFlagToHead(), 2) << "stem length " << n.StemLength.v();
    }
}

// Two voices written into one column of a short-score staff show which is
// which by the stems drawn, whichever is written first and whatever their
// values: the upper stems up, the lower down, never one stem shared; a
// note written alone where the other voice's note still sounds stems the
// other way from it. The stem the grader reads is the one drawn.
TEST_F(ShortScorePressTest, VoicesWrittenIntoAColumnStemApartWhicheverComesFirst) {
    OpenShortScoreAnswer();
    const auto drawnUp = [](const Note& n) {
        const QRectF stem = n.InkRects().at(n.LegerRects().size() + 1);
        return stem.center().y() < n.HeadRect().center().y();
    };
    // Steps from the treble staff's bottom line, E4.
    struct Case {
        const char* first;
        int firstStep;
        const char* second;
        int secondStep;
    };
    const Case cases[] = {
        {"Quarter", 5, "Half", 1},   // C5 then F4 under it
        {"Half", 1, "Quarter", 5},   // F4 then C5 over it
        {"Quarter", 2, "Half", -2},  // G4 then C4: both stem up alone
        {"Half", -2, "Quarter", 2},
    };
    for (size_t c = 0; c < std::size(cases); ++c) {
        const Case& k = cases[c];
        SCOPED_TRACE(testing::Message() << k.first << " at step " << k.firstStep << ", then " << k.second
                                        << " at step " << k.secondStep);
        const int segment = FirstAnswerSegment() + static_cast<int>(c);
        ASSERT_TRUE(frm.StaffLines.IsLoaded(segment));
        const Staff& s = frm.StaffLines(segment);
        const double x = s.Left + 300;
        ClickPaletteButton(PaletteId::Notes, k.first);
        ClickAt(x, tqtest::StepY(s, k.firstStep));
        ClickPaletteButton(PaletteId::Notes, k.second);
        ClickAt(x, tqtest::StepY(s, k.secondStep));
        const std::vector<int> notes = NotesOnSegment(segment);
        ASSERT_EQ(notes.size(), 2u);
        const Note& a = frm.NoteSymbol(notes[0]);
        const Note& b = frm.NoteSymbol(notes[1]);
        ASSERT_EQ(a.Left.v(), b.Left.v()) << "one column";
        const Note& upper = a.Top.v() < b.Top.v() ? a : b;
        const Note& lower = a.Top.v() < b.Top.v() ? b : a;
        EXPECT_TRUE(drawnUp(upper)) << "the upper voice stems up";
        EXPECT_FALSE(drawnUp(lower)) << "the lower voice stems down";
        EXPECT_EQ(upper.StemDirection.v(), -1) << "graded as drawn";
        EXPECT_EQ(lower.StemDirection.v(), 0) << "graded as drawn";
    }

    // A quarter high on the staff a quarter after the half F4 of the first
    // bar, alone in its column while the half sounds: the upper voice.
    const int segment = FirstAnswerSegment();
    const Staff& s = frm.StaffLines(segment);
    const std::vector<int> before = NotesOnSegment(segment);
    ClickPaletteButton(PaletteId::Notes, "Quarter");
    ClickAt(s.Left + 300 + 600, tqtest::StepY(s, 6));  // D5
    std::vector<int> after = NotesOnSegment(segment);
    ASSERT_EQ(after.size(), before.size() + 1);
    int alone = 0;
    for (int i : after)
        if (std::find(before.begin(), before.end(), i) == before.end()) alone = i;
    EXPECT_TRUE(drawnUp(frm.NoteSymbol(alone))) << "under the other voice's half, the upper voice";
    EXPECT_EQ(frm.NoteSymbol(alone).StemDirection.v(), -1);

    // Turned with a stem tool, a note keeps the stem chosen and the other
    // note of its column turns the other way: voices that cross.
    const std::vector<int> crossed = NotesOnSegment(FirstAnswerSegment() + 2);
    ASSERT_EQ(crossed.size(), 2u);
    const int g4 = frm.NoteSymbol(crossed[0]).Top.v() < frm.NoteSymbol(crossed[1]).Top.v() ? crossed[0] : crossed[1];
    const int c4 = g4 == crossed[0] ? crossed[1] : crossed[0];
    ClickPaletteButton(PaletteId::Notes, "DownNote");
    ClickAt(frm.NoteSymbol(g4).HeadRect().center().x(), frm.NoteSymbol(g4).HeadRect().center().y());
    EXPECT_EQ(frm.NoteSymbol(g4).StemDirection.v(), 0);
    EXPECT_EQ(frm.NoteSymbol(c4).StemDirection.v(), -1);
    ClickPaletteButton(PaletteId::Notes, "Dot");
    ClickAt(frm.NoteSymbol(c4).HeadRect().center().x(), frm.NoteSymbol(c4).HeadRect().center().y());
    EXPECT_EQ(frm.NoteSymbol(g4).StemDirection.v(), 0) << "the stem chosen stays";
    EXPECT_EQ(frm.NoteSymbol(c4).StemDirection.v(), -1);
}

}  // namespace

}  // namespace short_score_press_test
