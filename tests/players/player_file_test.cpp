/*
 * Checks how the text of the player file is split into blocks, sorted and parsed, and how
 * SaveProgress rewrites it. The first tests work on strings alone. The later ones write a file,
 * set g and the main form to what an exercise would have left, save, and compare the complete
 * text, so that a change to a neighbour's block is noticed too. A save needs the player's name in
 * g and a block of that name in the file; otherwise it writes nothing.
 */
#include <QDir>

#include "platform/atomic_file.h"
#include "platform/modal.h"
#include "platform/paths.h"
#include "players/passwords.h"
#include "players/player_fixture.h"
#include "shell/lesson_list.h"
#include "support/file_size_limit.h"

namespace player_file_test {

using namespace tq;
using namespace tqtest;

// A name must match the entire line. A match by prefix or without regard to case would give one
// player the block of another.
TEST(PlayerFile, FindPlayerBlockMatchesTheWholeNameLineWithCase) {
    const QString ann = Lines({"begin", "name=Ann", "upper=89", "end"});
    const QString anna = Lines({"begin", "name=Anna", "end"});
    const QString lower = Lines({"begin", "name=ann", "end"});
    // The similar names stand before "Ann", so a search that is too loose finds one of them first.
    const QString text = anna + lower + ann;
    struct Case {
        const char* name;
        QString block;
        qsizetype start;
    };
    // Starts count from 1, which leaves 0 to mean not found. Each line ends in two characters, so
    // Anna's block has 23 characters and ann's has 22; they start at 1 and 24, and Ann's block
    // starts at 46.
    for (const Case& c : {Case{"Ann", ann, anna.size() + lower.size() + 1}, Case{"Anna", anna, 1},
                          Case{"ann", lower, anna.size() + 1}, Case{"An", QString(), 0}}) {
        // Neither value is a valid result, so the function has to set both, also when it finds
        // nothing.
        qsizetype start = -1, length = -1;
        EXPECT_EQ(FindPlayerBlock(start, length, text, QString("name=") + c.name), c.block) << c.name;
        EXPECT_EQ(start, c.start) << c.name;
        EXPECT_EQ(length, c.block.size()) << c.name;
    }
}

// Damage in one block must not swallow the next one, or saving Ann would lose Bob.
TEST(PlayerFile, BrokenLayoutKeepsEveryOtherBlockIntact) {
    // A block cut short runs to the next "begin"; a stray "begin" without a
    // name line and text outside blocks belong to no player.
    const QString text = Lines({"junk", "begin", "name=Ann", "lesson1=L3", "begin", "oops", "begin", "name=Bob",
                                "", "end", "tail"});
    const auto blocks = PlayerBlocks(text);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].name, "Ann");
    EXPECT_FALSE(blocks[0].ended);
    // The start in a PlayerBlock counts from 0 and goes straight into mid, unlike the one
    // FindPlayerBlock reports, which counts from 1.
    EXPECT_EQ(text.mid(blocks[0].start, blocks[0].length), Lines({"begin", "name=Ann", "lesson1=L3"}));
    // The missing "end" is added in the completed text only; the range in the file still stops
    // before the stray "begin".
    EXPECT_EQ(CompletedBlockText(text, blocks[0]), Lines({"begin", "name=Ann", "lesson1=L3", "end"}));
    EXPECT_EQ(blocks[1].name, "Bob");
    EXPECT_TRUE(blocks[1].ended);
    EXPECT_EQ(text.mid(blocks[1].start, blocks[1].length), Lines({"begin", "name=Bob", "", "end"}));
}

TEST(PlayerFile, TheListOrderIsAlphabeticalWithoutRegardToCaseThenExact) {
    // Every pair is ordered as the general comparison without regard to case
    // orders it, names that differ only in case exactly: the shortcut for
    // plain ASCII names must agree with it, also where the names go on in
    // other letters or one name begins the other.
    const QStringList names = {"",     "a",    "A",    "ann",  "Ann",   "ANNA", "anna",  "Anna2", "a_b",  "a[b",
                               "A^",   "a`",   "b",    "Bob",  "bob",   "zoe",  "Zoë",   "zoë",   "ZOË",  "Émile",
                               "emile", "Ärger", "arger", "ß",   "ss",    "SS",   "İlkay", "ilkay", "Ǆ",    "ǅ",
                               "ǆ",    "an\u00f1", "AN\u00d1", "😀",  "a😀",   "A😀b", "𝔄",     "Ω",     "ω",    "Ω"};
    for (const QString& a : names) {
        for (const QString& b : names) {
            // "Bob" and "bob" compare equal here, so the exact order puts "Bob" first. The names
            // with signs between "Z" and "a" catch folding in the wrong direction: "_" is 95,
            // which is below "n" (110) but above "N" (78).
            const int c = QString::compare(a, b, Qt::CaseInsensitive);
            EXPECT_EQ(ListedBefore(a, b), c != 0 ? c < 0 : a < b) << a.toStdString() << " / " << b.toStdString();
        }
    }
}

// No value may be rejected: missing or unreadable fields get their lowest value, and numbers out
// of range are moved to the nearest limit.
TEST(PlayerFile, ParseLessonProgressReadsAndClampsEachField) {
    struct Case {
        const char* value;
        int total;
        int counter, average, highest, attempts;
        const char *level, *completed;
    };
    // The counter stays between 2 and one above the number of exercises, and the level is the
    // counter less one. The share completed comes from M and not from L: M4 of 25 is 16%, and in
    // the fifth row M99 is cut to 8 of 8, which gives 100% although the level is 1.
    const Case cases[] = {
        {"L5S83M4Q9B", 25, 5, 83, 4, 9, "4", "16%"},
        {"L2", 25, 2, 0, 0, 0, "1", "0%"},
        {"l3s50m2q7", 8, 3, 50, 2, 7, "2", "25%"},
        // Out of range: below zero, beyond the exercises, beyond 32 bits (attempts stop at their ceiling).
        {"L-4S-20M99Q99999999999999", 8, 2, 0, 8, 999999999, "1", "100%"},
        {"L999S250M-1Q-3", 8, 9, 100, 0, 0, "8", "0%"},
        {"Lx Sy Mz Qw", 6, 2, 0, 0, 0, "1", "0%"},
        {"", 6, 2, 0, 0, 0, "1", "0%"},
        {"L2.5S82.5M1.5Q1", 6, 2, 82, 2, 1, "1", "33%"},  // halves to even
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Lessons are numbered from 1, so the arrays have one slot more than there are lessons.
        std::array<std::array<QString, 6>, kLessonCount + 1> stats{};
        std::array<int, kLessonCount + 1> avg{}, high{}, att{};
        int counter = 0;
        // Results go into slot 7, and the number of exercises is passed in, as the limits and the
        // percentage depend on it.
        ParseLessonProgress(stats, 7, c.total, c.value, counter, avg, high, att);
        EXPECT_EQ(counter, c.counter);
        EXPECT_EQ(avg[7], c.average);
        EXPECT_EQ(high[7], c.highest);
        EXPECT_EQ(att[7], c.attempts);
        EXPECT_EQ(stats[7][1], c.level);
        EXPECT_EQ(stats[7][2], c.completed);
        EXPECT_EQ(stats[7][3], QString::number(c.average) + "%");
        EXPECT_EQ(stats[7][4], QString::number(c.attempts));
    }
}

namespace {

// Prepares the state a save reads without playing a lesson.
struct SaveTest : PlayerTest {
    // Hides the inherited Open and only sets values; no exercise is drawn or graded. The arguments
    // come in the order of the saved line: 12, 3, 100, 0, 1 becomes lesson12=L3S100M0Q1.
    void Open(int lesson, int counter, int average, int highest, int attempts) {
        g.nLesson = lesson;
        frm.nExerciseCounter = counter;
        g.LessonAverage[static_cast<size_t>(lesson)] = average;
        g.LessonHighest[static_cast<size_t>(lesson)] = highest;
        g.LessonAttempts[static_cast<size_t>(lesson)] = attempts;
    }
};

}  // namespace

TEST_F(SaveTest, FirstGradingAddsTheLessonAndSettingsBeforeEndAndBacksUpTheSameBytes) {
    const QString hash = HashPassword("x");
    // The neighbours are chosen to be mistaken for Ann's: Anna has a line for the same lesson, and
    // Bob has his own upper bound. Both must come through unchanged.
    const QString before = Lines({"begin", "name=Anna", "lesson12=L4S70M3Q5", "end"});
    const QString after = Lines({"begin", "name=Bob", "upper=95", "end"});
    const QString ann = "begin\r\nname=Ann\r\npassword=" + hash + "\r\nupper=89\r\nlower=79\r\nend\r\n";
    WritePlayers(before + ann + after);
    g.sPlayerName = "Ann";
    g.sPlayerPassword = hash;
    g.nUpperBound = 89;
    g.nLowerBound = 79;
    Open(12, 3, 100, 0, 1);

    ASSERT_TRUE(SaveProgress(frm));
    // Lines already in the block keep their place, and the missing ones are added just before
    // "end".
    const QString saved = before + "begin\r\nname=Ann\r\npassword=" + hash +
                          "\r\nupper=89\r\nlower=79\r\nlesson12=L3S100M0Q1\r\npractice=false\r\ninterval=1\r\nend\r\n" +
                          after;
    EXPECT_EQ(ReadPlayers(), saved);
    EXPECT_EQ(Bytes(PlayerBackupPath()), Bytes(PlayerFilePath()));
    // The backup holds the players' password hashes too, so neither the group nor others may read
    // it.
    EXPECT_EQ(QFile(PlayerBackupPath()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    // Saving again replaces the line in place.
    Open(12, 4, 90, 3, 2);
    ASSERT_TRUE(SaveProgress(frm));
    QString again = saved;
    again.replace("lesson12=L3S100M0Q1", "lesson12=L4S90M3Q2");
    EXPECT_EQ(ReadPlayers(), again);
    EXPECT_EQ(Bytes(PlayerBackupPath()), Bytes(PlayerFilePath()));
}

// Lessons 2 to 4 end their line with a letter for the clef, which depends on a flag of the main
// form.
TEST_F(SaveTest, ClefLettersOfLessonsTwoToFour) {
    struct Case {
        int lesson;
        bool flag;
        const char* line;
    };
    for (const Case& c : {Case{2, false, "lesson2=L2S100M0Q0B"}, Case{2, true, "lesson2=L2S100M0Q0T"},
                          Case{3, false, "lesson3=L2S100M0Q0A"}, Case{3, true, "lesson3=L2S100M0Q0T"},
                          Case{4, false, "lesson4=L2S100M0Q0A"}, Case{4, true, "lesson4=L2S100M0Q0T"},
                          Case{5, true, "lesson5=L2S100M0Q0"}}) {
        WritePlayers(Lines({"begin", "name=Ann", "end"}));
        g.sPlayerName = "Ann";
        Open(c.lesson, 2, 100, 0, 0);
        // All three flags get the same value. Lesson 5 has them all set and must still be saved
        // without a letter.
        frm.fLesson2Treble = frm.fLesson3Tenor = frm.fTenorClef = c.flag;
        ASSERT_TRUE(SaveProgress(frm));
        EXPECT_TRUE(ReadPlayers().contains(QString(c.line) + "\r\n")) << c.line;
    }
}

// Lesson 0 stands for the lesson list, where no exercise is open, so no lesson line may be added
// or changed.
TEST_F(SaveTest, OnTheListOnlySettingsChangeAndUnknownLinesStay) {
    // Unknown keys, an empty line and another lesson's line are kept as they
    // are; only the first of two blocks of one name is the player's.
    const QString other = Lines({"begin", "name=ann", "practice=false", "end"});
    const QString dup = Lines({"begin", "name=Ann", "practice=false", "end"});
    WritePlayers(other + Lines({"begin", "name=Ann", "colour=blue", "", "lesson5=L3S90M2Q4", "practice=false",
                                "junk line", "end"}) +
                 dup);
    g.sPlayerName = "Ann";
    g.nLesson = 0;
    frm.mnuPracticeMode->setChecked(true);
    ASSERT_TRUE(SaveProgress(frm));
    // "practice" is replaced where it stands, while the settings not there yet follow the junk
    // line, in the order upper, lower, interval. The second block named Ann keeps its
    // "practice=false".
    EXPECT_EQ(ReadPlayers(), other + Lines({"begin", "name=Ann", "colour=blue", "", "lesson5=L3S90M2Q4",
                                            "practice=true", "junk line", "upper=90", "lower=80", "interval=1",
                                            "end"}) +
                                 dup);
}

// Saving repairs the block: the lesson line is replaced, the settings are added and an "end"
// closes it ahead of Bob's "begin".
TEST_F(SaveTest, ABlockCutShortIsClosedAndTheNextBlockKept) {
    const QString bob = Lines({"begin", "name=Bob", "end"});
    WritePlayers(Lines({"begin", "name=Ann", "lesson1=L3S80M2Q2"}) + bob);
    g.sPlayerName = "Ann";
    Open(1, 4, 85, 3, 3);
    ASSERT_TRUE(SaveProgress(frm));
    EXPECT_EQ(ReadPlayers(), Lines({"begin", "name=Ann", "lesson1=L4S85M3Q3", "upper=90", "lower=80",
                                    "practice=false", "interval=1", "end"}) +
                                 bob);
}

// A save has to read the file first to keep the other players. If that fails it must stop, since
// writing would leave only what it knows of one player.
TEST_F(SaveTest, AnUnreadableFileIsNeverOverwritten) {
    QFile f(PlayerFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"not-a-record-of-this-key\"\r\n");
    f.close();
    const QByteArray before = Bytes(PlayerFilePath());
    g.sPlayerName = "Ann";
    Open(3, 2, 100, 0, 1);
    EXPECT_FALSE(SaveProgress(frm));
    ASSERT_EQ(Fakes().modal.messages.size(), 1u);
    EXPECT_EQ(Fakes().modal.messages[0].prompt,
              "The player file cannot be read.\r\n" + QDir::toNativeSeparators(PlayerFilePath()));
    EXPECT_EQ(IconOfStyle(Fakes().modal.messages[0].style), vbCritical);
    EXPECT_EQ(Bytes(PlayerFilePath()), before);
    // The save stops before the backup step as well, so no copy of the unreadable bytes is made.
    EXPECT_FALSE(QFile::exists(PlayerBackupPath()));
}

TEST_F(SaveTest, AFailedWriteIsReportedAndLeavesTheFile) {
    WritePlayers(Lines({"begin", "name=Ann", "end"}));
    const QByteArray before = Bytes(PlayerFilePath());
    g.sPlayerName = "Ann";
    Open(3, 2, 100, 0, 1);
    {
        // The limit ends with the inner braces, before the file is read back for the comparison.
        FileSizeLimit full(16);  // the disk is full
        EXPECT_FALSE(SaveProgress(frm));
    }
    EXPECT_TRUE(
        Fakes().modal.Prompts().front().startsWith("The player file cannot be written; your progress was not saved."));
    // A failed write must not leave a shortened file; the old bytes are all still there.
    EXPECT_EQ(Bytes(PlayerFilePath()), before);
}

// A data folder that is no folder, a file standing on its path: the message
// names the folder and says what to do.
TEST_F(SaveTest, ADataFolderThatIsNoFolderIsNamedWithWhatToDo) {
    const QString file = QDir(Fakes().dataFolder).filePath("a-file");
    ASSERT_TRUE(WriteFileAtomically(file, "in the way"));
    // A path below a regular file can never be made into a folder, so the save fails whatever
    // rights the user has.
    const QString folder = file + "/data";
    SetDataFolder(folder);
    g.sPlayerName = "Ann";
    Open(3, 2, 100, 0, 1);
    EXPECT_FALSE(SaveProgress(frm));
    EXPECT_EQ(Fakes().modal.Prompts(),
              QStringList({"The player file cannot be written; your progress was not saved. The folder below, which "
                           "holds the player file, is missing or is not a folder. Please make that folder (moving "
                           "away a file that stands in its way), then try again.\r\n" +
                           QDir::toNativeSeparators(folder)}));
    // The file in the way belongs to the user, so the program only names the folder and leaves the
    // file alone.
    EXPECT_EQ(Bytes(file), "in the way");
}

// A player whose block has gone is not added again, because another tutor may have deleted them on
// purpose.
TEST_F(SaveTest, APlayerNoLongerInTheFileIsToldAndNothingIsWritten) {
    struct Case {
        const char* what;
        std::optional<QString> file;  // none: there is no player file
        QString player;
        bool told;
    };
    const QString bob = Lines({"begin", "name=Bob", "end"});
    const Case cases[] = {
        {"deleted at another tutor", bob, "Ann", true},
        {"no player file any more", std::nullopt, "Ann", true},
        {"nobody signed in: nothing to save", bob, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are removed, so nothing left from the round before can pass for something
        // this save has written.
        QFile::remove(PlayerFilePath());
        QFile::remove(PlayerBackupPath());
        if (c.file) WritePlayers(*c.file);
        const QByteArray before = Bytes(PlayerFilePath());
        Fakes().modal.messages.clear();
        g.sPlayerName = c.player;
        Open(3, 2, 100, 0, 1);
        // With nobody signed in there is nothing to save, and that counts as success: true and no
        // message.
        EXPECT_EQ(SaveProgress(frm), !c.told);
        ASSERT_EQ(Fakes().modal.Prompts(), c.told ? QStringList({kProgressNotSavedPlayerGone}) : QStringList());
        if (c.told) {
            EXPECT_EQ(IconOfStyle(Fakes().modal.messages[0].style), vbExclamation);
        }
        EXPECT_EQ(QFile::exists(PlayerFilePath()), c.file.has_value());
        EXPECT_EQ(Bytes(PlayerFilePath()), before);
        EXPECT_FALSE(QFile::exists(PlayerBackupPath()));
    }
}

// Only the bare words open and close a block. If "end=x" closed it, the lesson and bound lines
// after it would fall outside Ann's block and her progress would be lost.
TEST_F(SaveTest, BeginAndEndLinesWithAValueAreKeptLikeAnyUnknownLine) {
    const QString bob = Lines({"begin", "name=Bob", "end"});
    for (const char* stray : {"end=x", "begin=x", "end=", "begin="}) {
        SCOPED_TRACE(stray);
        WritePlayers(Lines({"begin", "name=Ann", stray, "lesson3=L2S50M1Q1A", "upper=95", "end"}) + bob);
        g.sPlayerName = "Ann";
        // Besides checking the reading, this loads her bound of 95 into g, which the save below
        // writes back.
        SetupLessonList(frm);  // her settings are read past the line
        EXPECT_EQ(g.nUpperBound, 95);
        EXPECT_EQ(g.LessonAttempts[3], 1);
        Open(3, 4, 80, 2, 3);
        ASSERT_TRUE(SaveProgress(frm));
        EXPECT_EQ(ReadPlayers(), Lines({"begin", "name=Ann", stray, "lesson3=L4S80M2Q3A", "upper=95", "lower=80",
                                        "practice=false", "interval=1", "end"}) +
                                     bob);
    }
}

// Saving Ann also replaces Bob's clear password by a hash, while a hash of another cost is copied
// unchanged: it is neither checked nor hashed a second time.
TEST_F(SaveTest, AnyWriteHashesPasswordsLeftInTheClearAndKeepsForeignHashes) {
    const QString own = HashPassword("x");
    QString foreign = own;  // the same hash at a cost of 4 GiB
    foreign.replace("m=65536,", "m=4194304,");
    const QString ann = Lines({"begin", "name=Ann", "end"});
    WritePlayers(ann + Lines({"begin", "name=Bob", "password=Open Sesame", "end"}) + "begin\r\nname=Cid\r\npassword=" +
                 foreign + "\r\nend\r\n" + Lines({"password=outside any block"}));
    g.sPlayerName = "Ann";
    g.nLesson = 0;
    ASSERT_TRUE(SaveProgress(frm));

    const QString saved = ReadPlayers();
    QString backup;
    ASSERT_TRUE(ReadEncodedFile(PlayerBackupPath(), backup));
    // Being equal to the player file, the backup cannot hold the clear password either.
    EXPECT_EQ(backup, saved);
    EXPECT_FALSE(saved.contains("Open Sesame"));
    // Falls back to an empty text if the line is missing, so the next check fails in the ordinary
    // way.
    const QString bobsHash = BlockPassword(FindPlayerBlock(saved, "name=Bob")).value_or("");
    EXPECT_TRUE(IsPasswordHash(bobsHash));
    EXPECT_TRUE(VerifyPassword("open sesame", bobsHash));
    EXPECT_EQ(BlockPassword(FindPlayerBlock(saved, "name=Cid")), foreign);
    // A password line outside a block belongs to no player and stays as it is.
    EXPECT_TRUE(saved.endsWith("\r\npassword=outside any block\r\n"));
}

}  // namespace player_file_test
