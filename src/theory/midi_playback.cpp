#include "theory/midi_playback.h"

#include <QFile>
#include <fluidsynth.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tq {

void PlayMidi(const QString& path) {
    if (Sound()) Sound()->Play(path);
}

void StopMidi() {
    if (Sound()) Sound()->Stop();
}

QString FluidSynthPlayer::DefaultSoundFont() { return QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"); }

// The worker owns every FluidSynth object; the window thread only queues
// commands, so a slow SoundFont load or audio start never blocks it.
struct FluidSynthPlayer::Worker {
    struct Command {
        enum Kind { Play, Stop, Quit } kind;
        QByteArray midi;
    };

    explicit Worker(QString sf) : soundFont(std::move(sf)), thread([this] { Run(); }) {}
    ~Worker() {
        Post({Command::Quit, {}});
        thread.join();
    }

    void Post(Command c) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (c.kind != Command::Quit) {
                // Only the latest request matters.
                queue.clear();
            }
            queue.push_back(std::move(c));
        }
        wake.notify_one();
    }

    void Run() {
        Start();
        for (;;) {
            Command c;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return !queue.empty(); });
                c = std::move(queue.front());
                queue.pop_front();
            }
            if (c.kind == Command::Quit) break;
            StopPlayer();
            if (c.kind == Command::Play) StartPlayer(c.midi);
        }
        StopPlayer();
        Finish();
    }

    void Start() {
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) fluid_set_log_function(level, nullptr, nullptr);
        settings = new_fluid_settings();
        if (!settings) return;
        synth = new_fluid_synth(settings);
        if (!synth || fluid_synth_sfload(synth, soundFont.toLocal8Bit().constData(), 1) == FLUID_FAILED) {
            Finish();
            return;
        }
        driver = new_fluid_audio_driver(settings, synth);
        if (!driver) Finish();
    }

    void StartPlayer(const QByteArray& midi) {
        if (!driver || midi.isEmpty()) return;
        player = new_fluid_player(synth);
        if (!player) return;
        if (fluid_player_add_mem(player, midi.constData(), static_cast<size_t>(midi.size())) != FLUID_OK ||
            fluid_player_play(player) != FLUID_OK) {
            delete_fluid_player(player);
            player = nullptr;
        }
    }

    void StopPlayer() {
        if (!player) return;
        fluid_player_stop(player);
        fluid_player_join(player);
        delete_fluid_player(player);
        player = nullptr;
        if (synth) fluid_synth_all_sounds_off(synth, -1);
    }

    void Finish() {
        if (driver) delete_fluid_audio_driver(driver);
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
        driver = nullptr;
        synth = nullptr;
        settings = nullptr;
    }

    QString soundFont;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* driver = nullptr;
    fluid_player_t* player = nullptr;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Command> queue;
    std::thread thread;
};

FluidSynthPlayer::FluidSynthPlayer(const QString& soundFont) : worker_(std::make_unique<Worker>(soundFont)) {}

FluidSynthPlayer::~FluidSynthPlayer() = default;

void FluidSynthPlayer::Play(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        worker_->Post({Worker::Command::Stop, {}});
        return;
    }
    worker_->Post({Worker::Command::Play, f.readAll()});
}

void FluidSynthPlayer::Stop() { worker_->Post({Worker::Command::Stop, {}}); }

}  // namespace tq
