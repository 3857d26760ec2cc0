#include "layout/standard_staff.h"
#include "lessons/triads/identify_triads.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "layout/palette_configuration.h"
#include "lessons/chord_bars.h"
#include "lessons/clear_start.h"
#include "lessons/exercise_frame.h"
#include "lessons/follow_on.h"
#include "lessons/show_control.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/create_triad.h"
#include "lessons/triads/triad_items.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/keys.h"

#include <QAction>
#include <QRectF>

namespace tq {

namespace {

constexpr int kIdentifiedTriads = 7;
constexpr double kTriadRowStep = 350;
constexpr double kGivenDegreeInset = 200;
constexpr double kDominantShift = 400;  // the words after a degree to name move along
constexpr double kRowWordSpace = 45;       // between two pieces of a row's sentence
constexpr double kTriadBassSignatureDrop = 150;
constexpr int kWidestIdentifiedKey = 4;

// The key-name lines of a row, from the line template: the first, and in a
// dominant row of exercises 1-2 a second one for the other key.
constexpr double kTonicLineInset = 200;
constexpr double kFirstLineInset = 600;
constexpr double kFirstLineEnd = 500;
constexpr double kSecondLineInset = 2200;

// The triads' key names and the degree numerals pair up by height.
constexpr double kKeyRise = 300;            // a key name on its line
constexpr double kStudentDegreeAbove = 15;  // the student's numeral stands this far above the key name
constexpr double kGivenDegreeBelow = 70;    // a given numeral stands this far below it
constexpr double kFirstRowKeyTop = 2000;

const QString kIncorrectKey = QStringLiteral("Incorrect key.");
const QString kIncorrectModeOrKey = QStringLiteral("Incorrect scale mode or key.");

void PlaceLine(Line& line, const Line& model, double inset, double endInset, double y) {
    line.SetEnds(model.X1 + inset, y, model.X2 + endInset, y);
    ShowInFront(line);
}

// The Technical Names palette shows for the exercises that ask the degree
// and closes for the others; its View entry follows.
void ShowDegreePalette(frmTonquill& frm, bool shown) {
    ViewEntry(frm, PaletteId::Tech)->setChecked(shown);
    PaletteWindow* tech = ExistingPalette(PaletteId::Tech);
    if (shown && !(tech && tech->isVisible())) {
        ConfigurePalettes(frm);
        ShowPalette(frm, Palette(frm, PaletteId::Tech));
    } else if (!shown && tech && tech->isVisible()) {
        tech->Unload();
    }
    ConfigurePalettes(frm);
}

}  // namespace

void SetupIdentifyTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                         ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                         ControlArray<Label>& lblAs, ControlArray<MusicKey>& ChordRoman,
                         ControlArray<Accidental>& KeySign, ControlArray<Staff>& StaffLines,
                         ControlArray<Label>& lblMusic, ControlArray<Line>& LineBase, ControlArray<Line>& lnLeger) {
    BeginExercise(frm);
    for (int n = 3; n <= 9; ++n) ReleaseButton(frm, PaletteId::Accidentals, n);
    const int counter = frm.nExerciseCounter;
    const bool treble = counter % 2 == 0;
    const bool signatures = counter > 3;
    ClefSymbol(0).Top = ClefTopOnStaff(treble);
    ClefSymbol(0).Clef = treble ? clefTreble : clefBass;
    const int clefShift = treble ? 0 : -2;
    ShowDegreePalette(frm, counter == 4 || counter == 5);
    ClearExercise({{kKeyNameColumn, &ChordSymbol}, {kNoteColumn}, {kClefColumn}, {kRomanColumn, &ChordRoman},
                   {kMetreColumn}},
                  {&lblAs, &NoteSymbol, &ClefSymbol, &StaffLines, &Bar, &LineBase, &lblMusic, &KeySign, &lnLeger});

    const Staff& staffModel = StaffLines(0);
    for (int k = 1; k <= kIdentifiedTriads + 1; ++k) {
        Staff& staff = StaffLines.Load(k);
        staff.Top = staffModel.Top;
        staff.Left = k == 1 ? staffModel.Left.v() : staffModel.Left + kChordBarWidth * (k - 1) - kClefBarShortening;
        if (k == 1) staff.Width = kChordClefStaffWidth;
        ShowInFront(staff);
    }
    ShowInFront(ClefSymbol.Load(1));

    std::vector<int> keys;
    int lines = 0;
    for (int u = 1; u <= kIdentifiedTriads; ++u) {
        const double down = kTriadRowStep * (u - 1);
        const int t = u + 1;
        BarLine& bar = Bar.Load(u);
        bar.Top = Bar(0).Top;
        bar.Left = Bar(0).Left + kChordBarWidth * (u - 1) + kChordBarLineInset;
        AddSegmentAt(bar, StaffLines(t), RowRounding::HalfEven);
        ShowInFront(bar);

        Label& caption = lblAs.Load(u);
        caption.Caption = ItemLetter(u) + " is the";
        caption.Top = lblAs(0).Top + down;
        ShowInFront(caption);
        Label& letter = lblAs.Load(u + kIdentifiedTriads);
        letter.Caption = ItemLetter(u);
        letter.Top = lblAs(0).Top - kBarLetterRise;
        ShowInFront(letter);

        int key = Int(Rnd() * (2 * kWidestIdentifiedKey + 1) - kWidestIdentifiedKey);
        while (std::find(keys.begin(), keys.end(), key) != keys.end()) key = Int(Rnd() * (2 * kWidestIdentifiedKey + 1) - kWidestIdentifiedKey);
        keys.push_back(key);
        int modeOffset = Int(2 * Rnd()) == 1 ? 0 : -2;  // minor: the relative minor, two letters lower
        bool tonic = Int(2 * Rnd()) == 1;

        Label& words = lblMusic.Load(u);
        words.Caption = "triad of";
        words.Top = lblMusic(0).Top + down;
        if (signatures) {
            // The student's degree goes on this line: where our fonts end
            // "x) is the" past the line's place, the line starts clear of it
            // and the words after the degree follow its end.
            const double clearOfCaption = std::max(0.0, RightOf(caption) + kRowWordSpace - lnLeger(0).X1);
            PlaceLine(lnLeger.Load(u), lnLeger(0), clearOfCaption, clearOfCaption, lnLeger(0).Y1 + down);
            const double degreeRight = clearOfCaption > 0 ? lnLeger(u).X2.v() : 0.0;
            FollowOn(words, lblMusic(0).Left + kGivenDegreeInset + kDominantShift, degreeRight + kRowWordSpace);
        } else {
            // The given degree: a dominant of two to four flats is no question
            // here, it becomes the tonic of the major key; a given dominant
            // is the major key's.
            if (!tonic && key < -1) {
                tonic = true;
                modeOffset = 0;
            }
            if (!tonic) modeOffset = 0;
            MusicKey& degree = ChordRoman.Load(u);
            degree.RomanNumber = tonic ? kTonic : kDominant;
            degree.Top = ChordRoman(0).Top + down;
            // "x) is the Dominant triad of" reads as one typed line.
            KeyNameSentence sentence(caption, degree);
            sentence.Then(words);
            g.SymbolInUse(u, kRomanColumn) = true;
            ShowInFront(degree);
        }
        ShowInFront(words);

        // A key name put on the first line starts at the line's left end:
        // where our fonts end "triad of" past the line's place (after a
        // degree's line, always), the line starts clear of it and keeps its
        // length, so that the key's name still ends on it.
        const double lineY = LineBase(0).Y1 + down;
        const double clearOfWords = RightOf(words) + kRowWordSpace - LineBase(0).X1;
        const auto placeKeyLine = [&](double inset, double endInset) {
            const double shift = std::max(0.0, clearOfWords - inset);
            PlaceLine(LineBase.Load(++lines), LineBase(0), inset + shift, endInset + shift, lineY);
        };
        if (!signatures && tonic) {
            placeKeyLine(kTonicLineInset, kTonicLineInset);
        } else {
            placeKeyLine(kFirstLineInset, kFirstLineEnd);
            if (!signatures) PlaceLine(LineBase.Load(++lines), LineBase(0), kSecondLineInset, kSecondLineInset, lineY);
        }

        if (signatures) {
            Accidental& signature = KeySign.Load(u);
            signature.Left = KeySign(0).Left + kChordBarWidth * (u - 1) + kChordBarLineInset;
            signature.Top = KeySign(0).Top + (treble ? 0 : kTriadBassSignatureDrop);
            signature.KeyNewMajor = key;
            ShowInFront(signature);
        }

        // The root's step: in the treble clef from A below middle C up, in
        // the bass clef from E on the bottom line's leger up.
        int step = TonicLetterOfMajor(key) - 8 + clefShift + modeOffset + (tonic ? 0 : 4);
        if (treble && step > 0) step -= 7;
        if (!treble && step < -7) step += 7;
        const TriadNotes notes =
            WriteTriadNotes(frm, t, step, 0, StaffLines, NoteSymbol, {.nNoteLimit = 1, .nSpacing = 500});
        auto letterOf = [&](int i) { return LetterIndexAtStep(frm, i, NoteSymbol, ClefSymbol(1), StaffLines(t)); };
        g.fMouseIsDown = false;
        if (!signatures) {
            for (int i : {notes.root, notes.third, notes.fifth})
                if (i) NoteSymbol(i).AccidentalName = EffectiveAccidental(NoteSymbol(i), letterOf(i), key);
        } else if (modeOffset != 0 && !tonic && notes.third) {
            Note& third = NoteSymbol(notes.third);
            third.AccidentalName = RaisedLeadingNote(EffectiveAccidental(third, letterOf(notes.third), key), false);
        }
        LayOutTriadColumn(frm, notes, t, StaffLines, NoteSymbol);
        // A long signature reaches the signs of the triad after it: the
        // triad moves right of it (nothing grades where it stands).
        if (signatures) KeepNotesClearOf(NoteSymbol, frm.BeamFlag, QString::number(t), KeySign(u).InkRect().right());
        // The letter names the triad: it stands over the middle of its heads,
        // where they came to stand, not over the bar line its bar starts at.
        QRectF heads;
        for (int i : {notes.root, notes.third, notes.fifth})
            if (i) heads |= NoteSymbol(i).HeadRect();
        CentreItemLetter(letter, heads.isNull() ? StaffLines(t).Left + kBarLetterInset : heads.center().x());
    }
    FinishExerciseLayout(frm);
}

void CalculateIdentifyTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                             ControlArray<MusicKey>& ChordRoman, ControlArray<Accidental>& KeySign,
                             ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                             ControlArray<Line>& LineBase) {
    BeginGrading(frm);
    for (int i = 1; i <= NoteSymbol.UBound(); ++i)
        if (NoteSymbol.IsLoaded(i)) MarkItem(NoteSymbol(i), false, kMissingIdentification);
    const bool signatures = KeySign.UBound() > 0;
    const int lines = LineBase.UBound();
    const std::vector<int> degrees = InUseFrontFirst(ChordRoman, kRomanColumn);
    for (int d : degrees)
        if (ChordRoman.IsLoaded(d)) MarkItem(ChordRoman(d), true, {});

    // The line a key name stands on; 0 when none.
    auto lineOf = [&](const MusicKey& key) {
        for (int l = 1; l <= lines; ++l)
            if (LineBase.IsLoaded(l) && key.Left.v() == LineBase(l).X1 && key.Top.v() == LineBase(l).Y1 - kKeyRise)
                return l;
        return 0;
    };
    // The key name each line shows: of names laid one on another there, the
    // one in front.
    std::vector<int> shown(static_cast<size_t>(std::max(lines, 0) + 1), 0);
    for (int c : InUseFrontFirst(ChordSymbol, kKeyNameColumn)) {
        const int f = ChordSymbol.IsLoaded(c) ? lineOf(ChordSymbol(c)) : 0;
        if (f && !shown[static_cast<size_t>(f)]) shown[static_cast<size_t>(f)] = c;
    }

    std::vector<int> answered(static_cast<size_t>(std::max(lines, 0) + 1), 0);  // the key name answering each line
    int rightKeys = 0;
    for (int c : InUseIndexes(ChordSymbol, kKeyNameColumn)) {
        if (!ChordSymbol.IsLoaded(c)) continue;
        MusicKey& key = ChordSymbol(c);
        MarkItem(key, true, {});
        const int f = lineOf(key);
        if (!f) continue;
        int d = 0;
        for (int i : degrees) {
            if (!ChordRoman.IsLoaded(i)) continue;
            if (ChordRoman(i).Top + kStudentDegreeAbove == key.Top.v() ||
                ChordRoman(i).Top - kGivenDegreeBelow == key.Top.v()) {
                d = i;
                break;
            }
        }
        if (!d) continue;
        MusicKey& degree = ChordRoman(d);
        if (shown[static_cast<size_t>(f)] != c) {
            MarkItem(key, false, kIncorrectKey);
            continue;
        }
        answered[static_cast<size_t>(f)] = c;
        // The same key on the row's other line is no second answer.
        bool repeated = false;
        for (int l = 1; l <= lines; ++l) {
            const int other = answered[static_cast<size_t>(l)];
            if (l == f || !other || LineBase(l).Y1 != LineBase(f).Y1) continue;
            if (ChordSymbol(other).KeyScale.v() == key.KeyScale.v() &&
                ChordSymbol(other).ScaleMode.v() == key.ScaleMode.v())
                repeated = true;
        }
        if (repeated) {
            MarkItem(key, false, kIncorrectKey);
            continue;
        }

        const int s = Int((key.Top - kFirstRowKeyTop) / kTriadRowStep) + 2;
        key.RomanNumber = degree.RomanNumber.v();
        key.ChordNotes = 21;
        key.ChordLoweredNotes = 0;
        key.ChordRaisedNotes = key.ScaleMode != 0 && degree.RomanNumber == kDominant ? kRaisedThird : 0;
        key.ForcedKey = true;
        // The key signature of the key name's line; none where the line has
        // no signature of its own.
        const bool hasShown = signatures && KeySign.IsLoaded(f);
        const int shown = hasShown ? KeySign(f).KeyNewMajor.v() : 0;
        // The triad is given, never wrong: a key that does not name it
        // leaves the triad's marks as they were (unidentified, or named
        // right by another key on its row) and is red itself.
        std::vector<int> triad;
        std::vector<std::pair<OleColor, QString>> marks;
        for (int i : InUseIndexes(NoteSymbol, kNoteColumn))
            if (NoteSymbol.IsLoaded(i) && NoteSymbol(i).Tag.v() == QString::number(s)) {
                triad.push_back(i);
                marks.emplace_back(NoteSymbol(i).ForeColor.v(), NoteSymbol(i).ToolTipText.v());
            }
        bool ok = StaffLines.IsLoaded(s) && ClefSymbol.IsLoaded(1) &&
                  CheckTriad(frm, s, NoteSymbol, ClefSymbol(1), StaffLines(s), key, 0,
                             signatures ? std::optional<int>(key.KeyScale.v()) : std::nullopt);
        if (!ok)
            for (size_t k = 0; k < triad.size(); ++k) {
                NoteSymbol(triad[k]).ForeColor = marks[k].first;
                NoteSymbol(triad[k]).ToolTipText = marks[k].second;
            }
        if (!ok) {
            MarkItem(key, false, kIncorrectKey);
            MarkItem(degree, false, kIncorrectKey);
        } else if (signatures && (!hasShown || shown != key.KeyScale.v())) {
            MarkItem(key, false, kIncorrectModeOrKey);
            MarkItem(degree, false, kIncorrectModeOrKey);
            ok = false;
        }
        if (ok) ++rightKeys;
    }
    // Each right key is worth 100 / lines, counted once at the end: twelve
    // or fourteen additions of that share fall short of 100 and showed an
    // all-right exercise as 99%.
    if (lines > 0) frm.ExerciseScore += 100.0 * rightKeys / lines;
    FinishGrading(frm);
}

}  // namespace tq
