// The quality names of the triads on the degrees of major and harmonic minor
// keys: which tile captions pass, in every terminology, exactly as written.
#include <gtest/gtest.h>

#include "lessons/triads/triad_quality.h"
#include "platform/basic_controls.h"

namespace triad_quality_test {

using namespace tq;

namespace {

struct QualityCase {
    int degree;
    int mode;
    const char* caption;
    bool passes;
};

}  // namespace

TEST(TriadQuality, CaptionsOfEachDegreeAndMode) {
    const QualityCase cases[] = {
        // III of a harmonic minor key is augmented.
        {3, 1, "x", true},
        {3, 1, "A", true},
        {3, 1, "aug", true},
        {3, 1, "+", false},
        {3, 0, "m", true},
        {3, 0, "A", false},
        // V is major in both modes; capital and small letters differ.
        {5, 1, "M", true},
        {5, 1, "m", false},
        {5, 0, "maj", true},
        {5, 0, "+", true},
        // VII is diminished in both modes: the degree sign, not a letter o.
        {7, 0, "\u00b0", true},
        {7, 1, "\u00b0", true},
        {7, 0, "o", false},
        {7, 0, "dim", true},
        {7, 1, "d", true},
        // The whole caption, case kept, nothing trimmed.
        {1, 0, "MAJ", false},
        {1, 1, "Min", false},
        {1, 0, " maj", false},
        {1, 0, "maj ", false},
        {1, 0, "maj.", false},
        {1, 0, "", false},
        {1, 1, "min", true},
        {1, 1, "-", true},
        // Any mode other than 0 is minor.
        {2, 2, "\u00b0", true},
        {2, 2, "m", false},
        {2, 0, "m", true},
        {4, 0, "M", true},
        {4, 1, "m", true},
        {6, 0, "min", true},
        {6, 1, "M", true},
        {6, -1, "M", true},
        // No such degree.
        {0, 0, "M", false},
        {8, 0, "M", false},
        {8, 1, "m", false},
    };
    Label tile;
    for (const QualityCase& c : cases) {
        tile.Caption = QString::fromUtf8(c.caption);
        EXPECT_EQ(CheckTriadQuality(c.degree, tile, c.mode), c.passes)
            << "degree " << c.degree << " mode " << c.mode << " \"" << c.caption << "\"";
    }
}

// The three names of a kind are those of the intervals palette's
// terminologies; each names one kind only.
TEST(TriadQuality, EveryTerminologyNamesOneKind) {
    const std::pair<const char*, TriadKind> names[] = {
        {"+", TriadKind::Major},      {"M", TriadKind::Major},          {"maj", TriadKind::Major},
        {"-", TriadKind::Minor},      {"m", TriadKind::Minor},          {"min", TriadKind::Minor},
        {"x", TriadKind::Augmented},  {"A", TriadKind::Augmented},      {"aug", TriadKind::Augmented},
        {"d", TriadKind::Diminished}, {"\u00b0", TriadKind::Diminished}, {"dim", TriadKind::Diminished},
    };
    for (const auto& [name, kind] : names) EXPECT_EQ(TriadKindOfCaption(QString::fromUtf8(name)), kind) << name;
    for (const char* other : {"P", "per", "M3", "o", "D", "Aug"})
        EXPECT_FALSE(TriadKindOfCaption(QString::fromUtf8(other)).has_value()) << other;
}

}  // namespace triad_quality_test
