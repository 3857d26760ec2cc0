#pragma once
// The glossary of musical terms (the definitions lessons) and the stored
// melodies (the phrase-cadence and transposition lessons), both encoded data
// files built into the program.
#include <QString>
#include <array>
#include <vector>

#include "common/state.h"

namespace tq {

inline const QString kDefinitionsFile = QStringLiteral(":/data/definitions.txt");
inline const QString kMelodiesFile = QStringLiteral(":/data/melodies.txt");

// Rows 1.. of a glossary text: one "term:definition" line per row; the
// definition loses its outer blanks, the term keeps its own. Lines without a
// colon, or with an empty term or definition, are left out. Row 0 stays empty.
using DefinitionTable = std::vector<std::array<QString, 3>>;
DefinitionTable ParseDefinitions(const QString& text);

// Reads the glossary into g.TermDefinitions (ParseDefinitions). A file that
// cannot be read shows a message and leaves the table as it was.
void GetDefinitions(const QString& path = kDefinitionsFile);

// Melody n of a melodies text, false when its section is missing or the
// melody cannot be used (a number beyond 16 bits, too many notes, a staff or a
// value out of range, a beam group or a bar too full).
bool ParseMelody(const QString& text, int n, Melody& m);

// Fills g.Melodies[n] from its section of the melodies file, unless it is
// already loaded. True when the record holds a usable melody. Otherwise the
// record stays empty and a "Melody Error" message says why: the file or its
// section cannot be read, or ParseMelody refuses the melody. Callers open no
// exercise when it returns false.
bool LoadMelody(int n, const QString& path = kMelodiesFile);

}  // namespace tq
