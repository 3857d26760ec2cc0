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

#include "lesson_frame/lesson_frame.h"
#include "monitor/monitor_link.h"
#include "platform/basic_controls.h"
#include "platform/hosted.h"
#include "players/player_window.h"

namespace tq {

class frmTonquill : public QMainWindow, public PlayerWindow, public LessonFrame {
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

    // ---- Work area: Frame1 scrolls under the two scroll bars and the toolbar.
    QWidget* ClientArea = nullptr;  // the window's client area (central widget)
    Frame* Frame1 = nullptr;
    Hosted<QScrollBar>* HScroll1 = nullptr;
    Hosted<QScrollBar>* VScroll1 = nullptr;
    // The palette room along the client area's bottom (PaletteRoom), which
    // hides the frame scrolled under it; shown only while it has a height.
    QWidget* PaletteRoomStrip = nullptr;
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

    // ---- Lesson frame fraLesson(0) (LessonFrame::fraLesson0): the lesson
    // list screen, and in a lesson the staves, symbols and tiles of the
    // LessonFrame arrays.
    Label* lblPlayer = nullptr;
    Label* lblPlayerName = nullptr;
    Hosted<QTreeWidget>* lvwLesson = nullptr;
    Hosted<QPushButton>* cmdStart = nullptr;
    Hosted<QPushButton>* cmdHelp = nullptr;
    Frame* fraLevels = nullptr;
    std::array<QRadioButton*, 5> optLesson{};  // 1..4: All, Beginner, Intermediate, Advanced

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
    int nNoteRange = 2;
    bool fExerciseOpen = false;
    double ExerciseScore = 0;
    // Deadline of the test-mode countdown on the monotonic clock; 0 none.
    qint64 ExerciseDeadline = 0;
    bool fLessonFinished = false;
    int nListFilter = 1;
    int nListIndex = 1;
    bool fLesson2Treble = false;
    bool fLesson3Tenor = false;
    int HelpContextID = 0;
    int nPracticeFrame = 0;  // animation frame of the Practice button
    // The window's geometry before a lesson with a larger work area made it
    // larger, and the geometry it gave it; empty while none has.
    QRect GeometryBeforeLesson;
    QRect GeometryForLesson;

    // The work area (Frame1) as the lessons lay out on it, in twips; the
    // window keeps at least this much of it in view.
    static constexpr double kWorkAreaWidth = 14460;
    static constexpr double kWorkAreaHeight = 8025;

    // ---- What the lesson frame asks of the window.
    QWidget& FrameWindow() override { return *this; }
    const QWidget& FrameWindow() const override { return *this; }
    void GradeFinishedAnswer() override;
    QString InstructionText() const override;
    void ShowStatusMessage(const QString& text, int timeoutMs) override;
    void ClearStatusMessage() override;
    void SetListScreenShown(bool shown) override;
    void ResizeWorkArea() override;
    QAction* PaletteViewEntry(int palette) const override;
    QPoint PaletteOrigin() const override;
    std::vector<QRect> WindowBarsOnScreen() const override;
    std::optional<QRect> StatusLineOnScreen() const override;
    QRect FrameViewOnScreen() const override;
    std::vector<const QWidget*> ExerciseControls() const override;
    QMargins FrameScrollReach() const override;
    int PaletteRoom() const override { return paletteRoom_; }
    void SetPaletteRoom(int pixels) override;
    QRect PaletteRoomOnScreen() const override;

    // ---- What the player dialogs, the player file and the report need.
    QWidget& DialogOwner() override { return *this; }
    ShownProgress Progress() const override;
    void ReloadPlayerProgress() override;
    void ShowLessonListScreen() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void BuildWorkArea();
    void BuildScoreBar();
    void PlaceLessonFrame();
    void BuildLessonListScreen();
    void BuildTemplates();
    void KeepTemplateCopies();
    void BuildMenus();
    void BuildToolbar();
    void BuildStatusBar();
    void ShowMousePointer(int code) override;
    void ShowFramePointer(int code) override;
    // Once the window stands where the window system has put it (which
    // may come after it was asked to move or grow), the shown palettes move
    // clear of its exercise again.
    void SettlePalettesWhereTheWindowStands();
    bool lessonFrameBuilt_ = false;
    bool palettesToSettle_ = false;
    int paletteRoom_ = 0;  // pixels
    // Holds the kept copies of the templates; never shown.
    QWidget* startUpTemplates_ = nullptr;
};

// The one main window of the program (null before it exists).
frmTonquill* MainWindow();

}  // namespace tq
