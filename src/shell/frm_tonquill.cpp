#include "shell/frm_tonquill.h"

#include <QCloseEvent>
#include <QMoveEvent>
#include <QCursor>
#include <QHeaderView>
#include <QIcon>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextDocument>
#include <QWheelEvent>

#include "common/state.h"
#include "platform/control_factory.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/modal.h"
#include "platform/twips.h"
#include "canvas/drag_drop.h"
#include "canvas/key_name_tiles.h"
#include "canvas/label_tiles.h"
#include "canvas/sign_handlers.h"
#include "canvas/note_handlers.h"
#include "canvas/press_plan.h"
#include "canvas/staff_press.h"
#include "canvas/value_spacing.h"
#include "monitor/frm_config.h"
#include "palettes/palette_windows.h"
#include "shell/app_icon.h"
#include "shell/context_help.h"
#include "shell/exercise_cycle.h"
#include "shell/lesson_list.h"
#include "shell/player_commands.h"
#include "shell/selection.h"
#include "shell/shutdown.h"
#include "shell/window_layout.h"

namespace tq {
namespace {

frmTonquill* gMain = nullptr;

// The value boxes of the score bar: 12-point bold, a single border.
Label* MakeValueBox(QWidget* parent, const char* name, const QString& caption, double left, double width, int align) {
    auto* l = MakeLabel(parent, name, caption, left, 330, width, 390);
    l->FontSize = 12;
    l->FontBold = true;
    l->BorderStyle = 1;
    l->BackStyle = 1;
    l->Alignment = align;
    return l;
}

Hosted<QToolButton>* MakePictureButton(QWidget* parent, const char* name, const char* picture, const QString& tip,
                                       double left) {
    auto* b = MakeControl<Hosted<QToolButton>>(parent, name, left, 210, 390, 390);
    (*b)->setIcon(QIcon(QString(":/images/") + picture));
    (*b)->setIconSize(QSize(22, 22));
    (*b)->setAutoRaise(true);
    b->ToolTipText = tip;
    return b;
}

}  // namespace

frmTonquill* MainWindow() { return gMain; }

namespace {
// The eraser pointer, drawn by the program; its tip is the hot spot.
QCursor CursorFor(int code) {
    if (code == frmTonquill::kPointerEraser) return QCursor(QIcon(":/images/eraser.svg").pixmap(32, 32), 5, 5);
    return code == frmTonquill::kPointerCross ? QCursor(Qt::CrossCursor) : QCursor(Qt::ArrowCursor);
}
}  // namespace

void frmTonquill::ShowMousePointer(int code) {
    if (code == kPointerDefault)
        unsetCursor();
    else
        setCursor(CursorFor(code));
}

void frmTonquill::ShowFramePointer(int code) {
    if (code == kPointerDefault)
        fraLesson0->unsetCursor();
    else
        fraLesson0->setCursor(CursorFor(code));
}

frmTonquill::frmTonquill(QWidget* parent, Build build)
    : QMainWindow(parent),
      ClientArea(new QWidget(this)),
      Frame1(new Frame(ClientArea)),
      fraScore(new Frame(Frame1)) {
    // The arrays' templates stand on the lesson frame, above the score bar.
    BuildLessonArrays(new Frame(Frame1), ClientArea);
    gMain = this;
    setObjectName("frmTonquill");
    setWindowTitle(AppCaption());
    setWindowIcon(AppIcon());
    resize(TwipsToPixels(14535), TwipsToPixels(7455));
    setCentralWidget(ClientArea);
    forms::Register(this);

    Timer1.setInterval(500);
    tmrPractice.setInterval(500);

    BuildWorkArea();
    BuildScoreBar();
    PlaceLessonFrame();
    BuildMenus();
    BuildToolbar();
    BuildStatusBar();
    Monitor.ShowState = [this](bool connected) { ShowConnectionState(connected); };
    if (build == Build::Whole) BuildLessonFrame();
}

bool frmTonquill::BuildLessonFrame() {
    if (lessonFrameBuilt_) return false;
    BuildLessonListScreen();
    BuildTemplates();
    KeepTemplateCopies();

    WireExerciseCycle(*this);
    WireViewEntries(*this);
    WireLabelTiles(*this);
    WireKeyNameTiles(*this);
    WireSymbolDragging(*this);
    WireStaffPress(*this);
    WireNoteHandlers(*this);
    WireSignHandlers(*this);
    WirePreviewsOffTheStaves(*this);
    WirePressPlans(*this);
    WireContextHelp(*this);
    WireLessonList(*this);
    WirePlayerCommands(*this);
    connect(mnuConfigNetwork, &QAction::triggered, this, [this] { (new frmConfig(Monitor, this))->ShowModal(); });
    lessonFrameBuilt_ = true;
    return true;
}

ShownProgress frmTonquill::Progress() const {
    return {.exerciseCounter = nExerciseCounter,
            .lesson2Treble = fLesson2Treble,
            .lesson3Tenor = fLesson3Tenor,
            .tenorClef = fTenorClef,
            .practice = mnuPracticeMode->isChecked()};
}

void frmTonquill::ReloadPlayerProgress() { SetupLessonList(*this); }

void frmTonquill::ShowLessonListScreen() { SelectFrame(*this, 0); }

void frmTonquill::ShowConnectionState(bool connected) {
    StatusPanel1->setPixmap(picConnect[connected ? 0 : 1]);
    StatusPanel2->setText(connected ? "Connected" : "Disconnected");
}

frmTonquill::~frmTonquill() {
    forms::Unregister(this);
    if (gMain == this) gMain = nullptr;
}

QIcon frmTonquill::ToolbarImage(int n) const {
    static const char* const kImages[] = {nullptr,          "tb_user.svg",         "tb_new.svg",
                                          "tb_report.svg",  "tb_practice_on.svg",  "tb_practice_off.svg",
                                          "tb_practice_anim.svg"};
    if (n < 1 || n > 6) return QIcon();
    return QIcon(QString(":/images/") + kImages[n]);
}

void frmTonquill::BuildWorkArea() {
    Frame1->setObjectName("Frame1");
    Frame1->Left = 0;
    Frame1->Top = 0;
    Frame1->Width = kWorkAreaWidth;
    Frame1->Height = kWorkAreaHeight;

    HScroll1 = MakeControl<Hosted<QScrollBar>>(ClientArea, "HScroll1", 0, 0, 4000, 255);
    (*HScroll1)->setOrientation(Qt::Horizontal);
    VScroll1 = MakeControl<Hosted<QScrollBar>>(ClientArea, "VScroll1", 0, 0, 255, 4000);
    (*VScroll1)->setOrientation(Qt::Vertical);
    connect(HScroll1->get(), &QScrollBar::valueChanged, this, [this](int v) { HScroll1_Change(*this, v); });
    connect(VScroll1->get(), &QScrollBar::valueChanged, this, [this](int v) { VScroll1_Change(*this, v); });
    PaletteRoomStrip = new QWidget(ClientArea);
    PaletteRoomStrip->setObjectName("PaletteRoomStrip");
    PaletteRoomStrip->setAutoFillBackground(true);
    PaletteRoomStrip->hide();

    // The note-grouping check boxes stand on the window, in front of the frame.
    chkGroup(0).Visible = false;
    chkGroup(0).Width = 255;
    chkGroup(0).Height = 255;

}

namespace {
void PlaceTemplate(Control& c, double left, double top, double width, double height) {
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
    c.Visible = false;
}
void LineEnds(Line& l, double x1, double y1, double x2, double y2) {
    l.SetEnds(x1, y1, x2, y2);
    l.Visible = false;
}
void LetterTile(Label& l, double top) {
    PlaceTemplate(l, 480, top, 450, 450);
    l.Caption = "C";
    l.BackColor = RGB(255, 255, 0);
    l.ForeColor = RGB(0, 0, 255);
    l.BorderStyle = 1;
    l.Alignment = vbCenter;
    l.FontName = "MS Sans Serif";
    l.FontSize = 18;
    l.FontBold = true;
}
void WordTile(Label& l, const QString& caption, double left, double top, double width) {
    PlaceTemplate(l, left, top, width, 285);
    l.Caption = caption;
    l.FontName = "Times New Roman";
    l.FontSize = 12;
    l.FontBold = true;
    l.AutoSize = true;
}
}  // namespace

// The templates (element 0 of every array) as the window starts: all hidden
// but the final bar line.
void frmTonquill::BuildTemplates() {
    for (Staff* st : {&StaffLines(0), &StaffLines2(0)}) {
        PlaceTemplate(*st, 1815, st == &StaffLines(0) ? 1020 : 2565, 8745, 1860);
        st->LineTop = 25;
        st->LineLeft = 0;
        st->LineWidth = 575;
        st->LineSpace = 10;
        st->LineCount = 5;
    }
    PlaceTemplate(ClefSymbol(0), 1875, 1125, 390, 1140);
    ClefSymbol(0).Clef = 0;
    PlaceTemplate(ClefSymbol2(0), 1860, 2370, 390, 1140);
    ClefSymbol2(0).Clef = 1;
    for (tq::Note* n : {&NoteSymbol(0), &NoteSymbol2(0)}) {
        PlaceTemplate(*n, n == &NoteSymbol(0) ? 2505 : 3345, 1275, 585, 1500);
        n->Note = 4;
        n->StemLength = -10;
        n->NoteTop = 0;
        n->NoteLeft = 17;
        n->AccidentalName = 0;
        n->DotsNumberOf = 0;
    }
    PlaceTemplate(KeySign(0), 2265, 1125, 135, 495);
    KeySign(0).KeySignatureMode = 0;
    PlaceTemplate(AccidentalSymbol(0), 2760, 2805, 195, 390);
    AccidentalSymbol(0).KeySignatureMode = 0;
    AccidentalSymbol(0).InText = true;
    PlaceTemplate(ChordSymbol(0), 1785, 2550, 2235, 285);
    ChordSymbol(0).DisplayStyle = 0;
    ChordSymbol(0).KeyOption = false;
    ChordSymbol(0).TextLeft = 0;
    ChordSymbol(0).TextTop = -5;
    ChordSymbol(0).KeyOffset = -3;
    PlaceTemplate(ChordRoman(0), 2670, 2235, 345, 315);
    ChordRoman(0).DisplayStyle = 0;
    ChordRoman(0).KeyOption = false;
    ChordRoman(0).TextLeft = 3;
    ChordRoman(0).TextTop = -7;
    ChordRoman(0).KeyOffset = 0;
    PlaceTemplate(PhraseMark(0), 2865, 2055, 450, 165);
    PlaceTemplate(BeamFlag(0), 2910, 1320, 870, 180);
    PlaceTemplate(Bar(0), 4035, 1410, 75, 615);
    Bar(0).BreakBar = true;
    BarFine = MakeControl<BarLine>(fraLesson0, "BarFine", 10275, 1410, 165, 615);
    BarFine->BreakBar = true;
    PlaceTemplate(tmMeter(0), 2445, 1290, 225, 735);
    tmMeter(0).Pulses = 3;
    tmMeter(0).noteValue = 2;

    LetterTile(lblLetter(0), 1605);
    LetterTile(lblLetter2(0), 2160);
    WordTile(lblMusic(0), "harmonic.", 2970, 2550, 975);
    WordTile(lblAs(0), "as the", 2940, 2835, 600);
    lblAs(0).BackStyle = 0;
    WordTile(lblPunc(0), "?", 870, 3075, 120);
    Label& result = lblResult(0);
    PlaceTemplate(result, 4620, 2520, 2445, 285);
    result.Caption = "Enharmonic of Relative Major";
    result.BackColor = RGB(192, 255, 255);
    result.BorderStyle = 1;
    result.Alignment = vbCenter;
    result.FontName = "Times New Roman";
    result.FontSize = 9.75;
    LineEnds(LineBase(0), 1725, 3165, 2940, 3165);
    LineEnds(lnLeger(0), 1680, 3330, 3045, 3330);
    // The leger-line previews follow the pointer over the staves: a press on
    // one is a press on the staff under it.
    lnLeger(0).setAttribute(Qt::WA_TransparentForMouseEvents);
    NotePreview = MakeControl<tq::Note>(fraLesson0, "NotePreview", 0, 0, 0, 0);
    NotePreview->Visible = false;
    ClefPreview = MakeControl<tq::Clef>(fraLesson0, "ClefPreview", 0, 0, 0, 0);
    ClefPreview->Visible = false;
    LineEnds(lnThird(0), 1680, 3705, 3045, 3705);
    PlaceTemplate(shpRect(0), 345, 1455, 735, 750);
}

// Lessons write their layouts and settings into the templates: the frame
// keeps a copy of each as built, in a widget of the window never shown.
void frmTonquill::KeepTemplateCopies() {
    startUpTemplates_ = new QWidget(this);
    startUpTemplates_->setObjectName("startUpTemplates");
    startUpTemplates_->hide();
    LessonFrame::KeepStartUpTemplates(startUpTemplates_);
}

void frmTonquill::BuildScoreBar() {
    fraScore->setObjectName("fraScore");
    // The lesson scrolls beneath it.
    fraScore->setAutoFillBackground(true);
    fraScore->Left = 0;
    fraScore->Top = 360;
    fraScore->Width = 13455;
    fraScore->Height = 810;

    lblLesson = MakeLabel(fraScore, "lblLesson", "Lesson", 60, 150, 600, 300);
    // Three lines of the instruction show whole: the box reaches from just
    // under the toolbar to the score bar's foot, with a thin margin.
    lblLessonName = MakeControl<Hosted<QTextEdit>>(fraScore, "lblLessonName", 660, 75, 5880, 735);
    (*lblLessonName)->setReadOnly(true);
    (*lblLessonName)->setFrameShape(QFrame::NoFrame);
    (*lblLessonName)->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    (*lblLessonName)->setFont(MapFont("MS Sans Serif", 10, true));
    (*lblLessonName)->document()->setDocumentMargin(1);

    lblTempo = MakeLabel(fraScore, "lblTempo", "Tempo", 6660, 60, 1215, 240);
    lblTime = MakeValueBox(fraScore, "lblTime", "00:00:00", 6660, 1215, vbLeftJustify);
    lblExcersize = MakeLabel(fraScore, "lblExcersize", "Exercise", 7995, 60, 900, 240);
    lblLevel = MakeValueBox(fraScore, "lblLevel", "", 7995, 900, vbCenter);
    lblUser = MakeLabel(fraScore, "lblUser", "Tutor's Name", 9015, 60, 2100, 240);
    lblUserName = MakeValueBox(fraScore, "lblUserName", "", 9015, 2100, vbLeftJustify);
    lblUserName->SingleLine = true;  // the player's name
    lblScoreName = MakeLabel(fraScore, "lblScoreName", "Score", 11235, 60, 900, 240);
    lblScore = MakeValueBox(fraScore, "lblScore", "", 11235, 900, vbRightJustify);

    cmdGo = MakePictureButton(fraScore, "cmdGo", "btn_go.svg", "Start Next Exercise", 12255);
    cmdStop = MakePictureButton(fraScore, "cmdStop", "btn_stop.svg", "Stop Current Exercise", 12660);
    cmdHelp2 = MakePictureButton(fraScore, "cmdHelp2", "btn_help.svg", "Help on this Lesson", 13065);

    lblNumberLesson = MakeLabel(fraScore, "lblNumberLesson", "", 0, 0, 300, 240);
    lblNumberLesson->Visible = false;
    lblLessonNumber = MakeLabel(fraScore, "lblLessonNumber", "", 0, 0, 300, 240);
    lblLessonNumber->Visible = false;
}

void frmTonquill::PlaceLessonFrame() {
    fraLesson0->setObjectName("fraLesson(0)");
    fraLesson0->Left = 0;
    fraLesson0->Top = 840;
    fraLesson0->Width = 14260;
    fraLesson0->Height = 7600;
    fraLesson0->Visible = false;
    fraLesson0->setAutoFillBackground(true);
    QPalette pal = fraLesson0->palette();
    pal.setColor(QPalette::Window, Qt::white);
    fraLesson0->setPalette(pal);
}

void frmTonquill::BuildLessonListScreen() {
    lblPlayer = MakeLabel(fraLesson0, "lblPlayer", "Player:", 120, 120, 1000, 330);
    lblPlayer->FontSize = 12;
    lblPlayer->FontBold = true;
    lblPlayerName = MakeLabel(fraLesson0, "lblPlayerName", "", 1140, 120, 6000, 330);
    lblPlayerName->FontSize = 12;
    lblPlayerName->FontBold = true;
    lblPlayerName->SingleLine = true;

    // Designed narrow enough that its six columns, the first as wide as the
    // list minus 4000 twips, all show in the window's opening size.
    lvwLesson = MakeControl<Hosted<QTreeWidget>>(fraLesson0, "lvwLesson", 120, 540, 11000, 6700);
    QTreeWidget* list = lvwLesson->get();
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    list->setIconSize(QSize(16, 16));
    list->setHeaderLabels({"Lesson", "Difficulty", "Level", "Completed", "Average", "Attempts"});

    cmdStart = MakeControl<Hosted<QPushButton>>(fraLesson0, "cmdStart", 12760, 2580, 1500, 420);
    (*cmdStart)->setText("&Start...");
    (*cmdStart)->setDefault(true);
    cmdHelp = MakeControl<Hosted<QPushButton>>(fraLesson0, "cmdHelp", 12760, 3120, 1500, 420);
    (*cmdHelp)->setText("&Help");

    fraLevels = MakeControl<Frame>(fraLesson0, "fraLevels", 12760, 540, 1500, 1860);
    fraLevels->Caption = "Show Lessons";
    fraLevels->BorderStyle = 1;
    static const char* const kOptions[] = {nullptr, "All", "Beginner", "Intermediate", "Advanced"};
    // The frame's own small font, so that "Intermediate" shows whole.
    const QFont small = MapFont("MS Sans Serif", 8);
    for (int i = 1; i <= 4; ++i) {
        QRadioButton* option = new QRadioButton(kOptions[i], fraLevels);
        optLesson[static_cast<size_t>(i)] = option;
        option->setObjectName(QString("optLesson(%1)").arg(i));
        option->setFont(small);
        option->setGeometry(TwipsToPixels(120), TwipsToPixels(300 + 360 * (i - 1)), TwipsToPixels(1320),
                            TwipsToPixels(330));
    }
    optLesson[1]->setChecked(true);
}

void frmTonquill::BuildMenus() {
    QMenuBar* bar = menuBar();
    auto entry = [](QMenu* m, const char* name, const QString& caption) {
        QAction* a = m->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    auto menu = [&](const char* name, const QString& caption, QMenu** out) {
        QMenu* m = bar->addMenu(caption);
        m->menuAction()->setObjectName(name);
        *out = m;
        return m->menuAction();
    };
    QMenu* m = nullptr;

    mnuFile = menu("mnuFile", "&File", &m);
    mnuGamePlayer = entry(m, "mnuGamePlayer", "Select &Player...");
    mnuChangePassword = entry(m, "mnuChangePassword", "&Change Password...");
    m->addSeparator();
    mnuExport = entry(m, "mnuExport", "&Export Player...");
    mnuImport = entry(m, "mnuImport", "&Import Player...");
    mnuFileSaveSeparator = m->addSeparator();
    mnuFileSaveSeparator->setVisible(false);
    mnuFileSave = entry(m, "mnuFileSave", "&Save");
    mnuFileSave->setVisible(false);
    m->addSeparator();
    mnuFileExit = entry(m, "mnuFileExit", "&Exit");
    connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);

    mnuView = menu("mnuView", "&View", &m);
    mnuViewToolBar = entry(m, "mnuViewToolBar", "&ToolBar");
    mnuViewToolBar->setVisible(false);
    struct Palette {
        QAction** action;
        const char* name;
        const char* caption;
    };
    const Palette palettes[] = {
        {&mnuViewAccidentals, "mnuViewAccidentals", "&Accidentals"},
        {&mnuViewCadence, "mnuViewCadence", "Ca&dence"},
        {&mnuViewClefNames, "mnuViewClefNames", "&Clef Names"},
        {&mnuViewIntervals, "mnuViewIntervals", "&Intervals"},
        {&mnuInversion, "mnuInversion", "In&version"},
        {&mnuViewLetterNames, "mnuViewLetterNames", "&Letter Names"},
        {&mnuViewMisc, "mnuViewMisc", "&Miscellaneous"},
        {&mnuViewNoteSymbols, "mnuViewNoteSymbols", "&Note Symbols"},
        {&mnuViewRests, "mnuViewRests", "&Rest Symbols"},
        {&mnuViewRomanNumbers, "mnuViewRomanNumbers", "R&oman Numbers"},
        {&mnuViewTechNames, "mnuViewTechNames", "&Technical Names"},
        {&mnuViewTime, "mnuViewTime", "Time &Signature"},
    };
    for (const auto& p : palettes) {
        *p.action = entry(m, p.name, p.caption);
        (*p.action)->setCheckable(true);
    }
    m->addSeparator();
    mnuViewReport = entry(m, "mnuViewReport", "Re&port");

    mnuGame = menu("mnuGame", "&Lesson", &m);
    mnuGameNewLesson = entry(m, "mnuGameNewLesson", "&New Lesson");
    mnuGameRestart = entry(m, "mnuGameRestart", "&Restart Lesson");

    mnuOption = menu("mnuOption", "&Options", &m);
    mnuBounds = entry(m, "mnuBounds", "&Score Settings...");
    mnuPracticeMode = entry(m, "mnuPracticeMode", "&Practice Mode");
    mnuPracticeMode->setCheckable(true);
    m->addSeparator();
    QMenu* terms = m->addMenu("&Interval Terminology");
    mnuTerms = terms->menuAction();
    mnuTerms->setObjectName("mnuTerms");
    static const char* const kTerms[] = {nullptr, "+, -, x, o", "M, m, A, d", "maj, min, aug, dim"};
    for (int i = 1; i <= 3; ++i) {
        mnuIntervalTerm[static_cast<size_t>(i)] = entry(terms, "mnuIntervalTerm", kTerms[i]);
        mnuIntervalTerm[static_cast<size_t>(i)]->setCheckable(true);
    }
    mnuIntervalTerm[1]->setChecked(true);

    mnuConfig = menu("mnuConfig", "&Configure", &m);
    mnuConfigNetwork = entry(m, "mnuConfigNetwork", "&Network...");
    mnuConfigReport = entry(m, "mnuConfigReport", "Customize &Report...");

    mnuHelp = menu("mnuHelp", "&Help", &m);
    mnuHelpContent = entry(m, "mnuHelpContent", "&Help Contents...");
    m->addSeparator();
    mnuAbout = entry(m, "mnuAbout", "&About...");
}

void frmTonquill::BuildToolbar() {
    Toolbar = new QToolBar(ClientArea);
    Toolbar->setObjectName("Toolbar");
    Toolbar->setMovable(false);
    Toolbar->setIconSize(QSize(22, 22));
    Toolbar->setGeometry(0, 0, TwipsToPixels(14535), TwipsToPixels(ToolbarHeight()));
    Toolbar->setAutoFillBackground(true);
    struct Button {
        int index;
        const char* key;
        const char* tip;
        int image;
    };
    for (const Button& b : {Button{1, "User", "New Player", 1}, Button{2, "New", "New Lesson", 2},
                            Button{4, "Practice", "Practice", 5}, Button{6, "Report", "Report", 3}}) {
        if (b.index == 4 || b.index == 6) Toolbar->addSeparator();
        QAction* a = Toolbar->addAction(ToolbarImage(b.image), b.tip);
        a->setObjectName(b.key);
        a->setData(QString(b.key));
        a->setToolTip(b.tip);
        ToolbarButton[static_cast<size_t>(b.index)] = a;
    }
    Toolbar->raise();
}

void frmTonquill::BuildStatusBar() {
    picConnect[0] = QIcon(":/images/net_connected.svg").pixmap(16, 16);
    picConnect[1] = QIcon(":/images/net_disconnected.svg").pixmap(16, 16);
    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName("StatusPanel1");
    StatusPanel1->setFixedWidth(TwipsToPixels(220) + 4);
    StatusPanel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusPanel2 = new QLabel(this);
    StatusPanel2->setObjectName("StatusPanel2");
    StatusPanel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar()->addWidget(StatusPanel1);
    statusBar()->addWidget(StatusPanel2, 1);
    statusBar()->setSizeGripEnabled(true);
}

void frmTonquill::closeEvent(QCloseEvent* e) {
    if (!QueryUnloadMainWindow(*this)) {
        e->ignore();
        return;
    }
    UnloadMainWindow(*this);
    e->accept();
}

void frmTonquill::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Toolbar->setGeometry(0, 0, ClientArea->width(), TwipsToPixels(ToolbarHeight()));
    ResizeLessonFrame(*this);
    // Bars widened for their notes keep inside the frame as it now stands.
    FitValueSpacedRows(*this);
    SettlePalettesWhereTheWindowStands();
}

void frmTonquill::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    SettlePalettesWhereTheWindowStands();
}

void frmTonquill::SettlePalettesWhereTheWindowStands() {
    // Once for all the moves and sizes the window system reports together.
    if (palettesToSettle_ || !lessonFrameBuilt_) return;
    palettesToSettle_ = true;
    QTimer::singleShot(0, this, [this] {
        palettesToSettle_ = false;
        if (g.nLesson > 0 && isVisible()) SettleShownPalettes(*this);
    });
}

void frmTonquill::wheelEvent(QWheelEvent* e) {
    if (WheelScroll(*this, e))
        e->accept();
    else
        QMainWindow::wheelEvent(e);
}

}  // namespace tq
