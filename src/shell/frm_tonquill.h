#pragma once
// frmTonquill: the main window. It owns the work area (the score bar and the
// lesson frame with every symbol, tile and line array), the menus, the
// toolbar, the status bar and the timers, and the state of the exercise being
// shown. The routines that work on it live in the folders of their
// subsystems and take the window by reference; this class builds the
// controls and dispatches their events.
#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <vector>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "monitor/monitor_link.h"
#include "platform/hosted.h"
#include "players/player_window.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/beam_music.h"
#include "symbols/clef.h"
#include "symbols/metre.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/phrase.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill : public QMainWindow, public PlayerWindow {
    Q_OBJECT
public:
    // Whole: every control is built and wired by the constructor.
    // WindowFirst: the constructor builds only what the window shows before a
    // player is chosen; the lesson frame's list screen and templates, the
    // wiring of every control and the work area's layout wait for
    // BuildLessonFrame(), so that the program can show its window sooner and
    // build the rest just after, before it serves any event.
    enum class Build { Whole, WindowFirst };
    explicit frmTonquill(QWidget* parent = nullptr, Build build = Build::Whole);
    ~frmTonquill() override;

    // Builds and wires what a WindowFirst construction left out; false when
    // it was already built.
    bool BuildLessonFrame();
    bool LessonFrameBuilt() const { return lessonFrameBuilt_; }
    // Puts every template (element 0 of each array, and the final bar line)
    // back as the window built it, every member, so that nothing one lesson
    // leaves on a template reaches the next; nothing before the lesson frame
    // is built.
    void RestoreStartUpTemplates();

    // ---- Work area: Frame1 scrolls under the two scroll bars and the toolbar.
    QWidget* ClientArea = nullptr;  // the window's client area (central widget)
    Frame* Frame1 = nullptr;
    Hosted<QScrollBar>* HScroll1 = nullptr;
    Hosted<QScrollBar>* VScroll1 = nullptr;
    QToolBar* Toolbar = nullptr;
    double ToolbarHeight() const { return 420; }

    // ---- Score bar.
    Frame* fraScore = nullptr;
    Label* lblLesson = nullptr;
    Hosted<QTextEdit>* lblLessonName = nullptr;  // the instruction box (rich text)
    Label* lblTempo = nullptr;
    Label* lblTime = nullptr;
    Label* lblExcersize = nullptr;
    Label* lblLevel = nullptr;
    Label* lblUser = nullptr;
    Label* lblUserName = nullptr;
    Label* lblScoreName = nullptr;
    Label* lblScore = nullptr;
    Hosted<QToolButton>* cmdGo = nullptr;
    Hosted<QToolButton>* cmdStop = nullptr;
    Hosted<QToolButton>* cmdHelp2 = nullptr;
    Label* lblNumberLesson = nullptr;  // hidden
    Label* lblLessonNumber = nullptr;  // hidden

    // ---- Lesson frame fraLesson(0): the lesson list screen, and in a lesson
    // the staves, symbols and tiles.
    Frame* fraLesson0 = nullptr;
    Label* lblPlayer = nullptr;
    Label* lblPlayerName = nullptr;
    Hosted<QTreeWidget>* lvwLesson = nullptr;
    Hosted<QPushButton>* cmdStart = nullptr;
    Hosted<QPushButton>* cmdHelp = nullptr;
    Frame* fraLevels = nullptr;
    std::array<QRadioButton*, 5> optLesson{};  // 1..4: All, Beginner, Intermediate, Advanced

    // Symbol arrays of the lesson frame.
    ControlArray<Staff> StaffLines;
    ControlArray<Staff> StaffLines2;
    ControlArray<tq::Clef> ClefSymbol;
    ControlArray<tq::Clef> ClefSymbol2;
    ControlArray<Accidental> KeySign;
    ControlArray<Accidental> AccidentalSymbol;
    ControlArray<MusicKey> ChordSymbol;
    ControlArray<MusicKey> ChordRoman;
    ControlArray<Phrase> PhraseMark;
    ControlArray<BeamMusic> BeamFlag;
    ControlArray<BarLine> Bar;
    ControlArray<Metre> tmMeter;
    ControlArray<tq::Note> NoteSymbol;
    ControlArray<tq::Note> NoteSymbol2;
    BarLine* BarFine = nullptr;  // the final bar line of lessons 1-7

    // Tile and line arrays of the lesson frame.
    ControlArray<Label> lblLetter;
    ControlArray<Label> lblLetter2;
    ControlArray<Label> lblMusic;
    ControlArray<Label> lblAs;
    ControlArray<Label> lblPunc;
    ControlArray<Label> lblResult;
    ControlArray<Line> LineBase;
    ControlArray<Line> lnLeger;
    tq::Note* NotePreview = nullptr;  // the note the next press will add, where it will stand
    tq::Clef* ClefPreview = nullptr;  // the clef the next press will add, where it will stand
    ControlArray<Line> lnThird;
    ControlArray<Shape> shpRect;  // the selection rectangle is element 0
    // Note-grouping check boxes, on the window itself, outside the lesson frame.
    ControlArray<CheckBox> chkGroup;

    // ---- Menus (captions as stored; "&" marks the access key).
    QAction* mnuFile = nullptr;
    QAction* mnuGamePlayer = nullptr;
    QAction* mnuChangePassword = nullptr;
    QAction* mnuExport = nullptr;
    QAction* mnuImport = nullptr;
    QAction* mnuFileSaveSeparator = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuView = nullptr;
    QAction* mnuViewToolBar = nullptr;
    QAction* mnuViewAccidentals = nullptr;
    QAction* mnuViewCadence = nullptr;
    QAction* mnuViewClefNames = nullptr;
    QAction* mnuViewIntervals = nullptr;
    QAction* mnuInversion = nullptr;
    QAction* mnuViewLetterNames = nullptr;
    QAction* mnuViewMisc = nullptr;
    QAction* mnuViewNoteSymbols = nullptr;
    QAction* mnuViewRests = nullptr;
    QAction* mnuViewRomanNumbers = nullptr;
    QAction* mnuViewTechNames = nullptr;
    QAction* mnuViewTime = nullptr;
    QAction* mnuViewReport = nullptr;
    QAction* mnuGame = nullptr;
    QAction* mnuGameNewLesson = nullptr;
    QAction* mnuGameRestart = nullptr;
    QAction* mnuOption = nullptr;
    QAction* mnuBounds = nullptr;
    QAction* mnuPracticeMode = nullptr;
    QAction* mnuTerms = nullptr;
    std::array<QAction*, 4> mnuIntervalTerm{};  // 1..3
    QAction* mnuConfig = nullptr;
    QAction* mnuConfigNetwork = nullptr;
    QAction* mnuConfigReport = nullptr;
    QAction* mnuHelp = nullptr;
    QAction* mnuHelpContent = nullptr;
    QAction* mnuAbout = nullptr;

    // Toolbar buttons 1..6 by key ("User", "New", "Practice", "Report"); 3 and 5
    // are separators.
    std::array<QAction*, 7> ToolbarButton{};
    // Pictures of the main toolbar's image list (1-based).
    QIcon ToolbarImage(int n) const;

    // ---- Status bar: panel 1 the connection picture, panel 2 its text.
    QLabel* StatusPanel1 = nullptr;
    QLabel* StatusPanel2 = nullptr;
    // picConnect(0) connected, picConnect(1) disconnected.
    std::array<QPixmap, 2> picConnect;

    // ---- The link to the teacher's monitor server (tcpClient, tmrConnect).
    MonitorLink Monitor;
    // Shows the connection state in the status bar.
    void ShowConnectionState(bool connected);

    // ---- Timers.
    QTimer Timer1;       // exercise countdown, 500 ms
    QTimer tmrPractice;  // Practice button animation, 500 ms

    // ---- State of the main window.
    int nExerciseCounter = 2;  // exercise shown + 1
    int nNoteRange = 2;
    bool fExerciseOpen = false;
    double ExerciseScore = 0;
    // Deadline of the test-mode countdown on the monotonic clock; 0 none.
    qint64 ExerciseDeadline = 0;
    bool fLessonFinished = false;
    double nGrabX = 0;
    double nGrabY = 0;
    int nListFilter = 1;
    int nListIndex = 1;
    int nGivenStaves = 0;
    bool fLesson2Treble = false;
    bool fLesson3Tenor = false;
    bool fTenorClef = false;
    int HelpContextID = 0;
    int nPracticeFrame = 0;  // animation frame of the Practice button
    // The window's geometry before a lesson with a larger work area made it
    // larger, and the geometry it gave it; empty while none has.
    QRect GeometryBeforeLesson;
    QRect GeometryForLesson;

    // Mouse pointers of the window and of the lesson frame: 0 default, 2 cross
    // (a placing tool is armed), 99 the eraser (erase mode).
    // The work area (Frame1) as the lessons lay out on it, in twips; the
    // window keeps at least this much of it in view.
    static constexpr double kWorkAreaWidth = 14460;
    static constexpr double kWorkAreaHeight = 8025;

    static constexpr int kPointerDefault = 0;
    static constexpr int kPointerCross = 2;
    static constexpr int kPointerEraser = 99;
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int code);
    int FramePointer() const { return framePointer_; }
    void SetFramePointer(int code);
    bool EraserMode() const { return mousePointer_ == kPointerEraser; }

    // ---- What the player dialogs, the player file and the report need.
    QWidget& DialogOwner() override { return *this; }
    ShownProgress Progress() const override;
    void ReloadPlayerProgress() override;
    void ShowLessonListScreen() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void BuildWorkArea();
    void BuildScoreBar();
    void PlaceLessonFrame();
    void BuildLessonListScreen();
    void BuildTemplates();
    void KeepStartUpTemplates();
    std::vector<ControlArrayBase*> TemplateArrays();
    void BuildMenus();
    void BuildToolbar();
    void BuildStatusBar();
    int mousePointer_ = kPointerDefault;
    int framePointer_ = kPointerDefault;
    bool lessonFrameBuilt_ = false;
    // Holds the kept copies of the templates; never shown.
    QWidget* startUpTemplates_ = nullptr;
    BarLine* startUpBarFine_ = nullptr;
};

// The one main window of the program (null before it exists).
frmTonquill* MainWindow();

}  // namespace tq
