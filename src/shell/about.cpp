/*
 * Builds the About box from controls at fixed positions and runs it modally. OK, Escape and Return
 * end in the same Unload call, while the second button reads a program name from the settings and
 * hands it to the launcher service. When any step of that fails, one message covers it and the box
 * stays open.
 */
#include "shell/about.h"

#include <QKeyEvent>
#include <QPointer>
#include <QProcess>

#include "platform/modal.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "platform/control_factory.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

// Both ends share y, so the line is horizontal, running from 105 to 5610 inside a form 5730 wide.
Line* MakeLine(QWidget* parent, const char* name, double y, OleColor color) {
    auto* l = new Line(parent);
    l->setObjectName(name);
    l->X1 = 105;
    l->X2 = 5610;
    l->Y1 = y;
    l->Y2 = y;
    l->BorderColor = color;
    return l;
}

// Both buttons start at 4245 and are 1260 wide, so they end at 5505, level with the right edge of
// the title and description labels (1050 + 4455).
Hosted<QPushButton>* MakeAboutButton(QWidget* parent, const char* name, const QString& caption, double top) {
    auto* b = MakeControl<Hosted<QPushButton>>(parent, name, 4245, top, 1260, 345);
    (*b)->setText(caption);
    // Return presses the button that has the focus, as in any dialog.
    (*b)->setAutoDefault(true);
    return b;
}

}  // namespace

QString VersionLine() {
    return QStringLiteral("Version %1.%2.%3")
        .arg(TONQUILL_VERSION_MAJOR)
        .arg(TONQUILL_VERSION_MINOR)
        .arg(TONQUILL_VERSION_PATCH);
}

frmAbout::frmAbout(QWidget* owner)
    : Form(QStringLiteral("frmAbout"), owner,
           Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setFixedSize(TwipsToPixels(5730), TwipsToPixels(4395));
    setWindowTitle(QStringLiteral("About ") + AppTitle());

    picIcon = MakeControl<Hosted<QLabel>>(this, "picIcon", 240, 240, 540, 540);
    (*picIcon)->setPixmap(QIcon(QStringLiteral(":/images/app.svg")).pixmap(TwipsToPixels(540), TwipsToPixels(540)));

    lblTitle = MakeLabel(this, "lblTitle", AppTitle(), 1050, 240, 4455, 480);
    lblTitle->FontSize = 14;
    lblTitle->FontBold = true;
    lblVersion = MakeLabel(this, "lblVersion", VersionLine(), 1050, 780, 4455, 225);
    lblDescription = MakeLabel(
        this, "lblDescription",
        QStringLiteral("A tutor for the fundamentals of music theory. Ninety-eight lessons in notation, scales, "
                       "intervals, triads, cadences, dominant sevenths, time, transposition and musical terms, "
                       "each with exercises graded as you finish them, in practice mode or in test mode."),
        1050, 1125, 4455, 1170);

    // The etched line: a grey line with a white one just under it.
    linEtched = MakeLine(this, "linEtched", 2460, RGB(128, 128, 128));
    // 2475 is 15 twips below 2460, one pixel at 96 dpi, which keeps the two halves touching
    // without overlapping.
    linHighlight = MakeLine(this, "linHighlight", 2475, vbWhite);

    lblDisclaimer = MakeLabel(
        this, "lblDisclaimer",
        QStringLiteral("Warning: this program is protected by copyright law. It is provided as it is, without "
                       "warranty of any kind. Copying or passing on this program, or any part of it, without "
                       "the permission of its authors is not allowed."),
        255, 2625, 3870, 1230);

    cmdOK = MakeAboutButton(this, "cmdOK", QStringLiteral("OK"), 2625);
    (*cmdOK)->setDefault(true);
    cmdSysInfo = MakeAboutButton(this, "cmdSysInfo", QStringLiteral("&System Info..."), 3075);
    connect(cmdOK->get(), &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdSysInfo->get(), &QPushButton::clicked, this, [this] { StartSysInfo(); });
    (*cmdOK)->setFocus();
}

void frmAbout::keyPressEvent(QKeyEvent* e) {
    // OK is both the default and the cancel button.
    switch (e->key()) {
    // Return and Enter get here only if the focused widget has not taken them: a focused
    // auto-default button clicks itself, so Return on System Info starts that program instead of
    // closing the box.
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        (*cmdOK)->click();
        return;
    default:
        Form::keyPressEvent(e);
    }
}

// KeyVal is overwritten even when the result is false, and a setting of nothing but spaces counts
// as none because it is trimmed first.
bool frmAbout::GetKeyValue(QString& KeyVal) {
    KeyVal = SettingSysInfo().trimmed();
    return !KeyVal.isEmpty();
}

void frmAbout::StartSysInfo() {
    QString program;
    // The checks run left to right, so Start is reached only with a name and a launcher; a missing
    // name, no launcher or a failed start all fall through to the message.
    if (GetKeyValue(program) && Launcher() && Launcher()->Start(program)) return;
    MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), vbOKOnly, AppTitle(), -1, this);
}

void ShowAbout(frmTonquill& frm) {
    // The box may be deleted while its modal loop runs; the QPointer then turns null, and the
    // check below avoids touching it or unloading it twice.
    QPointer<frmAbout> about = new frmAbout(&frm);
    about->ShowModal();
    // The box lives only while it is shown.
    if (about && !about->IsUnloading()) about->Unload();
}

// The whole string is the program's name and the argument list is empty, so options written after
// the name are not split off. The result tells whether the process started, not how it ended.
bool ProcessLauncher::Start(const QString& program) {
    // The program is started as it is named, with no shell between, so the
    // setting cannot smuggle in further commands.
    return QProcess::startDetached(program, {});
}

}  // namespace tq
