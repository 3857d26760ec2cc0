/*
 * Lays out the twelve degree items and supplies the steps for judging the notes written on them.
 * LoadKeyItem places the staff, clef and key name of an item and returns its offsets, by which
 * LayOutDegreeItems sets the degree and the word "of" beside them. For judging, NotesOnItems pairs
 * notes with items through their Tag; AskedLetter then gives the letter wanted and NoteOnLetter
 * tests a note against it. The item number is the shared index into all these arrays.
 */
#include "lessons/scales/degree_items.h"

#include "canvas/exercise_clearing.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/follow_on.h"
#include "lessons/show_control.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/pitch.h"

namespace tq {
namespace {

constexpr int kDegreeItems = 12;
constexpr int kDegreeColumns = 6;
constexpr double kDegreeRowStep = 2025;   // twips from one row of staves to the next

// The alteration bit of the leading note, counted from degree d: bit n - 1
// stands for the n-th note upward from the degree.
int LeadingNoteBit(int degree) { return 1 << (7 - degree); }

}  // namespace

KeyItemPlace LoadKeyItem(int nExerciseCounter, int i, int columns, double columnStep, int nWidestKey,
                         ControlArray<Staff>& objStaff, ControlArray<tq::Clef>& objClef, ControlArray<MusicKey>& objKey) {
    const double across = ((i - 1) % columns) * columnStep;
    // With six columns, item 8 stands one column across and, as 7 / 6 rounds down to 1, one row
    // down.
    const double down = Int((i - 1) / static_cast<double>(columns)) * kDegreeRowStep;
    const int key = Int(Rnd() * (2 * nWidestKey + 1) - nWidestKey);
    // The mode goes onto the template before objKey.Load(i) below, so that the new key name starts
    // with it; the template keeps the last draw.
    if (nExerciseCounter > 5) objKey(0).ScaleMode = Int(Rnd() * 2);

    Staff& staff = objStaff.Load(i);
    staff.Left = across + objStaff(0).Left;
    staff.Top = objStaff(0).Top + down;
    ShowInFront(staff);

    tq::Clef& clef = objClef.Load(i);
    if (nExerciseCounter % 2 != 0) clef.Clef = clefBass;
    clef.Left = across + objClef(0).Left;
    // Reads the clef just set, so the rise must be worked out after the bass clef is chosen.
    clef.Top = objClef(0).Top + down - (clef.Clef == clefBass ? kBassClefRise : 0);
    ShowInFront(clef);

    MusicKey& name = objKey.Load(i);
    name.Left = across + objKey(0).Left;
    name.Top = objKey(0).Top + down;
    name.KeyScale = key;
    ShowInFront(name);
    return {across, down};
}

void LayOutDegreeItems(frmTonquill& frm, int nWidestKey, DegreesAsked degrees, ControlArray<MusicKey>& objKey,
                       ControlArray<Staff>& objStaff, ControlArray<Accidental>& objKeySign,
                       ControlArray<tq::Clef>& objClef, ControlArray<tq::Note>& objNote,
                       ControlArray<MusicKey>& objDegree, ControlArray<Label>& objOf) {
    BeginExercise(frm);
    frm.SetFramePointer(frmTonquill::kPointerCross);
    ClearExercise({{kKeySignColumn, &objKeySign}, {kNoteColumn, &objNote}},
                  {&objStaff, &objKey, &objClef, &objDegree, &objOf});
    const int counter = frm.nExerciseCounter;
    // Counters 4 and 5 stay minor throughout; above 5, LoadKeyItem replaces this value for each
    // item.
    objKey(0).ScaleMode = counter < 4 ? 0 : 1;

    for (int i = 1; i <= kDegreeItems; ++i) {
        const auto [across, down] = LoadKeyItem(counter, i, kDegreeColumns, objStaff(0).Width + kColumnGap, nWidestKey,
                                                objStaff, objClef, objKey);
        MusicKey& name = objKey(i);

        MusicKey& degree = objDegree.Load(i);
        degree.RomanNumber = degrees == DegreesAsked::TonicOrDominant ? (Int(Rnd() * 2) == 1 ? 1 : 5)
                                                                      : Int(Rnd() * 7 + 1);
        degree.Left = across + objDegree(0).Left;
        degree.Top = objDegree(0).Top + down;
        degree.KeyScale = name.KeyScale;
        if (name.ScaleMode == 1) {
            // Degree 5 gives 1 << 2, the third note up (5, 6, 7); degree 7 gives bit 0, the degree
            // itself.
            degree.ChordRaisedNotes = LeadingNoteBit(degree.RomanNumber);
            degree.ScaleMode = 1;
        }
        ShowInFront(degree);

        Label& of = objOf.Load(i);
        of.Left = across + objOf(0).Left;
        of.Top = objOf(0).Top + down;
        ShowInFront(of);
        // "of F" reads as two words.
        KeyNameSentence(of, name);
    }
    FinishExerciseLayout(frm);
}

std::vector<ItemNote> NotesOnItems(const ControlArray<tq::Note>& objNote, const ControlArray<MusicKey>& objKey,
                                   const ControlArray<MusicKey>& objDegree, const ControlArray<Staff>& objStaff,
                                   const ControlArray<tq::Clef>& objClef) {
    std::vector<ItemNote> notes;
    for (int d : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(d)) continue;
        bool ok = false;
        const int f = objNote(d).Tag.v().toInt(&ok);
        // An empty or non-numeric Tag fails the conversion and the note is skipped. Two notes with
        // the same Tag both get an entry, so an item can occur more than once in the result.
        if (!ok || f < 1 || f > objDegree.UBound()) continue;
        // AskedLetter and NoteOnLetter's callers index these arrays by item, so an item lacking
        // one of them is left out here.
        if (!objDegree.IsLoaded(f) || !objKey.IsLoaded(f) || !objStaff.IsLoaded(f) || !objClef.IsLoaded(f)) continue;
        notes.push_back({d, f});
    }
    return notes;
}

int AskedLetter(ControlArray<MusicKey>& objKey, const ControlArray<MusicKey>& objDegree, int item) {
    MusicKey& key = objKey(item);
    // The degree stays on the key name after the call. In C major, degree 5 gives G, letter 5.
    key.RomanNumber = objDegree(item).RomanNumber.v();
    return key.GetBassNote();
}

bool NoteOnLetter(frmTonquill& frm, ControlArray<tq::Note>& objNote, int note, const Staff& staff,
                  const tq::Clef& clef, int letter) {
    const int step = NoteMouseMove(frm, note, 0, 0, objNote, staff);
    // Only the letter is compared: the octave and any accidental play no part.
    return AdjustNoteToStaff(frm, clef, step, staff) == LetterName(letter);
}

}  // namespace tq
