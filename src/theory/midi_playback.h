#pragma once
// Playing the program's tunes: PlayMidi starts a standard MIDI file in the
// background and returns at once; StopMidi stops it. Nothing is ever
// reported: without a sound device, a SoundFont or a readable file the tutor
// simply stays silent.
#include <QString>
#include <memory>

#include "platform/services.h"

namespace tq {

// The tunes built into the program.
inline const QString kSplashTune = QStringLiteral(":/tunes/fugueing.mid");
inline const QString kDoneTune = QStringLiteral(":/tunes/done.mid");

void PlayMidi(const QString& path);
void StopMidi();

// The sound service of the program: FluidSynth with a General MIDI SoundFont,
// driven from a worker thread so that loading the SoundFont and starting the
// audio device never hold up the window. The worker starts with the first
// tune and opens the synthesizer's library itself: the library and the
// forty-odd libraries it depends on are loaded only when a tune is played,
// never on the way to the first window.
class FluidSynthPlayer : public SoundService {
public:
    explicit FluidSynthPlayer(const QString& soundFont = DefaultSoundFont(), const QString& library = DefaultLibrary());
    ~FluidSynthPlayer() override;
    void Play(const QString& path) override;
    void Stop() override;

    // How far the worker got in starting the synthesizer: NotStarted until
    // the first tune; every other state but Ready leaves the tutor silent.
    enum class StartState { NotStarted, NoLibrary, NoSoundFont, NoAudioDevice, Ready };
    // Waits until the worker has tried to start the synthesizer.
    StartState WaitUntilStarted();

    static QString DefaultSoundFont();
    // The installed name of the synthesizer's shared library.
    static QString DefaultLibrary();

private:
    struct Worker;
    QString soundFont_;
    QString library_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace tq
