/*
 * Keeps one process-wide pointer per service, null until its setter is called; the setters take no
 * ownership, so replacing a service deletes nothing.
 */
#include "platform/services.h"

namespace tq {
namespace {
HelpService* gHelp = nullptr;
SoundService* gSound = nullptr;
LaunchService* gLaunch = nullptr;
}  // namespace

HelpService* Help() { return gHelp; }
void SetHelpService(HelpService* s) { gHelp = s; }
SoundService* Sound() { return gSound; }
void SetSoundService(SoundService* s) { gSound = s; }
LaunchService* Launcher() { return gLaunch; }
void SetLaunchService(LaunchService* s) { gLaunch = s; }

}  // namespace tq
