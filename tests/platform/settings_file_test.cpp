/*
 * Checks how settings are found in raw bytes and what the program makes of them once they stand in
 * a file. The first test hands bytes straight to FindSetting; the others put something at the
 * SettingsFile() path and ask for the master password, key and sysinfo through their own
 * functions. That path is shared, so each case has to clear what the one before it left there. A
 * missing master line leaves the default password in force, whereas an unusable value or an
 * unreadable file leaves none.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/codec.h"
#include "platform/settings.h"
#include "players/passwords.h"
#include "support/planted_fifo.h"
#include "support/settings_file.h"

namespace settings_file_test {

using namespace tq;

using tqtest::WriteSettingsFile;

TEST(SettingsFile, ValuesAreTheWholeTextAfterTheFirstEqualsSign) {
    struct Case {
        const char* what;
        QByteArray file;
        const char* name;
        bool present;
        // Empty while present is true means that the line is there but its value is empty or not
        // UTF-8.
        std::optional<QString> value;
    };
    // When a key is repeated, the last line wins even if it is unusable: "master=x" followed by
    // "master=" gives no value and does not fall back to x.
    const Case cases[] = {
        {"a comma", "master=Tr0ub4dor,&3\r\n", "master", true, "Tr0ub4dor,&3"},
        {"a section header", "[Tutor]\r\nmaster=Warden\r\n", "master", true, "Warden"},
        {"upper-case key", "MASTER=Warden", "master", true, "Warden"},
        {"mixed-case key", "Master=Warden", "master", true, "Warden"},
        {"semicolon and backslash", "master=a;b\\c # d\n", "master", true, "a;b\\c # d"},
        {"quotes are text", "master=\"x\"", "master", true, "\"x\""},
        {"a second equals sign", "master=x=y", "master", true, "x=y"},
        {"blanks around the key, not the value", "  master\t=  spaced ", "master", true, "  spaced "},
        {"the last line counts", "master=first\nmaster=second\n", "master", true, "second"},
        {"a byte order mark", "\xEF\xBB\xBFmaster=bom", "master", true, "bom"},
        {"UTF-8 text", "master=Zo\xC3\xAB", "master", true, QString::fromUtf8("Zo\xC3\xAB")},
        {"CR alone ends a line", "key=k1\rmaster=m1", "master", true, "m1"},
        {"a byte order mark in the value is text", "master=\xEF\xBB\xBF", "master", true, QString(QChar(0xFEFF))},
        {"empty value", "master=\r\n", "master", true, std::nullopt},
        {"not UTF-8", "master=\xFF\xFE", "master", true, std::nullopt},
        {"an empty line after a value", "master=x\nmaster=", "master", true, std::nullopt},
        {"no such key", "masterkey=x\n; master=y\n# master=z\nmaster\n", "master", false, std::nullopt},
        {"empty file", "", "master", false, std::nullopt},
        {"the key setting", "[General]\nKey=a,b;c\n", "key", true, "a,b;c"},
        {"the sysinfo setting", "sysinfo=/usr/bin/sys info --all,now\n", "sysinfo", true,
         "/usr/bin/sys info --all,now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Setting s = FindSetting(c.file, QString::fromLatin1(c.name));
        EXPECT_EQ(s.present, c.present);
        EXPECT_EQ(s.value, c.value);
    }
}

TEST(SettingsFile, AMasterSettingThatIsThereButUnusableLeavesNoMasterPassword) {
    struct Case {
        const char* what;
        std::optional<QByteArray> file;  // none: no settings file
        std::optional<QString> master;
        // Typed passwords match without regard to case, so "tr0ub4dor,&3" opens a master of
        // "Tr0ub4dor,&3". Where the setting is unusable, the default and an empty entry must both
        // be refused.
        QStringList opens, refused;
    };
    const Case cases[] = {
        {"no file", std::nullopt, "proctor", {"proctor", "PROCTOR"}, {"", "warden"}},
        {"no master line", "key=x\n", "proctor", {"proctor"}, {""}},
        {"a comma", "[Tutor]\nMASTER=Tr0ub4dor,&3\n", "Tr0ub4dor,&3", {"tr0ub4dor,&3"}, {"proctor", "Tr0ub4dor", ""}},
        {"empty", "master=\n", std::nullopt, {}, {"", "proctor"}},
        {"only a byte order mark", "master=\xEF\xBB\xBF\n", QString(QChar(0xFEFF)), {}, {"", "proctor"}},
        {"not UTF-8", "master=\xC3\n", std::nullopt, {}, {"", "proctor", "\xC3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the "no file" case would read whatever was left at the path.
        QFile::remove(SettingsFile());
        if (c.file) WriteSettingsFile(*c.file);
        EXPECT_EQ(SettingMaster(), c.master);
        for (const QString& typed : c.opens) EXPECT_TRUE(IsMasterPassword(typed)) << typed.toStdString();
        for (const QString& typed : c.refused) EXPECT_FALSE(IsMasterPassword(typed)) << typed.toStdString();
    }
}

TEST(SettingsFile, ASettingsFileThatCannotBeReadGivesNoMasterAndTheDefaultKeyAtOnce) {
    // An unreadable file is treated differently from a missing one: even "proctor" is refused,
    // though the key still falls back to the default.
    auto expectUnreadable = [] {
        EXPECT_EQ(SettingMaster(), std::nullopt);
        EXPECT_FALSE(IsMasterPassword(""));
        EXPECT_FALSE(IsMasterPassword("proctor"));
        EXPECT_EQ(SettingKey(), codec::DefaultKey());
        EXPECT_EQ(SettingSysInfo(), "");
    };
    {
        SCOPED_TRACE("a FIFO");
        // Opening a FIFO for reading normally blocks until a writer appears, so a reader that
        // simply opened the path could hang here.
        tqtest::PlantedFifo fifo(SettingsFile());
        ASSERT_TRUE(fifo.Made());
        expectUnreadable();
        EXPECT_FALSE(fifo.TimedOut());
    }
    QFile::remove(SettingsFile());
    {
        SCOPED_TRACE("a folder");
        ASSERT_TRUE(QDir().mkdir(SettingsFile()));
        expectUnreadable();
        // The next block writes a regular file at this same path, which a folder would prevent.
        ASSERT_TRUE(QDir().rmdir(SettingsFile()));
    }
    {
        SCOPED_TRACE("over a megabyte");
        // The valid lines stand at the front, 20 bytes ahead of 1,048,576 line feeds. A reader
        // that took just the first megabyte would find Warden, so the file must be refused as a
        // whole.
        WriteSettingsFile("master=Warden\nkey=k\n" + QByteArray(1024 * 1024, '\n'));
        expectUnreadable();
    }
    {
        SCOPED_TRACE("a link to a readable file is read");
        const QString real = QDir(QFileInfo(SettingsFile()).absolutePath()).filePath("real.ini");
        // QFile::link does not replace an existing file, so the large one has to go first.
        QFile::remove(SettingsFile());
        QFile f(real);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("master=Warden\nkey=Other key\nsysinfo=sysinfo-tool\n");
        f.close();
        ASSERT_TRUE(QFile::link(real, SettingsFile()));
        EXPECT_EQ(SettingMaster(), "Warden");
        EXPECT_EQ(SettingKey(), "Other key");
        EXPECT_EQ(SettingSysInfo(), "sysinfo-tool");
    }
}

}  // namespace settings_file_test
