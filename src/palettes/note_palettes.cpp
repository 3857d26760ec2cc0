/*
 * Turns a clicked key of the note, rest, clef and accidental palettes into either a pressed tool
 * button or an answer placed at once. Each dispatcher looks the key up in its own table. Clef and
 * accidental keys only press buttons, while a note or rest key with a value code goes into a box
 * when the lesson's rules ask for answers in boxes. That path writes the value to element 0 of
 * NoteSymbol2 and then has CreateWholeNote find a box and a free index, sharing the g.SymbolInUse
 * table.
 */
#include "palettes/note_palettes.h"

#include <array>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/palette_rules.h"
#include "palettes/palette_toolbar.h"

namespace tq {
namespace {

// Answers placed in boxes: notes and rests in NoteSymbol2, flagged in
// column 2, at most 10, 180 twips right of their answer box's left edge.
constexpr int kBoxAnswerBounds = 10;
constexpr int kBoxAnswerOffset = 180;
// Where a rest stands in its box: the head offset that lowers it.
constexpr int kBoxRestNoteTop = -22;

// The two numbers are independent: in a box lesson the note key "ThirtySecondth" (8, -1) still
// presses button 8, while the rest key of that name (8, 5) places code 5.
struct NoteKeyButton {
    const char* key;
    int button;  // the button the key presses; 0: none
    int code;    // note or rest value code placed in a box; -1: none
};

constexpr std::array<NoteKeyButton, 12> kNoteKeys = {{
    {"Whole", 3, 0},       {"Half", 4, 1},       {"Quarter", 5, 2},       {"Eighth", 6, 3},
    {"Sixteenth", 7, 4},   {"ThirtySecondth", 8, -1},
    {"SixtyFourth", 0, -1}, {"OneTwoEight", 0, -1}, {"DoubleWhole", 0, -1},
    {"Dot", 13, -1},       {"UpNote", 15, -1},   {"DownNote", 16, -1},
}};
constexpr std::array<NoteKeyButton, 8> kRestKeys = {{
    {"Whole", 3, 0},     {"Half", 4, 1},           {"Quarter", 5, 2},     {"Eighth", 6, 3},
    {"Sixteenth", 7, 4}, {"ThirtySecondth", 8, 5}, {"SixtyFourth", 9, 6}, {"Dot", 11, -1},
}};
constexpr std::array<NoteKeyButton, 3> kClefKeys = {{{"Treble", 1, -1}, {"Bass", 2, -1}, {"C_Clef", 3, -1}}};
constexpr std::array<NoteKeyButton, 7> kAccidentalKeys = {{
    {"Sharp", 3, -1},         {"Flat", 4, -1},         {"Natural", 5, -1}, {"Double Sharp", 6, -1},
    {"Double Flat", 7, -1}, {"Natural Sharp", 8, -1}, {"Natural Flat", 9, -1},
}};

template <size_t N>
const NoteKeyButton* Find(const std::array<NoteKeyButton, N>& table, const QString& key) {
    for (const NoteKeyButton& k : table)
        if (k.key && key == QLatin1String(k.key)) return &k;
    return nullptr;
}

template <size_t N>
void PressKey(PaletteToolbar& tbr, const std::array<NoteKeyButton, N>& table, const QString& key) {
    // An unknown key, or one whose button is 0, leaves the toolbar as it is.
    if (const NoteKeyButton* k = Find(table, key); k && k->button) tbr.SetValue(k->button, tbrPressed);
}

// The answer goes at once into the first free box.
Note* AddBoxAnswer(LessonFrame& frm, bool rest, int code) {
    // CreateWholeNote takes no value of its own, so rest and Note must be set on element 0 before
    // the call.
    Note& model = frm.NoteSymbol2(0);
    model.rest = rest;
    model.Note = code;
    int index = 0;
    return CreateWholeNote(index, frm.shpRect, frm.NoteSymbol2, kBoxAnswerBounds, kBoxAnswerOffset);
}

// An index outside the table reads as not in use, so a caller looking for a free row must check
// the upper limit itself.
bool NoteRowInUse(int index) { return index >= 0 && index < SymbolTable::kRows && g.SymbolInUse(index, kNoteColumn); }

}  // namespace

void NotesKeyDispatch(LessonFrame& frm, PaletteToolbar& tbr, const QString& key) {
    const NoteKeyButton* k = Find(kNoteKeys, key);
    if (k && CurrentPaletteRules().answersInBoxes && k->code >= 0) {
        AddBoxAnswer(frm, false, k->code);
        return;
    }
    PressKey(tbr, kNoteKeys, key);
}

void RestsKeyDispatch(LessonFrame& frm, PaletteToolbar& tbr, const QString& key) {
    const NoteKeyButton* k = Find(kRestKeys, key);
    if (k && CurrentPaletteRules().answersInBoxes && k->code >= 0) {
        // Set on the placed rest, not on element 0, so the offset does not stay behind on the
        // model; null means no rest was placed.
        if (Note* rest = AddBoxAnswer(frm, true, k->code)) rest->NoteTop = kBoxRestNoteTop;
        return;
    }
    PressKey(tbr, kRestKeys, key);
}

void ClefKeyDispatch(LessonFrame&, PaletteToolbar& tbr, const QString& key) { PressKey(tbr, kClefKeys, key); }

void AccidentalsKeyDispatch(LessonFrame&, PaletteToolbar& tbr, const QString& key) {
    PressKey(tbr, kAccidentalKeys, key);
}

// Returns null when nothing is placed; Index is then 0, except that with no anchors it keeps the
// caller's value.
Note* CreateWholeNote(int& Index, const ControlArrayBase& objLetter, ControlArray<Note>& objNote, int nBounds,
                      int nOffset) {
    const int anchors = objLetter.UBound();
    if (anchors == 0) return nullptr;
    const int notes = objNote.UBound();

    bool freeSlot = false;
    for (int i = 1; i <= anchors && !freeSlot; ++i) freeSlot = !NoteRowInUse(i);
    Index = 0;
    // The bound refuses only when every row from 1 to the last anchor is in use too.
    if (notes >= nBounds && !freeSlot) return nullptr;

    // The first anchor that no note in use stands at, as the lesson's rule
    // for its boxes tells.
    const BoxTaken rule = CurrentPaletteRules().boxTaken;
    auto taken = [&](const Control& anchor) {
        if (rule == BoxTaken::Never) return false;
        for (int i = 1; i <= anchors; ++i) {
            if (!NoteRowInUse(i) || !objNote.IsLoaded(i)) continue;
            const Note& n = objNote(i);
            // With an offset of 180, a note at Left 1380 belongs to the anchor at 1200.
            if (n.Left - nOffset != anchor.Left) continue;
            if (rule == BoxTaken::SameLeft || n.Top == anchor.Top) return true;
        }
        return false;
    };
    const Control* anchor = nullptr;
    for (int j = 1; j <= anchors && !anchor; ++j)
        if (objLetter.IsLoaded(j) && !taken(objLetter.Element(j))) anchor = &objLetter.Element(j);
    if (!anchor) return nullptr;  // every box holds an answer

    int k = 0;
    // Running to notes + 1 allows a new index past the end: with 1, 2 and 4 taken k is 3, with 1
    // to 4 taken it is 5.
    for (int i = 1; i <= notes + 1 && !k; ++i)
        if (!NoteRowInUse(i) && !objNote.IsLoaded(i) && i < SymbolTable::kRows) k = i;
    if (!k) return nullptr;

    Note& note = objNote.Load(k);
    // Without this flag the taken test would skip the note and offer its box again.
    g.SymbolInUse(k, kNoteColumn) = true;
    note.Enabled = true;
    note.Left = anchor->Left + nOffset;
    if (rule == BoxTaken::SamePlace) {
        note.Top = anchor->Top;
        if (note.Note == 3 || note.Note == 4) note.StemLength = -15;
    }
    note.ZOrder(0);
    note.Visible = true;
    Index = k;
    return &note;
}

}  // namespace tq
