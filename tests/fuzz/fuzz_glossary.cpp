// The glossary and melody readers: every row taken has a term and a
// definition, and every melody taken fits the limits the lessons lay out.
#include "fuzz_support.h"
#include "theory/glossary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tq;
    const QString text = tqfuzz::TextOf(data, size);

    const DefinitionTable table = ParseDefinitions(text);
    TQ_FUZZ_CHECK(!table.empty());
    for (size_t i = 1; i < table.size(); ++i) {
        TQ_FUZZ_CHECK(!table[i][1].trimmed().isEmpty());
        TQ_FUZZ_CHECK(!table[i][2].isEmpty() && table[i][2] == table[i][2].trimmed());
    }

    Melody m;
    const int n = size > 0 ? data[0] % 51 : 1;
    if (ParseMelody(text, n, m)) {
        TQ_FUZZ_CHECK(m.pulse >= 1 && m.pulse <= 6);
        TQ_FUZZ_CHECK(m.nNotes >= 1 && m.nNotes <= 50);
        for (int i = 1; i <= m.nNotes; ++i) {
            const MelodyNote& note = m.notes[static_cast<size_t>(i)];
            TQ_FUZZ_CHECK(note.staffNumber >= 2 && note.staffNumber <= 5);
            TQ_FUZZ_CHECK(note.noteValue >= 0 && note.noteValue <= 5 && note.nDots >= 0 && note.nDots <= 2);
            TQ_FUZZ_CHECK(note.pitch >= -32768 && note.pitch <= 32767);
        }
    }
    return 0;
}
