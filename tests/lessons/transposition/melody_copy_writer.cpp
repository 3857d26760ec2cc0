/*
 * Builds a finished answer for a melody exercise directly on the form, reading the task from the
 * lesson number in the global state, the instruction text and the caption label. WriteMelodyCopy
 * first settles the clef through AskedClef, because the signature, the vertical shift and the
 * letter of each copied note depend on it. It then writes clef, time signature, key name, key
 * signs, notes and beams, claiming a slot in the shared in-use table for each symbol. Beams come
 * last since they need the map from given notes to their copies.
 */
#include "lessons/transposition/melody_copy_writer.h"

#include <QString>
#include <array>
#include <cstdlib>
#include <map>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/transposition/transpose_melody.h"
#include "lessons/transposition/segment_staves.h"
#include "lessons/transposition/transpose_melody_check.h"
#include "platform/numeric.h"
#include "symbols/accidental.h"
#include "theory/accidentals.h"
#include "theory/key_signature.h"
#include "theory/keys.h"

namespace tqtest {

using namespace tq;

namespace {

// The answer clefs where the canvas sets them, from the answer row's Top:
// the heights of the given clefs, one row lower.
struct ClefPlace {
    const char* word;
    int kind;
    // Used both ways: added to the answer staff's Top to place the clef, and compared with the
    // given clef's height to recognise it.
    double fromStaffTop;
    int target;
    // Added to the Top of every copied note and rest, so a larger value sets the copy lower.
    double adjust;
};
constexpr std::array<ClefPlace, 4> kPlaces = {{
    {"treble", clefTreble, 180, kTargetTreble, 0},
    {"bass", clefBass, -105, kTargetBass, 400},
    {"alto", clefC, 30, kTargetAlto, 700},
    {"tenor", clefC, -120, kTargetTenor, 400},
}};

// Matches a plain substring without regard to case, so a word also counts inside a longer one.
bool Says(const QString& text, const char* word) { return text.contains(QLatin1String(word), Qt::CaseInsensitive); }

const ClefPlace& AskedClef(const frmTonquill& frm, int lesson, const QString& instruction) {
    // Table order decides when several words match. Past lesson 92 only the C clef entries are
    // tried here.
    for (const ClefPlace& p : kPlaces)
        if ((lesson <= 92 || p.kind == clefC) && Says(instruction, p.word)) return p;
    // Lessons 93-94 keep the given clef.
    const tq::Clef& given = frm.ClefSymbol(1);
    // Alto and tenor share one kind, so height tells them apart: 30 below the staff's Top is alto,
    // 120 above it is tenor. The comparison is exact.
    const double rel = given.Top - frm.StaffLines(1).Top;
    for (const ClefPlace& p : kPlaces)
        if (p.kind == given.Clef.v() && p.fromStaffTop == rel) return p;
    return kPlaces[0];
}

// r counts signs from 1. Bass and alto move the treble pattern by a constant, while tenor has
// tables of its own.
int StepOfSign(int r, bool sharp, const ClefPlace& clef) {
    const size_t n = static_cast<size_t>(r - 1);
    const int treble = sharp ? kTrebleSharpSteps[n] : kTrebleFlatSteps[n];
    switch (clef.target) {
        case kTargetBass:
            return treble + kBassStepsBelowTreble;
        case kTargetAlto:
            return treble + kAltoStepsBelowTreble;
        case kTargetTenor:
            return sharp ? kTenorSharpSteps[n] : kTenorFlatSteps[n];
        default:
            return treble;
    }
}

}  // namespace

// The exercise must already be laid out, because the given clef, key sign, metre and key name are
// read without a check; only the caption label may be absent.
void WriteMelodyCopy(frmTonquill& frm, const MelodyCopyOptions& options) {
    const int lesson = g.nLesson;
    const QString instruction = (*frm.lblLessonName)->toPlainText();
    const QString caption = frm.lblAs.IsLoaded(1) ? frm.lblAs(1).Caption.v() : QString();
    const ClefPlace& place = AskedClef(frm, lesson, instruction);
    // The melody's own mode, read from the melody drawn rather than from the
    // answer key, so that a copy written here shows a key that lost its mode.
    const int mode = MinorMelody(g.nMelody) ? 1 : 0;
    const Staff& clefStaff = frm.StaffLines(6);

    tq::Clef& clef = frm.ClefSymbol.Load(2);
    clef.Clef = place.kind;
    clef.Top = clefStaff.Top + place.fromStaffTop;
    clef.Left = clefStaff.Left + 60;
    clef.Tag = "6";
    clef.Visible = true;
    g.SymbolInUse(2, kClefColumn) = true;

    if (options.timeSignature) {
        Metre& metre = frm.tmMeter.Load(2);
        metre.Pulses = frm.tmMeter(1).Pulses.v();
        metre.noteValue = frm.tmMeter(1).noteValue.v();
        metre.Left = frm.StaffLines(7).Left + 160;
        metre.Top = frm.StaffLines(7).Top + 350;
        metre.Visible = true;
        g.SymbolInUse(2, kMetreColumn) = true;
    }
    if (lesson <= 92 && options.keyName) {
        MusicKey& named = frm.ChordSymbol.Load(1);
        named.KeyScale = frm.ChordSymbol(0).KeyScale.v();
        named.ScaleMode = options.keyNameMode >= 0 ? options.keyNameMode : mode;
        named.Left = 1500;
        named.Top = 3700;
        named.Visible = true;
        g.SymbolInUse(1, kTranspositionKeyNameColumn) = true;
    }

    // The answer key's signature on segment 7, sign by sign.
    const Staff& keyStaff = frm.StaffLines(7);
    const int answerKey = frm.ChordSymbol(0).KeyScale;
    // Turns the staff's height into a row number, 75 units a row. A sum of 1500 gives 20 + 2 = 22,
    // so a sign at step 0 gets Top 75 * 22 + 10 = 1660.
    const int firstRow = Int((keyStaff.Top + keyStaff.LineTop) / 75.0) + 2;
    for (int r = 1; r <= std::abs(answerKey); ++r) {
        const int i = FreeSymbolIndex(frm.KeySign, kKeySignColumn);
        // Claimed at once, so that the next search finds another slot.
        g.SymbolInUse(i, kKeySignColumn) = true;
        Accidental& sign = frm.KeySign.Load(i);
        sign.KeySignatureMode = 0;
        sign.AccidentalSign = answerKey > 0 ? 1 : 2;
        sign.Left = keyStaff.Left + 510 - 495 + kKeySignatureStep * (r - 1);
        sign.Top = 75.0 * (firstRow + StepOfSign(r, answerKey > 0, place)) + 10;
        sign.Tag = "7";
        sign.Visible = true;
    }

    // The shift: an octave lesson's table already holds it; an interval or
    // an instrument goes its way; a new key is reached upward.
    const bool octaveLesson = lesson <= 92;
    const int givenKind = frm.ClefSymbol(1).Clef;
    const int givenPos = GivenClefPosition(frm.ClefSymbol(1).Top);
    const int offset = TranspositionStepOffset(givenKind, givenPos, place.target, Says(instruction, "up"),
                                               Says(instruction, "same pitch"), octaveLesson);
    int steps = 0;
    if (!octaveLesson) {
        // Distances in staff steps, one less than the interval's number: a third is 2, and the
        // horn's 4 is a fifth.
        static const std::map<const char*, int> kWords = {
            {"second", 1}, {"third", 2}, {"fourth", 3}, {"saxophone", 2}, {"clarinet", 1}, {"trumpet", 1}, {"horn", 4}};
        int a = DegreeLetter(frm.KeySign(1).KeyNewMajor, true, 0);
        int b = DegreeLetter(answerKey, true, 0);
        // Keeps the distance upward: letters 5 and 1 become 5 and 8, which gives 3 steps. Equal
        // letters give 0.
        if (b < a) b += 7;
        steps = (b - a) % 7;
        // A word found in the caption replaces the distance between the two keys.
        for (const auto& [word, value] : kWords)
            if (Says(caption, word)) steps = value;
        if (Says(caption, "down")) steps = -steps;
    }

    // Collected before any copy is loaded, so the loop below runs over the given notes and rests
    // alone.
    std::vector<int> given;
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
        const int seg = frm.NoteSymbol(i).Tag.v().toInt();
        if (seg >= 2 && seg <= 5) given.push_back(i);
    }
    // The answer row may stand lower than a row's distance, clear of the
    // given melody: the copy goes down with it.
    const double drop = frm.StaffLines(6).Top - frm.StaffLines(1).Top - transposition::kRowDistance;
    std::map<int, int> copyOf;
    for (int gi : given) {
        const tq::Note& gv = frm.NoteSymbol(gi);
        // Segments 2 to 5 map to 7 to 10.
        const int segment = gv.Tag.v().toInt() + 5;
        const int i = FreeSymbolIndex(frm.NoteSymbol, kNoteColumn);
        g.SymbolInUse(i, kNoteColumn) = true;
        tq::Note& n = frm.NoteSymbol.Load(i);
        n.CopyFrom(gv);
        n.ForeColor = vbBlack;
        n.ToolTipText = QString();
        n.Tag = QString::number(segment);
        // CopyFrom comes first and these resets follow it; the sign is worked out anew below and
        // stays 0 if no rule sets one.
        n.AccidentalName = 0;
        // Top grows downward, so steps are subtracted: an offset of 0 with 2 steps up changes Top
        // by -150.
        n.Top = gv.Top + 75.0 * (offset - steps) + place.adjust + drop;
        n.Visible = true;
        copyOf[gi] = i;
        // Rests take the shift but need no snapping, stem or sign.
        if (gv.rest) continue;
        g.fMouseIsDown = true;
        NoteMouseMove(frm, i, 0, 0, frm.NoteSymbol, frm.StaffLines(segment));
        g.fMouseIsDown = false;
        // Set again after the move, so the copy keeps the given stem and horizontal place whatever
        // the snap did to them.
        n.StemDirection = gv.StemDirection.v();
        n.Left = gv.Left.v();
        if (!options.accidentals) continue;
        const int letter = LetterIndexAtStep(frm, i, frm.NoteSymbol, clef, frm.StaffLines(segment));
        const int givenKey = frm.KeySign(1).KeyNewMajor;
        if (lesson == 91 || lesson == 92) {
            // Compares the letter in the melody's own mode with the signature's major reading. A
            // major melody makes both equal and gets no sign; in minor, 0 against a signed letter
            // needs a natural.
            const int e = KeyAccidental(letter, givenKey, mode == 0);
            const int m = KeyAccidental(letter, givenKey, true);
            n.AccidentalName = e == m ? 0 : (e != 0 ? e : int{accNatural});
        } else if (gv.AccidentalName.v() != 0) {
            const int givenLetter = LetterIndexAtStep(frm, gi, frm.NoteSymbol, frm.ClefSymbol(1),
                                                      frm.StaffLines(gv.Tag.v().toInt()));
            const int eg = KeyAccidental(givenLetter, givenKey, true);
            const int ea = KeyAccidental(letter, answerKey, true);
            // The lowest fitting code wins.
            for (int code = 0; code <= 7; ++code)
                if (AccidentalPairFits(eg, ea, gv.AccidentalName, code)) {
                    n.AccidentalName = code;
                    break;
                }
        }
    }
    if (!options.beams) return;
    for (int b : InUseIndexes(frm.BeamFlag, kTranspositionBeamColumn)) {
        // Tags from 6 up belong to the answer row, so only given beams are copied.
        if (frm.BeamFlag(b).Tag.v().toInt() >= 6) continue;
        const BeamMusic& givenBeam = frm.BeamFlag(b);
        std::vector<int> members;
        // Beam items count from 1 and are tied to notes by an exactly equal stem position.
        for (int k = 1; k <= givenBeam.Count(); ++k)
            for (int gi : given)
                if (frm.NoteSymbol(gi).StemPosition() == givenBeam.Item(k).StemX) members.push_back(copyOf[gi]);
        // Also guards the front() call below.
        if (members.empty()) continue;
        const int c = FreeSymbolIndex(frm.BeamFlag, kTranspositionBeamColumn);
        g.SymbolInUse(c, kTranspositionBeamColumn) = true;
        BeamMusic& beam = frm.BeamFlag.Load(c);
        const tq::Note& first = frm.NoteSymbol(members.front());
        beam.Left = first.StemPosition();
        beam.Top = first.Top + 450;
        beam.Tag = first.Tag.v();
        for (int m : members) {
            frm.NoteSymbol(m).HideFlags = true;
            beam.Add({.LeftBeams = 1, .RightBeams = 1, .StemUp = true, .StemX = frm.NoteSymbol(m).StemPosition()});
        }
        beam.Visible = true;
    }
}

}  // namespace tqtest
