/*
 * Plays MIDI files through FluidSynth on a worker thread, with the library loaded at run time.
 * Play reads the file on the calling thread and posts its bytes; the worker takes commands from a
 * queue, ends the current tune and starts the next. A mutex guards the queue and the start state,
 * the only data both threads change. If starting fails, the worker keeps taking commands but plays
 * nothing, until the destructor posts Quit and joins it.
 */
#include "theory/midi_playback.h"

#include <QFile>
#include <dlfcn.h>
#include <fluidsynth.h>

#include <condition_variable>
#include <deque>
#include <map>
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

QString FluidSynthPlayer::DefaultLibrary() { return QStringLiteral(TONQUILL_FLUIDSYNTH_LIBRARY); }

// Not in an anonymous namespace: the worker below holds a pointer to it.
namespace fluid_library {

// Every synthesizer function the worker calls, looked up by name in the
// library; the header gives each its type.
#define TQ_FLUID_FUNCTIONS(X)                                                                                    \
    X(fluid_set_log_function)                                                                                   \
    X(new_fluid_settings) X(delete_fluid_settings) X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload) \
    X(fluid_synth_all_sounds_off) X(new_fluid_audio_driver) X(delete_fluid_audio_driver) X(new_fluid_player)     \
    X(delete_fluid_player) X(fluid_player_add_mem) X(fluid_player_play) X(fluid_player_stop) X(fluid_player_join)

// Holds one pointer per listed function, typed from the header by decltype. Adding a name to the
// list adds both its field and its lookup.
struct FluidLibrary {
#define TQ_FLUID_ENTRY(name) decltype(&::name) name = nullptr;
    TQ_FLUID_FUNCTIONS(TQ_FLUID_ENTRY)
#undef TQ_FLUID_ENTRY
};

// The library's functions, or nullptr when it cannot be loaded or lacks one.
// A library once loaded stays for the life of the process: the synthesizer
// may leave threads and registrations of its own behind that an unload
// would pull the code from under.
const FluidLibrary* OpenFluidLibrary(const QString& file) {
    static std::mutex mutex;
    // Map entries keep their address when others are added, so the returned pointers stay valid.
    // Failed loads are not stored, so a later call tries again.
    static std::map<QString, FluidLibrary> opened;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto found = opened.find(file); found != opened.end()) return &found->second;
    // RTLD_NOW resolves the library's functions at load time, so an unresolved one fails here and
    // not in the middle of a tune.
    void* handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    FluidLibrary f;
    bool complete = true;
#define TQ_FLUID_LOOKUP(name)                                                  \
    f.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    complete = complete && f.name;
    TQ_FLUID_FUNCTIONS(TQ_FLUID_LOOKUP)
#undef TQ_FLUID_LOOKUP
    if (!complete) {
        dlclose(handle);
        return nullptr;
    }
    return &opened.emplace(file, f).first->second;
}

#undef TQ_FLUID_FUNCTIONS

}  // namespace fluid_library

// The worker owns every FluidSynth object; the window thread only queues
// commands, so a slow SoundFont load or audio start never blocks it.
struct FluidSynthPlayer::Worker {
    struct Command {
        enum Kind { Play, Stop, Quit } kind;
        QByteArray midi;
    };

    Worker(QString sf, QString lib)
        : soundFont(std::move(sf)), library(std::move(lib)), thread([this] { Run(); }) {}
    // Waits for the thread to finish, including a start still in progress, so the members outlive
    // their use by Run.
    ~Worker() {
        Post({Command::Quit, {}});
        thread.join();
    }

    void Post(Command c) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // A new Play or Stop replaces one still waiting: two tunes requested during loading
            // leave only the second. Quit is added behind the waiting request, so it never
            // discards it.
            if (c.kind != Command::Quit) {
                // Only the latest request matters.
                queue.clear();
            }
            queue.push_back(std::move(c));
        }
        wake.notify_one();
    }

    StartState WaitUntilStarted() {
        std::unique_lock<std::mutex> lock(mutex);
        startDone.wait(lock, [this] { return state != StartState::NotStarted; });
        return state;
    }

    void Run() {
        const StartState reached = Start();
        {
            std::lock_guard<std::mutex> lock(mutex);
            state = reached;
        }
        startDone.notify_all();
        for (;;) {
            Command c;
            {
                // The lock covers only taking the command, so Post need not wait while the
                // synthesizer works.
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

    StartState Start() {
        fl = fluid_library::OpenFluidLibrary(library);
        if (!fl) return StartState::NoLibrary;
        // Set before any other library call so that messages of every level are dropped from the
        // start.
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) fl->fluid_set_log_function(level, nullptr, nullptr);
        settings = fl->new_fluid_settings();
        if (settings) synth = fl->new_fluid_synth(settings);
        // NoSoundFont also covers settings or a synthesizer that could not be created; the null
        // test keeps sfload from running without a synthesizer.
        if (!synth || fl->fluid_synth_sfload(synth, soundFont.toLocal8Bit().constData(), 1) == FLUID_FAILED) {
            Finish();
            return StartState::NoSoundFont;
        }
        driver = fl->new_fluid_audio_driver(settings, synth);
        if (!driver) {
            Finish();
            return StartState::NoAudioDevice;
        }
        return StartState::Ready;
    }

    void StartPlayer(const QByteArray& midi) {
        // A null driver means the start failed, so the tune is dropped silently.
        if (!driver || midi.isEmpty()) return;
        player = fl->new_fluid_player(synth);
        if (!player) return;
        if (fl->fluid_player_add_mem(player, midi.constData(), static_cast<size_t>(midi.size())) != FLUID_OK ||
            fl->fluid_player_play(player) != FLUID_OK) {
            fl->delete_fluid_player(player);
            player = nullptr;
        }
    }

    // The player must be stopped and joined before it is deleted. Cutting a tune short can leave
    // notes held, so all channels (-1) are silenced afterwards.
    void StopPlayer() {
        if (!player) return;
        fl->fluid_player_stop(player);
        fl->fluid_player_join(player);
        fl->delete_fluid_player(player);
        player = nullptr;
        if (synth) fl->fluid_synth_all_sounds_off(synth, -1);
    }

    // Deletes in reverse order of creation, because the driver uses the synthesizer and both use
    // the settings. Clearing the pointers lets Run call this again after a failed start, when it
    // does nothing, even with fl null.
    void Finish() {
        if (driver) fl->delete_fluid_audio_driver(driver);
        if (synth) fl->delete_fluid_synth(synth);
        if (settings) fl->delete_fluid_settings(settings);
        driver = nullptr;
        synth = nullptr;
        settings = nullptr;
    }

    QString soundFont;
    QString library;
    const fluid_library::FluidLibrary* fl = nullptr;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* driver = nullptr;
    fluid_player_t* player = nullptr;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable startDone;
    std::deque<Command> queue;
    StartState state = StartState::NotStarted;
    // Must stay the last member: members are initialized in declaration order, and Run uses the
    // ones above as soon as the thread starts.
    std::thread thread;
};

FluidSynthPlayer::FluidSynthPlayer(const QString& soundFont, const QString& library)
    : soundFont_(soundFont), library_(library) {}

// Defined here because destroying worker_ needs the complete Worker type, which the header only
// declares.
FluidSynthPlayer::~FluidSynthPlayer() = default;

void FluidSynthPlayer::Play(const QString& path) {
    // The synthesizer starts with the first tune, on its own thread.
    if (!worker_) worker_ = std::make_unique<Worker>(soundFont_, library_);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened still ends the tune that was playing.
        worker_->Post({Worker::Command::Stop, {}});
        return;
    }
    worker_->Post({Worker::Command::Play, f.readAll()});
}

void FluidSynthPlayer::Stop() {
    if (worker_) worker_->Post({Worker::Command::Stop, {}});
}

// Without a worker nothing would ever signal the start, so this returns at once instead of
// waiting.
FluidSynthPlayer::StartState FluidSynthPlayer::WaitUntilStarted() {
    return worker_ ? worker_->WaitUntilStarted() : StartState::NotStarted;
}

}  // namespace tq
