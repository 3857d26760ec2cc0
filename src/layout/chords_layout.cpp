/*
 * Builds three template layouts as constant tables from a common stock of blocks. Nothing here
 * touches a control: the tables take effect when WriteTemplateLayout writes their blocks, in
 * order, over templates that the selection's reset has just prepared. A member that no block names
 * keeps its reset value, so leaving one out matters as much as writing it. The blocks are shared,
 * so a change to one reaches each layout that lists it.
 */
#include "layout/chords_layout.h"

#include <initializer_list>
#include <vector>

#include "layout/standard_staff.h"
#include "layout/template_writes.h"
#include "symbols/accidental.h"

namespace tq {

Block ChordNote(double width) {
    return {Tpl::NoteSymbol,
            {{Mb::Width, width},
             {Mb::Height, 1900},
             {Mb::Top, 495},
             {Mb::Left, 1370},
             {Mb::NoteTop, 20},
             {Mb::NoteLeft, 40},
             {Mb::Note, 0}}};
}

Block LabelAt(Tpl tpl, double left, double top) {
    return {tpl, {{Mb::Left, left}, {Mb::Top, top}, {Mb::Height, 330}, {Mb::Width, 660}, {Mb::FontSize, 12}}};
}

namespace {

// The rows both groups write alike.
const Block kStaff{Tpl::StaffLines,
                   {{Mb::Top, 465},
                    {Mb::Width, 1800},
                    {Mb::Height, 1995},
                    {Mb::LineWidth, 150},
                    {Mb::Left, 120},
                    {Mb::LineTop, 30},
                    {Mb::LineLeft, 0},
                    {Mb::LineCount, 5}}};

const Block kCaption = LabelAt(Tpl::lblAs, 200, 2070);
// At 400 it stands near the staff's Top of 465, not among the sentences below, so the writing
// layout takes this row without the drop.
const Block kLetter = LabelAt(Tpl::lblLetter, 1020, 400);
// Fits the treble clef that the reset leaves (Clef 0); a bass clef on this staff needs Top 360, as
// ClefTopOnStaff gives.
const Block kClef{Tpl::ClefSymbol, {{Mb::Top, kTrebleClefTop}, {Mb::Left, 285}}};
// The degree name or numeral in its wide text form, its top at `top`.
Block DegreeAt(double top) {
    // Replaces the narrow form of the reset: Width 345 becomes 1500, TextLeft 3 becomes 0 and
    // DisplayStyle 1 becomes 2.
    return {Tpl::ChordRoman,
            {{Mb::Top, top},
             {Mb::Left, 770},
             {Mb::Width, 1500},
             {Mb::Height, 300},
             {Mb::TextLeft, 0},
             {Mb::TextTop, -5},
             {Mb::DisplayStyle, 2}}};
}
const Block kDegree = DegreeAt(2070);
const Block kWords{Tpl::lblMusic, {{Mb::Top, 2070}, {Mb::FontSize, 12}, {Mb::Left, 1500}, {Mb::FontBold, 1}}};

const Block kAnswerLine = Ends(Tpl::LineBase, 2300, 3775, 2300);

// The same rows of the writing layout, lower.
const Block kWritingCaption = LabelAt(Tpl::lblAs, 200, 2070 + kWritingSentenceDrop);
// The drop of 90 takes the sentence rows from 2070 to 2160 and the answer line from 2300 to 2390;
// a row that left it out would stand off the common line.
const Block kWritingDegree = DegreeAt(2070 + kWritingSentenceDrop);
const Block kWritingWords{
    Tpl::lblMusic, {{Mb::Top, 2070 + kWritingSentenceDrop}, {Mb::FontSize, 12}, {Mb::Left, 1500}, {Mb::FontBold, 1}}};
const Block kWritingAnswerLine = Ends(Tpl::LineBase, 2300, 3775, 2300 + kWritingSentenceDrop);

}  // namespace

const TemplateLayout& ChordWritingLayout() {
    using T = Tpl;
    // Built on the first call and kept until the program ends, so a caller may hold the reference.
    // ChordSymbol names neither Width nor KeyOption, which stay at the reset's 2235 and false.
    static const TemplateLayout kLayout{{
        kStaff,
        ChordNote(1200),
        kWritingCaption,
        kLetter,
        {T::Bar, {{Mb::Top, 930}, {Mb::Left, 2435}, {Mb::Height, 4500}, {Mb::Width, 250}}},
        kClef,
        {T::ChordSymbol, {{Mb::Top, 2070 + kWritingSentenceDrop}, {Mb::Left, 2300}, {Mb::DisplayStyle, 0}}},
        kWritingDegree,
        kWritingWords,
        kWritingAnswerLine,
        {T::KeySign, {{Mb::KeySignatureMode, 0}, {Mb::Width, 135}, {Mb::Height, 495}}},
        {T::AccidentalSymbol, {{Mb::Left, 2700}, {Mb::Top, 2030 + kWritingSentenceDrop}}},
    }};
    return kLayout;
}

const TemplateLayout& ChordNamingLayout() {
    using T = Tpl;
    // ChordSymbol's Width 1200 replaces the reset's 2235. Equal Y1 and Y2 make lnThird level; its
    // X ends are not set here.
    static const TemplateLayout kLayout{{
        kStaff,
        ChordNote(1100),
        kCaption,
        kLetter,
        {T::Bar, {{Mb::Top, 930}, {Mb::Left, 2435}, {Mb::Height, 8500}}},
        kClef,
        {T::ChordSymbol, {{Mb::Top, 2070}, {Mb::Left, 2300}, {Mb::Width, 1200}, {Mb::DisplayStyle, 0}, {Mb::KeyOption, 1}}},
        kDegree,
        kWords,
        kAnswerLine,
        {T::KeySign, {{Mb::KeySignatureMode, 1}, {Mb::Width, kWholeSignatureWidth}, {Mb::Height, 915}, {Mb::Left, 730}, {Mb::Top, 645}}},
        Ends(T::lnLeger, 1000, 2500, 2300),
        {T::lblPunc, {{Mb::Top, 2100}, {Mb::Left, 550}}},
        {T::AccidentalSymbol, {{Mb::Left, 1500}, {Mb::Top, 1900}}},
        {T::lnThird, {{Mb::Y1, 2300}, {Mb::Y2, 2300}}},
    }};
    return kLayout;
}

const TemplateLayout& StandardLayout() {
    using T = Tpl;
    // ChordSymbol sets KeyOption but no Width, so the key name keeps the reset's 2235 where the
    // naming layout has 1200.
    static const TemplateLayout kLayout{{
        kStaff,
        ChordNote(1100),
        kCaption,
        kLetter,
        {T::Bar, {{Mb::Top, 930}, {Mb::Left, 2435}, {Mb::Height, 8500}}},
        kClef,
        {T::ChordSymbol, {{Mb::Top, 2070}, {Mb::Left, 2300}, {Mb::DisplayStyle, 0}, {Mb::KeyOption, 1}}},
        kDegree,
        kWords,
        kAnswerLine,
        {T::KeySign, {{Mb::KeySignatureMode, 0}, {Mb::Width, 135}, {Mb::Height, 495}}},
        Ends(T::lnLeger, 1000, 2500, 2300),
        {T::lblPunc, {{Mb::Top, 2100}, {Mb::Left, 550}}},
        {T::AccidentalSymbol, {{Mb::Top, 1900}, {Mb::Left, 1500}}},
        {T::lnThird, {{Mb::Y1, 2300}, {Mb::Y2, 2300}}},
        {T::BeamFlag, {{Mb::Width, 1500}}},
    }};
    return kLayout;
}

}  // namespace tq
