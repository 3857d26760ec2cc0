// The settings file (Tonquill.ini): the bytes of the file, then `\0`, then a
// value the fuzzer also chooses. Whatever the file holds, a setting is found
// by its key in any letter case, a value never reaches past its line, a
// section header changes nothing, a line added at the end decides the
// setting, and the settings as read from the file agree with the bytes.
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "fuzz_support.h"
#include "platform/codec.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "players/passwords.h"

namespace {

bool SameSetting(const tq::Setting& a, const tq::Setting& b) { return a.present == b.present && a.value == b.value; }

std::optional<QString> Utf8(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError() || text.isEmpty()) return std::nullopt;
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tq;
    static QTemporaryDir folder;
    TQ_FUZZ_CHECK(folder.isValid());
    SetDataFolder(folder.path());

    auto [file, value] = tqfuzz::SplitAtZero(data, size);
    for (const char* name : {"master", "key", "sysinfo"}) {
        const QString key = QString::fromLatin1(name);
        const Setting s = FindSetting(file, key);
        TQ_FUZZ_CHECK(s.present || !s.value);
        if (s.value) TQ_FUZZ_CHECK(!s.value->isEmpty() && !s.value->contains(u'\n') && !s.value->contains(u'\r'));
        TQ_FUZZ_CHECK(SameSetting(FindSetting(file, key.toUpper()), s));
        if (!file.startsWith("\xEF\xBB\xBF")) TQ_FUZZ_CHECK(SameSetting(FindSetting("[Tutor]\n" + file, key), s));
    }

    // A master line added at the end is the one that counts.
    value.replace('\r', ' ').replace('\n', ' ');
    const QByteArray added = file + "\r\n MaStEr\t=" + value + "\n";
    const Setting master = FindSetting(added, u"master");
    TQ_FUZZ_CHECK(master.present && master.value == Utf8(value));

    // Read from the file: the default master only when no line names it,
    // and never an empty one.
    QFile f(SettingsFile());
    TQ_FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(file) == file.size());
    f.close();
    const Setting inFile = FindSetting(file, u"master");
    const std::optional<QString> read = SettingMaster();
    TQ_FUZZ_CHECK(read == (inFile.present ? inFile.value : DefaultMasterPassword()));
    TQ_FUZZ_CHECK(!IsMasterPassword(QString()));
    const Setting keySetting = FindSetting(file, u"key");
    TQ_FUZZ_CHECK(SettingKey() == keySetting.value.value_or(codec::DefaultKey()));
    return 0;
}
