#include "lessons/notation/tones.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/data_files.h"
#include "theory/note_pairs.h"
#include "theory/pitch.h"
#include "theory/staff_letters.h"

namespace tq {
namespace {

constexpr int kToneColumns = 10;
constexpr double kToneStep = 75;             // twips from one staff step to the next
constexpr double kColumnWidth = 1300;    // from one pair or column to the next
constexpr double kSecondNote = 550;      // lesson 5: the pair's second note right of its first
constexpr double kTileOffset = 200;      // lesson 5: a tile stands this far into its line
constexpr double kToneAnswerOffset = 180;    // lessons 6, 7: an answer stands this far right of its label
constexpr double kScore = 10;            // per right pair or note

// ---- Given notes: staff steps w from the bottom line (0), one step per 75
// twips, negative upwards.

// The step of a given note: -12 (above the staff) .. 4 (below it).
int DrawStep() { return Int(Rnd() * 17 + 3 - 15); }

QString LetterNameOfStep(int clef, int w) { return LetterNameAtStep(clef, false, -w); }

// The clef of an exercise by its counter's parity, and where it stands.
struct ToneClefPlace {
    int kind;
    double top;
};
struct ClefByParity {
    ToneClefPlace even, odd;
};
constexpr ClefByParity kIdentifyClefs{{clefTreble, 630}, {clefBass, 345}};
constexpr ClefByParity kPlaceClefs{{clefTreble, 1260}, {clefBass, 975}};

int ShowToneClef(frmTonquill& frm, const ClefByParity& clefs) {
    const ToneClefPlace& place = frm.nExerciseCounter % 2 == 0 ? clefs.even : clefs.odd;
    tq::Clef& clef = frm.ClefSymbol(0);
    clef.Clef = place.kind;
    clef.Top = place.top;
    clef.Visible = true;
    return place.kind;
}

// A given note at step w: its place, leger lines and stem. The looks start
// from a note on a line with its stem up, whatever an earlier lesson left on
// the template.
tq::Note& LoadGivenNote(frmTonquill& frm, int i, double left, int w) {
    const tq::Note& model = frm.NoteSymbol(0);
    tq::Note& note = frm.NoteSymbol.Load(i);
    note.AccidentalName = accNone;
    note.LineNote = true;
    note.StemDirection = -1;
    note.LegerLines = 0;
    note.Left = left;
    note.Top = model.Top + kToneStep * w;
    if (w >= 1) {  // below the staff
        note.LegerLines = Int(w / 2.0);
        if (w % 2 != 0) note.LineNote = false;
    } else if (w <= -10) {  // above the space over the top line
        note.LegerLines = Int((-8 - w) / 2.0);
        if (w % 2 != 0) note.LineNote = false;
    }
    if (w <= -4) note.StemDirection = 0;  // on or above the middle line
    return note;
}

void ShowNote(tq::Note& note) {
    note.Visible = true;
    note.ZOrder(0);
    HoldSignsInBox(note);
}

void LoadBarLines(frmTonquill& frm) {
    for (int k = 1; k < kToneColumns; ++k) {
        const double left = frm.Bar(0).Left + kColumnWidth * (k - 1);
        BarLine& bar = frm.Bar.Load(k);
        bar.Left = left;
        bar.Visible = true;
        bar.ZOrder(0);
    }
}

bool IsOneOf(const QString& letter, const char* letters) {
    return letter.size() == 1 && std::strchr(letters, letter.at(0).toLatin1()) != nullptr;
}

// ---- Lesson 5's second note: rows tried in order, the first that applies
// sets the accidental; none keeps the drawn one.

enum class Where { Any, Same, Higher, Lower };
struct SecondNoteRule {
    Where where;
    const char* letters;  // the letter is one of these; null: any letter
    int drawn;            // the drawn accidental; -1: any
    int result;
};
struct SecondNoteRow {
    int first;
    std::vector<SecondNoteRule> rules;
};
const std::vector<SecondNoteRow>& SecondNoteRows() {
    static const std::vector<SecondNoteRow> kRows = {
        {accFlat,
         {{Where::Same, nullptr, -1, accNatural},
          {Where::Higher, "FC", accSharp, accNone},
          {Where::Any, "EB", -1, accFlat},
          {Where::Higher, nullptr, -1, accFlat},
          {Where::Lower, nullptr, accSharp, accNone}}},
        {accSharp,
         {{Where::Same, nullptr, -1, accNatural},
          {Where::Lower, "BE", accFlat, accNone},
          {Where::Any, "CF", -1, accSharp},
          {Where::Lower, nullptr, -1, accSharp},
          {Where::Higher, nullptr, accFlat, accNone}}},
        // A plain first note: the letter or the drawn accidental decides.
        {accNone,
         {{Where::Same, nullptr, accNone, accSharp},
          {Where::Lower, "BE", -1, accNone},
          {Where::Lower, nullptr, accFlat, accNone},
          {Where::Higher, "CF", -1, accNone},
          {Where::Higher, nullptr, accSharp, accNone}}},
    };
    return kRows;
}

// ---- Lessons 6 and 7: captions by exercise counter. A row with one
// caption draws nothing; with k captions the draw Int(Rnd x k + 1) picks one.

struct CaptionRow {
    int from, to;
    std::vector<const char*> captions;  // "<interval> <direction>"
};
const std::vector<CaptionRow> kPlaceTonesCaptions = {
    {2, 3, {"CS above"}},
    {4, 5, {"CS below"}},
    {6, 7, {"DS above"}},
    {8, 9, {"DS below"}},
    {10, 11, {"WT above"}},
    {12, 13, {"WT below"}},
    {14, 15, {"CS above", "DS above", "WT above"}},
    {16, 17, {"CS below", "DS below", "WT below"}},
    {18, 20, {"CS above", "DS above", "WT above", "CS below", "DS below", "WT below"}},
};
const std::vector<CaptionRow> kChromaticCaptions = {
    {2, 3, {"CS above"}},
    {4, 5, {"CS below"}},
    {6, 8, {"CS above", "CS below"}},
};

// The row of a counter; a counter before the first row or past the last
// takes that row.
QString CaptionAt(const std::vector<CaptionRow>& rows, int counter) {
    const CaptionRow* row = &rows.front();
    for (const CaptionRow& r : rows)
        if (counter >= r.from) row = &r;
    const int n = static_cast<int>(row->captions.size());
    const int k = n == 1 ? 0 : Int(Rnd() * n + 1) - 1;
    const QString words = QString::fromLatin1(row->captions[static_cast<size_t>(std::clamp(k, 0, n - 1))]);
    return words.section(' ', 0, 0) + sCrLf + words.section(' ', 1, 1);
}

QString IntervalOf(const QString& caption) { return caption.left(2); }
bool Above(const QString& caption) { return caption.endsWith(QLatin1String("above")); }

// ---- Lessons 6 and 7: the given notes' accidentals.

// Lesson 6: the draw's accidental, or none where the answer would need a
// double accidental.
struct GivenException {
    const char* caption;  // "<interval> <direction>"
    const char* letters;  // with the letter one of these (or, with `notIn`, none of them); null: any
    bool notIn;
};
struct GivenAccidentalRow {
    int m;
    int result;
    std::vector<GivenException> exceptions;
};
const std::vector<GivenAccidentalRow> kPlaceTonesGiven = {
    {1, accFlat, {{"CS below", nullptr, false}, {"DS above", "EB", true}, {"WT below", "FC", false}}},
    {2, accSharp, {{"CS above", nullptr, false}, {"DS below", "FC", true}, {"WT above", "EB", false}}},
    {3, accNone, {}},
};

// Lesson 7: the draw's accidental, turned round for the direction that would
// need a triple one.
struct ChromaticGivenRow {
    int m;
    int result;
    const char* otherDirection;  // with this direction the other result; null: none
    int otherResult;
};
constexpr ChromaticGivenRow kChromaticGiven[] = {
    {1, accDoubleFlat, "below", accDoubleSharp},
    {2, accDoubleSharp, "above", accDoubleFlat},
    {3, accSharp, nullptr, 0},
    {4, accFlat, nullptr, 0},
    {5, accNone, nullptr, 0},
};

QString CaptionWords(const QString& caption) { return IntervalOf(caption) + ' ' + (Above(caption) ? "above" : "below"); }

// ---- Lessons 6 and 7's generators.

void SetupPlaceColumns(frmTonquill& frm, QString (*caption)(int), int (*accidental)(const QString&, const QString&)) {
    BeginExercise(frm);
    // The leger-line previews the canvas shows under the pointer.
    if (frm.lnLeger.UBound() == 0)
        for (int i = 1; i <= 10; ++i) frm.lnLeger.Load(i);
    ClearExercise({{kKeySignColumn}, {kNoteColumn, &frm.NoteSymbol2}}, {&frm.Bar, &frm.NoteSymbol, &frm.lblLetter});
    const int clef = ShowToneClef(frm, kPlaceClefs);

    for (int u = 1; u <= kToneColumns; ++u) {
        const double left = frm.lblLetter(0).Left + kColumnWidth * (u - 1);
        Label& label = frm.lblLetter.Load(u);
        label.Left = left;
        label.Caption = caption(frm.nExerciseCounter);
        label.Visible = true;
        label.ZOrder(0);
    }
    for (int j = 1; j <= kToneColumns; ++j) {
        const int w = DrawStep();
        tq::Note& note = LoadGivenNote(frm, j, frm.NoteSymbol(0).Left + kColumnWidth * (j - 1), w);
        note.Tag = LetterNameOfStep(clef, w);
        note.AccidentalName = accidental(frm.lblLetter(j).Caption, note.Tag);
        ShowNote(note);
    }
    LoadBarLines(frm);
    FinishExerciseLayout(frm);
}

// Resets a note the checker judges.
void Unmark(tq::Note& note) { MarkItem(note, true, QString()); }

}  // namespace

int SecondNoteAccidental(int first, int drawn, const QString& letter, int stepsUp) {
    const Where where = stepsUp == 0 ? Where::Same : (stepsUp > 0 ? Where::Higher : Where::Lower);
    for (const SecondNoteRow& row : SecondNoteRows()) {
        if (row.first != first) continue;
        for (const SecondNoteRule& r : row.rules) {
            if (r.where != Where::Any && r.where != where) continue;
            if (r.letters && !IsOneOf(letter, r.letters)) continue;
            if (r.drawn >= 0 && r.drawn != drawn) continue;
            return r.result;
        }
    }
    return drawn;
}

bool NamesTone(const QString& caption, const QString& tag1, int accidental1, const QString& tag2,
               int accidental2) {
    const int g = PitchOfNote(tag1, accidental1);
    const int h = PitchOfNote(tag2, accidental2);
    const int d = std::max(g, h) - std::min(g, h);
    // B and C (pitch numbers 12 and 1) are a semitone apart.
    const int o = d <= 2 ? d : std::abs(d - 12);
    if (caption == QLatin1String("CS")) return o == 1 && tag1 == tag2;
    if (caption == QLatin1String("DS")) return o == 1 && tag1 != tag2;
    // A whole tone is a major second: two letters a step apart, never one
    // letter under two different signs (F flat to F sharp).
    if (caption == QLatin1String("WT")) return o == 2 && tag1 != tag2;
    return false;
}

QString PlaceTonesCaption(int counter) { return CaptionAt(kPlaceTonesCaptions, counter); }

QString ChromaticSemitoneCaption(int counter) { return CaptionAt(kChromaticCaptions, counter); }

int PlaceTonesGivenAccidental(int m, const QString& caption, const QString& letter) {
    const QString words = CaptionWords(caption);
    for (const GivenAccidentalRow& row : kPlaceTonesGiven) {
        if (row.m != m) continue;
        for (const GivenException& e : row.exceptions) {
            if (words != QLatin1String(e.caption)) continue;
            if (!e.letters || IsOneOf(letter, e.letters) != e.notIn) return accNone;
        }
        return row.result;
    }
    return accNone;
}

int ChromaticGivenAccidental(int m, const QString& caption) {
    const QString direction = Above(caption) ? "above" : "below";
    for (const ChromaticGivenRow& row : kChromaticGiven)
        if (row.m == m)
            return row.otherDirection && direction == QLatin1String(row.otherDirection) ? row.otherResult : row.result;
    return accNone;
}

bool PlacesTone(const QString& caption, const PlacedNote& given, const PlacedNote& answer) {
    int f = PitchOfNote(given.tag, given.accidental);
    int h = PitchOfNote(answer.tag, answer.accidental);
    if (std::abs(f - h) > 2) (f > h ? f : h) -= 12;
    int i = f - h;  // -1: the answer a semitone higher, 2: a whole tone lower
    const QString interval = IntervalOf(caption);
    // A chromatic semitone from a sharp or a flat cancels it with a natural.
    if ((given.accidental == accSharp || given.accidental == accFlat) && interval == QLatin1String("CS") &&
        answer.accidental == accNone)
        i = 0;
    // Beside a double sharp or flat, one is cancelled with the single sign
    // alone or with the older natural-sharp or natural-flat, which name the
    // same note; a plain note takes no natural-sharp or natural-flat.
    struct WrittenForm {
        int answer, given;
    };
    constexpr WrittenForm kWrongForms[] = {{accNaturalSharp, accNone}, {accNaturalFlat, accNone}};
    for (const WrittenForm& w : kWrongForms)
        if (answer.accidental == w.answer && given.accidental == w.given) i = 0;
    if (StepsBetween(given.top, answer.top) > 1) i = 3;

    const bool sameLetter = given.tag == answer.tag;
    const int semitones = Above(caption) ? -i : i;
    if (interval == QLatin1String("CS")) return semitones == 1 && sameLetter;
    if (interval == QLatin1String("DS")) return semitones == 1 && !sameLetter;
    if (interval == QLatin1String("WT")) return semitones == 2 && !sameLetter;
    return false;
}

void SetupIdentifyTones(frmTonquill& frm) {
    BeginExercise(frm);
    ClearExercise({{kKeySignColumn}, {kNoteColumn, &frm.lblLetter}}, {&frm.NoteSymbol, &frm.Bar, &frm.LineBase});
    const int clef = ShowToneClef(frm, kIdentifyClefs);

    const tq::Note& model = frm.NoteSymbol(0);
    int firstStep = 0;
    int firstAccidental = accNone;
    for (int i = 1; i <= 2 * kToneColumns; ++i) {
        int w = DrawStep();
        // 1 flat, 2 sharp, 3 and 4 none.
        constexpr int kDrawnAccidental[] = {accFlat, accSharp, accNone, accNone};
        const int drawn = kDrawnAccidental[Int(Rnd() * 4)];
        const bool second = i % 2 == 0;
        if (second) {
            // On the first note's step one time in four, else on the
            // neighbouring step on the side of its own draw.
            if (Int(Rnd() * 4 + 1) == 3) w = firstStep;
            if (w > firstStep) w = firstStep + 1;
            if (w < firstStep) w = firstStep - 1;
        }
        const double left = model.Left + kSecondNote * (i - 1) + 200 * Int((i - 1) / 2.0);
        tq::Note& note = LoadGivenNote(frm, i, left, w);
        note.Tag = LetterNameOfStep(clef, w);
        note.AccidentalName = second ? SecondNoteAccidental(firstAccidental, drawn, note.Tag, firstStep - w) : drawn;
        ShowNote(note);
        if (!second) {
            firstStep = w;
            firstAccidental = drawn;
        }
    }
    LoadBarLines(frm);
    for (int j = 1; j <= kToneColumns; ++j) {
        const Line& model = frm.LineBase(0);
        Line& line = frm.LineBase.Load(j);
        const double shift = kColumnWidth * (j - 1);
        line.SetEnds(model.X1 + shift, model.Y1, model.X2 + shift, model.Y2);
        line.Visible = true;
        line.ZOrder(0);
    }
    FinishExerciseLayout(frm);
}

void CalculateIdentifyTones(frmTonquill& frm) {
    BeginGrading(frm);
    ControlArray<tq::Note>& notes = frm.NoteSymbol;
    ControlArray<Label>& tiles = frm.lblLetter;
    const ControlArray<Line>& lines = frm.LineBase;
    // Marks of an earlier grading go first.
    for (int i = 1; i <= notes.UBound(); ++i)
        if (notes.IsLoaded(i)) Unmark(notes(i));
    const std::vector<int> inUse = InUseFrontFirst(tiles, kNoteColumn);
    for (int k : inUse)
        if (tiles.IsLoaded(k)) {
            tiles(k).ForeColor = tiles(0).ForeColor.v();
            tiles(k).ToolTipText = QString();
        }

    std::vector<bool> named(static_cast<size_t>(lines.UBound()) + 1, false);
    for (int k : inUse) {
        if (!tiles.IsLoaded(k)) continue;
        Label& tile = tiles(k);
        int j = 0;
        for (int c = 1; c <= lines.UBound() && j == 0; ++c)
            if (lines.IsLoaded(c) && static_cast<float>(lines(c).X1.v()) == static_cast<float>(tile.Left - kTileOffset))
                j = c;
        if (j == 0) continue;
        if (named[static_cast<size_t>(j)]) {
            MarkItem(tile, false, "Incorrect tone.");
            continue;
        }
        named[static_cast<size_t>(j)] = true;
        // A pair that is not there cannot be named.
        if (2 * j > notes.UBound() || !notes.IsLoaded(2 * j - 1) || !notes.IsLoaded(2 * j)) continue;
        tq::Note& first = notes(2 * j - 1);
        tq::Note& second = notes(2 * j);
        const bool right =
            NamesTone(tile.Caption, first.Tag, first.AccidentalName, second.Tag, second.AccidentalName);
        if (right) frm.ExerciseScore += kScore;
        MarkItem(first, right, "Incorrect tone.");
        MarkItem(second, right, "Incorrect tone.");
    }
    const bool first = frm.fExerciseOpen;
    FinishGrading(frm);
    // A press on the final bar line turned it blue while it graded.
    if (first) frm.BarFine->ForeColor = vbBlack;
}

void SetupPlaceTones(frmTonquill& frm) {
    SetupPlaceColumns(frm, PlaceTonesCaption, [](const QString& caption, const QString& letter) {
        return PlaceTonesGivenAccidental(Int(Rnd() * 3 + 1), caption, letter);
    });
}

void SetupPlaceChromaticSemitones(frmTonquill& frm) {
    SetupPlaceColumns(frm, ChromaticSemitoneCaption, [](const QString& caption, const QString&) {
        return ChromaticGivenAccidental(Int(Rnd() * 5 + 1), caption);
    });
}

void CalculatePlaceTones(frmTonquill& frm, ControlArray<Label>& objLetter, ControlArray<Note>& objNote,
                         ControlArray<Note>& objNote2) {
    BeginGrading(frm);
    // Marks of an earlier grading go first.
    for (int u = 1; u <= objNote.UBound(); ++u)
        if (objNote.IsLoaded(u)) Unmark(objNote(u));
    const std::vector<int> answers = InUseIndexes(objNote2, kNoteColumn);
    for (int t : answers)
        if (objNote2.IsLoaded(t)) Unmark(objNote2(t));

    std::vector<bool> answered(static_cast<size_t>(std::max(objNote.UBound(), objLetter.UBound())) + 1, false);
    for (int t : answers) {
        if (!objNote2.IsLoaded(t)) continue;
        tq::Note& answer = objNote2(t);
        int u = 0;
        for (int c = 1; c <= objLetter.UBound() && u == 0; ++c)
            if (objLetter.IsLoaded(c) &&
                static_cast<float>(objLetter(c).Left.v()) == static_cast<float>(answer.Left - kToneAnswerOffset))
                u = c;
        if (u == 0 || u > objNote.UBound() || !objNote.IsLoaded(u)) continue;
        if (answered[static_cast<size_t>(u)]) {
            MarkItem(answer, false, "Incorrect tone.");
            continue;
        }
        answered[static_cast<size_t>(u)] = true;
        tq::Note& given = objNote(u);
        const bool right = PlacesTone(objLetter(u).Caption, {given.Tag, given.AccidentalName, given.Top},
                                      {answer.Tag, answer.AccidentalName, answer.Top});
        if (right) frm.ExerciseScore += kScore;
        MarkItem(given, right, "Incorrect tone.");
        MarkItem(answer, right, "Incorrect tone.");
    }
    for (int u = 1; u <= objNote.UBound(); ++u)
        if (objNote.IsLoaded(u) && !answered[static_cast<size_t>(u)]) MarkItem(objNote(u), false, "Missing tone.");
    FinishGrading(frm);
}

}  // namespace tq
