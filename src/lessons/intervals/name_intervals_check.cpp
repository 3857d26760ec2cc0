// The checker of the interval-naming lessons 37, 39, 43, 48 and 52.
#include <array>
#include <optional>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/exercise_frame.h"
#include "lessons/intervals/interval_on_staff.h"
#include "lessons/intervals/name_intervals.h"
#include "lessons/scales/key_name_check.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

const QString kIncorrectIntervalName = QStringLiteral("Incorrect Interval.");
const QString kIncorrectStep = QStringLiteral("Incorrect Interval this to next note.");
const QString kMissingIntervalName = QStringLiteral("Missing Interval.");

// How a lesson's items stand.
enum class Items {
    Columns,  // item i: NoteSymbol(i) and NoteSymbol2(i) on staff 1, no key
    Rows,     // item i: NoteSymbol(i) and NoteSymbol2(i) on staff 1 + (i - 1) / 8, under KeySign(i)
    Line,     // item i: NoteSymbol(i) to NoteSymbol(i + 1) on staff 1, under KeySign(1)
};

struct NamingLesson {
    int lesson;
    Items items;
    double weight;  // of a right item
};

constexpr std::array<NamingLesson, 5> kNamingLessons = {{
    {37, Items::Columns, 7.693},
    {43, Items::Columns, 7.693},
    {39, Items::Rows, 6.25},
    {48, Items::Line, 6.6667},
    {52, Items::Columns, 16.6667},
}};

const NamingLesson* NamingLessonOf(int lesson) {
    for (const NamingLesson& l : kNamingLessons)
        if (l.lesson == lesson) return &l;
    return nullptr;
}

// What is read and marked of one item.
struct Item {
    ControlArray<Note>* lowerArray;
    int lower;
    ControlArray<Note>* upperArray;
    int upper;
    int staff;
    std::optional<int> key;
    std::vector<Note*> marked;  // the notes that show the verdict
    const QString* incorrect;
};

// Item i of the exercise; nothing when one of its elements is not loaded.
std::optional<Item> NamingItemOf(const NamingLesson& lesson, int i, ControlArray<Note>& objLower,
                           ControlArray<Note>& objUpper, ControlArray<Clef>& objClef, ControlArray<Staff>& objStaff,
                           ControlArray<Accidental>* objKey) {
    Item item{&objLower, i, &objUpper, i, 1, std::nullopt, {}, &kIncorrectIntervalName};
    if (lesson.items == Items::Rows) item.staff = (i - 1) / 8 + 1;
    if (lesson.items != Items::Columns) {
        const int sign = lesson.items == Items::Rows ? i : 1;
        if (!objKey || !objKey->IsLoaded(sign)) return std::nullopt;
        item.key = (*objKey)(sign).KeyNewMajor.v();
    }
    if (!objClef.IsLoaded(item.staff) || !objStaff.IsLoaded(item.staff)) return std::nullopt;
    if (lesson.items == Items::Line) {
        if (!objLower.IsLoaded(i) || !objLower.IsLoaded(i + 1)) return std::nullopt;
        const Note& a = objLower(i);
        const Note& b = objLower(i + 1);
        item.upperArray = &objLower;
        item.lower = ValueOfLowerNote(a, b, i, i + 1);
        item.upper = ValueOfUpperNote(a, b, i, i + 1);
        item.marked = {&objLower(i)};
        item.incorrect = &kIncorrectStep;
        return item;
    }
    if (!objLower.IsLoaded(i) || !objUpper.IsLoaded(i)) return std::nullopt;
    item.marked = {&objLower(i), &objUpper(i)};
    return item;
}

void Mark(const Item& item, bool right, const QString& reason) {
    for (Note* n : item.marked) MarkItem(*n, right, reason);
}

// Lesson 52: the key name in front answers for the key of
// ChordSymbol(0) in the mode of ChordRoman(0); a further one earns nothing.
// Without one, the key line's label lblMusic(1) shows what is missing.
void GradeKeyName(frmTonquill& frm, ControlArray<MusicKey>& objKeyName) {
    const MusicKey& expected = objKeyName(0);
    bool answered = false;
    for (int k : InUseFrontFirst(objKeyName, kIntervalKeyNameColumn)) {
        if (!objKeyName.IsLoaded(k)) continue;
        MusicKey& key = objKeyName(k);
        const bool right = !answered && key.KeyScale == expected.KeyScale &&
                           key.ScaleMode == frm.ChordRoman(0).ScaleMode &&
                           KeyNameMarkFits(key.KeyScale, key.ScaleMode, key.ForcedAccidental);
        if (right) frm.ExerciseScore += 16.6667;
        MarkItem(key, right, QStringLiteral("Incorrect key name."));
        answered = true;
    }
    if (frm.lblMusic.IsLoaded(1)) MarkItem(frm.lblMusic(1), answered, QStringLiteral("Missing Key Name."));
}

}  // namespace

void CalculateNameIntervals(frmTonquill& frm, ControlArray<Note>& objLower, ControlArray<Note>& objUpper,
                            ControlArray<Clef>& objClef, ControlArray<Label>& objTile, ControlArray<Line>& objLine,
                            ControlArray<Staff>& objStaff, ControlArray<Accidental>* objKey,
                            ControlArray<Line>* objLeger, ControlArray<MusicKey>* objKeyName) {
    BeginGrading(frm);
    const NamingLesson* lesson = NamingLessonOf(g.nLesson);
    if (!lesson) {
        FinishGrading(frm);
        return;
    }
    const int items = objLower.UBound() - (lesson->items == Items::Line ? 1 : 0);
    const std::vector<int> tiles = InUseFrontFirst(objTile, kIntervalTileColumn);
    // A tile marked at an earlier grading is judged afresh, in the colour
    // it was made with.
    for (int t : tiles) {
        if (!objTile.IsLoaded(t)) continue;
        objTile(t).ForeColor = objTile(0).ForeColor.v();
        objTile(t).ToolTipText = QString();
    }

    for (int i = 1; i <= items; ++i) {
        const std::optional<Item> item = NamingItemOf(*lesson, i, objLower, objUpper, objClef, objStaff, objKey);
        bool answered = false;
        for (int t : tiles) {
            if (!objTile.IsLoaded(t) || !objLine.IsLoaded(i) || !TileOnAnswerLine(objTile(t), objLine(i))) continue;
            Label& tile = objTile(t);
            if (answered) {
                // One answer a line: the tile in front answers.
                MarkItem(tile, false, kIncorrectIntervalName);
                continue;
            }
            answered = true;
            if (!item) continue;  // nothing to name the answer against
            const bool right = AnswerNamesInterval(frm, item->lower, *item->lowerArray, item->upper,
                                                   *item->upperArray, objClef(item->staff), objStaff(item->staff),
                                                   tile.Caption.v(), item->key);
            if (right) frm.ExerciseScore += lesson->weight;
            Mark(*item, right, *item->incorrect);
        }
        if (!answered && item) Mark(*item, false, kMissingIntervalName);
    }

    if (objLeger && objKeyName) GradeKeyName(frm, *objKeyName);
    FinishGrading(frm);
}

}  // namespace tq
