#pragma once
// The table of symbols in use (tq::g.SymbolInUse): which loaded elements of
// the lesson frame's arrays belong to the exercise, by element index and by a
// column that stands for a symbol family. Clearing an exercise unloads its
// elements by it (canvas/exercise_clearing.h).
#include <vector>

#include "platform/control_array.h"

namespace tq {

// The highest element index a column's flags can mark.
constexpr int kMaxSymbolIndex = 200;

// The columns that every lesson gives the same symbol family.
constexpr int kKeySignColumn = 1;  // KeySign
constexpr int kKeyNameColumn = 1;  // the key names a student places (lessons 9-16, 23)
constexpr int kDegreeNameColumn = 2;  // ChordRoman: the technical names a student places (lesson 16)
constexpr int kNoteColumn = 2;     // NoteSymbol
constexpr int kClefColumn = 3;     // ClefSymbol
constexpr int kMetreColumn = 5;    // tmMeter
constexpr int kPhraseColumn = 5;   // PhraseMark: slurs and phrase marks
constexpr int kRomanColumn = 4;    // ChordRoman: numerals under notes
constexpr int kBeamColumn = 3;     // BeamFlag, outside the transposition lessons
constexpr int kTupletColumn = 1;   // lblAs: tuplet numbers over beams
// The columns of the one lesson that lets the student move or erase them:
constexpr int kResultColumn = 2;   // lblResult, lesson 35
constexpr int kBarColumn = 1;      // Bar, lesson 80

// The indexes 1 .. the array's highest index (at most kMaxSymbolIndex) that
// are flagged in `column`, lowest first. An index may be flagged while no
// element of it is loaded; callers that read the element check IsLoaded.
std::vector<int> InUseIndexes(const ControlArrayBase& arr, int column);

// The same indexes with the loaded elements from the front of the frame to
// the back (the element drawn over the others first), then those not loaded,
// lowest first. Where answer tiles stand one on another, the one a checker
// meets first is the one the student sees.
std::vector<int> InUseFrontFirst(const ControlArrayBase& arr, int column);

// Indexes of `arr` put in that order, from the front to the back.
std::vector<int> FrontFirst(const ControlArrayBase& arr, std::vector<int> indexes);

// The elements in use of a staff: flagged in the column, loaded, and tagged
// with the staff's index; lowest index first.
template <class T>
std::vector<T*> OnStaff(const ControlArray<T>& arr, int column, const QString& tag) {
    std::vector<T*> elements;
    for (int i : InUseIndexes(arr, column))
        if (arr.IsLoaded(i) && arr(i).Tag.v() == tag) elements.push_back(&arr(i));
    return elements;
}

// The index a new element of `arr` registered in `column` takes: the lowest
// from 1 to UBound + 1 that is neither flagged in the column nor loaded; 0
// when there is none up to `limit` (at most 200).
int FreeSymbolIndex(const ControlArrayBase& arr, int column, int limit = kMaxSymbolIndex);

// Steps g.nCurrentCtl to the next element of `objCtl` in use in column
// `nCtlType`, wrapping to the lowest, and returns it (0 when none is in use).
int NextControl(const ControlArrayBase& objCtl, int nCtlType);

// Sets the drag flag g.fMouseIsDown.
void SetMouseDown(bool fMouseDown);

}  // namespace tq
