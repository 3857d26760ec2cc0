#pragma once
// A folder that cannot be written while the guard lives, as a student meets
// it: its write permissions taken away. Permissions do not bind the
// superuser, so the power to pass them by (CAP_DAC_OVERRIDE) is also set
// aside for as long, on the calling thread, the one the tutor writes from;
// tests running as root then meet the folder as any user would.
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tqtest {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(folder), mode_(QFile::permissions(folder)) {
        QFile::setPermissions(folder_, mode_ & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup |
                                                 QFile::WriteOther));
        if (CapGet(caps_)) {
            __user_cap_data_struct lowered[2] = {caps_[0], caps_[1]};
            lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
            lowered_ = CapSet(lowered);
        }
    }
    ~ReadOnlyFolder() {
        if (lowered_) CapSet(caps_);
        QFile::setPermissions(folder_, mode_);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Whether a file really cannot be made in the folder now.
    bool Holds() const {
        const QByteArray probe = QFile::encodeName(folder_ + "/.probe");
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) return true;
        ::close(fd);
        ::unlink(probe.constData());
        return false;
    }

private:
    static bool CapGet(__user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data) == 0;
    }
    static bool CapSet(__user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    QString folder_;
    QFile::Permissions mode_;
    __user_cap_data_struct caps_[2] = {};
    bool lowered_ = false;
};

}  // namespace tqtest
