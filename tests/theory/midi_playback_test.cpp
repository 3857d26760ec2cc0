/*
 * Checks the sound path at three depths. The two tunes are rendered offline to a WAV file and
 * their loudest sample is measured, so a tune that loads but stays silent fails. PlayMidi and
 * StopMidi are checked against the fake sound service alone. FluidSynthPlayer is then started for
 * real, first with a broken library or SoundFont and last with the installed ones, and
 * WaitUntilStarted tells after Play how far it got.
 */
#include <QDir>
#include <QFile>
#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <cstring>

#include "support/fakes.h"
#include "theory/midi_playback.h"

namespace midi_playback_test {

using namespace tq;

namespace {

// Renders a MIDI file through the synthesizer into a WAV file with
// FluidSynth's file renderer; returns the largest absolute sample.
int PeakOfRendering(const QByteArray& midi, const QString& wav) {
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) fluid_set_log_function(level, nullptr, nullptr);
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setstr(settings, "audio.file.name", QFile::encodeName(wav).constData());
    fluid_settings_setstr(settings, "audio.file.type", "wav");
    // Ties the player's clock to the samples rendered, so a rendering faster than real time still
    // places the notes correctly.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    // -1 is left when the SoundFont does not load or the WAV cannot be opened; 0 means a file
    // without sound.
    int peak = -1;
    if (fluid_synth_sfload(synth, FluidSynthPlayer::DefaultSoundFont().toLocal8Bit().constData(), 1) != FLUID_FAILED) {
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add_mem(player, midi.constData(), static_cast<size_t>(midi.size()));
        fluid_player_play(player);
        fluid_file_renderer_t* renderer = new_fluid_file_renderer(synth);
        // The block limit ends the rendering even if the player never reports its end.
        for (int blocks = 0; renderer && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && blocks < 20000;
             ++blocks)
            if (fluid_file_renderer_process_block(renderer) != FLUID_OK) break;
        fluid_player_stop(player);
        fluid_player_join(player);
        // Deleting the renderer finishes the WAV file, so this has to come before the file is
        // read.
        if (renderer) delete_fluid_file_renderer(renderer);
        delete_fluid_player(player);
        QFile f(wav);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray data = f.readAll();
            const qsizetype at = data.indexOf("data");
            peak = 0;
            // Samples begin 8 bytes past the tag: 4 for "data" itself and 4 for the chunk size.
            // With no tag, at is -1 and the loop does not run.
            for (qsizetype i = at + 8; at >= 0 && i + 1 < data.size(); i += 2) {
                qint16 s;
                std::memcpy(&s, data.constData() + i, 2);
                // Widened to int first, so that -32768 has a magnitude, 32768.
                peak = std::max(peak, std::abs(static_cast<int>(s)));
            }
        }
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return peak;
}

QByteArray Resource(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(MidiPlayback, BothTunesRenderToAudibleSound) {
    for (const QString& tune : {kSplashTune, kDoneTune}) {
        const QByteArray midi = Resource(tune);
        ASSERT_FALSE(midi.isEmpty()) << tune.toStdString();
        EXPECT_TRUE(midi.startsWith("MThd"));
        const int peak = PeakOfRendering(midi, QDir(tqtest::Fakes().dataFolder).filePath("tune.wav"));
        EXPECT_GT(peak, 300) << tune.toStdString();  // well above silence (16-bit samples)
    }
}

TEST(MidiPlayback, RoutinesGoToTheSoundService) {
    auto& sound = tqtest::Fakes().sound;
    PlayMidi(kDoneTune);
    StopMidi();
    EXPECT_EQ(sound.played, QStringList{kDoneTune});
    EXPECT_EQ(sound.stops, 1);
}

// The synthesizer is loaded only when the first tune plays; one that cannot
// start (no library, a library that is not the synthesizer, no SoundFont)
// leaves the player silent, playing and stopping as before.
TEST(MidiPlayback, SynthesizerStartsWithTheFirstTuneOrStaysSilent) {
    using State = FluidSynthPlayer::StartState;
    const QString missingFont = QDir(tqtest::Fakes().dataFolder).filePath("missing.sf2");
    struct Case {
        const char* what;
        QString soundFont;
        QString library;
        State expected;
    };
    // Each case spoils one ingredient: libc loads as a library but lacks the synthesizer's
    // functions, and the last case pairs the default library with a font path that does not exist.
    const Case cases[] = {
        {"no such library", FluidSynthPlayer::DefaultSoundFont(), "libtonquill-no-such-synthesizer.so", State::NoLibrary},
        {"not the synthesizer", FluidSynthPlayer::DefaultSoundFont(), "libc.so.6", State::NoLibrary},
        {"no SoundFont", missingFont, FluidSynthPlayer::DefaultLibrary(), State::NoSoundFont},
    };
    for (const Case& c : cases) {
        FluidSynthPlayer player(c.soundFont, c.library);
        player.Stop();
        // Stop on an untouched player must not start the loading.
        EXPECT_EQ(player.WaitUntilStarted(), State::NotStarted) << c.what;
        player.Play(kSplashTune);
        EXPECT_EQ(player.WaitUntilStarted(), c.expected) << c.what;
        player.Play(kDoneTune);
        player.Stop();
    }
}

// The installed library and SoundFont load through the player; whether an
// audio device then opens depends on the machine.
TEST(MidiPlayback, InstalledSynthesizerAndSoundFontLoad) {
    using State = FluidSynthPlayer::StartState;
    FluidSynthPlayer player;
    player.Play(kSplashTune);
    const State reached = player.WaitUntilStarted();
    EXPECT_TRUE(reached == State::NoAudioDevice || reached == State::Ready) << static_cast<int>(reached);
    player.Stop();
}

}  // namespace midi_playback_test
