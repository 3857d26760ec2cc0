// The template layouts of the intervals lessons 37-52: each gives the
// templates the places, sizes and symbol settings its exercise generator
// copies. A member a layout does not write keeps what the selection's reset
// (or, where that writes nothing, the last layout) left.
#include "layout/standard_staff.h"
#include "layout/template_writes.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/intervals/intervals_templates.h"
#include "lessons/lessons.h"
#include "symbols/accidental.h"

namespace tq {
namespace intervals_templates {
namespace {

// Left, Top, Width and Height of a template, then its further members.
Block Box(Tpl tpl, double left, double top, double width, double height, std::initializer_list<Set> more = {}) {
    Block b{tpl, {{Mb::Left, left}, {Mb::Top, top}, {Mb::Width, width}, {Mb::Height, height}}};
    b.sets.insert(b.sets.end(), more.begin(), more.end());
    return b;
}

Block StaffBox(double width, double height, double lineWidth, double lineLeft) {
    return Box(Tpl::StaffLines, 120, 465, width, height,
               {{Mb::LineWidth, lineWidth}, {Mb::LineTop, 30}, {Mb::LineLeft, lineLeft}, {Mb::LineCount, 5}});
}

// A note template: its head 20 pixels down and `headLeft` across.
Block NoteBox(Tpl tpl, double left, double width, double height, double value, double headLeft = 30) {
    return Box(tpl, left, 495, width, height, {{Mb::NoteTop, 20}, {Mb::NoteLeft, headLeft}, {Mb::Note, value}});
}

Block Tile(Tpl tpl, double left, double top) { return Box(tpl, left, top, 660, 330, {{Mb::FontSize, 12}}); }

Block AnswerLine(double x1, double x2, double y) {
    return {Tpl::LineBase, {{Mb::X1, x1}, {Mb::X2, x2}, {Mb::Y1, y}, {Mb::Y2, y}}};
}

Block WholeSignature() { return Box(Tpl::KeySign, 850, 630, kWholeSignatureWidth, 915, {{Mb::KeySignatureMode, 1}}); }

const Block kIntervalClef = Place(Tpl::ClefSymbol, 285, kTrebleClefTop);

}  // namespace
}  // namespace intervals_templates

const TemplateLayout& IntervalKeysLayout() {
    using namespace intervals_templates;
    using T = Tpl;
    static const TemplateLayout kLayout{
        {StaffBox(1020, 1995, 100, 0),
         NoteBox(T::NoteSymbol, 970, 990, 1900, 0),
         {T::lblAs, {{Mb::Left, 1800}, {Mb::Top, 515}}, "of"},
         {T::ChordSymbol, {{Mb::KeyOption, 1}, {Mb::DisplayStyle, 0}}},
         Box(T::ChordRoman, 3225, 1515, 500, 315, {{Mb::TextLeft, 3}, {Mb::TextTop, -7}, {Mb::DisplayStyle, 1}}),
         Place(T::Bar, 1935, 930, {{Mb::Height, 4500}}),
         kIntervalClef,
         Place(T::lblMusic, 1100, 400),
         AnswerLine(1170, 3845, 800)}};
    return kLayout;
}

void FillIntervalsTemplates(LessonDispatch& lessons) {
    using namespace intervals_templates;
    using T = Tpl;
    const auto layOut = [&lessons](std::initializer_list<int> which, const TemplateLayout& layout) {
        lessons.Extend(which, [&layout](LessonRow& row) { row.layout = layout; });
    };
    // Name harmonic intervals.
    layOut({37, 43}, {{StaffBox(13860, 1995, 925, 10), NoteBox(T::NoteSymbol, 970, 945, 1500, 0),
                       NoteBox(T::NoteSymbol2, 970, 945, 1500, 0), Tile(T::lblLetter, 1020, 2070),
                       Place(T::Bar, 1935, 930), kIntervalClef, AnswerLine(1170, 1845, 2430)}});
    // Write intervals above or below a note: four staves, no answer line.
    // The student's note reaches to the bar line after its column, so that a
    // unison's second head and the sign before it have room beside the
    // given head.
    layOut({38, 42, 45}, {{StaffBox(13860, 1600, 925, 10), NoteBox(T::NoteSymbol2, 970, 945, 1575, 0),
                           NoteBox(T::NoteSymbol, 970, 990, 1575, 0), Tile(T::lblLetter, 1170, 200),
                           Place(T::Bar, 1935, 930, {{Mb::Height, 5500}}), kIntervalClef}});
    // Name melodic intervals: half notes, the second 400 twips on. The
    // answer line stands low enough that its tiles keep clear of a note
    // below the bass staff's second leger line and of the sign beside it.
    layOut({39, 48}, {{StaffBox(13860, 1995, 925, 10), NoteBox(T::NoteSymbol, 1070, 945, 1500, 1),
                       NoteBox(T::NoteSymbol2, 1470, 945, 1500, 1), WholeSignature(), Tile(T::lblLetter, 1220, 2070),
                       Place(T::Bar, 2335, 930), kIntervalClef, AnswerLine(1370, 2045, 2490)}});
    // Rename, invert and change intervals; intervals in a key. Under each row
    // of staves the answer lines and their tiles (in 41 the names to write)
    // keep two white pixels from a note on the space under the staff's third
    // leger line; the next row stands low enough for its notes on the space
    // over its third leger line to keep as much from them.
    layOut({40, 44, 46, 47, 50}, {{StaffBox(1020, 1995, 100, 0), NoteBox(T::NoteSymbol, 970, 990, 1900, 0),
                                   NoteBox(T::NoteSymbol2, 970, 990, 1500, 0), Tile(T::lblLetter, 1020, 2145),
                                   Place(T::Bar, 1935, 930, {{Mb::Height, 4500}}), kIntervalClef,
                                   Place(T::ClefSymbol2, 285, 645), AnswerLine(1170, 1845, 2505)}});
    // Write the named intervals and rename them.
    layOut({41}, {{StaffBox(1020, 1995, 100, 0), NoteBox(T::NoteSymbol, 970, 990, 1500, 0),
                   NoteBox(T::NoteSymbol2, 970, 990, 1500, 0), Tile(T::lblLetter, 1020, 2145),
                   Tile(T::lblLetter2, 1020, 2160), Place(T::Bar, 1935, 930, {{Mb::Height, 4500}}), kIntervalClef,
                   AnswerLine(1170, 1845, 2505)}});
    // Name the keys that hold an interval or a triad.
    layOut({49}, IntervalKeysLayout());
    // Mark the intervals of a scale with phrase marks.
    layOut({51}, {{StaffBox(8745, 1995, 400, 10), NoteBox(T::NoteSymbol, 1070, 585, 1500, 0, 17), WholeSignature(),
                   kIntervalClef, Place(T::shpRect, 1350, 435, {{Mb::BorderStyle, 3}})}});
    // Name intervals and the key.
    layOut({52}, {{StaffBox(8745, 1995, 381, 10), NoteBox(T::NoteSymbol, 970, 945, 1500, 0),
                   NoteBox(T::NoteSymbol2, 970, 945, 1500, 0), Tile(T::lblLetter, 1020, 2070), Place(T::Bar, 1935, 930),
                   kIntervalClef, AnswerLine(1170, 1845, 2430),
                   Place(T::ChordSymbol, 900, 400, {{Mb::DisplayStyle, 0}, {Mb::ScaleMode, 1}}),
                   Place(T::lblMusic, 200, 400, {{Mb::FontSize, 12}, {Mb::FontBold, 1}})}});
}

}  // namespace tq
