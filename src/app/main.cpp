// The tutor's entry point: no arguments; everything it needs is built in or
// lives in its data folder.
#include <QApplication>

#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "platform/modal.h"
#include "platform/random.h"
#include "shell/about.h"
#include "shell/frm_tonquill.h"
#include "shell/help_window.h"
#include "shell/startup.h"
#include "shell/window_layout.h"
#include "symbols/glyphs.h"
#include "theory/midi_playback.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tonquill");
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(TONQUILL_VERSION_MAJOR)
                                            .arg(TONQUILL_VERSION_MINOR)
                                            .arg(TONQUILL_VERSION_PATCH));
    // Without the music font every staff would stay empty: say so and stop.
    if (QString why; !tq::symbols::MusicFontAvailable(&why)) {
        tq::MsgBox(why, tq::vbOKOnly | tq::vbCritical, tq::AppCaption());
        return 1;
    }
    tq::Randomize();
    tq::FluidSynthPlayer sound;
    tq::SetSoundService(&sound);

    tq::RegisterLessons(tq::Lessons());
    // The window shows sooner when what it does not show yet is built after.
    tq::frmTonquill window(nullptr, tq::frmTonquill::Build::WindowFirst);
    tq::SetDefaultOwner(&window);
    tq::HelpWindowService help(&window);
    tq::SetHelpService(&help);
    tq::ProcessLauncher launcher;
    tq::SetLaunchService(&launcher);
    tq::InitializeMainWindow(window);
    tq::LoadMainWindow(window);
    tq::ShowMainWindow(window);
    tq::CompleteMainWindow(window);
    tq::RunStartup(window);
    const int rc = QApplication::exec();
    tq::SetLaunchService(nullptr);
    tq::SetHelpService(nullptr);
    tq::SetSoundService(nullptr);
    return rc;
}
