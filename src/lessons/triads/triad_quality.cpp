/*
 * Judges a quality caption by turning both sides into a TriadKind: the caption through a table of
 * names, the degree and mode through a table of seven kinds. Both lookups can come back empty, and
 * the final comparison has to allow for that.
 */
#include "lessons/triads/triad_quality.h"

#include <array>

namespace tq {

namespace {

struct KindName {
    const char* name;
    TriadKind kind;
};
// Terminologies 1, 2 and 3 in turn.
constexpr std::array<KindName, 12> kKindNames = {{
    {"+", TriadKind::Major},          {"M", TriadKind::Major},      {"maj", TriadKind::Major},
    {"-", TriadKind::Minor},          {"m", TriadKind::Minor},      {"min", TriadKind::Minor},
    {"x", TriadKind::Augmented},      {"A", TriadKind::Augmented},  {"aug", TriadKind::Augmented},
    {"\u00b0", TriadKind::Diminished}, {"d", TriadKind::Diminished}, {"dim", TriadKind::Diminished},
}};

using K = TriadKind;
// Degrees I..VII; the minor column is the harmonic minor, its seventh raised.
constexpr std::array<TriadKind, 7> kMajorKinds = {K::Major, K::Minor, K::Minor, K::Major,
                                                  K::Major, K::Minor, K::Diminished};
// The raised seventh is the fifth of III, making it augmented: in A minor, C E G sharp.
constexpr std::array<TriadKind, 7> kMinorKinds = {K::Minor, K::Diminished, K::Augmented, K::Minor,
                                                  K::Major, K::Major, K::Diminished};

}  // namespace

std::optional<TriadKind> TriadKindOfCaption(const QString& caption) {
    for (const KindName& k : kKindNames)
        if (caption == QString::fromUtf8(k.name)) return k.kind;
    return std::nullopt;
}

std::optional<TriadKind> DiatonicTriadKind(int nDegree, int nScaleMode) {
    // This must precede the table lookup: degree 0 would become a huge unsigned index.
    if (nDegree < 1 || nDegree > 7) return std::nullopt;
    const auto& kinds = nScaleMode == 0 ? kMajorKinds : kMinorKinds;
    return kinds[static_cast<size_t>(nDegree - 1)];
}

bool CheckTriadQuality(int nDegree, const Label& objLabel, int nScaleMode) {
    const std::optional<TriadKind> asked = DiatonicTriadKind(nDegree, nScaleMode);
    // Two empty optionals compare equal, so without the test of asked, degree 8 with an unknown
    // caption would count as correct.
    return asked && TriadKindOfCaption(objLabel.Caption) == asked;
}

}  // namespace tq
