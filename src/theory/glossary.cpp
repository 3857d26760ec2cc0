/*
 * Turns the decoded glossary and melody texts into the tables in g that the lessons read.
 * SplitLines cuts both texts into lines counted from 1. For a melody, SectionOf finds its part of
 * the text, Apply fills a blank Melody from the key=value lines, and Usable checks the result
 * against the lesson limits. LoadMelody stores a melody only after both steps succeed and reads it
 * once, while GetDefinitions replaces the whole glossary on every successful call.
 */
#include "theory/glossary.h"

#include <QHash>

#include "common/state.h"
#include "platform/modal.h"
#include "platform/numeric.h"
#include "theory/data_files.h"
#include "theory/rhythm.h"

namespace tq {

DefinitionTable ParseDefinitions(const QString& text) {
    QStringList lines;
    SplitLines(text, lines, sCrLf);
    DefinitionTable table(1);
    for (int i = 1; i < lines.size(); ++i) {
        // Only the first colon splits the line, so "a:b:c" gives the term "a" and the definition
        // "b:c".
        const qsizetype p = lines[i].indexOf(u':');
        if (p < 0) continue;
        const QString term = lines[i].left(p);
        const QString definition = lines[i].mid(p + 1).trimmed();
        if (term.trimmed().isEmpty() || definition.isEmpty()) continue;
        table.push_back({QString(), term, definition});
    }
    return table;
}

void GetDefinitions(const QString& path) {
    QString text;
    if (!ReadEncodedFile(path, text)) {
        MsgBox("Cannot read definition file." + sCrLf + "Try restarting computer, or re-install " + AppCaption(),
               vbOKOnly | vbCritical, "Error");
        return;
    }
    g.TermDefinitions = ParseDefinitions(text);
}

namespace {

// What the lessons that write melodies out can lay out.
constexpr int kMaxNotes = 50;
constexpr int kFirstStaff = 2;  // the four bars of the upper row
constexpr int kLastStaff = 5;
constexpr int kMaxBeamGroup = 6;
constexpr int kMaxNotesPerBar = 10;

// The record's numbers are 16-bit values; anything beyond cannot be a
// melody and is refused before it is converted.
constexpr int kLowestNumber = -32768;
constexpr int kHighestNumber = 32767;

// Leaves out untouched on failure; 40000, for example, is refused instead of wrapping.
bool Number(const QString& value, int& out) {
    const auto n = WholeNumberIn(Val(value), kLowestNumber, kHighestNumber);
    if (!n) return false;
    out = *n;
    return true;
}

// Returns first plus the word's place in the list: with first 0, "Quarter" gives 2. An unlisted
// word gives first - 1, which the callers test for. Letter case must match.
int WordIndex(const QString& value, std::initializer_list<const char*> words, int first) {
    int i = first;
    for (const char* w : words) {
        if (value == QLatin1String(w)) return i;
        ++i;
    }
    return first - 1;  // not listed
}

// The section of melody n: from "Melody(n)" (any letter case) to just before
// "Melody(n+1)", or to the end of the text.
QString SectionOf(const QString& text, int n) {
    // The closing parenthesis keeps a search for melody 1 from stopping at "Melody(10)".
    const QString head = QStringLiteral("Melody(%1)").arg(n);
    const qsizetype start = text.indexOf(head, 0, Qt::CaseInsensitive);
    if (start < 0) return QString();
    const qsizetype end = text.indexOf(QStringLiteral("Melody(%1)").arg(n + 1), start, Qt::CaseInsensitive);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

// Reads the lines in order, since the meaning of a line depends on those before it. A number out
// of range or a 51st pitch refuses the melody, an unlisted word leaves its numeric field as it
// was, and unknown keys are skipped.
bool Apply(const QStringList& lines, Melody& m) {
    int count = 0;
    bool metreValueTaken = false;
    for (int i = 1; i < lines.size(); ++i) {
        QString key, value;
        ParseKeyValueLine(lines[i], key, value);
        // Null until the first pitch line, so note settings ahead of it have no effect.
        MelodyNote* note = count >= 1 && count <= kMaxNotes ? &m.notes[static_cast<size_t>(count)] : nullptr;
        if (key == "pulse") {
            const int kind = WordIndex(value, {"SimpleDuple", "SimpleTriple", "SimpleQuadruple", "CompoundDuple",
                                               "CompoundTriple", "CompoundQuadruple"}, 1);
            if (kind >= 1) m.pulse = kind;
            count = 0;
            metreValueTaken = false;
        } else if (key == "noteValue") {
            const int code = WordIndex(value, {"Whole", "Half", "Quarter", "Eighth", "Sixteenth", "ThirtySecondth"}, 0);
            // The first noteValue after a pulse line belongs to the metre, later ones to the
            // current note. It counts as taken even when its word is unlisted.
            if (!metreValueTaken) {
                metreValueTaken = true;
                if (code >= 0) m.noteValue = code;
            } else if (note && code >= 0) {
                note->noteValue = code;
            }
        } else if (key == "nNotes") {
            if (!Number(value, m.nNotes)) return false;
        } else if (key == "nKey") {
            // Gives the signed count of sharps or flats: "keyC" is eighth in the list, so -7 + 7 =
            // 0.
            const int k = WordIndex(value, {"keyCFlat", "keyGFlat", "keyDFlat", "keyAFlat", "keyEFLat", "keyBFlat",
                                            "keyF", "keyC", "keyG", "keyD", "keyA", "keyE", "keyB", "keyFSharp",
                                            "keyCSharp"}, -7);
            if (k >= -7) m.nKey = k;
        } else if (key == "pitch") {
            ++count;
            if (count > kMaxNotes) return false;
            // A pulse line restarts the count without clearing the notes, so each note is blanked
            // here before its own lines fill it.
            m.notes[static_cast<size_t>(count)] = MelodyNote{};
            if (!Number(value, m.notes[static_cast<size_t>(count)].pitch)) return false;
        } else if (note && key == "staffNumber") {
            if (!Number(value, note->staffNumber)) return false;
        } else if (note && key == "nDots") {
            if (!Number(value, note->nDots)) return false;
        } else if (note && key == "leftBeam") {
            if (!Number(value, note->leftBeam)) return false;
        } else if (note && key == "rightBeam") {
            if (!Number(value, note->rightBeam)) return false;
        } else if (note && key == "rest") {
            note->rest = value == QLatin1String("True");
        } else if (note && key == "invisible") {
            note->invisible = value == QLatin1String("True");
        } else if (note && key == "naccidental") {
            const int a = WordIndex(value, {"mSharp", "mFlat", "mDoubleFlat", "mDoubleSharp", "mNatural"}, 1);
            if (a >= 1) note->naccidental = a;
        }
    }
    return count >= 1;
}

// The lessons divide by beat lengths and lay out bars and beams by these
// limits; a melody outside them would break the exercise.
bool Usable(const Melody& m) {
    // The pulse range is tested first, so BeatLengthInTicks is called only with a pulse from 1 to
    // 6.
    if (m.pulse < 1 || m.pulse > 6 || BeatLengthInTicks(m.pulse, m.noteValue) <= 0) return false;
    if (m.nNotes < 1 || m.nNotes > kMaxNotes) return false;
    QHash<int, int> perBar;
    int group = 0;
    for (int i = 1; i <= m.nNotes; ++i) {
        const MelodyNote& n = m.notes[static_cast<size_t>(i)];
        if (n.staffNumber < kFirstStaff || n.staffNumber > kLastStaff) return false;
        if (n.noteValue < 0 || n.noteValue > 5 || n.nDots < 0 || n.nDots > 2) return false;
        if (n.naccidental < 0 || n.naccidental > 7) return false;
        if (++perBar[n.staffNumber] > kMaxNotesPerBar) return false;
        const bool beamed = n.leftBeam > 0 || n.rightBeam > 0;
        // A left beam continues the group, a right beam alone starts one at 1, and an unbeamed
        // note sets it to 0. Four notes under one beam count 1, 2, 3, 4; a seventh would be
        // refused.
        group = beamed ? (n.leftBeam > 0 ? group + 1 : 1) : 0;
        if (group > kMaxBeamGroup) return false;
        if (n.leftBeam > 0 && n.rightBeam == 0) group = 0;
    }
    return true;
}

}  // namespace

namespace {

// m is reset first and may be left partly filled when this returns false. An empty section yields
// no lines, so Apply finds no note and refuses it.
bool ParseSection(const QString& section, Melody& m) {
    QStringList lines;
    SplitLines(section, lines, sCrLf);
    m = Melody{};
    return Apply(lines, m) && Usable(m);
}

void MelodyMessage(const QString& text) { MsgBox(text, vbOKOnly | vbExclamation, "Melody Error"); }

}  // namespace

bool ParseMelody(const QString& text, int n, Melody& m) { return ParseSection(SectionOf(text, n), m); }

bool LoadMelody(int n, const QString& path) {
    const QString cannotRead = QStringLiteral("The stored melody %1 cannot be read.").arg(n);
    if (n < 0 || n >= static_cast<int>(g.Melodies.size())) {
        MelodyMessage(cannotRead);
        return false;
    }
    Melody& record = g.Melodies[static_cast<size_t>(n)];
    // Usable accepts only pulses 1 to 6, so a nonzero pulse marks a record that is already loaded.
    if (record.pulse != 0) return true;
    QString text;
    // An unreadable file and a missing section both end as an empty string and share one message.
    const QString section = ReadEncodedFile(path, text) ? SectionOf(text, n) : QString();
    if (section.isEmpty()) {
        MelodyMessage(cannotRead);
        return false;
    }
    // Parsing into a local melody keeps a refused one out of the table, so the next call tries
    // again.
    Melody m;
    if (!ParseSection(section, m)) {
        MelodyMessage(
            QStringLiteral("The stored melody %1 cannot be used: it does not fit the staves of this lesson.").arg(n));
        return false;
    }
    record = std::move(m);
    return true;
}

}  // namespace tq
