// The template layouts of the notation lessons 1-8. Unlike every later lesson
// these show templates themselves: the staff (in lesson 1 the two staves of a
// grand staff), its clef and the final bar line that grades when pressed are
// the exercise's own; the other templates are the models its notes, tiles,
// captions and answer lines are copied from.
#include "common/values.h"
#include "layout/template_writes.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "platform/basic_controls.h"

namespace tq {
namespace notation_templates {
namespace {

constexpr double kShown = 1;

// A staff: Top, Width, Height, LineWidth, Left, then the line settings.
Block Staff5(Tpl tpl, double left, double top, double width, double height, double lineWidth, double lineTop,
             double lineLeft = 10, double lineCount = 5) {
    return {tpl,
            {{Mb::Top, top},
             {Mb::Width, width},
             {Mb::Height, height},
             {Mb::LineWidth, lineWidth},
             {Mb::Left, left},
             {Mb::LineTop, lineTop},
             {Mb::LineLeft, lineLeft},
             {Mb::LineCount, lineCount},
             {Mb::Visible, kShown}}};
}

// A note template: Width, Height, Top, Left, then the head's offsets and the
// value.
Block NoteModel(double left, double top, double width, double height, double noteTop, double noteLeft, double value) {
    return {Tpl::NoteSymbol,
            {{Mb::Width, width},
             {Mb::Height, height},
             {Mb::Top, top},
             {Mb::Left, left},
             {Mb::NoteTop, noteTop},
             {Mb::NoteLeft, noteLeft},
             {Mb::Note, value}}};
}

// A clef shown on the staff: Top, Left, Visible, and its kind when the layout
// writes one.
Block ClefAt(Tpl tpl, double left, double top, int kind = -1) {
    Block b{tpl, {{Mb::Top, top}, {Mb::Left, left}, {Mb::Visible, kShown}}};
    if (kind >= 0) b.sets.push_back({Mb::Clef, static_cast<double>(kind)});
    return b;
}

// A bar line: Top, Left, then Height and Visible where the layout writes them.
Block BarAt(Tpl tpl, double left, double top, double height = 0, bool shown = true) {
    Block b{tpl, {{Mb::Top, top}, {Mb::Left, left}}};
    if (height > 0) b.sets.push_back({Mb::Height, height});
    if (shown) b.sets.push_back({Mb::Visible, kShown});
    return b;
}

// The 18-point bold letter tile of lessons 1 and 3, placed by the palette.
const Block kBoldLetter{Tpl::lblLetter, {{Mb::FontSize, 18}, {Mb::FontBold, 1}, {Mb::Height, 450}, {Mb::Width, 450}}};

// A letter tile at a place: Left, Top, Height, Width, FontSize, and bold
// where the layout writes it.
Block LetterBlockAt(double left, double top, double height, double width, double fontSize, bool bold = false) {
    Block b{Tpl::lblLetter,
            {{Mb::Left, left}, {Mb::Top, top}, {Mb::Height, height}, {Mb::Width, width}, {Mb::FontSize, fontSize}}};
    if (bold) b.sets.push_back({Mb::FontBold, 1});
    return b;
}

// Lessons 2 and 4: the staff, the whole-note model, the given letters, the
// final bar line, the clef, the leger-line preview and the captions under
// the letters. They differ only in the clef.
Group PlaceNotesLayout(const Block& clef) {
    return {Staff5(Tpl::StaffLines, 120, 465, 12600, 3090, 815, 72),
            NoteModel(1125, 1125, 300, 1980, 20, 3, 0),
            LetterBlockAt(1050, 2715, 450, 450, 18, true),
            BarAt(Tpl::BarFine, 12345, 1545),
            clef,
            Ends(Tpl::lnLeger, 2940, 3240, 2310),
            {Tpl::lblMusic,
             {{Mb::AutoSize, 0},
              {Mb::Top, 3210},
              {Mb::FontSize, 8},
              {Mb::FontBold, 0},
              {Mb::Left, 1050},
              {Mb::Width, 450},
              {Mb::Height, 405},
              {Mb::Caption, 0, "on a Space"},
              {Mb::Alignment, vbCenter}}}};
}

}  // namespace
}  // namespace notation_templates

void FillNotationTemplates(LessonDispatch& lessons) {
    using namespace notation_templates;
    using T = Tpl;
    const auto layOut = [&lessons](std::initializer_list<int> which, const TemplateLayout& layout) {
        lessons.Extend(which, [&layout](LessonRow& row) { row.layout = layout; });
    };
    // 1: a grand staff, treble above bass; both bar lines run through it.
    layOut({1}, {{Staff5(T::StaffLines, 120, 135, 12570, 2325, 815, 72),
                  Staff5(T::StaffLines2, 120, 2175, 12570, 2250, 815, 25), NoteModel(1095, 795, 300, 2355, 20, 5, 2),
                  kBoldLetter, BarAt(T::BarFine, 12345, 1215, 2145), ClefAt(T::ClefSymbol, 465, 915, clefTreble),
                  ClefAt(T::ClefSymbol2, 465, 1980, clefBass), BarAt(T::Bar, 240, 1215, 2055),
                  Ends(T::LineBase, 1095, 1515, 4200)},
                 {{T::Bar, T::StaffLines},
                  {T::Bar, T::StaffLines2},
                  {T::BarFine, T::StaffLines},
                  {T::BarFine, T::StaffLines2}}});
    // 2: the bass clef until the generator chooses the exercise's clef.
    layOut({2}, {PlaceNotesLayout(ClefAt(T::ClefSymbol, 315, 975, clefBass))});
    // 3: one staff with a C clef.
    layOut({3}, {{Staff5(T::StaffLines, 120, 375, 12570, 2820, 815, 72), NoteModel(1035, 720, 300, 1770, 20, 5, 2),
                  kBoldLetter, BarAt(T::BarFine, 12345, 1455), ClefAt(T::ClefSymbol, 270, 885, clefC),
                  Ends(T::LineBase, 1020, 1515, 3150)}});
    layOut({4}, {PlaceNotesLayout(ClefAt(T::ClefSymbol, 270, 1125, clefC))});
    // 5: the clef kind is the generator's.
    layOut({5}, {{Staff5(T::StaffLines, 120, 465, 13860, 1995, 925, 30), NoteModel(720, 495, 615, 1500, 20, 20, 0),
                  LetterBlockAt(1020, 2070, 330, 660, 12), BarAt(T::Bar, 1935, 930, 0, false), BarAt(T::BarFine, 13815, 915),
                  ClefAt(T::ClefSymbol, 285, 345), Ends(T::LineBase, 870, 1845, 2430)}});
    // 6 and 7: the given notes and the student's second notes.
    layOut(
        {6, 7},
        {{Staff5(T::StaffLines, 120, 465, 13860, 3090, 925, 72),
          NoteModel(780, 1125, 600, 1500, 20, 20, 0),
          {T::NoteSymbol2,
           {{Mb::Width, 600}, {Mb::Top, 1125}, {Mb::Left, 1305}, {Mb::NoteTop, 20}, {Mb::NoteLeft, 20}, {Mb::Note, 0}}},
          LetterBlockAt(1110, 2910, 420, 660, 8),
          BarAt(T::Bar, 1950, 1560, 0, false),
          BarAt(T::BarFine, 13815, 1560),
          ClefAt(T::ClefSymbol, 315, 270),
          Ends(T::lnLeger, 2430, 2730, 2295)}});
    // 8: a staff without lines gives only the exercise area; the note value
    // is the generator's.
    layOut({8}, {{Staff5(T::StaffLines, 150, 225, 13890, 3450, 94, 10, 10, 0),
                  {T::NoteSymbol,
                   {{Mb::Width, 465},
                    {Mb::Height, 1500},
                    {Mb::Top, 30},
                    {Mb::Left, 150},
                    {Mb::NoteTop, 20},
                    {Mb::NoteLeft, 5}}},
                  {T::NoteSymbol2, {{Mb::Width, 450}, {Mb::Left, 2475}, {Mb::NoteTop, -7}, {Mb::NoteLeft, 5}}},
                  {T::lblMusic, {{Mb::Top, 720}, {Mb::Caption, 0, "="}, {Mb::FontSize, 14}, {Mb::Left, 1095}}},
                  {T::shpRect, {{Mb::Left, 1350}, {Mb::Top, 435}, {Mb::BorderStyle, 0}}},
                  {T::BeamFlag, {{Mb::Left, 390}, {Mb::Top, 480}}}}});
}

}  // namespace tq
