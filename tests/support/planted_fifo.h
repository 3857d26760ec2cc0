#pragma once
// A FIFO planted at a path, with a watchdog. Opening a FIFO waits for the
// other end and reading one waits for data, so code that wrongly opens it
// would hang the test for ever; after `limit` the watchdog keeps opening and
// closing both ends, which sets such code free, and TimedOut() says that it
// had to, so that the test fails instead of hanging. The limit is one that
// only such a hang reaches, however busy the machine.
#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tqtest {

class PlantedFifo {
public:
    explicit PlantedFifo(const QString& path, std::chrono::milliseconds limit = std::chrono::seconds(60))
        : path_(QFile::encodeName(path)) {
        made_ = ::mkfifo(path_.constData(), 0600) == 0;
        watchdog_ = std::thread([this, limit] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (wake_.wait_for(lock, limit, [this] { return stopped_; })) return;
            timedOut_ = true;
            while (!stopped_) {
                // Read and write ends at once: frees a waiting reader or writer.
                const int fd = ::open(path_.constData(), O_RDWR | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
                wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stopped_; });
            }
        });
    }
    ~PlantedFifo() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopped_ = true;
        }
        wake_.notify_all();
        watchdog_.join();
    }
    PlantedFifo(const PlantedFifo&) = delete;
    PlantedFifo& operator=(const PlantedFifo&) = delete;

    bool Made() const { return made_; }
    bool TimedOut() const { return timedOut_; }

private:
    QByteArray path_;
    bool made_ = false;
    std::atomic<bool> timedOut_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    std::thread watchdog_;
};

}  // namespace tqtest
