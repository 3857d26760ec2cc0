#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

#include "common/state.h"
#include "platform/modal.h"
#include "support/fakes.h"
#include "theory/data_files.h"
#include "theory/glossary.h"

namespace glossary_test {

using namespace tq;

namespace {
QString Fixture(const QString& name, const QString& text) {
    const QString path = QDir(tqtest::Fakes().dataFolder).filePath(name);
    EXPECT_TRUE(WriteEncodedFile(path, text));
    return path;
}
}  // namespace

TEST(Glossary, TheBuiltInGlossaryHasEnoughDistinctTerms) {
    GetDefinitions();
    const auto& t = g.TermDefinitions;
    ASSERT_GE(t.size(), 280u);  // row 0 stays empty; lesson 98 draws from rows 1..279
    QSet<QString> terms, definitions;
    for (size_t i = 1; i < t.size(); ++i) {
        EXPECT_FALSE(t[i][1].trimmed().isEmpty()) << i;
        EXPECT_FALSE(t[i][2].isEmpty()) << i;
        EXPECT_LT(t[i][2].size(), 80) << t[i][1].toStdString();
        terms.insert(t[i][1].toLower());
        definitions.insert(t[i][2].toLower());
    }
    EXPECT_EQ(terms.size(), static_cast<qsizetype>(t.size() - 1));
    EXPECT_EQ(definitions.size(), static_cast<qsizetype>(t.size() - 1));
    EXPECT_TRUE(tqtest::Fakes().modal.messages.empty());
}

TEST(Glossary, LinesAreSplitAtTheFirstColon) {
    GetDefinitions(Fixture("defs.txt", "allegro:   fast  \r\nlargo :slow: broad\r\nno colon here\r\n:empty term\r\nx:\r\n"));
    const auto& t = g.TermDefinitions;
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1][1], "allegro");
    EXPECT_EQ(t[1][2], "fast");
    EXPECT_EQ(t[2][1], "largo ");  // a blank before the colon stays in the term
    EXPECT_EQ(t[2][2], "slow: broad");
}

TEST(Glossary, UnreadableFileShowsTheMessageAndKeepsTheTable) {
    g.TermDefinitions = {{}, {"", "kept", "row"}};
    GetDefinitions(QDir(tqtest::Fakes().dataFolder).filePath("missing.txt"));
    ASSERT_EQ(tqtest::Fakes().modal.messages.size(), 1u);
    EXPECT_EQ(tqtest::Fakes().modal.messages[0].prompt,
              "Cannot read definition file.\r\nTry restarting computer, or re-install Tonquill 2.1");
    EXPECT_EQ(tqtest::Fakes().modal.messages[0].title, "Error");
    EXPECT_EQ(g.TermDefinitions.size(), 2u);
}

namespace {
QString Note(int pitch, const char* value, int staff, const char* extra = "") {
    return QStringLiteral("pitch=%1\r\nnoteValue=%2\r\nstaffNumber=%3\r\n%4").arg(pitch).arg(value).arg(staff).arg(extra);
}
}  // namespace

TEST(Melodies, SectionsAreReadWholeAndOnlyOnce) {
    QString text = "Melody(1)\r\npulse=SimpleTriple\r\nnoteValue=Quarter\r\nnKey=keyEFLat\r\nnNotes=2\r\n" +
                   Note(3, "Half", 2, "naccidental=mSharp\r\n") + Note(4, "Quarter", 2, "rest=True\r\ninvisible=true\r\n");
    // Two pulse lines: only the notes after the second count.
    text += "Melody(2)\r\npulse=SimpleDuple\r\nnoteValue=Half\r\n" + Note(9, "Whole", 3) +
            "pulse=CompoundDuple\r\nnoteValue=Eighth\r\nnNotes=1\r\n" + Note(5, "Quarter", 4, "nDots=1\r\n");
    text += "Melody(3)\r\npulse=SimpleDuple\r\nnoteValue=Half\r\nnNotes=1\r\n" + Note(2, "Whole", 2);
    text += "Melody(10)\r\npulse=SimpleQuadruple\r\nnoteValue=Quarter\r\nnNotes=1\r\n" + Note(7, "Whole", 5);
    text.chop(2);  // the last section ends without a line end
    const QString path = Fixture("melodies.txt", text);

    ASSERT_TRUE(LoadMelody(1, path));
    const Melody& m1 = g.Melodies[1];
    EXPECT_EQ(m1.pulse, 2);
    EXPECT_EQ(m1.noteValue, 2);
    EXPECT_EQ(m1.nKey, -3);
    EXPECT_EQ(m1.nNotes, 2);
    EXPECT_EQ(m1.notes[1].pitch, 3);
    EXPECT_EQ(m1.notes[1].noteValue, 1);
    EXPECT_EQ(m1.notes[1].naccidental, 1);
    EXPECT_TRUE(m1.notes[2].rest);
    EXPECT_FALSE(m1.notes[2].invisible);  // only "True" exactly

    ASSERT_TRUE(LoadMelody(2, path));
    EXPECT_EQ(g.Melodies[2].pulse, 4);
    EXPECT_EQ(g.Melodies[2].noteValue, 3);
    EXPECT_EQ(g.Melodies[2].notes[1].pitch, 5);
    EXPECT_EQ(g.Melodies[2].notes[1].nDots, 1);

    ASSERT_TRUE(LoadMelody(10, path));
    EXPECT_EQ(g.Melodies[10].notes[1].staffNumber, 5);

    // A second load leaves the record alone.
    g.Melodies[1].nKey = 6;
    ASSERT_TRUE(LoadMelody(1, path));
    EXPECT_EQ(g.Melodies[1].nKey, 6);
    EXPECT_TRUE(tqtest::Fakes().modal.messages.empty());
}

TEST(Melodies, UnusableMelodiesAreRefused) {
    QString tooManyInABar = "Melody(3)\r\npulse=SimpleDuple\r\nnoteValue=Quarter\r\nnNotes=11\r\n";
    for (int i = 0; i < 11; ++i) tooManyInABar += Note(1, "Sixteenth", 2);
    QString longBeam = "Melody(4)\r\npulse=SimpleDuple\r\nnoteValue=Quarter\r\nnNotes=7\r\n";
    for (int i = 1; i <= 7; ++i)
        longBeam += Note(1, "Sixteenth", 2, i == 1 ? "rightBeam=1\r\n" : i == 7 ? "leftBeam=1\r\n" : "leftBeam=1\r\nrightBeam=1\r\n");
    const QString bad[] = {
        "Melody(1)\r\npulse=SimpleDuple\r\nnoteValue=Quarter\r\nnNotes=1\r\n" + Note(1, "Quarter", 9),  // no such staff
        "Melody(1)\r\npulse=Waltz\r\nnoteValue=Quarter\r\nnNotes=1\r\n" + Note(1, "Quarter", 2),        // no metre
        "Melody(1)\r\npulse=SimpleDuple\r\nnoteValue=ThirtySecondth\r\nnNotes=1\r\n" + Note(1, "Quarter", 2),
        "Melody(1)\r\npulse=SimpleDuple\r\nnoteValue=Quarter\r\nnNotes=3\r\n" + Note(1, "Quarter", 2),  // too few
        tooManyInABar.replace("Melody(3)", "Melody(1)"),
        longBeam.replace("Melody(4)", "Melody(1)"),
        // Numbers beyond the 16 bits of the record are refused before they are converted.
        "Melody(1)\r\npulse=SimpleDuple\r\nnoteValue=Quarter\r\nnNotes=99999999999\r\n" + Note(1, "Quarter", 2),
        "Melody(1)\r\npulse=SimpleDuple\r\nnoteValue=Quarter\r\nnNotes=1\r\npitch=-4294967297\r\nstaffNumber=2\r\n",
        "Melody(1)\r\npulse=SimpleDuple\r\nnoteValue=Quarter\r\nnNotes=1\r\npitch=32768\r\nstaffNumber=2\r\n",
        "Melody(1)\r\npulse=SimpleDuple\r\nnoteValue=Quarter\r\nnNotes=1\r\n" +
            Note(1, "Quarter", 2, "nDots=4294967296\r\n"),
        "Melody(1)\r\npulse=SimpleDuple\r\nnoteValue=Quarter\r\nnNotes=1\r\n" +
            Note(1, "Quarter", 2, qPrintable("leftBeam=1" + QString(400, u'0') + "\r\n")),
    };
    int i = 0;
    for (const QString& text : bad) {
        g.Melodies[1] = Melody{};
        EXPECT_FALSE(LoadMelody(1, Fixture(QStringLiteral("bad%1.txt").arg(i++), text))) << text.toStdString();
        EXPECT_EQ(g.Melodies[1].pulse, 0);
    }
    EXPECT_EQ(tqtest::Fakes().modal.messages.size(), std::size(bad));
    EXPECT_EQ(tqtest::Fakes().modal.messages.back().prompt,
              "The stored melody 1 cannot be used: it does not fit the staves of this lesson.");
}

TEST(Melodies, AMelodyThatCannotBeReadIsNamedInAMessage) {
    const QString twoOnly = Fixture("two.txt", "Melody(2)\r\npulse=SimpleDuple\r\nnoteValue=Quarter\r\nnNotes=1\r\n" +
                                                   Note(1, "Half", 2));
    const QString missingFile = QDir(tqtest::Fakes().dataFolder).filePath("none.txt");
    const struct {
        int n;
        QString path;
    } cases[] = {{1, missingFile}, {3, twoOnly}, {1, twoOnly}, {60, twoOnly}};
    for (const auto& c : cases) {
        tqtest::Fakes().modal.messages.clear();
        if (c.n < static_cast<int>(g.Melodies.size())) g.Melodies[static_cast<size_t>(c.n)] = Melody{};
        EXPECT_FALSE(LoadMelody(c.n, c.path)) << c.n;
        ASSERT_EQ(tqtest::Fakes().modal.messages.size(), 1u) << c.n;
        const auto& shown = tqtest::Fakes().modal.messages[0];
        EXPECT_EQ(shown.prompt, QStringLiteral("The stored melody %1 cannot be read.").arg(c.n));
        EXPECT_EQ(shown.title, "Melody Error");
        EXPECT_EQ(IconOfStyle(shown.style), vbExclamation);
        if (c.n < static_cast<int>(g.Melodies.size())) {
            EXPECT_EQ(g.Melodies[static_cast<size_t>(c.n)].pulse, 0);
        }
    }
}

}  // namespace glossary_test
