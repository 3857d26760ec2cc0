/*
 * Puts FIFOs and symbolic links where the program keeps its own files and checks that reading and
 * writing cope with them. With FIFOs, start-up and the direct readers must come back with their
 * missing or unreadable results. With links, a table of writers is run against a link to an
 * existing file and a dangling one, and the link must give way to a regular file while its target
 * stays as it was.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "monitor/monitor_link.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "players/player_file.h"
#include "players/player_fixture.h"
#include "report/report_options.h"
#include "report/sql/student_database.h"
#include "shell/frm_tonquill.h"
#include "shell/startup.h"
#include "support/fakes.h"
#include "support/planted_fifo.h"
#include "theory/data_files.h"

namespace data_folder_files_test {

using namespace tq;

namespace {

// Returns void because the ASSERT macros need it. A failed assertion here ends only this helper,
// not the test that called it.
void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace

TEST(DataFolderFiles, FifosPlantedAsTheTutorsFilesNeverHangStartUpOrTheirReaders) {
    std::vector<std::unique_ptr<tqtest::PlantedFifo>> fifos;
    for (const char* name : {"Tonquill.txt", "Client.cfg", "ReportOpt.cfg", "student.db", "Tonquill.ini"}) {
        fifos.push_back(std::make_unique<tqtest::PlantedFifo>(DataFile(name)));
        ASSERT_TRUE(fifos.back()->Made()) << name;
    }
    {
        // The window is destroyed at the end of this block, before the readers are called directly
        // below.
        frmTonquill frm;
        InitializeMainWindow(frm);
        LoadMainWindow(frm);  // reads the settings and Client.cfg
    }
    QString text;
    EXPECT_EQ(ReadPlayerFile(text), PlayerFileState::Unreadable);
    EXPECT_FALSE(ReadClientConfig().found);
    EXPECT_EQ(ReadReportOptionsText(), "");
    EXPECT_EQ(SettingMaster(), std::nullopt);
    {
        StudentDatabase db;
        EXPECT_FALSE(db.IsOpen());
        EXPECT_EQ(db.Error(), DataFile("student.db") + " is not a regular file.");
    }
    for (const auto& fifo : fifos) EXPECT_FALSE(fifo->TimedOut());
    // Nothing was written in their place.
    EXPECT_TRUE(QFileInfo(DataFile("Tonquill.txt")).exists() && !QFileInfo(DataFile("Tonquill.txt")).isFile());
    EXPECT_TRUE(QFileInfo(DataFile("student.db")).exists() && !QFileInfo(DataFile("student.db")).isFile());
}

TEST(DataFolderFiles, ALinkPlantedAtAFileOfTheTutorsIsReplacedNotWrittenThrough) {
    const QString elsewhere = QDir(tqtest::Fakes().homeFolder).filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    frmTonquill frm;
    InitializeMainWindow(frm);
    LoadMainWindow(frm);
    g.sPlayerName = "Ann";
    const QString player = "begin\r\nname=Ann\r\nend\r\n";
    auto save = [&frm] { return SaveProgress(frm); };
    struct Case {
        const char* what;
        QString name;
        std::function<bool()> write;
    };
    const Case cases[] = {
        {"the backup", PlayerBackupPath(), save},
        // Read through its link, then written in the link's place.
        {"the player file", PlayerFilePath(), save},
        {"Client.cfg", DataFile("Client.cfg"), [] { return WriteClientConfig("monitor.example", "2024"); }},
        {"ReportOpt.cfg", ReportOptionsPath(), [] { return WriteEncodedFile(ReportOptionsPath(), "Beginner\r\n"); }},
        {"student.db", DataFile("student.db"),
         [] {
             // The database object is destroyed on return, before the test inspects the file.
             StudentDatabase db;
             return db.IsOpen() && FillStudentDatabase(db.Db(), "Ann", LessonProgressRows(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Five cases with two kinds of link, less the one skipped below, give nine rounds.
        for (const bool dangling : {false, true}) {
            // A player file that is a dangling link is a missing one: nothing to save.
            if (dangling && c.name == PlayerFilePath()) continue;
            SCOPED_TRACE(dangling ? "a dangling link" : "a link to a file");
            // Each round starts afresh: the one before left a regular file at the name, and
            // QFile::link does not overwrite an existing file. Removing a link leaves its target
            // alone.
            QFile::remove(PlayerFilePath());
            QFile::remove(PlayerBackupPath());
            QFile::remove(c.name);
            ASSERT_TRUE(WriteEncodedFile(PlayerFilePath(), player));
            const QString target = QDir(elsewhere).filePath("target");
            QFile::remove(target);
            if (!dangling) {
                // Saving reads the player file through the link, so this target has to hold player
                // text; the other targets can hold arbitrary bytes.
                if (c.name == PlayerFilePath())
                    ASSERT_TRUE(WriteEncodedFile(target, player));
                else
                    Write(target, "precious");
            }
            // The player text just written occupies the very name the link needs.
            if (c.name == PlayerFilePath()) QFile::remove(PlayerFilePath());
            const QByteArray before = tqtest::Bytes(target);
            ASSERT_TRUE(QFile::link(target, c.name));

            ASSERT_TRUE(c.write());
            const QFileInfo now(c.name);
            // isFile() follows links and would also be true for a link to a file, so the link
            // itself has to be ruled out first.
            EXPECT_FALSE(now.isSymLink());
            EXPECT_TRUE(now.isFile());
            EXPECT_GT(now.size(), 0);
            // For a dangling link this is the telling check: writing through it would have created
            // the target.
            EXPECT_EQ(QFileInfo::exists(target), !dangling);
            EXPECT_EQ(tqtest::Bytes(target), before);
        }
    }
}

}  // namespace data_folder_files_test
