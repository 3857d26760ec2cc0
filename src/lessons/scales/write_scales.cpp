/*
 * Grades written scales staff by staff, driven by a table that says how each group of lessons
 * differs. CheckWrittenScales uses g.nLesson to pick the optional arrays, and CalculateWriteScales
 * looks up the same row again for the points, the clef rule and the note check. Within an item the
 * signature is judged first, then the clef, then the caption's note value and last the notes, with
 * points for signature and clef added to frm.ExerciseScore on the way. Marks from an earlier
 * grading are cleared at the start of an item, before new reasons are set.
 */
#include "lessons/scales/write_scales.h"

#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/lesson_set.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/scales/chromatic_scale_check.h"
#include "lessons/scales/key_signature_check.h"
#include "lessons/scales/scale_marks_check.h"
#include "lessons/scales/scale_note_checks.h"
#include "lessons/scales/write_scale_generators.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

const QString kIncorrectSlur = QStringLiteral("Incorrect or missing phrase mark.");
const QString kInvalidSignature = QStringLiteral("Invalid Key Signature.");
const QString kIncorrectClef = QStringLiteral("Incorrect position of Clef.");
const QString kIncorrectFreeClef = QStringLiteral("Incorrect Clef position.");

// Where each clef stands, from the staff's Top, when it is on its line.
constexpr double kNamedTrebleClefTop = 105;
// Equal to the tenor offset, so position alone cannot tell a bass clef from a tenor clef; the
// tests below compare the kind as well.
constexpr double kNamedBassClefTop = -195;
constexpr double kAltoClefTop = -45;
constexpr double kTenorClefTop = -195;

// Which optional arrays a lesson grades with.
enum Pass : unsigned {
    // Single bits, joined with | in a table row's `arrays` and tested one by one in
    // WrittenScaleArraysFor.
    kCaption = 1,
    kRoman = 2,
    kSlur = 4,
    kAs = 8,
    kAccidental = 16,
};

// A written-scale lesson's grading: its note check and what it is given
// (the note-value code, the labels, the slurs, the captions), the points of
// a right signature and clef, whether the student chooses the clef, and
// whether the chromatic key-signature label decides the signature.
struct WrittenScaleLesson {
    LessonSet lessons;
    // `arrays` decides which controls the lesson has at all, while the flags roman, slur and
    // caption decide which of those are handed to the note check. Both must agree for a control to
    // reach the check: lesson 19 sets roman without kRoman, so its check gets null, and lesson 20
    // has kCaption without caption, so its captions are read and marked here but not passed on.
    unsigned arrays;
    ScaleNoteCheck check;
    bool valueCode = false, roman = false, slur = false, caption = false;
    // What a row leaves out keeps these defaults: an item earns 8 for its signature and 4 for its
    // clef unless the row says 4 and 2.
    double signaturePoints = 8, clefPoints = 4;
    bool freeClef = false;
    bool signatureByLabel = false;
};

const std::vector<WrittenScaleLesson>& WrittenScaleLessons() {
    // Built once, on the first call, and kept until the program ends, so pointers into it stay
    // valid. A lesson number stands in a single row, which makes the order of the rows irrelevant.
    static const std::vector<WrittenScaleLesson> kRows = {
        {.lessons = LessonSet::Of({17}), .arrays = kCaption | kRoman | kSlur, .check = CheckScaleOneDirection,
         .valueCode = true, .roman = true, .slur = true, .signaturePoints = 4, .clefPoints = 2},
        {.lessons = LessonSet::Of({18}), .arrays = kCaption | kRoman | kSlur, .check = CheckScaleBothDirections,
         .valueCode = true, .roman = true, .slur = true},
        {.lessons = LessonSet::Of({19}), .arrays = kCaption | kSlur, .check = CheckScaleBothDirections,
         .valueCode = true, .roman = true, .slur = true},
        {.lessons = LessonSet::Of({20}), .arrays = kCaption | kAs | kAccidental, .check = CheckScaleOneDirection,
         .valueCode = true, .signaturePoints = 4, .clefPoints = 2},
        {.lessons = LessonSet::Of({21}), .arrays = kSlur, .check = CheckScaleBothDirections,
         .roman = true, .slur = true, .caption = true},
        {.lessons = LessonSet::Of({22, 25, 26, 28}), .arrays = kCaption | kSlur, .check = CheckScaleBothDirections,
         .roman = true, .slur = true, .caption = true},
        {.lessons = LessonSet::Of({24}), .arrays = kCaption | kRoman, .check = CheckScaleBothDirections,
         .roman = true, .slur = true, .caption = true},
        {.lessons = LessonSet::Of({27, 31, 32, 33}), .arrays = kCaption, .check = CheckScaleBothDirections,
         .roman = true, .slur = true, .caption = true},
        {.lessons = LessonSet::Of({29}), .arrays = kCaption | kSlur | kAs | kAccidental,
         .check = CheckScaleBothDirections, .roman = true, .slur = true, .caption = true},
        {.lessons = LessonSet::Of({30, 34}), .arrays = kCaption, .check = CheckScaleOneDirection,
         .caption = true, .signaturePoints = 4, .clefPoints = 2, .freeClef = true},
        {.lessons = LessonSet::Of({36}), .arrays = kCaption | kAs | kAccidental, .check = CheckChromaticScale,
         .roman = true, .slur = true, .caption = true, .signatureByLabel = true},
    };
    return kRows;
}

const WrittenScaleLesson* WrittenScaleRow(int lesson) {
    for (const WrittenScaleLesson& row : WrittenScaleLessons())
        if (row.lessons.Has(lesson)) return &row;
    // Lessons without a row, such as 23 and 35, end here, and callers have to handle null.
    return nullptr;
}

bool Has(const QString& text, const char* word) {
    return text.contains(QLatin1String(word), Qt::CaseInsensitive);
}

// Whether the clef stands as the instruction asks: the named clef, of its
// kind, on its line; a clef the instruction does not name fails.
bool NamedClefRight(const tq::Clef& clef, double T, const QString& instruction) {
    // Positions are compared exactly, with no tolerance. On a staff with Top 1000 a treble clef
    // must stand at 1105, a bass clef at 805, a C clef at 955 for alto or 805 for tenor.
    const double top = clef.Top;
    const bool treble = Has(instruction, "treble"), bass = Has(instruction, "bass");
    if ((clef.Clef == clefTreble && !treble) || (treble && (clef.Clef != clefTreble || top != T + kNamedTrebleClefTop)))
        return false;
    if ((clef.Clef == clefBass && !bass) || (bass && (clef.Clef != clefBass || top != T + kNamedBassClefTop)))
        return false;
    if (Has(instruction, "alto") && (clef.Clef != clefC || top != T + kAltoClefTop)) return false;
    if (Has(instruction, "tenor") && (clef.Clef != clefC || top != T + kTenorClefTop)) return false;
    return true;
}

// Whether a clef of the student's choice stands on its own line.
bool FreeClefRight(const tq::Clef& clef, double T) {
    const double top = clef.Top;
    switch (clef.Clef) {
        case clefTreble:
            return top == T + kNamedTrebleClefTop;
        case clefBass:
            return top == T + kNamedBassClefTop;
        case clefC:
            // A C clef has two right places, the alto and the tenor line; the choice between them
            // is the student's.
            return top == T + kAltoClefTop || top == T + kTenorClefTop;
        default:
            return false;
    }
}

// The pieces of a staff's caption turn red with the staff's reason, so that
// the pointer finds it on any word of the caption.
void MarkWrong(ControlArrayBase* arr, int v, const QString& reason) {
    // Null means the lesson does without this array, and an unloaded element means the item lacks
    // this piece; both are passed over. Taking the base class lets labels and accidentals share
    // the function.
    if (arr && arr->IsLoaded(v)) MarkItem(arr->Element(v), false, reason);
}

// Undoes the red of an earlier grading, so that an item corrected since then does not keep its old
// reason.
void ClearMark(ControlArrayBase* arr, int v) {
    if (arr && arr->IsLoaded(v)) MarkItem(arr->Element(v), true, QString());
}

}  // namespace

WrittenScaleArrays WrittenScaleArraysFor(frmTonquill& frm, int lesson) {
    const WrittenScaleLesson* row = WrittenScaleRow(lesson);
    // Without a row no bit is set and every pointer below comes out null.
    const unsigned a = row ? row->arrays : 0;
    return {.objCaption = a & kCaption ? &frm.lblMusic : nullptr,
            .objRoman = a & kRoman ? &frm.ChordRoman : nullptr,
            .objSlur = a & kSlur ? &frm.PhraseMark : nullptr,
            .objAs = a & kAs ? &frm.lblAs : nullptr,
            .objAccidental = a & kAccidental ? &frm.AccidentalSymbol : nullptr};
}

void CalculateWriteScales(frmTonquill& frm, ControlArray<Accidental>& objKeySign, ControlArray<tq::Note>& objNote,
                          ControlArray<tq::Clef>& objClef, ControlArray<Staff>& objStaff,
                          ControlArray<MusicKey>& objKey, const WrittenScaleArrays& o) {
    BeginGrading(frm);
    // Stands in for a lesson without a row. Its check is empty, so the notes of its items cannot
    // pass and they end up marked as incorrect.
    const WrittenScaleLesson none{};
    const WrittenScaleLesson* found = WrittenScaleRow(g.nLesson);
    const WrittenScaleLesson& lesson = found ? *found : none;
    const QString instruction = InstructionText(frm);

    // Done once, ahead of the loop over the staves: inside it, a later staff would turn red again
    // the slurs that an earlier staff's note check had accepted.
    if (o.objSlur)
        for (int i : InUseIndexes(*o.objSlur, kPhraseColumn))
            if (o.objSlur->IsLoaded(i)) MarkItem((*o.objSlur)(i), false, kIncorrectSlur);

    // Starts as code 0, "in whole notes.", which holds until a caption names another value. Lesson
    // 20's captions name a note of the scale instead, so it stays 0 there.
    int valueCode = 0;  // kept from item to item
    for (int v = 1; v <= objStaff.UBound(); ++v) {
        if (!objStaff.IsLoaded(v) || !objKey.IsLoaded(v)) continue;
        // Symbols are tied to their staff by its number as text; OnStaff picks out those of staff
        // v by it.
        const QString tag = QString::number(v);
        MarkItem(objKey(v), true, QString());
        ClearMark(o.objCaption, v);
        ClearMark(o.objAs, v);
        ClearMark(o.objAccidental, v);

        // The staff's clef: the last in use on it.
        tq::Clef* clef = nullptr;
        for (tq::Clef* c : OnStaff(objClef, kClefColumn, tag)) clef = c;

        bool signatureAsked = Has(instruction, "correct");
        // A visible "as" label asks for a signature on this item even if the instruction does not.
        // If neither asks, signs on the staff are only marked, and the item can still pass on its
        // notes.
        if (lesson.signatureByLabel) {
            if (o.objAs && o.objAs->IsLoaded(v) && (*o.objAs)(v).Visible) {
                signatureAsked = true;
            } else if (!signatureAsked) {
                // A signature where none is asked: shown, and costs nothing.
                for (Accidental* sign : OnStaff(objKeySign, kKeySignColumn, tag))
                    MarkItem(*sign, false, kInvalidSignature);
            }
        }
        // Without a clef there is nothing to read the signature against, so it is neither marked
        // nor credited. Points earned here are kept whatever the clef and the notes turn out to
        // be.
        if (clef && signatureAsked) {
            if (CheckKeySignature(frm, v, objKey(v), objStaff, objKeySign, *clef)) {
                frm.ExerciseScore += lesson.signaturePoints;
            } else {
                // Grading goes on after this. If the notes are right, the key keeps this reason;
                // if they are not, the mark at the end of the loop sets kIncorrectScale on it.
                MarkItem(objKey(v), false, kInvalidSignature);
                for (Accidental* sign : OnStaff(objKeySign, kKeySignColumn, tag))
                    MarkItem(*sign, false, kInvalidSignature);
            }
        }

        // Stays true when there is no clef, so the caption below is still read; the note check
        // therefore tests `clef` separately.
        bool clefRight = true;
        if (clef) {
            MarkItem(*clef, true, QString());
            const double T = objStaff(v).Top;
            clefRight = lesson.freeClef ? FreeClefRight(*clef, T) : NamedClefRight(*clef, T, instruction);
            if (!clefRight)
                MarkItem(*clef, false, lesson.freeClef ? kIncorrectFreeClef : kIncorrectClef);
            else
                frm.ExerciseScore += lesson.clefPoints;
        }

        // Reads the value back by comparing the whole caption with the generator's texts: "in
        // quarter notes." matches c = 2. An item with a wrong clef leaves valueCode as it was.
        if (clefRight && o.objCaption && o.objCaption->IsLoaded(v)) {
            const QString caption = (*o.objCaption)(v).Caption;
            for (int c = 0; c < 5; ++c)
                if (caption == NoteValueCaption(c)) valueCode = c;
        }

        bool notesRight = false;
        if (clef && clefRight && lesson.check) {
            // Holds the address of the local valueCode, so the options serve for this call only. A
            // null field tells the check that the lesson does without that part. No points are
            // added here for the notes; the check receives frm.
            const ScaleCheckOptions options{
                .noteValueCode = lesson.valueCode ? &valueCode : nullptr,
                .objRoman = lesson.roman ? o.objRoman : nullptr,
                .objSlur = lesson.slur ? o.objSlur : nullptr,
                .objCaption = lesson.caption ? o.objCaption : nullptr,
                .objAs = o.objAs,
            };
            notesRight = lesson.check(frm, v, objKey, objStaff, objNote, *clef, options);
        }
        // Reached by a missing clef, a wrong clef, a lesson without a check and a failed check
        // alike, since notesRight changes only when a check passes.
        if (!notesRight) {
            MarkItem(objKey(v), false, kIncorrectScale);
            MarkWrong(o.objCaption, v, kIncorrectScale);
            MarkWrong(o.objAs, v, kIncorrectScale);
            MarkWrong(o.objAccidental, v, kIncorrectScale);
        }
    }
    FinishGrading(frm);
}

// Both the arrays and the table row used in grading come from g.nLesson, so it must still be the
// lesson on the page.
void CheckWrittenScales(frmTonquill& f) {
    CalculateWriteScales(f, f.KeySign, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.ChordSymbol,
                         WrittenScaleArraysFor(f, g.nLesson));
}

}  // namespace tq
