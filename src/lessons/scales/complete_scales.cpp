/*
 * Builds a page of six staves, each with eight given notes stepping upward, a key name and a
 * caption. One start height is drawn for the whole page; each item then draws a key, a mode and a
 * clef, and these together yield the degree its caption names. The clef itself is not stored and
 * reaches the page only through that degree, so key and mode must be set on the key name before
 * the degree is worked out.
 */
#include "lessons/scales/complete_scales.h"

#include <array>

#include "canvas/exercise_clearing.h"
#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/distinct_keys.h"
#include "lessons/exercise_frame.h"
#include "lessons/follow_on.h"
#include "lessons/scales/scales_to_write.h"
#include "lessons/show_control.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

constexpr int kScaleItems = 6;
constexpr int kGivenScaleNotes = 8;
constexpr double kScaleColumnStep = 7000;
constexpr double kScaleRowStep = 1800;
constexpr double kGivenNoteStep = 600;     // twips from one given note to the next
constexpr int kHalfNoteTicks = 4096;
constexpr int kStaffMiddleStep = 4;
constexpr int kFourClefLesson = 34;

// The degrees by the names the palette and lessons 14-16 and 20 give them.
const char* const kDegreePhrases[] = {
    ", from Tonic to Tonic. ",           ", from Supertonic to Supertonic. ",
    ", from Mediant to Mediant. ",       ", from Subdominant to Subdominant. ",
    ", from Dominant to Dominant. ",     ", from Submediant to Submediant. ",
    ", from Leading Tone to Leading Tone. ",
};

// Lesson 34's draw 0..3 and lesson 30's draw 0..1, as clef codes.
constexpr std::array<int, 4> kFourClefs = {kHiddenBass, kHiddenTenor, kHiddenTreble, kHiddenAlto};
constexpr std::array<int, 2> kTwoClefs = {kHiddenBass, kHiddenTreble};

// Treble and bass swap, alto and tenor swap.
int OtherClef(int c) {
    switch (c) {
        case kHiddenBass: return kHiddenTreble;
        case kHiddenTreble: return kHiddenBass;
        case kHiddenTenor: return kHiddenAlto;
        default: return kHiddenTenor;
    }
}

}  // namespace

// Counts the letters from the tonic up to the first note. The bottom line in clef code 0 is E,
// letter 3; the other 14 of the 17 keep the sum positive even for u -3, c -1, tonic 7. With u 0,
// the bass clef (2) and tonic C (1), 18 mod 7 is 4, so the scale starts on degree 5, G.
int FirstDegree(int u, int c, int tonic) { return Mod(u + c - tonic + 17, 7) + 1; }

QString DegreePhrase(int degree) {
    return degree >= 1 && degree <= 7 ? QString::fromLatin1(kDegreePhrases[degree - 1]) : QString();
}

void SetupCompleteScales(frmTonquill& frm, ControlArray<Accidental>& objKeySign, ControlArray<tq::Note>& objNote,
                         ControlArray<tq::Clef>& objClef, ControlArray<Staff>& objStaff,
                         ControlArray<MusicKey>& objKey, ControlArray<Label>& objMusic) {
    objNote(0).NoteStyle = 0;
    BeginExercise(frm);
    frm.SetFramePointer(frmTonquill::kPointerCross);
    ClearExercise({{kKeySignColumn, &objKeySign}, {kNoteColumn, &objNote}, {kClefColumn, &objClef}, {kRomanColumn},
                   {kMetreColumn}},
                  {&objStaff, &objKey, &objMusic});

    const int u = Int(7 * Rnd() - 3);
    DistinctKeys keys(15, 7);
    for (int i = 1; i <= kScaleItems; ++i) {
        const double across = Mod(i - 1, 2) * kScaleColumnStep;
        const double down = Int((i - 1) / 2.0) * kScaleRowStep;
        const int key = keys.Draw();

        Staff& staff = objStaff.Load(i);
        staff.Left = objStaff(0).Left + across;
        staff.Top = objStaff(0).Top + down;
        ShowInFront(staff);

        MusicKey& name = objKey.Load(i);
        name.Left = objKey(0).Left + across;
        name.Top = objKey(0).Top + down;
        name.KeyScale = key;
        // Half the items come out major; the second draw, made only for minor, splits the rest
        // evenly between harmonic and melodic.
        const bool major = Int(2 * Rnd()) == 1;
        bool harmonic = false;
        name.ScaleMode = major ? 0 : 1;
        if (!major) harmonic = Int(2 * Rnd()) == 1;
        int c = g.nLesson == kFourClefLesson ? kFourClefs[static_cast<size_t>(Int(4 * Rnd()))]
                                              : kTwoClefs[static_cast<size_t>(Int(2 * Rnd()))];
        const int tonic = TonicLetterOfKey(name);
        int degree = FirstDegree(u, c, tonic);
        // Either swap shifts the clef code by two letters, so degree 6 becomes 4 or 1 and degree 7
        // becomes 5 or 2. One swap is therefore enough, and lesson 30 stays within treble and
        // bass.
        if (!major && !harmonic && degree >= 6) {
            c = OtherClef(c);
            degree = FirstDegree(u, c, tonic);
        }
        name.RomanNumber = degree;
        ShowInFront(name);

        for (int j = 1; j <= kGivenScaleNotes; ++j) {
            const int k = kGivenScaleNotes * (i - 1) + j;
            Note& note = objNote.Load(k);
            note.Left = objNote(0).Left + across + kGivenNoteStep * (j - 1);
            note.Top = objNote(0).Top + down - 75.0 * (j - 1) - 75.0 * u;
            // Steps above the bottom line. The middle-line note is j = 5 - u, so it gets -1 when u
            // is odd and 0 when u is even.
            const int s = u + j - 1;
            if (s >= kStaffMiddleStep) note.StemDirection = s == kStaffMiddleStep && j % 2 == 0 ? -1 : 0;
            note.Tag = QString::number(i);
            note.RhythmicOffset = kHalfNoteTicks * j;
            // Settled on its step, with the stem and leger lines the canvas gives.
            SetMouseDown(true);
            // Without the mouse down this call only measures, as in NoteOnLetter, so the press
            // must enclose it.
            NoteMouseMove(frm, k, 0, 0, objNote, staff);
            SetMouseDown(false);
            ShowInFront(note);
            g.SymbolInUse(k, kNoteColumn) = true;
        }

        Label& label = objMusic.Load(i);
        label.Left = objMusic(0).Left + across;
        label.Top = objMusic(0).Top + down;
        QString caption;
        if (!major) {
            caption = harmonic ? QStringLiteral("harmonic") : QStringLiteral("melodic");
            // Needs the final degree, after any clef swap.
            name.ChordRaisedNotes = harmonic ? RaisedSeventh(degree) : RaisedSixthAndSeventh(degree);
        }
        label.Caption = caption + DegreePhrase(degree);
        KeyNameSentence(name).Then(label);
        ShowInFront(label);
    }
    FinishExerciseLayout(frm);
}

}  // namespace tq
