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
// audio device never hold up the window.
class FluidSynthPlayer : public SoundService {
public:
    explicit FluidSynthPlayer(const QString& soundFont = DefaultSoundFont());
    ~FluidSynthPlayer() override;
    void Play(const QString& path) override;
    void Stop() override;

    static QString DefaultSoundFont();

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace tq
