// Lesson 52: five intervals of one key to name, and the key.
#include <QFontMetrics>
#include <array>
#include <functional>

#include "canvas/chord_placement.h"
#include "canvas/exercise_clearing.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "lessons/exercise_frame.h"
#include "lessons/intervals/interval_exercise.h"
#include "lessons/intervals/name_intervals.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"
#include "theory/accidentals.h"
#include "theory/keys.h"

namespace tq {
namespace {

constexpr int kKeyIntervalItems = 5;
constexpr double kKeyIntervalStep = 1000;  // twips from one item to the next
// The key's answer line and its label stand at fixed places.
constexpr double kKeyLineX1 = 1200, kKeyLineX2 = 2200, kKeyLineY = 3000;
constexpr double kKeyLabelLeft = 500;
// A search of the degree record that keeps matching ends here, and the draw
// after it stands unchecked, so every exercise completes.
constexpr int kMostSearches = 4000;
// The step of the third leger line above the staff, counted as StepTop
// counts from the note template (the bottom line is step 3).
constexpr int kHighestKeyIntervalStep = 17;

// The degrees 0..6 (of the major key's scale) the notes of the exercise
// took, at most one a slot; -1 is a free slot. Degrees are recorded reduced
// to 0..6, so the first seven notes take seven different degrees.
class DegreeRecord {
public:
    DegreeRecord() { slots_.fill(-1); }

    // Draws a value with `draw` until its degree (`degreeOf`) is not yet
    // recorded, and records it; after kMostSearches matching searches one
    // further draw is taken as it comes.
    int Take(const std::function<int()>& draw, const std::function<int(int)>& degreeOf) {
        int value = draw();
        int slot = -1;
        for (int searches = 1;; ++searches) {
            bool matched = false;
            slot = Search(degreeOf(value), matched);
            if (!matched) break;
            value = draw();
            if (searches > kMostSearches) break;
        }
        if (slot >= 0) slots_[static_cast<size_t>(slot)] = degreeOf(value);
        return value;
    }

private:
    // The slot a search stops at: the first free one or the one holding the
    // degree (`matched`); -1 when all are taken by other degrees.
    int Search(int degree, bool& matched) const {
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i] == -1) return static_cast<int>(i);
            if (slots_[i] == degree) {
                matched = true;
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    std::array<int, 7> slots_{};
};

int LetterOfDegree(int tonic, int degree) { return (tonic + degree - 1) % 7 + 1; }

}  // namespace

void SetupNameIntervalsAndKey(frmTonquill& frm, ControlArray<Note>& objLower, ControlArray<Note>& objUpper,
                              ControlArray<Clef>& objClef, ControlArray<BarLine>& objBar, ControlArray<Line>& objLine,
                              ControlArray<Label>& objTile, ControlArray<Staff>& objStaff,
                              ControlArray<MusicKey>& objKeyName, ControlArray<Label>& objLabel,
                              ControlArray<Line>& objKeyLine) {
    BeginExercise(frm);
    DegreeRecord record;
    const ExerciseClef clef = HarmonicClef(frm.nExerciseCounter - 1);
    objClef(0).Top = clef.top;
    objClef(0).Clef = clef.clef;
    ClearExercise({{kIntervalTileColumn, &objTile}, {kNoteColumn}, {kIntervalKeyNameColumn, &objKeyName},
                   {kRomanColumn}, {kMetreColumn}},
                  {&objLower, &objUpper, &objBar, &objLine, &objClef, &objStaff, &objLabel, &objKeyLine});

    Staff& staff = objStaff.Load(1);
    ShowInFront(staff);
    ShowInFront(objClef.Load(1));
    Line& keyLine = objKeyLine.Load(1);
    keyLine.SetEnds(kKeyLineX1, kKeyLineY, kKeyLineX2, kKeyLineY);
    ShowInFront(keyLine);
    Label& keyLabel = objLabel.Load(1);
    keyLabel.Caption = QStringLiteral("Key:");
    keyLabel.Left = kKeyLabelLeft;
    // "Key:" reads on the baseline of the key name the student puts on the
    // line, whose foot stands 15 twips above it.
    const double keyBaseline = kKeyLineY - 15 + PixelsToTwips(objKeyName(0).TextTop);
    keyLabel.Top = keyBaseline - PixelsToTwips(QFontMetrics(keyLabel.font()).ascent());
    ShowInFront(keyLabel);

    const int key = Int(Rnd() * 15 - 7);
    const bool major = Int(Rnd() * 2) == 1;
    const int tonic = TonicLetterOfMajor(key);
    objKeyName(0).KeyScale = key;
    frm.ChordRoman(0).ScaleMode = major ? 0 : 1;

    for (int w = 1; w <= kKeyIntervalItems; ++w) {
        const double shift = kKeyIntervalStep * (w - 1);
        BarLine& bar = objBar.Load(w);
        bar.Left = objBar(0).Left + shift;
        ShowBarOnStaff(bar, staff);

        const int d = record.Take([] { return Int(Rnd() * 7); }, [](int v) { return v; });
        const int s = record.Take([] { return Int(Rnd() * 6) + 1; }, [d](int v) { return (d + v) % 7; });
        // An interval whose upper note would stand above the third leger
        // line (a seventh on the sixth degree of B in the tenor clef),
        // where the staff reads no letter, stands an octave lower.
        const int drop = clef.stepOffset + tonic + d + s > kHighestKeyIntervalStep ? 7 : 0;
        Note& lower = objLower.Load(w);
        lower.Left = objLower(0).Left + shift;
        lower.Top = StepTop(objLower(0), clef.stepOffset + tonic + d - drop);
        SnapOntoStaff(frm, w, objLower, staff);
        lower.AccidentalName = KeyAccidental(LetterOfDegree(tonic, d), key, major);
        ShowInFront(lower);

        Note& upper = objUpper.Load(w);
        upper.AccidentalName = KeyAccidental(LetterOfDegree(tonic, d + s), key, major);
        upper.Left = objUpper(0).Left + shift;
        upper.Top = StepTop(objUpper(0), clef.stepOffset + tonic + d + s - drop);
        SnapOntoStaff(frm, w, objUpper, staff);
        ShowInFront(upper);
        // Seconds stand side by side, their accidentals apart.
        OffsetIntervalNotes(w, objUpper, w, objLower, s, true);

        Line& line = objLine.Load(w);
        line.SetEnds(objLine(0).X1 + shift, objLine(0).Y1, objLine(0).X2 + shift, objLine(0).Y2);
        ShowInFront(line);
    }
    FinishExerciseLayout(frm);
}

}  // namespace tq
