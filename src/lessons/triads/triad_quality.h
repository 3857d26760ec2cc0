#pragma once
// The qualities of triads and the names a quality tile may give them: the
// signs and words of the three interval terminologies, any of which a
// student may use whatever terminology is chosen.
#include <optional>

#include <QString>

#include "platform/basic_controls.h"

namespace tq {

enum class TriadKind { Major, Minor, Augmented, Diminished };

// The kind a tile's whole caption names ("M", "maj", "+"; "m", "min", "-";
// "A", "aug", "x"; "d", "dim", "°" with the degree sign U+00B0), compared
// exactly: letter case counts and nothing is trimmed. None for any other
// caption.
std::optional<TriadKind> TriadKindOfCaption(const QString& caption);

// The kind of the triad on degree nDegree (1..7) of a major key (nScaleMode
// 0) or of a harmonic minor key (any other mode); none outside 1..7.
std::optional<TriadKind> DiatonicTriadKind(int nDegree, int nScaleMode);

// Whether the tile's caption names the quality of the triad on degree
// nDegree of the key's mode. A degree outside 1..7 is False without the
// tile being read.
bool CheckTriadQuality(int nDegree, const Label& objLabel, int nScaleMode);

}  // namespace tq
