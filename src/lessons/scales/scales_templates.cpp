// The template layouts of the scales and keys lessons 9-36: each gives the
// templates the places, sizes and symbol settings its exercise generator
// copies. The layouts write only constants, except that lesson 35's
// key-relation template takes the text offsets the key-name template holds
// at that moment.
#include "layout/template_writes.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "lessons/scales/up_and_down_places.h"
#include "lessons/scales/worded_scale_rows.h"
#include "symbols/accidental.h"

namespace tq {
namespace scales_templates {
namespace {

// The endings many groups share, and the two blocks that recur.
const Block kNoteEnding{Tpl::NoteSymbol,
                        {{Mb::Width, 585}, {Mb::Height, 1500}, {Mb::Left, 2505}, {Mb::NoteTop, 0}, {Mb::NoteLeft, 17}}};
// Mode 0 with a width of 135 is for signs written one at a time. Lessons 9, 11 and 16 show a given
// signature instead and use mode 1 with kWholeSignatureWidth.
const Block kSingleSign{Tpl::KeySign, {{Mb::KeySignatureMode, 0}, {Mb::Width, 135}, {Mb::Height, 495}}};
const Block kSlur{Tpl::PhraseMark, {{Mb::Width, 450}, {Mb::Top, 1305}}};

// The left group is taken by value, so appending leaves the shared endings untouched. The order is
// kept: a lesson's own blocks come first and the ending after them.
Group operator+(Group a, const Group& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// These groups copy the blocks above. Objects in one source file are initialised in the order they
// are defined, so the blocks have to stay ahead of them.
const Group kSingleSignEnding{kSingleSign, kNoteEnding};
const Group kSlurEnding{kSlur, kSingleSign, kNoteEnding};

// Width is in twips but LineWidth in pixels of 15 twips: lesson 36 passes 13860 and 924, and 924 *
// 15 = 13860. The arguments are all doubles, left before top, while the block writes Top first, so
// a swapped pair compiles without complaint.
Block StaffAt(double left, double top, double width, double height, double lineWidth, double lineLeft) {
    return {Tpl::StaffLines,
            {{Mb::Top, top},
             {Mb::Width, width},
             {Mb::Height, height},
             {Mb::LineWidth, lineWidth},
             {Mb::Left, left},
             {Mb::LineTop, 25},
             {Mb::LineLeft, lineLeft},
             {Mb::LineCount, 5}}};
}
// The short staves of 9-12: seven signs end six white pixels before the
// lines do, the treble or the bass clef before them.
Block KeySignatureStaff() { return StaffAt(540, 165, 1710, 1575, 108, 5); }
// A staff of the scales written up and down: its lines as long as the
// lesson's fifteen places need, its box a little wider.
Block UpAndDownStaff(int lesson, double top) {
    // The canvas takes its note step and first place from the same UpAndDownPlaces, so lines and
    // notes change together. The 120 added to the box is eight pixels; lines of 400 pixels would
    // give 15 * 400 + 120 = 6120.
    const int lines = UpAndDownPlaces(lesson).lineWidth;
    return StaffAt(1815, top, 15 * lines + 120, 1860, lines, 0);
}

// The sign in the sentence under a staff of 29 and 36 stands a little
// higher than its words (20's: SignedCaptionTop).
double WordedSignTop(int lesson) { return LabelledScaleRowsOf(lesson).CaptionTop() - 60; }

// The rows of lesson `lesson`, by a shorter name for the layouts below.
LabelledScaleRows LabelledRows(int lesson) { return LabelledScaleRowsOf(lesson); }

// The narrow form of ChordRoman, for a numeral under a note, with display style 1. Lessons 13 to
// 16 lay out the same template 1500 wide with style 2.
Block DegreeLabels(double left, double top = 1515) {
    return {Tpl::ChordRoman,
            {{Mb::Left, left},
             {Mb::Top, top},
             {Mb::Width, 345},
             {Mb::Height, 315},
             {Mb::TextLeft, 3},
             {Mb::TextTop, -7},
             {Mb::DisplayStyle, 1}}};
}

// A key-name template: Top, Left, then display style and mode.
Block KeyName(double left, double top, double displayStyle, double scaleMode) {
    // KeyOption is not set here, which is why 9, 11 and 16 write their ChordSymbol block out in
    // full. Left comes before top in the arguments, though Top is written first.
    return {Tpl::ChordSymbol,
            {{Mb::Top, top}, {Mb::Left, left}, {Mb::DisplayStyle, displayStyle}, {Mb::ScaleMode, scaleMode}}};
}

// A text label: Top, FontSize 12, Left, and its caption if it has one.
Block Text(Tpl tpl, double left, double top, const char* caption = nullptr) {
    // The lblAs blocks are written out by hand instead, since they set no FontSize, and so are the
    // bold labels of 35.
    return {tpl, {{Mb::Top, top}, {Mb::FontSize, 12}, {Mb::Left, left}}, caption};
}

}  // namespace
}  // namespace scales_templates

// Each layOut call builds a lesson's groups of template blocks and stores them in its row; nothing
// is drawn here. Lessons that differ only in a few numbers still get a call of their own, and each
// of 9 to 36 is named once, as a second call would replace the first layout. Tops taken from
// LabelledRows follow the row measures that also set the work height in the palettes, while
// literal tops have to be moved by hand.
void FillScalesTemplates(LessonDispatch& lessons) {
    using namespace scales_templates;
    using T = Tpl;
    // The callback holds the layout by reference, and the callers pass temporaries, so it has to
    // run before Extend returns. The row is then assigned the layout from that reference, one
    // assignment for each lesson in the list.
    const auto layOut = [&lessons](std::initializer_list<int> which, const TemplateLayout& layout) {
        lessons.Extend(which, [&layout](LessonRow& row) { row.layout = layout; });
    };
    // The key name is the answer: its left of 765 is also where the answer line begins, and the
    // line lies at 1800, 335 below the name's top. The signature is given, so the KeySign block
    // fixes its place as well as its size.
    layOut({9, 11},
           {Group{KeySignatureStaff(),
                  {T::ChordSymbol,
                   {{Mb::Top, 1465}, {Mb::Left, 765}, {Mb::DisplayStyle, 0}, {Mb::ScaleMode, 0}, {Mb::KeyOption, 1}}},
                  Place(T::ClefSymbol, 645, 270),
                  {T::KeySign,
                   {{Mb::KeySignatureMode, 1}, {Mb::Width, kWholeSignatureWidth}, {Mb::Height, 915}, {Mb::Left, 1080}, {Mb::Top, 270}}},
                  Ends(T::LineBase, 765, 1925, 1800),
                  kNoteEnding}});
    // Same staff, clef and line as 9 and 11, but the student writes the signs, so KeySign is the
    // single-sign block, which gives no Left or Top.
    layOut({10, 12},
           {Group{KeySignatureStaff(), KeyName(765, 1465, 0, 0), Place(T::ClefSymbol, 645, 270),
                  kSingleSign, Ends(T::LineBase, 765, 1925, 1800), kNoteEnding}});
    // The words under the staff take two lines, the degree name at 1530 and "of" with the key name
    // at about 1870. The staff's box reaches down to 150 + 2100 = 2250, so both lines lie within
    // it.
    layOut({13, 14, 15}, {Group{StaffAt(60, 150, 2175, 2100, 135, 5),
                                Text(T::lblMusic, 690, 1875, "of"),
                                KeyName(930, 1870, 0, 0),
                                {T::ChordRoman,
                                 {{Mb::Left, 615},
                                  {Mb::Top, 1530},
                                  {Mb::Width, 1500},
                                  {Mb::Height, 300},
                                  {Mb::TextLeft, 0},
                                  {Mb::TextTop, -5},
                                  {Mb::DisplayStyle, 2}}},
                                Place(T::ClefSymbol, 165, 255),
                                kSingleSign,
                                kNoteEnding}});
    // Two answers under one staff: "Key:" at 1545 with its line at 1830, and "Deg:" at 1875 with
    // its leger line at 2160. Both pairs are 330 apart, so move label and line together. The note
    // is placed here in full, as it is given and not written by the student.
    layOut({16},
           {Group{StaffAt(60, 150, 2175, 2100, 135, 0),
                  Text(T::lblMusic, 135, 1545, "Key:"),
                  {T::ChordSymbol,
                   {{Mb::Top, 1455}, {Mb::Left, 675}, {Mb::DisplayStyle, 0}, {Mb::ScaleMode, 0}, {Mb::KeyOption, 1}}},
                  {T::ChordRoman,
                   {{Mb::Left, 750},
                    {Mb::Top, 1515},
                    {Mb::Width, 1500},
                    {Mb::Height, 300},
                    {Mb::TextLeft, 0},
                    {Mb::TextTop, -5},
                    {Mb::DisplayStyle, 2}}},
                  Ends(T::LineBase, 780, 2145, 1830),
                  Ends(T::lnLeger, 780, 2145, 2160),
                  {T::lblAs, {{Mb::Top, 1875}, {Mb::Left, 135}}, "Deg:"},
                  Place(T::ClefSymbol, 165, 255),
                  {T::KeySign,
                   {{Mb::KeySignatureMode, 1}, {Mb::Width, kWholeSignatureWidth}, {Mb::Height, 915}, {Mb::Left, 570}, {Mb::Top, 255}}},
                  {T::NoteSymbol,
                   {{Mb::Note, 0},
                    {Mb::Left, 1455},
                    {Mb::Top, 405},
                    {Mb::Width, 585},
                    {Mb::Height, 1500},
                    {Mb::NoteTop, 0},
                    {Mb::NoteLeft, 17}}}}});
    // The staff starts at 180 instead of 1815 and its lines are 375 * 15 = 5625 twips long. That
    // length is a literal here, while the canvas file holds the step and first place, 570 and 455,
    // which put the eighth place at 455 + 7 * 570 = 4445; a change to either needs a look at the
    // other.
    layOut({17}, {Group{StaffAt(180, LabelledRows(17).staffTop, 5670, 1860, 375, 0),
                        KeyName(135, LabelledRows(17).CaptionTop(), 0, 0),
                        Text(T::lblMusic, 1320, LabelledRows(17).CaptionTop()),
                        DegreeLabels(1035, LabelledRows(17).NumeralTop())} +
                  kSlurEnding});
    // Key name and label share the CaptionTop line, and the numerals have a line of their own at
    // NumeralTop. The slur ending is needed because 18 also asks for slurs.
    layOut({18}, {Group{UpAndDownStaff(18, LabelledRows(18).staffTop),
                        KeyName(1785, LabelledRows(18).CaptionTop(), 0, 0),
                        Text(T::lblMusic, 2980, LabelledRows(18).CaptionTop()),
                        DegreeLabels(3225, LabelledRows(18).NumeralTop())} +
                  kSlurEnding});
    // As 18 but without DegreeLabels, since the canvas gives 19 no numerals.
    layOut({19}, {Group{UpAndDownStaff(19, LabelledRows(19).staffTop),
                        KeyName(1785, LabelledRows(19).CaptionTop(), 0, 0),
                        Text(T::lblMusic, 2980, LabelledRows(19).CaptionTop())} +
                  kSlurEnding});
    // 20's lines reach a pixel further than 17's: its eighth whole note's
    // leger line ends on them.
    layOut({20}, {Group{StaffAt(180, LabelledRows(20).staffTop, 5670, 1860, 376, 0),
                        KeyName(3540, LabelledRows(20).SignedCaptionTop(), 2, 0),
                        Text(T::lblMusic, 195, LabelledRows(20).SignedCaptionTop()),
                        {T::AccidentalSymbol, {{Mb::Left, 2760}, {Mb::Top, LabelledRows(20).SignedCaptionTop() - 60}}},
                        {T::lblAs, {{Mb::Top, LabelledRows(20).SignedCaptionTop()}, {Mb::Left, 2940}}, "as the"}} +
                  kSingleSignEnding});
    // The key name stands alone under the staff. If a label is added, lblMusic has to join the
    // lesson's clearing list too.
    layOut({21}, {Group{UpAndDownStaff(21, LabelledRows(21).staffTop),
                        KeyName(1785, LabelledRows(21).CaptionTop(), 0, 0)} +
                  kSlurEnding});
    layOut({22}, {Group{UpAndDownStaff(22, LabelledRows(22).staffTop),
                        KeyName(1785, LabelledRows(22).CaptionTop(), 0, 0),
                        Text(T::lblMusic, 2880, LabelledRows(22).CaptionTop())} +
                  kSlurEnding});
    // No staff: the given key stands at the left and the answer beside it on the same top, 435.
    // The answer line lies at 810, which is 435 + 375, the bottom edge of the ChordRoman box, so
    // box and line have to move together.
    layOut({23}, {Group{{T::ChordSymbol, {{Mb::Top, 435}, {Mb::Left, 345}, {Mb::ScaleMode, 0}, {Mb::DisplayStyle, 0}}},
                        Ends(T::LineBase, 1830, 3045, 810),
                        {T::ChordRoman,
                         {{Mb::Top, 435},
                          {Mb::Left, 1815},
                          {Mb::ScaleMode, 0},
                          {Mb::DisplayStyle, 0},
                          {Mb::Width, 1275},
                          {Mb::Height, 375},
                          {Mb::TextLeft, 0},
                          {Mb::TextTop, -5}}}} +
                  kSingleSignEnding});
    // Numerals without slurs: DegreeLabels as in 18, but the single-sign ending. The key name has
    // ScaleMode 1, where 17 to 22 use 0.
    layOut({24}, {Group{UpAndDownStaff(24, LabelledRows(24).staffTop),
                        KeyName(1785, LabelledRows(24).CaptionTop(), 0, 1),
                        Text(T::lblMusic, 2970, LabelledRows(24).CaptionTop()),
                        DegreeLabels(3225, LabelledRows(24).NumeralTop())} +
                  kSingleSignEnding});
    // The three share every number written here, yet each needs its own call, because the staff
    // length and the row tops are looked up by lesson.
    for (int l : {25, 26, 28})
        layOut({l}, {Group{UpAndDownStaff(l, LabelledRows(l).staffTop),
                           KeyName(1785, LabelledRows(l).CaptionTop(), 0, 1),
                           Text(T::lblMusic, 2970, LabelledRows(l).CaptionTop())} +
                     kSlurEnding});
    // These two fix the label's caption in the template; 31 and 32 leave theirs without one.
    for (int l : {27, 33})
        layOut({l}, {Group{UpAndDownStaff(l, LabelledRows(l).staffTop),
                           KeyName(1785, LabelledRows(l).CaptionTop(), 0, 0),
                           Text(T::lblMusic, 1845, LabelledRows(l).CaptionTop(), "Its relative minor, ")} +
                     kSingleSignEnding});
    // The key name comes last in the sentence, at 6000 with display style 2. The sign stands 180
    // before "as the", 5400 - 5220, the same gap as 2940 - 2760 in lesson 20.
    layOut({29}, {Group{UpAndDownStaff(29, LabelledRows(29).staffTop),
                        KeyName(6000, LabelledRows(29).CaptionTop(), 2, 1),
                        Text(T::lblMusic, 1695, LabelledRows(29).CaptionTop()),
                        {T::AccidentalSymbol, {{Mb::Left, 5220}, {Mb::Top, WordedSignTop(29)}}},
                        {T::lblAs, {{Mb::Top, LabelledRows(29).CaptionTop()}, {Mb::Left, 5400}}, "as the"}} +
                  kSlurEnding});
    // The staff and the words have literal tops, so a change to the labelled rows does not move
    // them. The note block is written out instead of using kNoteEnding, because it also needs Note
    // 1 and a starting place: the student adds accidentals to notes that are already there.
    layOut({30, 34},
           {Group{{T::NoteSymbol,
                   {{Mb::Note, 1},
                    {Mb::Top, 495},
                    {Mb::Left, 1800},
                    {Mb::Width, 585},
                    {Mb::Height, 1500},
                    {Mb::NoteTop, 0},
                    {Mb::NoteLeft, 17}}},
                  StaffAt(135, 240, 6745, 1860, 450, 0),
                  {T::ChordSymbol, {{Mb::Top, 1740}, {Mb::DisplayStyle, 0}, {Mb::ScaleMode, 1}, {Mb::Left, 135}}},
                  Text(T::lblMusic, 1320, 1740),
                  kSingleSign}});
    // The values are the same as those of 32; only the order inside the ChordSymbol block differs.
    // A change meant for both has to be made twice.
    layOut({31},
           {Group{UpAndDownStaff(31, LabelledRows(31).staffTop),
                  {T::ChordSymbol,
                   {{Mb::Top, LabelledRows(31).CaptionTop()},
                    {Mb::DisplayStyle, 0}, {Mb::ScaleMode, 1}, {Mb::Left, 1785}}},
                  Text(T::lblMusic, 2970, LabelledRows(31).CaptionTop())} +
            kSingleSignEnding});
    layOut({32}, {Group{UpAndDownStaff(32, LabelledRows(32).staffTop),
                        KeyName(1785, LabelledRows(32).CaptionTop(), 0, 1),
                        Text(T::lblMusic, 2970, LabelledRows(32).CaptionTop())} +
                  kSingleSignEnding});
    // Everything stands on one line at 400: label, key name, lblAs and the second key name, whose
    // box ends at 3225 + 1275 = 4500, just before the answer line begins at 4580. The two text
    // offsets carry no number because they are read from the key-name template, so changing that
    // template's offsets beforehand shifts this text as well.
    layOut({35}, {Group{KeyName(900, 400, 0, 1),
                        {T::ChordRoman,
                         {{Mb::Left, 3225},
                          {Mb::Top, 400},
                          {Mb::Width, 1275},
                          {Mb::Height, 400},
                          {Mb::TextLeftOfKeyName},
                          {Mb::TextTopOfKeyName},
                          {Mb::DisplayStyle, 0}}},
                        {T::lblMusic, {{Mb::Top, 400}, {Mb::FontSize, 12}, {Mb::Left, 200}, {Mb::FontBold, 1}}},
                        {T::lblAs, {{Mb::Top, 400}, {Mb::Left, 2100}, {Mb::FontBold, 1}}},
                        {T::lblPunc, {{Mb::Top, 400}, {Mb::Left, 4350}, {Mb::FontBold, 1}}},
                        Ends(T::LineBase, 4580, 7000, 700)}});
    // The bar line stands in its room after the scale's 13th place. The
    // lines end as far from the frame's right edge as they start from its
    // left: the flattest keys' 25 notes and their signs need all of it.
    layOut({36}, {Group{StaffAt(200, LabelledRows(36).staffTop, 13860, 1860, 924, 0),
                        Place(T::Bar, 7955, LabelledRows(36).staffTop + 370),
                        Text(T::lblMusic, 1695, LabelledRows(36).CaptionTop()),
                        KeyName(6000, LabelledRows(36).CaptionTop(), 2, 0),
                        {T::AccidentalSymbol, {{Mb::Left, 5180}, {Mb::Top, WordedSignTop(36)}}},
                        {T::lblAs, {{Mb::Top, LabelledRows(36).CaptionTop()}, {Mb::Left, 5400}}, "as the"}} +
                  kSlurEnding});
}

}  // namespace tq
