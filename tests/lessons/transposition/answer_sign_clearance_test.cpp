// The answer row of the melody lessons (90-94) takes notes where they are
// pressed, however close. A sign written on a note between two others
// pressed close together keeps two white pixels from the note before it,
// its leger lines and flag included, and the note it goes on keeps as many
// from the note after it: the notes make room. Measured on the drawn frame as
// a 1024 x 768, a 1366 x 768 and a 1920 x 1080 screen lay the window out.
#include <QRect>
#include <QSize>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "symbols/beam_music.h"
#include "common/values.h"
#include "lessons/transposition/transpose_melody_check.h"
#include "support/lesson_fixture.h"
#include "support/note_ink.h"
#include "platform/screen.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/metre.h"
#include "symbols/note.h"
#include "symbols/staff.h"
#include "transposition_sweep.h"

namespace tqtest {
namespace answer_sign_clearance_test {

namespace {

using namespace tq;

constexpr int kFirstAnswerSegment = 8;
// Three notes 20 pixels apart.
constexpr double kPressedApart = 300;

using Param = std::tuple<int, QSize>;

class AnswerSignClearance : public transposition_sweep::SweepTest, public testing::WithParamInterface<Param> {
protected:
    void SetUp() override { SetAvailableScreen(QRect(QPoint(), std::get<1>(GetParam()))); }
    void TearDown() override { SetAvailableScreen(QRect()); }

    // A note of value key `value` pressed on the answer segment at `x`
    // (frame twips) on `step`; its index.
    int PressNote(const QString& value, double x, int step) {
        ClickPaletteButton(PaletteId::Notes, value);
        const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        const Staff& s = frm.StaffLines(kFirstAnswerSegment);
        PressOnStaff(kFirstAnswerSegment, x, StepY(s, step));
        const std::vector<int> added = transposition_sweep::NewIn(before, InUseIndexes(frm.NoteSymbol, kNoteColumn));
        return added.empty() ? 0 : added.front();
    }
};

TEST_P(AnswerSignClearance, ASignOnTheMiddleOfThreeCloseNotesKeepsClearOfBoth) {
    const int lesson = std::get<0>(GetParam());
    struct Case {
        const char* value;
        int step;  // 0 the bottom line
    };
    // Eighths with their flags, on the middle line and on the leger lines
    // below and above; quarters, whose heads alone stand close.
    const Case kCases[] = {{"Eighth", 4}, {"Eighth", -4}, {"Eighth", 11}, {"Quarter", 3}};
    int checked = 0;
    for (const Case& c : kCases)
        for (int code = accSharp; code <= accNatural; ++code) {
            const QString sign = AccidentalKey(code);
            Open(lesson, Mode::Practice, 20261212u);
            if (!StudentCanChoose(PaletteId::Accidentals, sign)) continue;
            const Staff& s = frm.StaffLines(kFirstAnswerSegment);
            const double x = s.Left + 900;
            const int first = PressNote(c.value, x, c.step);
            const int middle = PressNote(c.value, x + kPressedApart, c.step);
            const int last = PressNote(c.value, x + 2 * kPressedApart, c.step);
            const std::string where = std::string(c.value) + " on step " + std::to_string(c.step) + " with " +
                                      sign.toStdString();
            ASSERT_TRUE(first && middle && last) << where;
            ClickPaletteButton(PaletteId::Accidentals, sign);
            PressHead(middle);
            ASSERT_EQ(frm.NoteSymbol(middle).AccidentalName, code) << where << ": the sign on another note";
            EXPECT_GE(WhitePixelsBeforeTheSign(frm.NoteSymbol(middle), frm.NoteSymbol(first)), 2) << where;
            EXPECT_GE(WhitePixelsBetweenWhole(frm.NoteSymbol(first), frm.NoteSymbol(middle)), 2) << where;
            EXPECT_GE(WhitePixelsBetweenWhole(frm.NoteSymbol(middle), frm.NoteSymbol(last)), 2) << where;
            EXPECT_LT(frm.NoteSymbol(first).Left, frm.NoteSymbol(middle).Left) << where;
            EXPECT_LT(frm.NoteSymbol(middle).Left, frm.NoteSymbol(last).Left) << where;
            ++checked;
        }
    EXPECT_GE(checked, 12);
}

// The first bar of the answer row takes the key and time signatures and
// notes: the time signature keeps four white pixels after the last sign, as
// the given rows' do, and a note pressed just after the time signature,
// or written before the signatures, as many from both.
TEST_P(AnswerSignClearance, TheFirstBarsSignaturesKeepClearOfOneAnotherAndOfItsNotes) {
    const int lesson = std::get<0>(GetParam());
    constexpr int kSignatureSegment = kFirstAnswerSegment - 1;
    struct Case {
        int key;
        bool noteFirst;
    };
    const Case kCases[] = {{7, false}, {-6, false}, {-7, false}, {0, false}, {7, true}};
    for (const Case& c : kCases) {
        Open(lesson, Mode::Practice, 20261212u);
        const std::string where = "key " + std::to_string(c.key) + (c.noteFirst ? ", the note first" : "");
        const Staff& s = frm.StaffLines(kSignatureSegment);
        ClickPaletteButton(PaletteId::Notes, "Eighth");
        const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        if (c.noteFirst) PressOnStaff(kSignatureSegment, s.Left + 600, StepY(s, 2));
        WriteSignatureOn(kSignatureSegment, tqref::Clef::Treble, c.key, false);
        PressTimeOn(kSignatureSegment);
        if (HasFatalFailure()) return;
        const Metre* metre = nullptr;
        std::vector<const Accidental*> signs;
        for (const QObject* child : frm.fraLesson0->children()) {
            const auto* control = dynamic_cast<const Control*>(child);
            if (!control || !control->Visible || control->isHidden() ||
                control->Tag.v() != QString::number(kSignatureSegment))
                continue;
            if (const auto* m = dynamic_cast<const Metre*>(control)) metre = m;
            if (const auto* a = dynamic_cast<const Accidental*>(control)) signs.push_back(a);
        }
        ASSERT_TRUE(metre) << where;
        ASSERT_EQ(signs.size(), static_cast<size_t>(std::abs(c.key))) << where;
        for (const Accidental* a : signs) EXPECT_GE(WhitePixelsBetweenWhole(*a, *metre), 4) << where;
        if (!c.noteFirst) {
            ClickPaletteButton(PaletteId::Notes, "Eighth");
            PressOnStaff(kSignatureSegment, metre->InkRect().right() + 30, StepY(s, 2));
        }
        const std::vector<int> added = transposition_sweep::NewIn(before, InUseIndexes(frm.NoteSymbol, kNoteColumn));
        ASSERT_EQ(added.size(), 1u) << where;
        const Note& note = frm.NoteSymbol(added.front());
        EXPECT_GE(WhitePixelsBetweenWhole(*metre, note), 4) << where;
        for (const Accidental* a : signs) EXPECT_GE(WhitePixelsBetweenWhole(*a, note), 4) << where;
    }
}

// The answer row stands clear of the given melody above it: a note written
// on the answer row's highest place (the space over its third leger line
// above) under each given note, with each sign the Accidentals palette
// offers in turn, stands two white pixel rows below every note, rest and
// beam of the given melody over it. Played on the exercise of each lesson
// whose given melody reaches lowest among those drawn.
struct AnswerRowClearance : transposition_sweep::SweepTest {
    static constexpr int kHighestPlace = 15;  // 0 the bottom line

    // The given melody's notes, rests and beams.
    std::vector<Control*> GivenMusic() {
        std::vector<Control*> given;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol(i).Tag.v().toInt() < kFirstAnswerSegment - 2) given.push_back(&frm.NoteSymbol(i));
        for (int b : InUseIndexes(frm.BeamFlag, kTranspositionBeamColumn))
            if (frm.BeamFlag(b).Tag.v().toInt() < kFirstAnswerSegment - 2) given.push_back(&frm.BeamFlag(b));
        return given;
    }
};

TEST_F(AnswerRowClearance, TheAnswerRowsHighestNotesKeepClearOfTheGivenMelody) {
    std::vector<QString> signs;
    for (int code = accSharp; code <= accNaturalFlat; ++code) signs.push_back(AccidentalKey(code));
    for (int lesson : {90, 91, 92, 93, 94}) {
        SCOPED_TRACE(lesson);
        unsigned lowest = 1;
        double reach = 0;
        for (unsigned seed = 1; seed <= 12; ++seed) {
            Open(lesson, Mode::Practice, seed);
            for (Control* c : GivenMusic())
                if (PaintedInk(*c).bottom() > reach) reach = PaintedInk(*c).bottom(), lowest = seed;
        }
        Open(lesson, Mode::Practice, lowest);
        const std::vector<Control*> given = GivenMusic();
        std::vector<int> written;
        for (int bar = 0; bar < 4; ++bar) {
            const int segment = kFirstAnswerSegment - 1 + bar;
            const Staff& s = frm.StaffLines(segment);
            const auto notes = LoadedInUse(frm.NoteSymbol, kNoteColumn, QString::number(segment - 5));
            for (size_t n = 0; n < notes.size(); ++n) {
                ClickPaletteButton(PaletteId::Notes, "Quarter");
                const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
                PressOnStaff(segment, std::max(frm.NoteSymbol(notes[n]).Left.v(), s.Left.v() + 300),
                             StepY(s, kHighestPlace));
                const std::vector<int> added = transposition_sweep::NewIn(before, InUseIndexes(frm.NoteSymbol, kNoteColumn));
                ASSERT_EQ(added.size(), 1u) << "bar " << bar + 1 << " note " << n + 1;
                written.push_back(added.front());
            }
        }
        for (size_t k = 0; k < written.size(); ++k) {
            const QString& sign = signs[k % signs.size()];
            if (!StudentCanChoose(PaletteId::Accidentals, sign)) continue;
            ClickPaletteButton(PaletteId::Accidentals, sign);
            PressHead(written[k]);
        }
        int under = 0;
        for (int note : written) {
            Note& n = frm.NoteSymbol(note);
            const QRectF ink = PaintedInk(n);
            for (Control* g : given) {
                const QRectF above = PaintedInk(*g);
                if (above.right() <= ink.left() || above.left() >= ink.right()) continue;
                ++under;
                const int white = static_cast<int>(std::floor(ink.top() / 15) - std::ceil(above.bottom() / 15));
                EXPECT_GE(white, 2) << "a note with sign " << n.AccidentalName.v() << " at " << n.Left.v()
                                    << " under " << g->objectName().toStdString() << " of the given melody (seed "
                                    << lowest << ")";
            }
        }
        EXPECT_GT(under, 0) << "no given music over the answer row's highest notes (seed " << lowest << ")";
    }
}

// Notes stand where they are pressed, however close to the bar line before
// them: a note pressed just past the bar line that opens a bar moves right
// until its ink keeps two white pixels from the line, as drawn, with or
// without a sign, in the melody lessons' answer row and in 95's answer
// staves.
TEST_F(AnswerRowClearance, ANotePressedJustPastABarLineKeepsClearOfIt) {
    struct Case {
        int lesson;
        double past;  // twips right of the bar line's ink
        const char* sign;
    };
    const Case cases[] = {{90, 120, nullptr}, {93, 120, nullptr}, {93, 30, "Flat"}, {95, 120, nullptr},
                          {95, 30, "Sharp"}};
    for (const Case& c : cases) {
        const std::string where = "lesson " + std::to_string(c.lesson) + ", " + std::to_string(c.past) +
                                  " twips past the bar line" + (c.sign ? std::string(", ") + c.sign : "");
        Open(c.lesson, Mode::Practice, 20261212u);
        // The segment of the second bar of the answer's first row.
        const int segment = 5 * std::max(frm.nGivenStaves, 1) + 3;
        ASSERT_TRUE(frm.StaffLines.IsLoaded(segment)) << where;
        const Staff& s = frm.StaffLines(segment);
        const double middle = StepY(s, 4);
        BarLine* bar = nullptr;
        for (int b = 1; b <= frm.Bar.UBound(); ++b) {
            if (!frm.Bar.IsLoaded(b) || !frm.Bar(b).Visible) continue;
            for (const QRectF& span : frm.Bar(b).InkRects())
                if (span.top() <= middle && middle <= span.bottom() && std::abs(span.center().x() - s.Left) < 300)
                    bar = &frm.Bar(b);
        }
        ASSERT_NE(bar, nullptr) << where << ": no bar line opens the bar";
        double line = 0;
        for (const QRectF& span : bar->InkRects()) line = std::max(line, span.right());

        ClickPaletteButton(PaletteId::Notes, "Quarter");
        const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        PressOnStaff(segment, line + c.past, middle);
        const std::vector<int> added = transposition_sweep::NewIn(before, InUseIndexes(frm.NoteSymbol, kNoteColumn));
        ASSERT_EQ(added.size(), 1u) << where;
        if (c.sign) {
            ClickPaletteButton(PaletteId::Accidentals, c.sign);
            PressHead(added.front());
        }
        const Note& n = frm.NoteSymbol(added.front());
        EXPECT_EQ(n.Tag.v().toInt(), segment) << where;
        EXPECT_GE(WhitePixelsBetweenWhole(*bar, n), 2) << where << ": the note at " << n.InkRect().left()
                                                        << ", the bar line's ink ends at " << line;
    }
}

std::vector<Param> Params() {
    std::vector<Param> params;
    for (int lesson : {90, 91, 92, 93, 94})
        for (QSize screen : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) params.push_back({lesson, screen});
    return params;
}

INSTANTIATE_TEST_SUITE_P(Lessons, AnswerSignClearance, testing::ValuesIn(Params()),
                         [](const testing::TestParamInfo<Param>& info) {
                             const QSize s = std::get<1>(info.param);
                             return "Lesson" + std::to_string(std::get<0>(info.param)) + "At" +
                                    std::to_string(s.width()) + "x" + std::to_string(s.height());
                         });

}  // namespace

}  // namespace answer_sign_clearance_test
}  // namespace tqtest
