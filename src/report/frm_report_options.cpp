/*
 * Lets the user pick one difficulty and tick lessons, and stores both in the options file. The
 * constructor builds and connects the widgets, then Form_Load fills fLessons and g.sReportLevel
 * and lists the rows. fLessons holds the choice for all lessons while the list may show just one
 * level's, so KeepTicks has to copy the ticks back before the rows are cleared or the choice is
 * saved. OK writes the file and unloads the form; Cancel unloads it without writing.
 */
#include "report/frm_report_options.h"

#include <QPointer>
#include <QShortcut>

#include "platform/twips.h"
#include "report/report_options.h"
#include "theory/data_files.h"

namespace tq {
namespace {

// Measures are in twips and are converted here. The pointer comes back with its own type, so a
// widget can be created, placed and stored in one expression.
template <typename W>
W* PlaceOption(W* w, const char* name, int left, int top, int width, int height) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    return w;
}

}  // namespace

frmReportOptions::frmReportOptions(QWidget* owner)
    : Form(QStringLiteral("frmReportOptions"), owner,
           Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
               Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Customize Report Options"));
    setFixedSize(TwipsToPixels(7800), TwipsToPixels(3570));
    move(TwipsToPixels(4050), TwipsToPixels(3525));

    fraLevel = PlaceOption(new QGroupBox(QStringLiteral("Difficulty"), this), "fraLevel", 90, 75, 6285, 1590);
    static const char* const kCaptions[] = {"All", "Beginner", "Intermediate", "Advanced"};
    // The index i is shared by the captions, optLevel and ReportLevels(), so all three must keep
    // the same order. The tops are 330, 620, 910 and 1200 twips; the last button ends at 1425,
    // inside the frame's 1590.
    for (int i = 0; i < 4; ++i) {
        // Positions inside the frame: the frame's own corner is 0, 0.
        optLevel[static_cast<size_t>(i)] =
            PlaceOption(new QRadioButton(QString::fromLatin1(kCaptions[i]), fraLevel), "optLevel", 195, 330 + 290 * i, 2385,
                  225);
        optLevel[static_cast<size_t>(i)]->setProperty("index", i);
    }
    optLevel[0]->setChecked(true);
    lstLessons = PlaceOption(new QListWidget(this), "lstLessons", 90, 1800, 6300, 1635);
    cmdOK = PlaceOption(new QPushButton(QStringLiteral("OK"), this), "cmdOK", 6495, 90, 1215, 495);
    cmdOK->setDefault(true);
    cmdCancel = PlaceOption(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel", 6495, 705, 1215, 495);
    cmdSelectAll = PlaceOption(new QPushButton(QStringLiteral("Select All"), this), "cmdSelectAll", 6495, 2100, 1215, 495);
    cmdRemoveAll = PlaceOption(new QPushButton(QStringLiteral("Remove All"), this), "cmdRemoveAll", 6495, 2715, 1215, 495);

    // setChecked does not emit clicked, so checking a button in code does not refilter the list;
    // Form_Load therefore calls optLevel_Click itself.
    for (int i = 0; i < 4; ++i)
        connect(optLevel[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { optLevel_Click(i); });
    connect(cmdOK, &QPushButton::clicked, this, &frmReportOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmReportOptions::cmdCancel_Click);
    connect(cmdSelectAll, &QPushButton::clicked, this, &frmReportOptions::cmdSelectAll_Click);
    connect(cmdRemoveAll, &QPushButton::clicked, this, &frmReportOptions::cmdRemoveAll_Click);
    // Enter is OK and Esc is Cancel wherever the focus is.
    for (auto key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, &frmReportOptions::cmdOK_Click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &frmReportOptions::cmdCancel_Click);

    // Comes last because it fills lstLessons and reads optLevel, which must exist by then.
    Form_Load();
}

void frmReportOptions::Form_Load() {
    // A missing or unreadable file chooses every lesson and keeps the level.
    const QString text = ReadReportOptionsText();
    if (text.isEmpty()) {
        fLessons.fill(true);
    } else {
        const ReportOptions o = ParseReportOptions(text);
        g.sReportLevel = o.level;
        fLessons = o.lessons;
    }
    // Index 0 stands for no lesson, and fill(true) has set it too.
    fLessons[0] = false;
    // Every lesson is listed at first, which fits the All button checked by the constructor; the
    // loop below narrows the list if the level asks for it.
    for (int n = 1; n <= kLessonCount; ++n) AddRow(n);
    const auto& levels = ReportLevels();
    for (int k = 0; k < 4; ++k) {
        // For "Intermediate" k is 2: button 2 is checked and optLevel_Click(2) lists the rows
        // again. An empty level finds All already checked and keeps the full list, and so does a
        // word that matches no button.
        if (levels[static_cast<size_t>(k)] != g.sReportLevel) continue;
        if (!optLevel[static_cast<size_t>(k)]->isChecked()) {
            optLevel[static_cast<size_t>(k)]->setChecked(true);
            optLevel_Click(k);
        }
        break;
    }
}

void frmReportOptions::AddRow(int lesson) {
    const auto n = static_cast<size_t>(lesson);
    // The row carries no lesson number of its own: KeepTicks reads it back from the start of the
    // title.
    auto* row = new QListWidgetItem(g.LessonTitles[n], lstLessons);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(fLessons[n] ? Qt::Checked : Qt::Unchecked);
}

void frmReportOptions::KeepTicks() {
    for (int i = 0; i < lstLessons->count(); ++i) {
        const QListWidgetItem* row = lstLessons->item(i);
        const int n = LessonNumberOf(row->text());
        // A title that begins with no lesson number gives 0 and is passed over. Lessons without a
        // row keep the value they had.
        if (n != 0) fLessons[static_cast<size_t>(n)] = row->checkState() == Qt::Checked;
    }
}

void frmReportOptions::optLevel_Click(int index) {
    if (index < 0 || index > 3) return;
    // Must come before clear(), which deletes the rows together with their ticks.
    KeepTicks();
    g.sReportLevel = ReportLevels()[static_cast<size_t>(index)];
    lstLessons->clear();
    for (int n = 1; n <= kLessonCount; ++n) {
        const auto i = static_cast<size_t>(n);
        // All has the empty level word, so it is recognised by its index instead of being compared
        // with the lessons' difficulty.
        if (index == 0 || g.LessonDifficulty[i] == g.sReportLevel) AddRow(n);
    }
}

// Works on the listed rows alone: with Beginner shown, Remove All leaves a ticked Advanced lesson
// chosen.
void frmReportOptions::TickListed(bool tick) {
    for (int i = 0; i < lstLessons->count(); ++i) lstLessons->item(i)->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
    KeepTicks();
}

void frmReportOptions::cmdSelectAll_Click() { TickListed(true); }

void frmReportOptions::cmdRemoveAll_Click() { TickListed(false); }

void frmReportOptions::cmdOK_Click() {
    // A call that arrives while the form is already unloading must not save again.
    if (IsUnloading()) return;
    KeepTicks();
    // A failed write leaves the old options in force; the dialog closes all the same.
    WriteEncodedFile(ReportOptionsPath(), ReportOptionsText(g.sReportLevel, fLessons));
    Unload();
}

void frmReportOptions::cmdCancel_Click() { Unload(); }

void ShowReportOptions(QWidget* owner) {
    // The QPointer turns null if the dialog is deleted while ShowModal runs, so Unload is called
    // only on a dialog that still exists.
    QPointer<frmReportOptions> dlg = new frmReportOptions(owner);
    dlg->ShowModal();
    if (dlg) dlg->Unload();
}

}  // namespace tq
