#pragma once
// LessonFrame: the lesson frame as the canvas, the palettes and the layout
// see it. It holds the frame's symbol, tile and line arrays with their
// templates, the frame state the presses and drags read, and the few things
// these subsystems must ask of the window that shows the frame: its pointers,
// its grading of a finished answer, its status line and instruction, and the
// places and menus the palettes stand by. The main window derives from it
// and answers those questions, so that the subsystems below the window take
// a LessonFrame& and know nothing of the window itself.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/beam_music.h"
#include "symbols/clef.h"
#include "symbols/metre.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/phrase.h"
#include "symbols/staff.h"

class QAction;
class QWidget;

namespace tq {

class LessonFrame {
public:
    LessonFrame();
    LessonFrame(const LessonFrame&) = delete;
    LessonFrame& operator=(const LessonFrame&) = delete;

    // The frame widget fraLesson(0) the symbols stand on; null until
    // BuildLessonArrays.
    Frame* fraLesson0 = nullptr;

    // Symbol arrays of the lesson frame.
    ControlArray<Staff> StaffLines{"StaffLines"};
    ControlArray<Staff> StaffLines2{"StaffLines2"};
    ControlArray<tq::Clef> ClefSymbol{"ClefSymbol"};
    ControlArray<tq::Clef> ClefSymbol2{"ClefSymbol2"};
    ControlArray<Accidental> KeySign{"KeySign"};
    ControlArray<Accidental> AccidentalSymbol{"AccidentalSymbol"};
    ControlArray<MusicKey> ChordSymbol{"ChordSymbol"};
    ControlArray<MusicKey> ChordRoman{"ChordRoman"};
    ControlArray<Phrase> PhraseMark{"PhraseMark"};
    ControlArray<BeamMusic> BeamFlag{"BeamFlag"};
    ControlArray<BarLine> Bar{"Bar"};
    ControlArray<Metre> tmMeter{"tmMeter"};
    ControlArray<tq::Note> NoteSymbol{"NoteSymbol"};
    ControlArray<tq::Note> NoteSymbol2{"NoteSymbol2"};
    BarLine* BarFine = nullptr;  // the final bar line of lessons 1-7

    // Tile and line arrays of the lesson frame.
    ControlArray<Label> lblLetter{"lblLetter"};
    ControlArray<Label> lblLetter2{"lblLetter2"};
    ControlArray<Label> lblMusic{"lblMusic"};
    ControlArray<Label> lblAs{"lblAs"};
    ControlArray<Label> lblPunc{"lblPunc"};
    ControlArray<Label> lblResult{"lblResult"};
    ControlArray<Line> LineBase{"LineBase"};
    ControlArray<Line> lnLeger{"lnLeger"};
    tq::Note* NotePreview = nullptr;  // the note the next press will add, where it will stand
    tq::Clef* ClefPreview = nullptr;  // the clef the next press will add, where it will stand
    ControlArray<Line> lnThird{"lnThird"};
    ControlArray<Shape> shpRect{"shpRect"};  // the selection rectangle is element 0
    // Note-grouping check boxes, on the window itself, outside the lesson frame.
    ControlArray<CheckBox> chkGroup{"chkGroup"};

    // ---- State of the exercise shown that the presses and the palettes read.
    int nExerciseCounter = 2;  // exercise shown + 1
    double nGrabX = 0;
    double nGrabY = 0;
    int nGivenStaves = 0;
    bool fTenorClef = false;
    // The phrase mark a press beside its right end took to stretch, until
    // the release (0 when none).
    int nMarkTakenByItsEnd = 0;
    // The key name the Letter Names palette wrote last in the mode it shows,
    // which Major or Minor may still turn (palettes/letter_palette.cpp):
    // its array (ChordRoman, else ChordSymbol) and index, the count of
    // placed answers just after it was written, and whether Major or Minor
    // was pressed for it before its letter. Index 0: none.
    struct WrittenKeyName {
        int index = 0;
        bool roman = false;
        long long answersPlaced = 0;
        bool modeChosen = false;
    };
    WrittenKeyName lastKeyName;
    // Major or Minor was pressed, and turned no name, since the last key name
    // was written: the next name's mode was chosen for it.
    bool fKeyModeChosen = false;

    // Puts every template (element 0 of each array, and the final bar line)
    // back as the frame was built, every member, so that nothing one lesson
    // leaves on a template reaches the next; nothing before the copies are
    // kept.
    void RestoreStartUpTemplates();

    // ---- Mouse pointers of the window and of the lesson frame: 0 default,
    // 2 cross (a placing tool is armed), 99 the eraser (erase mode).
    static constexpr int kPointerDefault = 0;
    static constexpr int kPointerCross = 2;
    static constexpr int kPointerEraser = 99;
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int code);
    int FramePointer() const { return framePointer_; }
    void SetFramePointer(int code);
    bool EraserMode() const { return mousePointer_ == kPointerEraser; }

    // ---- What the frame asks of the window that shows it.
    // The window: the palettes are its tool windows, take their frame
    // margins from it, and give it the focus and a repaint.
    virtual QWidget& FrameWindow() = 0;
    virtual const QWidget& FrameWindow() const = 0;
    // Grades the answer as the Stop button does (the final bar line).
    virtual void GradeFinishedAnswer() = 0;
    // The instruction shown above the exercise, as plain text.
    virtual QString InstructionText() const = 0;
    // The status line: a message for `timeoutMs`, or none.
    virtual void ShowStatusMessage(const QString& text, int timeoutMs) = 0;
    virtual void ClearStatusMessage() = 0;
    // The lesson list screen's controls, on the frame before a lesson is
    // chosen: shown (at their list sizes) or hidden.
    virtual void SetListScreenShown(bool shown) = 0;
    // Lays the work area out for the window's present size.
    virtual void ResizeWorkArea() = 0;
    // The View entry of palette `palette` (a PaletteId).
    virtual QAction* PaletteViewEntry(int palette) const = 0;
    // The client area's top-left corner on the screen, in pixels: the origin
    // the palettes' places are measured from.
    virtual QPoint PaletteOrigin() const = 0;
    // On the screen, in pixels: the window's bars no palette may cover
    // (title, menus, toolbar and score bar; the scroll bars shown), the part
    // of the frame the window shows, and the controls showing the exercise;
    // the status line, when shown, where a refused press says why.
    virtual std::vector<QRect> WindowBarsOnScreen() const = 0;
    virtual std::optional<QRect> StatusLineOnScreen() const = 0;
    virtual QRect FrameViewOnScreen() const = 0;
    virtual std::vector<const QWidget*> ExerciseControls() const = 0;
    // How far, in pixels, the student can still scroll what the frame shows:
    // left and up (the margins' left and top: scrolling right and down), and
    // back right and down (their right and bottom).
    virtual QMargins FrameScrollReach() const = 0;
    // The palette room: a strip this many pixels tall along the bottom of the
    // client area, where the palettes stand when the screen has no room for
    // them beside or under the exercise. The frame's view and scroll bars end
    // above it, and the frame scrolls far enough for all of the exercise to
    // stand above it. Setting it lays the work area out again.
    virtual int PaletteRoom() const = 0;
    virtual void SetPaletteRoom(int pixels) = 0;
    // The palette room on the screen; empty while it has no height.
    virtual QRect PaletteRoomOnScreen() const = 0;

protected:
    ~LessonFrame();
    // Creates each array's template: the symbol, tile and line arrays on
    // `lessonFrame`, the grouping boxes on `groupParent`.
    void BuildLessonArrays(Frame* lessonFrame, QWidget* groupParent);
    // Keeps a copy of every template as it stands now, children of `keeper`
    // (which is never shown), for RestoreStartUpTemplates.
    void KeepStartUpTemplates(QWidget* keeper);
    // The pointers as the window shows them.
    virtual void ShowMousePointer(int code) = 0;
    virtual void ShowFramePointer(int code) = 0;

private:
    std::vector<ControlArrayBase*> TemplateArrays();
    int mousePointer_ = kPointerDefault;
    int framePointer_ = kPointerDefault;
    bool templatesKept_ = false;
    BarLine* startUpBarFine_ = nullptr;
};

}  // namespace tq
