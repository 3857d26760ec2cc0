#include "canvas/press_words.h"

#include <algorithm>
#include <map>

#include "canvas/hit_tests.h"
#include "canvas/staff_geometry.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/palette_toolbar.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "platform/twips.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {
namespace {

// How long the status line says why a press changed nothing.
constexpr int kRefusalShownMs = 6000;
// Most notes a chord column of the chord lessons holds.
constexpr int kChordNotes = 3;
// How far either side of a column's heads a press still means that column.
constexpr double kColumnReach = 450;

const QString kBeyondTheLegerLines =
    QStringLiteral("Symbols are written on the staff and up to three leger lines above or below it.");

bool AccidentalChosen(LessonFrame& frm) {
    return PressedTool(frm, PaletteId::Accidentals, kFirstAccidentalButton, kLastAccidentalButton) != 0;
}

bool NoteValueChosen(LessonFrame& frm) {
    return PressedTool(frm, PaletteId::Notes, kNoteWholeButton, kNoteDoubleWholeButton) != 0;
}

// Whether any shown palette has a tool down (the time signature's included).
bool AnyToolChosen(LessonFrame& frm) {
    if (TimeToolPressed(frm)) return true;
    for (const PaletteInfo& info : Palettes()) {
        if (!PaletteShown(frm, info.id)) continue;
        if (PressedTool(frm, info.id, 1, 64) != 0) return true;
    }
    return false;
}

// Whether the press at `at` falls on a chord column of the staff there
// that holds its most notes already.
bool InFullChord(LessonFrame& frm, QPointF at) {
    const int S = StaffReaching(frm.StaffLines, at.x(), at.y());
    if (S == 0) return false;
    std::map<int, int> columns;  // heads by Left, on that staff
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
        if (!frm.NoteSymbol.IsLoaded(i)) continue;
        const Note& n = frm.NoteSymbol(i);
        if (n.rest || !n.Visible || n.Tag.v().toInt() != S) continue;
        const double centre = n.HeadRect().center().x();
        if (std::abs(centre - at.x()) <= kColumnReach) ++columns[static_cast<int>(n.Left.v())];
    }
    return std::any_of(columns.begin(), columns.end(), [](const auto& c) { return c.second >= kChordNotes; });
}

// Whether `at` lies on the lines of a shown staff (from half a step over its
// top line to half a step under its bottom one) that stands in a row with a
// staff a student writes on: the piece holding the row's clef or time
// signature, a given melody beside the bars that take notes.
bool OnTheLinesOfAnAnswerRow(LessonFrame& frm, QPointF at) {
    const auto shown = [&frm](int s) { return frm.StaffLines.IsLoaded(s) && frm.StaffLines(s).Visible; };
    for (int s = 1; s <= frm.StaffLines.UBound(); ++s) {
        if (!shown(s)) continue;
        const Staff& staff = frm.StaffLines(s);
        if (at.x() < staff.Left || at.x() >= staff.Left + staff.Width) continue;
        const double halfStep = PixelsToTwips(staff.LineSpace) / 4;
        if (at.y() < staff.Top + staff.TopLineY() - halfStep || at.y() > staff.Top + staff.BottomLineY() + halfStep)
            continue;
        for (int r = 1; r <= frm.StaffLines.UBound(); ++r)
            if (shown(r) && frm.StaffLines(r).PressReach > 0 && frm.StaffLines(r).Top.v() == staff.Top.v()) return true;
    }
    return false;
}

// How far left of a staff's start or right of its end a press level with
// it is still taken as meant for it: a hundred pixels.
constexpr double kBesideAStaffsEnds = 1500;

// Whether `at` lies level with a shown staff that takes presses (within its
// box, or its reach: its leger lines and the space past them), but left of
// its start or right of its end, and on no other such staff there.
bool LevelWithAStaffPastItsEnds(LessonFrame& frm, QPointF at) {
    const auto takesPresses = [&frm](int s) {
        return frm.StaffLines.IsLoaded(s) && frm.StaffLines(s).isVisibleTo(frm.fraLesson0) &&
               (frm.StaffLines(s).PressReach > 0 || StaffPressRowFor(frm, s) != nullptr);
    };
    // Level with it: within its box, or its reach where that runs further.
    const auto level = [&at](const Staff& staff) {
        const double space = PixelsToTwips(staff.LineSpace);
        const double reach = (staff.PressReach + 0.5) * space;
        const double top = std::min<double>(staff.Top, staff.Top + staff.TopLineY() - reach);
        const double bottom = std::max<double>(staff.Top + staff.Height, staff.Top + staff.BottomLineY() + reach);
        return at.y() >= top && at.y() <= bottom;
    };
    bool beside = false;
    for (int s = 1; s <= frm.StaffLines.UBound(); ++s) {
        if (!takesPresses(s)) continue;
        const Staff& staff = frm.StaffLines(s);
        if (!level(staff)) continue;
        const double left = staff.Left, right = staff.Left + staff.Width;
        if (at.x() >= left && at.x() < right) return false;
        if (at.x() >= left - kBesideAStaffsEnds && at.x() < right + kBesideAStaffsEnds) beside = true;
    }
    return beside;
}

const QString kBetweenItsEnds = QStringLiteral("Symbols are written on the staff, between its start and its end.");

}  // namespace

void RefusePress(LessonFrame& frm, const QString& why) { frm.ShowStatusMessage(why, kRefusalShownMs); }

QString ReasonNothingIsWrittenOffTheStaves(LessonFrame& frm, QPointF at) {
    if (frm.EraserMode())
        return LevelWithAStaffPastItsEnds(frm, at) ? ReasonNothingIsWritten(frm, at) : QString();
    if (!AnyToolChosen(frm)) {
        if (!PaletteShown(frm, PaletteId::Time)) return {};
        for (int s = 1; s <= frm.StaffLines.UBound(); ++s)
            if (frm.StaffLines.IsLoaded(s) && frm.StaffLines(s).Visible &&
                QRectF(frm.StaffLines(s).Left, frm.StaffLines(s).Top, frm.StaffLines(s).Width,
                       frm.StaffLines(s).Height)
                    .contains(at))
                return ReasonNothingIsWritten(frm, at);
        return {};
    }
    if (OnTheLinesOfAnAnswerRow(frm, at)) return ReasonNothingIsWritten(frm, at);
    // The step just past a staff's reach, its next leger line, lies on the
    // bare frame: the staff's box ends there.
    for (int s = 1; s <= frm.StaffLines.UBound(); ++s) {
        if (!frm.StaffLines.IsLoaded(s)) continue;
        const Staff& staff = frm.StaffLines(s);
        if (!staff.Visible || staff.PressReach <= 0 || at.x() < staff.Left || at.x() >= staff.Left + staff.Width)
            continue;
        const double y = at.y() - staff.Top;
        const double topLine = staff.TopLineY();
        const double bottomLine = staff.BottomLineY();
        const double nextLine = PixelsToTwips((staff.PressReach + 1) * staff.LineSpace);
        const int step = NearestStepHeight(staff, y);
        if (step == RoundHalfEven(topLine - nextLine) || step == RoundHalfEven(bottomLine + nextLine))
            return kBeyondTheLegerLines;
    }
    if (LevelWithAStaffPastItsEnds(frm, at)) return kBetweenItsEnds;
    return {};
}

QString ChordIsFull(int most) {
    return QStringLiteral("This chord already has %1 notes: erase one to write another.").arg(most);
}

QString GivenNoteTakesNoSign() {
    return QStringLiteral("A given note keeps its own sign: press the sign on a note you wrote.");
}

QString ReasonNothingIsWritten(LessonFrame& frm, QPointF at) {
    if (frm.EraserMode()) return QStringLiteral("Nothing to erase here: press the Eraser on a symbol you wrote.");
    if (!AnyToolChosen(frm)) {
        if (PaletteShown(frm, PaletteId::Time))
            return QStringLiteral("Press the time signature in the Time palette to choose it, then press on the staff.");
        return QStringLiteral("Choose a tool from a palette first, then press on the staff.");
    }
    if (const int S = StaffReaching(frm.StaffLines, at.x(), at.y());
        S != 0 && !StepWithinPressReach(frm.StaffLines(S), at.y() - frm.StaffLines(S).Top))
        return kBeyondTheLegerLines;
    if (AccidentalChosen(frm)) return QStringLiteral("A sign is written on a note: press the sign on the note's head.");
    if (NoteValueChosen(frm) && InFullChord(frm, at)) return ChordIsFull(kChordNotes);
    return QStringLiteral("The tool chosen writes nothing here.");
}

}  // namespace tq
