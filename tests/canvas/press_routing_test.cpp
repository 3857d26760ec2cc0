// A press goes to the symbol drawn under the pointer, wherever the boxes of
// close neighbours overlap: the notes of a melody's bar written 20 px apart,
// a unison's heads, key names side by side. Real presses at every whole
// pixel across the neighbours, sent to the topmost widget there as the
// window system sends them.
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "canvas/canvas_rules.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/scales/key_name_answers.h"
#include "lessons/transposition/melody_copy_writer.h"
#include "palettes/palette_tools.h"
#include "platform/twips.h"
#include "support/lesson_fixture.h"

namespace press_routing_test {

using namespace tq;

namespace {

using P = PaletteId;
constexpr double kPixel = 15;

// What a tool pressed on a note changes: its sign, its stem, its colour
// (the Arrow's selection), its value.
using NoteMarks = std::tuple<int, int, OleColor, int>;
NoteMarks MarksOf(const Note& n) { return {n.AccidentalName.v(), n.StemDirection.v(), n.ForeColor.v(), n.Note.v()}; }

// Presses that went to a note other than the one aimed at, kept for the
// failure message.
struct Astray {
    int presses = 0;
    std::vector<std::string> cases;
    void Add(const std::string& what) { cases.push_back(what); }
    std::string Some() const {
        std::string s;
        for (size_t k = 0; k < cases.size() && k < 8; ++k) s += "\n  " + cases[k];
        return s;
    }
};

class PressRouting : public tqtest::KeyNameLessonTest {
protected:
    void Choose(P id, const QString& key) {
        if (!KeyPressed(frm, id, key)) ClickPaletteButton(id, key);
    }
    std::vector<int> NotesInUse() { return tqtest::LoadedInUse(frm.NoteSymbol, kNoteColumn); }
    QRectF HeadOf(int i) { return frm.NoteSymbol(i).HeadRect(); }
};

// Where a control draws: its pixels, in its own place, with alpha.
QImage InkOf(QWidget& w) {
    QImage ink(w.size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    w.render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
    return ink;
}
bool InkAt(const QImage& ink, const QWidget& w, int x, int y) {
    const QPoint p = QPoint(x, y) - w.pos();
    return ink.rect().contains(p) && qAlpha(ink.pixel(p)) >= 128;
}

// Neighbours on one staff whose heads stand at most `most` pixels apart,
// centre to centre, left note first.
std::vector<std::pair<int, int>> CloseNeighbours(const std::vector<int>& notes, const ControlArray<Note>& arr,
                                                 double most) {
    std::vector<std::pair<int, int>> pairs;
    for (int a : notes)
        for (int b : notes) {
            const Note& l = arr(a);
            const Note& r = arr(b);
            if (a == b || l.rest || r.rest || l.Tag.v() != r.Tag.v()) continue;
            const double dx = r.HeadRect().center().x() - l.HeadRect().center().x();
            if (dx <= 0 || dx > most * kPixel) continue;
            bool between = false;
            for (int c : notes)
                if (!arr(c).rest && arr(c).Tag.v() == l.Tag.v() && arr(c).HeadRect().center().x() > l.HeadRect().center().x() &&
                    arr(c).HeadRect().center().x() < r.HeadRect().center().x())
                    between = true;
            if (!between) pairs.emplace_back(a, b);
        }
    return pairs;
}

}  // namespace

// Lessons 90-94: the copy written as the melody spaces it, eighths 20 px
// apart. A sign, a stem tool or the Arrow pressed at every whole pixel
// across either head of two close neighbours, on the head's middle row and
// two pixels above and below it, acts on that head's note and leaves the
// neighbour as it was.
TEST_F(PressRouting, AToolPressedOnAHeadOfAMelodyCopyActsOnThatNote) {
    struct Tool {
        P palette;
        const char* what;
    };
    // Seeds whose melodies hold eighths 20 px apart.
    const std::pair<int, std::vector<unsigned>> lessons[] = {{90, {60, 86}}, {92, {24, 46}}, {94, {17, 45, 53}}};
    for (const auto& [lesson, seeds] : lessons) {
        Astray astray;
        size_t pairsTried = 0;
        for (const unsigned seed : seeds) {
            Open(lesson, Mode::Practice, seed);
            tqtest::WriteMelodyCopy(frm, {.beams = false});
            std::vector<int> copy;
            for (int i : NotesInUse())
                if (frm.NoteSymbol(i).Tag.v().toInt() > 5) copy.push_back(i);
            const auto pairs = CloseNeighbours(copy, frm.NoteSymbol, 24);
            pairsTried += pairs.size();
            for (const auto& [left, right] : pairs) {
                for (const int target : {left, right}) {
                    const int other = target == left ? right : left;
                    for (const char* tool : {"sign", "stem", "Arrow"}) {
                        const Note& t = frm.NoteSymbol(target);
                        const int widthPx = static_cast<int>(std::ceil(HeadOf(target).width() / kPixel));
                        for (int px = 0; px < widthPx; ++px) {
                            for (const int dy : {-2, 0, 2}) {
                                if (std::string(tool) == "sign") {
                                    Choose(P::Accidentals, t.AccidentalName == accSharp ? "Flat" : "Sharp");
                                } else if (std::string(tool) == "stem") {
                                    if (t.HideFlags) continue;
                                    Choose(P::Notes, t.StemDirection == -1 ? "DownNote" : "UpNote");
                                } else {
                                    if (t.Note.v() < 3) continue;  // the Arrow selects eighths and shorter
                                    for (int i : NotesInUse()) frm.NoteSymbol(i).ForeColor = vbBlack;
                                    Choose(P::Misc, "Arrow");
                                }
                                const QRectF head = HeadOf(target);
                                const double x = PixelEdgeAtOrAfter(head.left()) + px * kPixel;
                                if (x >= head.right()) continue;
                                const double y = PixelEdgeAtOrBefore(head.center().y()) + dy * kPixel;
                                const NoteMarks targetBefore = MarksOf(t);
                                const NoteMarks otherBefore = MarksOf(frm.NoteSymbol(other));
                                ClickAt(x, y);
                                ++astray.presses;
                                if (MarksOf(t) == targetBefore || MarksOf(frm.NoteSymbol(other)) != otherBefore)
                                    astray.Add("seed " + std::to_string(seed) + " " + tool + " on note " +
                                               std::to_string(target) + " pixel " + std::to_string(px) + " row " +
                                               std::to_string(dy) + ", neighbour " + std::to_string(other));
                            }
                        }
                    }
                }
            }
        }
        EXPECT_GE(pairsTried, 3u) << "lesson " << lesson << ": close neighbours found";
        EXPECT_TRUE(astray.cases.empty()) << "lesson " << lesson << ": " << astray.cases.size() << " of "
                                          << astray.presses << " presses acted on another note, among them:"
                                          << astray.Some();
    }
}

// Lesson 41: a note written on a given note's head stands right of it. A
// sign pressed at every whole pixel across the given head, on its middle
// row and two pixels above and below, writes nothing (a given note takes no
// sign); across the student's head it goes on the student's note.
TEST_F(PressRouting, ASignPressedOnAGivenUnisonHeadWritesNothingAtAnyPixel) {
    Open(41, Mode::Practice);
    Astray astray;
    for (int j = 1; j <= frm.NoteSymbol2.UBound(); ++j) {
        if (!frm.NoteSymbol2.IsLoaded(j)) continue;
        const Note& given = frm.NoteSymbol2(j);
        Choose(P::Notes, "Whole");
        const std::vector<int> before = NotesInUse();
        ClickAt(given.HeadRect().center().x(), given.HeadRect().center().y());
        int mine = 0;
        for (int i : NotesInUse())
            if (std::find(before.begin(), before.end(), i) == before.end()) mine = i;
        ASSERT_NE(mine, 0) << "given note " << j;
        Note& student = frm.NoteSymbol(mine);
        ASSERT_GT(student.HeadRect().left(), given.HeadRect().left()) << "the student's head stands right";
        const int givenSign = given.AccidentalName;
        for (const bool onGiven : {true, false}) {
            const QRectF head = onGiven ? given.HeadRect() : student.HeadRect();
            for (double x = PixelEdgeAtOrAfter(head.left()); x < head.right(); x += kPixel) {
                for (const int dy : {-2, 0, 2}) {
                    const int code = student.AccidentalName == accSharp ? accFlat : accSharp;
                    const int studentSign = student.AccidentalName;
                    Choose(P::Accidentals, tqtest::AccidentalKey(code));
                    ClickAt(x, PixelEdgeAtOrBefore(head.center().y()) + dy * kPixel);
                    ++astray.presses;
                    const int expected = onGiven ? studentSign : code;
                    if (student.AccidentalName != expected || given.AccidentalName != givenSign)
                        astray.Add("given note " + std::to_string(j) + (onGiven ? ", on its head" : ", on the student's head") +
                                   " pixel " + std::to_string(static_cast<int>((x - head.left()) / kPixel)) + " row " +
                                   std::to_string(dy));
                }
            }
        }
    }
    EXPECT_GT(astray.presses, 500);
    EXPECT_TRUE(astray.cases.empty()) << astray.cases.size() << " of " << astray.presses
                                      << " presses wrote a sign on the wrong note, among them:" << astray.Some();
}

// Lesson 95, a short-score answer: two quarters written 22 px apart on a
// treble staff (the second's box reaches back over the first's column). A
// value pressed at every whole pixel across the first note's column, above
// and below its head where its partner goes, is the first note's: the
// second keeps its value and its place.
TEST_F(PressRouting, AValuePressedInANotesColumnLeavesTheNextNoteAsItWas) {
    Open(95, Mode::Practice);
    for (int e = 0; e < 60 && frm.nGivenStaves != 4; ++e) {
        PressStop();
        modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
        PressGo();
    }
    ASSERT_EQ(frm.nGivenStaves, 4);
    const int segment = 5 * frm.nGivenStaves + 2;
    const Staff& staff = frm.StaffLines(segment);
    const auto onSegment = [&] {
        std::vector<int> found;
        for (int i : NotesInUse())
            if (frm.NoteSymbol(i).Tag.v().toInt() == segment) found.push_back(i);
        return found;
    };
    Choose(P::Notes, "Quarter");
    ClickAt(staff.Left + 2500, tqtest::StepY(staff, 4));
    ClickAt(staff.Left + 2500 + 22 * kPixel, tqtest::StepY(staff, 4));
    const std::vector<int> written = onSegment();
    ASSERT_EQ(written.size(), 2u);
    const bool firstLeft = HeadOf(written[0]).left() < HeadOf(written[1]).left();
    const int first = firstLeft ? written[0] : written[1];
    const int next = firstLeft ? written[1] : written[0];
    const double apart = HeadOf(next).center().x() - HeadOf(first).center().x();
    ASSERT_LE(apart, 24 * kPixel) << "the notes stand close";
    Note& a = frm.NoteSymbol(first);
    const Note& b = frm.NoteSymbol(next);
    ASSERT_TRUE(b.geometry().contains(QPoint(TwipsToPixels(HeadOf(first).center().x()),
                                             TwipsToPixels(tqtest::StepY(staff, 8)))))
        << "the next note's box reaches over the first note's column";
    const int bValue = b.Note, aValue = a.Note;
    const double bLeft = b.Left, bTop = b.Top;
    Astray astray;
    for (const char* value : {"Eighth", "Half"}) {
        for (const int step : {0, 1, 8, 9}) {
            const QRectF head = HeadOf(first);
            for (double x = PixelEdgeAtOrAfter(head.left()); x < head.right(); x += kPixel) {
                Choose(P::Notes, value);
                ClickAt(x, tqtest::StepY(staff, step));
                ++astray.presses;
                if (b.Note != bValue || b.Left != bLeft || b.Top != bTop)
                    astray.Add(std::string(value) + " on step " + std::to_string(step) + ", pixel " +
                               std::to_string(static_cast<int>((x - head.left()) / kPixel)) + " of the head");
                // Each press starts from the two quarters alone.
                for (int i : onSegment())
                    if (i != first && i != next) {
                        frm.NoteSymbol.Unload(i);
                        g.SymbolInUse(i, kNoteColumn) = false;
                    }
                a.Note = aValue;
                frm.NoteSymbol(next).Note = bValue;
            }
        }
    }
    EXPECT_GT(astray.presses, 60);
    EXPECT_TRUE(astray.cases.empty()) << astray.cases.size() << " of " << astray.presses
                                      << " presses changed the next note, among them:" << astray.Some();
}

// Lessons 9 and 11: every line named as the student names it, the lines
// 114 px apart, so a name's box reaches over the first letters of the
// next. A sign pressed at every whole pixel along the names' middle row
// where one name alone draws changes that name, not its neighbour, and the
// release leaves both names on their lines (a name picked up by a press
// meant for its neighbour was dropped on the neighbour's line, and the two
// changed places).
TEST_F(PressRouting, ASignPressedOnAKeyNameGoesToTheNameDrawnThere) {
    for (const int lesson : {9, 11}) {
        Open(lesson, Mode::Practice);
        for (int p = 1; p <= 16; ++p) Name(frm.ChordSymbol, frm.KeySign(p).KeyNewMajor, 0);
        // The name on each line, found by its place.
        std::vector<int> names(17, 0);
        for (int i : tqtest::LoadedInUse(frm.ChordSymbol, kKeyNameColumn))
            for (int p = 1; p <= 16; ++p)
                if (frm.ChordSymbol(i).Left.v() == frm.LineBase(p).X1.v()) names[static_cast<size_t>(p)] = i;
        Astray astray;
        int overlapping = 0;
        for (int p = 1; p < 16; ++p) {
            if (p % 8 == 0) continue;  // the last line of a row has no neighbour to its right
            ASSERT_TRUE(names[static_cast<size_t>(p)] && names[static_cast<size_t>(p + 1)]) << "line " << p << " named";
            MusicKey& a = frm.ChordSymbol(names[static_cast<size_t>(p)]);
            MusicKey& b = frm.ChordSymbol(names[static_cast<size_t>(p + 1)]);
            ASSERT_EQ(a.Top.v(), b.Top.v()) << "lesson " << lesson << " line " << p;
            if (a.geometry().intersects(b.geometry())) ++overlapping;
            const QImage inkA = InkOf(a), inkB = InkOf(b);
            int top = -1, bottom = -1;
            for (int y = 0; y < inkB.height(); ++y)
                for (int x = 0; x < inkB.width(); ++x)
                    if (qAlpha(inkB.pixel(x, y)) >= 128) {
                        if (top < 0) top = y;
                        bottom = y;
                    }
            ASSERT_GE(top, 0) << "the name draws";
            const int y = b.pos().y() + (top + bottom) / 2;
            for (int x = a.geometry().left(); x <= b.geometry().right(); ++x) {
                const bool onA = InkAt(inkA, a, x, y), onB = InkAt(inkB, b, x, y);
                if (onA == onB) continue;
                MusicKey& target = onA ? a : b;
                MusicKey& other = onA ? b : a;
                const int key = target.KeyScale, forced = target.ForcedAccidental;
                const int otherKey = other.KeyScale;
                const double aLeft = a.Left, bLeft = b.Left, aTop = a.Top, bTop = b.Top;
                const int pixel = x - a.pos().x(), apart = b.pos().x() - a.pos().x(), wide = a.width();
                Choose(P::Accidentals, key <= 0 ? "Sharp" : "Flat");
                ClickAt(x * kPixel, y * kPixel);
                ++astray.presses;
                if (target.KeyScale == key || other.KeyScale != otherKey || a.Left != aLeft || b.Left != bLeft ||
                    a.Top != aTop || b.Top != bTop)
                    astray.Add("line " + std::to_string(p) + ", pixel " + std::to_string(pixel) +
                               " of its name's box (" + std::to_string(wide) + " px wide, the next name " +
                               std::to_string(apart) + " px on): " +
                               (onA ? "this" : "the next") + " name's ink");
                // Each press starts from the names as they were.
                target.KeyScale = key;
                target.ForcedAccidental = forced;
                a.Left = aLeft;
                b.Left = bLeft;
                a.Top = aTop;
                b.Top = bTop;
            }
        }
        EXPECT_GE(overlapping, 7) << "lesson " << lesson << ": names whose boxes overlap";
        EXPECT_GT(astray.presses, 300) << "lesson " << lesson;
        EXPECT_TRUE(astray.cases.empty()) << "lesson " << lesson << ": " << astray.cases.size() << " of "
                                          << astray.presses << " presses went to another name, among them:"
                                          << astray.Some();
    }
}

// Every lesson whose key names or numerals take a sign tool, its names put
// on their lines with the Letter Names palette as the student puts them. A
// sign pressed at every whole pixel along the middle row of two neighbours'
// letters, from left of the first name's tile to right of the next one's:
// where one name draws (a pixel round), that name takes the sign; where none
// draws, the name whose own tile holds the pixel. No name moves (a name
// picked up by a press meant for another was dropped where it was
// released, on the other's line, and the two changed places).
TEST_F(PressRouting, ASignPressedOnOrBesideAKeyNameGoesToThatNameInEveryTileLesson) {
    static const char* const kLetters[] = {"LetterC", "LetterD", "LetterE", "LetterF", "LetterG"};
    std::set<int> covered;
    for (int lesson = 1; lesson <= 98; ++lesson) {
        const CanvasRules& rules = CanvasRulesOf(lesson);
        if (rules.keyNameTiles.tool == KeyTileTool::None && rules.numeralTiles.tool == KeyTileTool::None) continue;
        Open(lesson, Mode::Practice);
        if (!StudentCanChoose(P::LetterNames, kLetters[0])) continue;
        if (StudentCanChoose(P::LetterNames, "Major")) ClickPaletteButton(P::LetterNames, "Major");
        for (const char* letter : kLetters) ClickPaletteButton(P::LetterNames, letter);
        // The names put that take the sign, by rows, left to right.
        std::vector<MusicKey*> names;
        for (ControlArray<MusicKey>* tiles : {&frm.ChordSymbol, &frm.ChordRoman}) {
            const KeyTileRule& rule = tiles == &frm.ChordSymbol ? rules.keyNameTiles : rules.numeralTiles;
            if (rule.tool == KeyTileTool::None) continue;
            for (int i = 1; i <= tiles->UBound(); ++i)
                if (tiles->IsLoaded(i) && (*tiles)(i).Visible && g.SymbolInUse(i, kKeyNameColumn))
                    names.push_back(&(*tiles)(i));
        }
        std::sort(names.begin(), names.end(), [](const MusicKey* a, const MusicKey* b) {
            return a->Top != b->Top ? a->Top < b->Top : a->Left < b->Left;
        });
        std::vector<QImage> inks;
        for (MusicKey* n : names) inks.push_back(InkOf(*n));
        const auto boxHolds = [](const MusicKey& m, QPointF p) {
            return p.x() >= m.Left && p.x() < m.Left + m.Width && p.y() >= m.Top && p.y() < m.Top + m.Height;
        };
        Astray astray;
        for (size_t k = 0; k + 1 < names.size(); ++k) {
            MusicKey& a = *names[k];
            MusicKey& b = *names[k + 1];
            if (a.Top.v() != b.Top.v()) continue;
            covered.insert(lesson);
            int top = -1, bottom = -1;
            for (int y = 0; y < inks[k + 1].height(); ++y)
                for (int x = 0; x < inks[k + 1].width(); ++x)
                    if (qAlpha(inks[k + 1].pixel(x, y)) >= 128) {
                        if (top < 0) top = y;
                        bottom = y;
                    }
            ASSERT_GE(top, 0) << "lesson " << lesson << ": the name draws";
            const int y = b.pos().y() + (top + bottom) / 2;
            const auto drawsNear = [&](size_t n, int x) {
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        if (InkAt(inks[n], *names[n], x + dx, y + dy)) return true;
                return false;
            };
            for (int x = TwipsToPixels(a.Left) - 3; x <= TwipsToPixels(b.Left + b.Width) + 3; ++x) {
                const QPointF at(x * kPixel + 7, y * kPixel + 7);
                std::vector<size_t> drawing, holding;
                for (size_t n = 0; n < names.size(); ++n) {
                    if (drawsNear(n, x)) drawing.push_back(n);
                    if (boxHolds(*names[n], at)) holding.push_back(n);
                }
                const std::vector<size_t>& meant = drawing.empty() ? holding : drawing;
                // Two names there: the nearer takes it, which this test does
                // not look at; none: the press is the staff's or the frame's.
                if (meant.size() != 1) continue;
                const MusicKey* target = names[meant.front()];
                struct Kept {
                    int key, forced;
                    double left, top;
                };
                std::vector<Kept> kept;
                for (MusicKey* n : names) kept.push_back({n->KeyScale, n->ForcedAccidental, n->Left, n->Top});
                Choose(P::Accidentals, target->KeyScale <= 0 ? "Sharp" : "Flat");
                ClickAt(at.x(), at.y());
                ++astray.presses;
                std::string went;
                for (size_t n = 0; n < names.size(); ++n) {
                    const bool changed = names[n]->KeyScale.v() != kept[n].key ||
                                         names[n]->ForcedAccidental.v() != kept[n].forced;
                    if (changed != (names[n] == target))
                        went += " name " + std::to_string(n + 1) + (changed ? " changed" : " unchanged");
                    if (names[n]->Left.v() != kept[n].left || names[n]->Top.v() != kept[n].top)
                        went += " name " + std::to_string(n + 1) + " moved";
                    names[n]->KeyScale = kept[n].key;
                    names[n]->ForcedAccidental = kept[n].forced;
                    names[n]->Left = kept[n].left;
                    names[n]->Top = kept[n].top;
                }
                if (!went.empty())
                    astray.Add("lesson " + std::to_string(lesson) + ", pixel " +
                               std::to_string(x - TwipsToPixels(a.Left)) + " from name " + std::to_string(k + 1) +
                               "'s tile, meant for name " + std::to_string(meant.front() + 1) + ":" + went);
            }
        }
        EXPECT_TRUE(astray.cases.empty()) << astray.cases.size() << " of " << astray.presses
                                          << " presses went astray, among them:" << astray.Some();
    }
    for (int lesson : {9, 11, 16, 23, 54, 57, 59, 67, 69, 76, 77})
        EXPECT_TRUE(covered.count(lesson)) << "lesson " << lesson << ": no two names side by side";
}

}  // namespace press_routing_test
