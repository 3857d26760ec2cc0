#include "lessons/notation/letter_names.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "palettes/letter_palette.h"
#include "palettes/palette_tools.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

constexpr int kLetterNameItems = 20;
constexpr double kLetterNoteStep = 75;          // twips from one staff step to the next
constexpr double kLetterNoteSpacing = 550;  // lessons 1 and 3: from one note to the next
constexpr double kSpaceRaise = 10;    // a note in a space beyond the staff stands this much higher
constexpr double kLetterNameScore = 5;          // per right note
// Lessons 2 and 4: the canvas puts a note dropped over a tile this far right
// of the tile's Left, and a note whose Top lies a whole number of lines
// (150 twips) from this Top stands on a line.
constexpr double kNoteOverTile = 80;
constexpr double kBottomLineTop = 1125;
constexpr double kLetterLineToLine = 150;
constexpr int kWholeNoteButton = 3;

// ---- Letters by staff step, as each lesson's generator tags its notes.

struct LetterSteps {
    const char* letter;
    std::vector<int> steps;
};
using LetterTable = std::vector<LetterSteps>;

// Lesson 1, steps s of the grand staff: up to 5 from E on the treble staff's
// bottom line, from 6 from E at step 6 above the bass staff.
const LetterTable kGrandStaffLetters = {
    {"E", {-7, 0, 6, 13, 20}},      {"F", {-8, -1, 12, 19}},        {"G", {-9, -2, 5, 11, 18}},
    {"A", {-10, -3, 4, 10, 17}},    {"B", {-11, -4, 3, 9, 16, 23}}, {"C", {-12, -5, 2, 8, 15, 22}},
    {"D", {-13, -6, 1, 7, 14, 21}},
};
// Lesson 3, steps m below the middle line: A in the tenor clef, C in the alto.
const LetterTable kTenorLetters = {
    {"A", {-7, 0, 7}},   {"B", {-8, -1, 6}}, {"C", {-9, -2, 5}}, {"D", {-10, -3, 4}},
    {"E", {-4, 3, 10}}, {"F", {-5, 2, 9}},  {"G", {-6, 1, 8}},
};
const LetterTable kAltoLetters = {
    {"A", {-5, 2, 9}},   {"B", {-6, 1, 8}},  {"C", {-7, 0, 7}}, {"D", {-8, -1, 6}},
    {"E", {-9, -2, 5}}, {"F", {-10, -3, 4}}, {"G", {-4, 3, 10}},
};

QString StaffLetterAt(const LetterTable& table, int step) {
    for (const LetterSteps& row : table)
        for (int s : row.steps)
            if (s == step) return QString::fromLatin1(row.letter);
    return QString();
}

// ---- Lesson 1's notes beyond the staves.

// The steps of a band beyond the staves, the leger lines a note there takes,
// and whether a note in a space there is raised.
struct LegerBand {
    int lo, hi;
    int (*count)(int s);
    bool raiseInSpace;
};
const LegerBand kGrandStaffLegers[] = {
    {INT_MIN, -10, [](int s) { return Int(std::abs(s + 8) / 2.0); }, false},  // above the treble staff
    {1, 5, [](int s) { return Int(s / 2.0); }, true},                         // below the treble staff
    {6, 8, [](int s) { return Int((10 - s) / 2.0); }, false},                 // above the bass staff
    {20, INT_MAX, [](int s) { return Int((s - 18) / 2.0); }, false},          // below the bass staff
};

// Stems point down from the treble staff's middle line up and from the
// top of the bass staff down to its middle line.
struct StemBand {
    int lo, hi, stem;
};
constexpr StemBand kGrandStaffStems[] = {
    {INT_MIN, -4, 0}, {-3, 5, -1}, {6, 13, 0}, {14, INT_MAX, -1}};

// A note beyond its staff: its leger lines, on a line or in a space (raised
// where the lesson raises it). The looks never depend on what an earlier
// lesson left on the note template.
void SetBeyondStaff(tq::Note& note, int legers, bool inSpace, bool raise) {
    note.LegerLines = legers;
    note.LineNote = !inSpace;
    if (inSpace && raise) note.Top = note.Top - kSpaceRaise;
}

// Note i and its answer line, from the templates, the note `step` steps
// below the template's place.
tq::Note& LoadLetterNote(frmTonquill& frm, int i, int step) {
    const tq::Note& model = frm.NoteSymbol(0);
    tq::Note& note = frm.NoteSymbol.Load(i);
    note.Visible = true;
    note.Left = model.Left + kLetterNoteSpacing * (i - 1);
    note.Top = model.Top + kLetterNoteStep * step;
    note.LegerLines = 0;
    return note;
}

void LoadAnswerLine(frmTonquill& frm, int i) {
    const Line& model = frm.LineBase(0);
    Line& line = frm.LineBase.Load(i);
    line.Visible = true;
    const double shift = kLetterNoteSpacing * (i - 1);
    line.SetEnds(model.X1 + shift, model.Y1, model.X2 + shift, model.Y2);
    line.ZOrder(0);
}

// ---- The clef of an exercise of lessons 2-4, by the counter's parity.

struct ClefChoice {
    double top;
    int kind;                // -1: the C clef of the layout stays
    const char* sentence;    // the instruction; null: the lesson title stays
    int lineParity;          // lessons 2 and 4: the letter draws w of this parity are "on a Line"
};

struct ClefByCounter {
    bool frmTonquill::*flag;
    bool setOnEven;  // the flag holds on even counters (else on odd ones)
    ClefChoice set, clear;
};

// Lesson 2: w counts steps up from C4 in the treble clef and from C3 in the
// bass clef, so an even w is on a line in the treble clef, an odd one in the
// bass clef.
const ClefByCounter kLesson2Clefs{&frmTonquill::fLesson2Treble, true,
                                  {1260, clefTreble, nullptr, 0},
                                  {975, clefBass, nullptr, 1}};
const ClefByCounter kLesson3Clefs{&frmTonquill::fLesson3Tenor, false,
                                  {885, -1, "Name the Tenor Clef Notes.", 0},
                                  {1035, -1, "Name the Alto Clef Notes.", 0}};
// C stands on a line in both C clefs.
const ClefByCounter kLesson4Clefs{&frmTonquill::fTenorClef, false,
                                  {975, -1, "Place a Note for Each Letter Name in the Tenor Clef.", 0},
                                  {1125, -1, "Place a Note for Each Letter Name in the Alto Clef.", 0}};

const ClefChoice& ChooseClef(frmTonquill& frm, const ClefByCounter& rule) {
    const bool set = (frm.nExerciseCounter % 2 == 0) == rule.setOnEven;
    frm.*rule.flag = set;
    return set ? rule.set : rule.clear;
}

// The instruction and the template clef of the exercise.
void ShowClef(frmTonquill& frm, const ClefChoice& choice) {
    if (choice.sentence) WriteInstruction(frm, QString::fromLatin1(choice.sentence));
    tq::Clef& clef = frm.ClefSymbol(0);
    clef.Visible = false;
    clef.Top = choice.top;
    if (choice.kind >= 0) clef.Clef = choice.kind;
    clef.Visible = true;
}

// Lessons 2 and 4.
void SetupPlaceLetters(frmTonquill& frm, const ClefByCounter& clefs) {
    BeginExercise(frm);
    const ClefChoice& clef = ChooseClef(frm, clefs);
    ShowClef(frm, clef);
    // The leger-line previews the canvas shows under the pointer.
    if (frm.lnLeger.UBound() == 0)
        for (int i = 1; i <= 10; ++i) frm.lnLeger.Load(i);
    ClearExercise({{kKeySignColumn}, {kNoteColumn, &frm.NoteSymbol}}, {&frm.lblLetter, &frm.lblMusic});

    if (frm.lblLetter.UBound() == 0) {
        const LetterModels& models = LetterPalette(frm).LetterNameModels();
        for (int i = 1; i <= kLetterNameItems; ++i) {
            const int w = RoundHalfEven(Int(frm.nExerciseCounter / 2.0 + 1) * Rnd());
            const Label& captionModel = frm.lblMusic(0);
            Label& caption = frm.lblMusic.Load(i);
            caption.ZOrder(0);
            caption.Caption = w % 2 == clef.lineParity ? "on a Line" : "on a Space";
            caption.Left = captionModel.Left + (i - 1) * (captionModel.Width + Int(captionModel.Width / 4));
            caption.Visible = true;

            const Label& tileModel = frm.lblLetter(0);
            Label& tile = frm.lblLetter.Load(i);
            tile.ZOrder(0);
            tile.Visible = true;
            tile.Left = tileModel.Left + (i - 1) * (tileModel.Width + Int(tileModel.Width / 4));
            int letter = w;
            while (letter > 6) letter -= 7;
            const Label& look = *models[static_cast<size_t>(letter)];
            tile.BackColor = look.BackColor.v();
            tile.ForeColor = look.ForeColor.v();
            tile.FontName = look.FontName.v();
            tile.Caption = look.Caption.v();
        }
    }
    FinishExerciseLayout(frm);
    // The letters are given: their palette closes, and a click on the staff
    // writes a whole note.
    if (PaletteWindow* letters = ExistingPalette(PaletteId::LetterNames)) letters->Unload();
    PressButton(frm, PaletteId::Notes, kWholeNoteButton);
}

// ---- Grading.

// A tile marked as a second answer gets its letter's own colour back before
// it is judged again.
void ResetTile(frmTonquill& frm, Label& tile) {
    for (const Label* model : LetterPalette(frm).LetterNameModels())
        if (model->Caption.v() == tile.Caption.v()) tile.ForeColor = model->ForeColor.v();
    tile.ToolTipText = QString();
}

// Lessons 1 and 3: the tiles name the notes above their lines.
void GradeNamedNotes(frmTonquill& frm, ControlArray<Label>& objTile, ControlArray<Note>& objNote) {
    const ControlArray<Line>& lines = frm.LineBase;
    std::vector<bool> answered(static_cast<size_t>(objNote.UBound()) + 1, false);
    for (int t : InUseFrontFirst(objTile, kNoteColumn)) {
        if (!objTile.IsLoaded(t)) continue;
        Label& tile = objTile(t);
        ResetTile(frm, tile);
        int u = 0;
        for (int c = 1; c <= lines.UBound() && u == 0; ++c)
            if (lines.IsLoaded(c) && lines(c).X1.v() == tile.Left.v()) u = c;
        if (u == 0 || u > objNote.UBound() || !objNote.IsLoaded(u)) continue;
        if (answered[static_cast<size_t>(u)]) {
            MarkItem(tile, false, "Incorrect letter name.");
            continue;
        }
        answered[static_cast<size_t>(u)] = true;
        tq::Note& note = objNote(u);
        const bool right = note.Tag.v() == tile.Caption.v();
        if (right) frm.ExerciseScore += kLetterNameScore;
        MarkItem(note, right, "Incorrect letter name.");
    }
    for (int k = 1; k <= objNote.UBound(); ++k)
        if (objNote.IsLoaded(k) && !answered[static_cast<size_t>(k)])
            MarkItem(objNote(k), false, "Missing letter name.");
}

// Lessons 2 and 4: the notes written over the tiles.
void GradePlacedNotes(frmTonquill& frm, ControlArray<Label>& objTile, ControlArray<Note>& objNote) {
    const ControlArray<Label>& captions = frm.lblMusic;
    std::vector<bool> answered(static_cast<size_t>(objTile.UBound()) + 1, false);
    for (int t : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(t)) continue;
        tq::Note& note = objNote(t);
        MarkItem(note, true, QString());
        int u = 0;
        for (int c = 1; c <= objTile.UBound() && u == 0; ++c)
            if (objTile.IsLoaded(c) && objTile(c).Left.v() == note.Left - kNoteOverTile) u = c;
        if (u == 0) continue;
        if (answered[static_cast<size_t>(u)]) {
            MarkItem(note, false, "Incorrect note.");
            continue;
        }
        answered[static_cast<size_t>(u)] = true;
        const bool onLine = std::fmod(note.Top - kBottomLineTop, kLetterLineToLine) == 0;
        const QString where = captions.IsLoaded(u) ? captions(u).Caption.v() : QString();
        const bool placed = (where == "on a Line" && onLine) || (where == "on a Space" && !onLine);
        const bool right = placed && note.Tag.v() == objTile(u).Caption.v();
        if (right) frm.ExerciseScore += kLetterNameScore;
        MarkItem(note, right, "Incorrect note.");
    }
}

}  // namespace

void PlaceGrandStaffNote(frmTonquill& frm, int i, int s) {
    tq::Note& note = LoadLetterNote(frm, i, s);
    for (const LegerBand& band : kGrandStaffLegers)
        if (s >= band.lo && s <= band.hi) SetBeyondStaff(note, band.count(s), s % 2 != 0, band.raiseInSpace);
    for (const StemBand& band : kGrandStaffStems)
        if (s >= band.lo && s <= band.hi) note.StemDirection = band.stem;
    note.ZOrder(0);
    LoadAnswerLine(frm, i);
    note.Tag = StaffLetterAt(kGrandStaffLetters, s);
}

void PlaceCClefNote(frmTonquill& frm, int i, int m) {
    tq::Note& note = LoadLetterNote(frm, i, m);
    if (std::abs(m) > 5) SetBeyondStaff(note, Int((std::abs(m) - 4) / 2.0), m % 2 != 0, true);
    note.StemDirection = m <= 0 ? 0 : -1;
    note.ZOrder(0);
    LoadAnswerLine(frm, i);
    note.Tag = StaffLetterAt(frm.fLesson3Tenor ? kTenorLetters : kAltoLetters, m);
}

void SetupNameNotes(frmTonquill& frm) {
    BeginExercise(frm);
    ClearExercise({{kKeySignColumn}, {kNoteColumn, &frm.lblLetter}}, {&frm.NoteSymbol, &frm.LineBase});
    if (frm.NoteSymbol.UBound() == 0) {
        const int counter = frm.nExerciseCounter;
        // Until counter 15 the steps 3-7 are drawn again. The range starts
        // at 3 - counter, below them, so the redraws end.
        const bool redraw = counter <= 14 && counter > 0;
        for (int i = 1; i <= kLetterNameItems; ++i) {
            int s = 0;
            do {
                s = Int((frm.nNoteRange + 7) * Rnd() + 3 - counter);
            } while (redraw && s >= 3 && s <= 7);
            PlaceGrandStaffNote(frm, i, s);
        }
    }
    frm.ExerciseScore = 0;
    FinishExerciseLayout(frm);
}

void SetupNameCClefNotes(frmTonquill& frm) {
    BeginExercise(frm);
    const ClefChoice& clef = ChooseClef(frm, kLesson3Clefs);
    const int counter = frm.nExerciseCounter;
    frm.nNoteRange = RoundHalfEven((counter / 2.0 + 1) * 2 - 2);
    ShowClef(frm, clef);
    ClearExercise({{kKeySignColumn}, {kNoteColumn, &frm.lblLetter}}, {&frm.NoteSymbol, &frm.LineBase});
    if (frm.NoteSymbol.UBound() == 0)
        for (int i = 1; i <= kLetterNameItems; ++i)
            PlaceCClefNote(frm, i, RoundHalfEven(frm.nNoteRange * Rnd() - (counter / 2.0 + 1)));
    FinishExerciseLayout(frm);
}

void SetupPlaceNotes(frmTonquill& frm) { SetupPlaceLetters(frm, kLesson2Clefs); }

void SetupPlaceCClefNotes(frmTonquill& frm) { SetupPlaceLetters(frm, kLesson4Clefs); }

void CalculateLetterNames(frmTonquill& frm, ControlArray<Label>& objTile, ControlArray<Note>& objNote) {
    BeginGrading(frm);
    if (g.nLesson == 1 || g.nLesson == 3)
        GradeNamedNotes(frm, objTile, objNote);
    else
        GradePlacedNotes(frm, objTile, objNote);
    const bool first = frm.fExerciseOpen;
    FinishGrading(frm);
    // A press on the final bar line turned it blue while it graded; the
    // first grading of an exercise gives it back its colour at once, a later
    // one when the button is released.
    if (first) frm.BarFine->ForeColor = vbBlack;
}

}  // namespace tq
