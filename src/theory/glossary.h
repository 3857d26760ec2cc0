#pragma once
// The glossary of musical terms (the definitions lessons) and the stored
// melodies (the phrase-cadence and transposition lessons), both encoded data
// files built into the program.
#include <QString>

namespace tq {

inline const QString kDefinitionsFile = QStringLiteral(":/data/definitions.txt");
inline const QString kMelodiesFile = QStringLiteral(":/data/melodies.txt");

// Reads the glossary into g.TermDefinitions: one "term:definition" line per
// row; the definition loses its outer blanks, the term keeps its own. Lines
// without a colon, or with an empty term or definition, are left out. A file
// that cannot be read shows a message and leaves the table as it was.
void GetDefinitions(const QString& path = kDefinitionsFile);

// Fills g.Melodies[n] from its section of the melodies file, unless it is
// already loaded. A melody that cannot be used (too many notes, a staff or a
// value out of range, a beam group or a bar too full) is refused with a
// message and left empty. True when the record holds a usable melody.
bool LoadMelody(int n, const QString& path = kMelodiesFile);

}  // namespace tq
