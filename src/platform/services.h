#pragma once
// Small interfaces to things outside the program's own logic: help, sound and
// starting another program. Production code installs the real ones; tests
// install recording fakes.
#include <QString>

namespace tq {

class HelpService {
public:
    virtual ~HelpService() = default;
    // Opens the help window at a topic: 0 the contents, 1..98 the lessons.
    virtual void ShowTopic(int topic) = 0;
};

class SoundService {
public:
    virtual ~SoundService() = default;
    // Plays a standard MIDI file in the background; a second play stops the first.
    virtual void Play(const QString& path) = 0;
    virtual void Stop() = 0;
};

class LaunchService {
public:
    virtual ~LaunchService() = default;
    // Starts a program detached; false when it could not be started.
    virtual bool Start(const QString& program) = 0;
};

HelpService* Help();
void SetHelpService(HelpService* s);
SoundService* Sound();
void SetSoundService(SoundService* s);
LaunchService* Launcher();
void SetLaunchService(LaunchService* s);

}  // namespace tq
