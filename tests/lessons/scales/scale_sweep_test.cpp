// Every scale written up and down that lessons 18, 19, 21, 22 and 24-33 can
// ask, answered as music theory spells it and graded: every key the lessons
// draw, every form (major, harmonic and melodic minor), every clef and both
// ways of writing the signs, from every degree a lesson starts on. The right
// answer is spelled here from the test's own statement of the theory, never
// from the program's; each graded exercise is then spoilt by one sign on
// each scale, which must turn red with no note before it. The other scale
// and key lessons are swept alike: key names (9, 11, 16, 23), key relations
// (35), signatures and degree notes (10, 12-15), octaves (17, 20, 30, 34)
// and chromatic scales (36).
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "lessons/scales/complete_scales.h"
#include "lessons/scales/scale_answers.h"
#include "palettes/palette_tools.h"
#include "platform/numeric.h"
#include "support/sweep_tally.h"
#include "support/theory_reference.h"
#include "symbols/engraving.h"

namespace scale_sweep_test {

using namespace tq;

namespace {

enum class Form { Major, Harmonic, Melodic };

// The signs a note can carry, as the Accidentals palette names them.
enum Sign { kNone = 0, kSharp = 1, kFlat = 2, kDoubleFlat = 3, kDoubleSharp = 4, kNatural = 5, kNaturalSharp = 6 };

// The sign that makes a note sound `alter` on its own.
int SignFor(int alter) {
    switch (alter) {
        case -2: return kDoubleFlat;
        case -1: return kFlat;
        case 1: return kSharp;
        case 2: return kDoubleSharp;
        default: return kNatural;
    }
}

// Where each clef writes its signature's signs, sharps F C G D A E B and
// flats B E A D G C F, as pitches (letter C 0 .. B 6, octave). The tenor
// clef's sharps start low, so that none needs a leger line.
struct SignPlace {
    int letter, octave;
};
const std::vector<SignPlace>& SignPlaces(tqref::Clef clef, bool sharps) {
    static const std::vector<SignPlace> kTrebleSharps{{3, 5}, {0, 5}, {4, 5}, {1, 5}, {5, 4}, {2, 5}, {6, 4}};
    static const std::vector<SignPlace> kTrebleFlats{{6, 4}, {2, 5}, {5, 4}, {1, 5}, {4, 4}, {0, 5}, {3, 4}};
    static const std::vector<SignPlace> kBassSharps{{3, 3}, {0, 3}, {4, 3}, {1, 3}, {5, 2}, {2, 3}, {6, 2}};
    static const std::vector<SignPlace> kBassFlats{{6, 2}, {2, 3}, {5, 2}, {1, 3}, {4, 2}, {0, 3}, {3, 2}};
    static const std::vector<SignPlace> kAltoSharps{{3, 4}, {0, 4}, {4, 4}, {1, 4}, {5, 3}, {2, 4}, {6, 3}};
    static const std::vector<SignPlace> kAltoFlats{{6, 3}, {2, 4}, {5, 3}, {1, 4}, {4, 3}, {0, 4}, {3, 3}};
    static const std::vector<SignPlace> kTenorSharps{{3, 3}, {0, 4}, {4, 3}, {1, 4}, {5, 3}, {2, 4}, {6, 3}};
    switch (clef) {
        case tqref::Clef::Treble: return sharps ? kTrebleSharps : kTrebleFlats;
        case tqref::Clef::Bass: return sharps ? kBassSharps : kBassFlats;
        case tqref::Clef::Alto: return sharps ? kAltoSharps : kAltoFlats;
        case tqref::Clef::Tenor: break;
    }
    return sharps ? kTenorSharps : kAltoFlats;
}

// One note of the answer: its step above the bottom line, its sound, the
// sign written on it, its degree 1..7 and whether it is on the way down.
struct ScaleNoteRef {
    int step;
    tqref::Pitch pitch;
    int sign;
    int degree;
    bool down;
};

// How a note on the line of a double sign just before it takes back one of
// its sharps or flats: with the single sign alone, as modern engraving
// writes it, or with the natural and the sign, as older engraving does.
// Both name the same note.
enum class AfterDouble { SingleSign, NaturalAndSign };
QString AfterDoubleName(AfterDouble w) {
    return w == AfterDouble::SingleSign ? "single sign after a double sign" : "natural and sign after a double sign";
}

// The fifteen notes of a scale from degree `first` up an octave and down
// again, the first on the staff's lowest lines. A harmonic minor raises
// its seventh both ways; a melodic minor raises its sixth and seventh going
// up and writes the sign that cancels them coming down (after a double
// sharp, as `afterDouble` says). With the signature a note carries a sign
// only where its sound differs from the signature's; without it every note
// that is not natural carries its own.
std::vector<ScaleNoteRef> SpellScale(const tqref::Key& key, int fifths, Form form, int first, tqref::Clef clef,
                                     bool signature, AfterDouble afterDouble = AfterDouble::NaturalAndSign) {
    auto scaleOf = [&](bool down) {
        if (form == Form::Major) return tqref::Scale::Major;
        if (form == Form::Harmonic) return tqref::Scale::HarmonicMinor;
        return down ? tqref::Scale::NaturalMinor : tqref::Scale::MelodicMinorUp;
    };
    const int lowest = tqref::StaffStep(clef, tqref::Degree(key, first, scaleOf(false), 4));
    const int octave = 4 - (lowest - tqref::Mod(lowest, 7)) / 7;
    std::vector<ScaleNoteRef> notes;
    for (int j = 0; j < 15; ++j) {
        const bool down = j > 7;
        const int degree = first + (down ? 14 - j : j);
        const tqref::Pitch p = tqref::Degree(key, degree, scaleOf(down), octave);
        const int d = tqref::Mod(degree - 1, 7) + 1;
        int sign = kNone;
        if (form == Form::Melodic && down && (d == 6 || d == 7))
            sign = p.alter == -1                               ? kFlat
                   : p.alter == 0                              ? kNatural
                   : afterDouble == AfterDouble::SingleSign    ? kSharp
                                                               : kNaturalSharp;
        else if (signature)
            sign = p.alter == tqref::SignatureAlter(fifths, p.letter) ? kNone : SignFor(p.alter);
        else
            sign = p.alter == 0 ? kNone : SignFor(p.alter);
        notes.push_back({tqref::StaffStep(clef, p), p, sign, d, down});
    }
    return notes;
}

// Whether a scale comes down from a double sharp on the line it went up
// by: a melodic minor whose natural sixth or seventh is itself sharp.
bool ComesDownFromADoubleSharp(const tqref::Key& key, Form form) {
    if (form != Form::Melodic) return false;
    return tqref::Degree(key, 6, tqref::Scale::NaturalMinor).alter == 1 ||
           tqref::Degree(key, 7, tqref::Scale::NaturalMinor).alter == 1;
}

// Which note of a scale a near miss spoils. Coming down: a harmonic
// minor's leading note; else the first sign written that is no melodic
// cancel; else the seventh. Going up: the first sign written; else the
// second note.
size_t NearMissNote(const std::vector<ScaleNoteRef>& notes, Form form, bool down) {
    if (!down) {
        for (size_t n = 1; n < 8; ++n)
            if (notes[n].sign != kNone) return n;
        return 1;
    }
    size_t seventhDown = 8;
    for (size_t n = 8; n < notes.size(); ++n)
        if (notes[n].degree == 7) seventhDown = n;
    if (form == Form::Harmonic) return seventhDown;
    for (size_t n = 8; n < notes.size(); ++n)
        if (notes[n].sign != kNone && !(form == Form::Melodic && notes[n].degree >= 6)) return n;
    return seventhDown;
}
// The spoilt sign: none where a sign is written, else a sharp on a natural
// note and a natural on one the signature alters.
int SpoiltSign(const ScaleNoteRef& n) {
    if (n.sign != kNone) return kNone;
    return n.pitch.alter == 0 ? kSharp : kNatural;
}

// What one lesson draws and grades.
struct SweepRow {
    int lesson;
    int counters;  // exercises 2 .. counters + 1, each its own clef and signs
    std::vector<int> majors, minors;
    bool fromDegree;    // the scale starts on the key's drawn degree
    bool degreeWorded;  // the drawn degree names the scale (29), which still runs from its tonic
    bool slurs, labels, noteValues;
};

std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int k = from; k <= to; ++k) r.push_back(k);
    return r;
}
std::vector<int> FourToSeven() { return {-7, -6, -5, -4, 5, 6, 7}; }

const std::vector<SweepRow>& SweepRows() {
    static const std::vector<SweepRow> kRows = {
        {18, 4, Range(-4, 4), {}, false, false, true, true, true},
        {19, 4, FourToSeven(), {}, false, false, true, false, true},
        {21, 4, Range(-7, 7), {}, false, false, true, false, false},
        {22, 8, Range(-7, 7), {}, true, false, true, false, false},
        {24, 8, {}, Range(-4, 4), false, false, false, true, false},
        {25, 8, {}, Range(-4, 4), false, false, true, false, false},
        {26, 4, {}, FourToSeven(), false, false, true, false, false},
        {27, 4, Range(-4, 4), Range(-7, 4), false, false, false, false, false},
        {28, 8, {}, Range(-7, 7), true, false, true, false, false},
        {29, 8, {}, Range(-7, 7), false, true, true, false, false},
        {31, 8, {}, Range(-7, 7), false, false, false, false, false},
        {32, 8, {}, Range(-7, 7), true, false, false, false, false},
        {33, 8, Range(-4, 4), Range(-7, 4), false, false, false, false, false},
    };
    return kRows;
}

// What one item asks, read from what the exercise shows.
struct Asked {
    int fifths;
    bool minor;
    Form form;
    int first;   // the degree the scale starts on
    int worded;  // the degree the wording names (29), else 0
};

struct ScaleSweepTest : tqtest::ScaleLessonTest {
    QString Instruction() { return (*frm.lblLessonName)->toPlainText(); }

    tqref::Clef NamedRefClef() {
        const QString text = Instruction();
        if (text.contains("treble")) return tqref::Clef::Treble;
        if (text.contains("bass")) return tqref::Clef::Bass;
        if (text.contains("alto")) return tqref::Clef::Alto;
        return tqref::Clef::Tenor;
    }
    static int ClefCode(tqref::Clef c) {
        switch (c) {
            case tqref::Clef::Treble: return kHiddenTreble;
            case tqref::Clef::Bass: return kHiddenBass;
            case tqref::Clef::Alto: return kHiddenAlto;
            case tqref::Clef::Tenor: break;
        }
        return kHiddenTenor;
    }

    Asked AskedOf(const SweepRow& row, int item) {
        const MusicKey& key = frm.ChordSymbol(item);
        const QString caption = frm.lblMusic.IsLoaded(item) ? frm.lblMusic(item).Caption.v() : QString();
        Form form = Form::Major;
        if (caption.contains("harmonic")) form = Form::Harmonic;
        if (caption.contains("melodic")) form = Form::Melodic;
        Asked a{key.KeyScale, form != Form::Major, form, 1, 0};
        if (row.lesson == 27 || row.lesson == 33) {
            // The minors are named by the first scale: its relative minor
            // shares its signature; its tonic minor shares its tonic.
            const tqref::Key major = tqref::MajorKeyOf(frm.ChordSymbol(1).KeyScale);
            if (caption.startsWith("Its relative minor")) a.fifths = frm.ChordSymbol(1).KeyScale;
            if (caption.startsWith("Its Tonic minor")) a.fifths = tqref::FifthsOf({major.letter, major.alter, true});
        }
        if (row.fromDegree) a.first = key.RomanNumber;
        if (row.degreeWorded) a.worded = key.RomanNumber;
        return a;
    }

    void WriteSignatureRef(int item, tqref::Clef clef, int fifths) {
        const auto& places = SignPlaces(clef, fifths > 0);
        for (int n = 0; n < std::abs(fifths); ++n) {
            const SignPlace& s = places[static_cast<size_t>(n)];
            WriteSign(item, fifths > 0 ? 1 : 2, 8 - tqref::StaffStep(clef, {s.letter, s.octave, 0}));
        }
    }
    // A sign tool pressed onto a written note's head; for none, the sign
    // eraser, or where the lesson hides it the note eraser, which takes the
    // sign off first.
    void SignOnto(tq::Note& note, int sign) {
        if (sign == kNone && StudentCanChoose(PaletteId::Accidentals, QStringLiteral("Erase")))
            Tool(PaletteId::Accidentals, QStringLiteral("Erase"));
        else if (sign == kNone)
            Tool(PaletteId::Notes, QStringLiteral("Eraser"));
        else
            Tool(PaletteId::Accidentals, tqtest::AccidentalKey(sign));
        Click(note, 15.0 * note.NoteLeft + 95, 15.0 * note.NoteTop + 720);
        EXPECT_EQ(note.AccidentalName, sign);
    }
    // Slurs from the notes a semitone follows, and I under the tonics and V
    // under the dominants when `labels`.
    void MarkNotes(const std::vector<ScaleNoteRef>& scale, const std::vector<int>& notes, bool slurs, bool labels) {
        for (size_t n = 0; n < scale.size(); ++n) {
            if (labels && scale[n].degree == 1) WriteNumeral(notes[n], "I");
            if (labels && scale[n].degree == 5) WriteNumeral(notes[n], "V");
            if (slurs && n + 1 < scale.size() &&
                std::abs(tqref::Semitones(scale[n + 1].pitch) - tqref::Semitones(scale[n].pitch)) == 1)
                WriteSlur(notes[n]);
        }
    }
    void OctaveSweep(int lesson, int& cases, int& failures);
    void SignatureSweep(int lesson, int& cases, int& failures);
    void KeyNameSweep(int lesson, int& cases, int& failures);
    void RelativeKeySweep(int& cases, int& failures);
    void TechnicalNameSweep(int& cases, int& failures);
    void KeyRelationSweep(int& cases, int& failures);
    void ChromaticSweep(int& cases, int& failures);
    // A key named as the student names it: mode and tonic letter on the
    // letter-names palette, then the sign `alter` asks (none for 0) pressed
    // on the new name. Returns its index in `names`.
    int NameKey(ControlArray<MusicKey>& names, const tqref::Key& key, int alter) {
        static const char* const kLetterKeys[] = {"LetterC", "LetterD", "LetterE", "LetterF",
                                                  "LetterG", "LetterA", "LetterB"};
        const std::vector<int> before = InUseIndexes(names, kKeyNameColumn);
        ClickPaletteButton(PaletteId::LetterNames, key.minor ? "Minor" : "Major");
        ClickPaletteButton(PaletteId::LetterNames, kLetterKeys[key.letter]);
        const int added = tqtest::NewIndexIn(before, InUseIndexes(names, kKeyNameColumn));
        EXPECT_GT(added, 0);
        if (added && alter != 0) {
            ClickPaletteButton(PaletteId::Accidentals, alter > 0 ? "Sharp" : "Flat");
            Click(names(added), 20, 20);
        }
        return added;
    }

    // The clef, the signature when asked, the scale, and the slurs and
    // labels the lesson grades. Returns the notes' indexes.
    std::vector<int> Answer(const SweepRow& row, int item, const Asked& a, const std::vector<ScaleNoteRef>& scale) {
        const tqref::Clef clef = NamedRefClef();
        WriteClefOfCode(item, ClefCode(clef));
        if (Instruction().contains("correct")) WriteSignatureRef(item, clef, a.fifths);
        const QString value = row.noteValues ? CaptionValue(item) : QStringLiteral("Whole");
        std::vector<int> notes;
        for (const ScaleNoteRef& n : scale) notes.push_back(WriteNote(item, n.step, value, tqtest::AccidentalKey(n.sign)));
        MarkNotes(scale, notes, row.slurs, row.labels);
        return notes;
    }

    // The elements of the exercise marked red or given a reason.
    int Marked() {
        int n = 0;
        auto count = [&n](const Control& c) { n += c.ForeColor != vbBlack || !c.ToolTipText.v().isEmpty(); };
        for (int i = 1; i <= frm.StaffLines.UBound(); ++i) {
            if (frm.ChordSymbol.IsLoaded(i)) count(frm.ChordSymbol(i));
            if (frm.lblMusic.IsLoaded(i)) n += frm.lblMusic(i).ForeColor != vbBlack;
        }
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) count(frm.NoteSymbol(i));
        for (int i : InUseIndexes(frm.PhraseMark, kPhraseColumn)) count(frm.PhraseMark(i));
        for (int i : InUseIndexes(frm.ClefSymbol, kClefColumn)) count(frm.ClefSymbol(i));
        for (int i : InUseIndexes(frm.KeySign, kKeySignColumn)) count(frm.KeySign(i));
        for (int i : InUseIndexes(frm.ChordRoman, kRomanColumn)) count(frm.ChordRoman(i));
        return n;
    }

    // What a scale item shows: its key (which carries the item's verdict),
    // caption, wording, notes, slurs and degree labels.
    std::vector<const Control*> ItemControls(int item, const std::vector<int>& notes) {
        std::vector<const Control*> r{&frm.ChordSymbol(item)};
        if (frm.lblMusic.IsLoaded(item)) r.push_back(&frm.lblMusic(item));
        if (frm.lblAs.IsLoaded(item)) r.push_back(&frm.lblAs(item));
        if (frm.AccidentalSymbol.IsLoaded(item)) r.push_back(&frm.AccidentalSymbol(item));
        for (int n : notes) r.push_back(&frm.NoteSymbol(n));
        const QString tag = QString::number(item);
        for (int i : InUseIndexes(frm.PhraseMark, kPhraseColumn))
            if (frm.PhraseMark.IsLoaded(i) && frm.PhraseMark(i).Tag.v() == tag) r.push_back(&frm.PhraseMark(i));
        for (int i : InUseIndexes(frm.ChordRoman, kRomanColumn))
            if (frm.ChordRoman.IsLoaded(i) && frm.ChordRoman(i).Tag.v() == tag) r.push_back(&frm.ChordRoman(i));
        return r;
    }
    // The points a scale's notes earn when every pitch is right, with the
    // key signature or with accidentals: all a scale loses for one wrong
    // sign, its other flags (stems, values, labels, slurs) standing.
    static double PitchPoints(int lesson, bool signature) {
        switch (lesson) {
            case 17: return signature ? 4.0 : 8.0;
            case 18: return signature ? 8.0 : 16.0;
            case 19: return signature ? 12.0 : 20.0;
            case 20: case 30: case 34: return signature ? 10.7 : 14.7;
            case 27: case 31: case 32: case 33: return signature ? 21.4 : 29.4;
            default: return signature ? 17.4 : 25.4;
        }
    }

    // Plays lesson row `row` until every drawn value was answered: each
    // exercise's clef and signs, each key, each form, each degree. Only an
    // exercise that brings a value not met yet is answered. Counts the
    // graded cases and those graded against theory.
    void Sweep(const SweepRow& row, int& cases, int& failures);
};

QString FormName(Form f) { return f == Form::Major ? "major" : f == Form::Harmonic ? "harmonic" : "melodic"; }

void ScaleSweepTest::Sweep(const SweepRow& row, int& cases, int& failures) {
    QSet<QString> wanted, met;
    for (int c = 2; c < 2 + row.counters; ++c) wanted.insert(QString("exercise %1").arg(c));
    for (int k : row.majors) wanted.insert(QString("major %1").arg(k));
    // Every minor key in each form where TONQUILL_SMOKE_SEEDS asks for the
    // long sweep; else every minor key and each form.
    const bool everyPair = !qgetenv("TONQUILL_SMOKE_SEEDS").isEmpty();
    for (int k : row.minors) {
        for (const char* form : {"melodic", "harmonic"}) {
            if (row.lesson == 26 && QString(form) == "harmonic") continue;
            wanted.insert(everyPair ? QString("%1 %2").arg(form).arg(k) : QString("form %1").arg(form));
        }
        if (!everyPair) wanted.insert(QString("minor %1").arg(k));
    }
    if (row.fromDegree || row.degreeWorded)
        for (int d = 1; d <= 7; ++d) wanted.insert(QString("degree %1").arg(d));
    // A melodic minor coming down from a double sharp, written both ways: in
    // every such key where TONQUILL_SMOKE_SEEDS asks, else once each.
    auto afterDoubleValue = [&](AfterDouble w, int fifths) {
        return everyPair ? QString("%1 %2").arg(AfterDoubleName(w)).arg(fifths) : AfterDoubleName(w);
    };
    for (int k : row.minors)
        if (ComesDownFromADoubleSharp(tqref::KeyOf(k, true), Form::Melodic))
            for (AfterDouble w : {AfterDouble::SingleSign, AfterDouble::NaturalAndSign})
                wanted.insert(afterDoubleValue(w, k));
    auto missing = [&] { return QSet<QString>(wanted).subtract(met); };

    Open(row.lesson, Mode::Practice, 20261216u);
    int spoilt = 0;
    for (int round = 0; round < 400 && !missing().isEmpty(); ++round) {
        const int counter = 2 + round % row.counters;
        Generate(counter);
        std::vector<Asked> asked;
        std::vector<AfterDouble> afterDouble;
        QStringList values{QString("exercise %1").arg(counter)};
        for (int i = 1; i <= 3; ++i) {
            const Asked a = AskedOf(row, i);
            asked.push_back(a);
            // The single sign where this key has not come down that way yet.
            afterDouble.push_back(missing().contains(afterDoubleValue(AfterDouble::SingleSign, a.fifths))
                                      ? AfterDouble::SingleSign
                                      : AfterDouble::NaturalAndSign);
            if (ComesDownFromADoubleSharp(tqref::KeyOf(a.fifths, a.minor), a.form))
                values << afterDoubleValue(afterDouble.back(), a.fifths);
            values << QString("%1 %2").arg(FormName(a.form)).arg(a.fifths);
            if (a.minor) values << QString("minor %1").arg(a.fifths) << QString("form %1").arg(FormName(a.form));
            if (row.fromDegree) values << QString("degree %1").arg(a.first);
            if (row.degreeWorded) values << QString("degree %1").arg(a.worded);
        }
        bool brings = false;
        for (const QString& v : values) brings = brings || missing().contains(v);
        if (!brings) continue;
        for (const QString& v : values) met.insert(v);

        SCOPED_TRACE(testing::Message() << "lesson " << row.lesson << " exercise " << counter << " round " << round
                                        << ": " << Instruction().toStdString());
        const tqref::Clef clef = NamedRefClef();
        const bool signature = Instruction().contains("correct");
        std::vector<std::vector<ScaleNoteRef>> scales;
        std::vector<std::vector<int>> notes;
        for (int i = 1; i <= 3; ++i) {
            const Asked& a = asked[static_cast<size_t>(i - 1)];
            const AfterDouble w = afterDouble[static_cast<size_t>(i - 1)];
            SCOPED_TRACE(testing::Message() << "scale " << i << ": " << tqref::Name(tqref::KeyOf(a.fifths, a.minor))
                                            << " " << FormName(a.form).toStdString() << " from " << a.first
                                            << (ComesDownFromADoubleSharp(tqref::KeyOf(a.fifths, a.minor), a.form)
                                                    ? ", " + AfterDoubleName(w).toStdString()
                                                    : std::string()));
            const tqref::Key key = tqref::KeyOf(a.fifths, a.minor);
            if (row.degreeWorded) {
                // The wording names a note of the key by its degree.
                const tqref::Pitch named = tqref::Degree(
                    key, a.worded, a.form == Form::Harmonic ? tqref::Scale::HarmonicMinor : tqref::Scale::NaturalMinor);
                EXPECT_TRUE(frm.lblMusic(i).Caption.v().endsWith(QChar(tqref::kLetters[named.letter])))
                    << frm.lblMusic(i).Caption.v().toStdString();
            }
            scales.push_back(SpellScale(key, a.fifths, a.form, a.first, clef, signature, w));
            notes.push_back(Answer(row, i, a, scales.back()));
        }
        // Right: full marks and nothing red.
        PressStop();
        ++cases;
        EXPECT_EQ(Score(), "100%");
        EXPECT_EQ(Marked(), 0);
        if (Score() != "100%" || Marked() != 0) ++failures;

        // One sign spoilt on each scale in turn, on the way down or, every
        // other exercise, on the way up: that note red and every note before
        // it black, the scale's key "Incorrect scale.", nothing red on the
        // other scales, and the score down by that scale's pitch points.
        const bool down = spoilt++ % 2 == 0;
        for (int item = 1; item <= 3; ++item) {
            ++cases;
            const auto& scale = scales[static_cast<size_t>(item - 1)];
            const size_t n = NearMissNote(scale, asked[static_cast<size_t>(item - 1)].form, down);
            const std::vector<int>& itemNotes = notes[static_cast<size_t>(item - 1)];
            tq::Note& note = frm.NoteSymbol(itemNotes[n]);
            SCOPED_TRACE(testing::Message() << "scale " << item << " spoilt at note " << n + 1);
            const int before = tqtest::SweepTally::FailedChecks();
            SignOnto(note, SpoiltSign(scale[n]));
            PressStop();
            ExpectMarked(note, "Incorrect note.");
            ExpectMarked(frm.ChordSymbol(item), "Incorrect scale.");
            int redBefore = 0;
            for (size_t m = 0; m < n; ++m) redBefore += frm.NoteSymbol(itemNotes[m]).ForeColor != vbBlack;
            EXPECT_EQ(redBefore, 0);
            ExpectSpoiltAlone(ItemControls(item, itemNotes), 100.2 - PitchPoints(row.lesson, signature));
            if (tqtest::SweepTally::FailedChecks() > before) ++failures;
            SignOnto(note, scale[n].sign);
        }
    }
    EXPECT_TRUE(missing().isEmpty()) << "lesson " << row.lesson
                                     << " never drew: " << QStringList(missing().values()).join(", ").toStdString();
}

// One octave in one direction (lessons 17, 20, 30 and 34): eight notes from
// degree `first` up, or from the upper tonic down; signs as SpellScale
// writes them.
std::vector<ScaleNoteRef> SpellOctave(const tqref::Key& key, int fifths, Form form, int first, bool up,
                                      tqref::Clef clef, bool signature) {
    const tqref::Scale scale = form == Form::Major      ? tqref::Scale::Major
                               : form == Form::Harmonic ? tqref::Scale::HarmonicMinor
                                                        : tqref::Scale::MelodicMinorUp;
    const int lowest = tqref::StaffStep(clef, tqref::Degree(key, first, scale, 4));
    const int octave = 4 - (lowest - tqref::Mod(lowest, 7)) / 7;
    std::vector<ScaleNoteRef> notes;
    for (int j = 0; j < 8; ++j) {
        const int degree = first + (up ? j : 7 - j);
        const tqref::Pitch p = tqref::Degree(key, degree, scale, octave);
        int sign = kNone;
        if (signature)
            sign = p.alter == tqref::SignatureAlter(fifths, p.letter) ? kNone : SignFor(p.alter);
        else
            sign = p.alter == 0 ? kNone : SignFor(p.alter);
        notes.push_back({tqref::StaffStep(clef, p), p, sign, tqref::Mod(degree - 1, 7) + 1, !up});
    }
    return notes;
}

// The near miss of an octave: its first written sign dropped, else its
// second note raised.
size_t OctaveNearMiss(const std::vector<ScaleNoteRef>& notes) {
    for (size_t n = 0; n < notes.size(); ++n)
        if (notes[n].sign != kNone) return n;
    return 1;
}

void ScaleSweepTest::OctaveSweep(int lesson, int& cases, int& failures) {
    const bool given = lesson == 30 || lesson == 34;  // the notes stand; the student gives them clef and signs
    const int counters = lesson == 17 ? 8 : 4;
    const std::vector<tqref::Clef> clefs =
        lesson == 34 ? std::vector<tqref::Clef>{tqref::Clef::Treble, tqref::Clef::Bass, tqref::Clef::Alto,
                                                tqref::Clef::Tenor}
                     : std::vector<tqref::Clef>{tqref::Clef::Treble, tqref::Clef::Bass};
    QSet<QString> wanted, met;
    for (int c = 2; c < 2 + counters; ++c)
        if (!given) wanted.insert(QString("exercise %1").arg(c));
    for (int k = lesson == 17 ? -4 : -7; k <= (lesson == 17 ? 4 : 7); ++k) {
        wanted.insert(QString("major %1").arg(k));
        if (given) wanted.insert(QString("harmonic %1").arg(k)), wanted.insert(QString("melodic %1").arg(k));
    }
    if (lesson != 17)
        for (int d = 1; d <= 7; ++d) wanted.insert(QString("degree %1").arg(d));
    if (given)
        for (tqref::Clef c : clefs) wanted.insert(QString("clef %1").arg(int(c)));
    auto missing = [&] { return QSet<QString>(wanted).subtract(met); };

    Open(lesson, Mode::Practice, 20261216u);
    for (int round = 0; round < 400 && !missing().isEmpty(); ++round) {
        const int counter = 2 + round % counters;
        Generate(counter);
        struct OctaveItem {
            tqref::Key key;
            int fifths;
            Form form;
            int first;
            tqref::Clef clef;
        };
        std::vector<OctaveItem> items;
        QStringList values;
        if (!given) values << QString("exercise %1").arg(counter);
        for (int i = 1; i <= 6; ++i) {
            const MusicKey& k = frm.ChordSymbol(i);
            const QString caption = frm.lblMusic(i).Caption;
            const Form form = !given || k.ScaleMode == 0 ? Form::Major
                              : caption.startsWith("harmonic") ? Form::Harmonic
                                                               : Form::Melodic;
            OctaveItem item{tqref::KeyOf(k.KeyScale, form != Form::Major), k.KeyScale, form, given ? k.RomanNumber.v() : 1,
                            NamedRefClef()};
            if (given) {
                // The clef in which the first given note is the first degree.
                const int u = RoundHalfEven((frm.NoteSymbol(0).Top + 1800.0 * ((i - 1) / 2) -
                                             frm.NoteSymbol(8 * (i - 1) + 1).Top) / 75);
                const int letter = tqref::Degree(item.key, item.first, tqref::Scale::Major).letter;
                int fits = 0;
                for (tqref::Clef c : clefs)
                    if (tqref::PitchAtStep(c, u).letter == letter) item.clef = c, ++fits;
                EXPECT_EQ(fits, 1) << "item " << i;
                values << QString("clef %1").arg(int(item.clef));
            }
            items.push_back(item);
            values << QString("%1 %2").arg(FormName(form)).arg(k.KeyScale);
            if (lesson != 17) values << QString("degree %1").arg(k.RomanNumber.v());
        }
        bool brings = false;
        for (const QString& v : values) brings = brings || missing().contains(v);
        if (!brings) continue;
        for (const QString& v : values) met.insert(v);

        SCOPED_TRACE(testing::Message() << "lesson " << lesson << " exercise " << counter << " round " << round << ": "
                                        << Instruction().toStdString());
        const bool signature = Instruction().contains("correct");
        const bool up = given || lesson == 20 || Instruction().contains("ascending");
        std::vector<std::vector<ScaleNoteRef>> scales;
        std::vector<std::vector<int>> notes;
        for (int i = 1; i <= 6; ++i) {
            const OctaveItem& a = items[static_cast<size_t>(i - 1)];
            SCOPED_TRACE(testing::Message() << "scale " << i << ": " << tqref::Name(a.key) << " "
                                            << FormName(a.form).toStdString() << " from " << a.first);
            if (lesson == 20) {
                // The wording names the key by one of its notes and its degree.
                const tqref::Pitch named = tqref::Degree(a.key, frm.ChordSymbol(i).RomanNumber, tqref::Scale::Major);
                EXPECT_TRUE(frm.lblMusic(i).Caption.v().endsWith(QChar(tqref::kLetters[named.letter])));
                EXPECT_EQ(frm.AccidentalSymbol(i).AccidentalSign.v(),
                          named.alter == 0 ? kNone : named.alter > 0 ? kSharp : kFlat);
            }
            scales.push_back(SpellOctave(a.key, a.fifths, a.form, a.first, up, a.clef, signature));
            const auto& scale = scales.back();
            WriteClefOfCode(i, ClefCode(a.clef));
            if (signature) WriteSignatureRef(i, a.clef, a.fifths);
            std::vector<int> written;
            if (given) {
                for (int j = 0; j < 8; ++j) {
                    const int index = 8 * (i - 1) + j + 1;
                    written.push_back(index);
                    if (scale[static_cast<size_t>(j)].sign != kNone)
                        SignOnto(frm.NoteSymbol(index), scale[static_cast<size_t>(j)].sign);
                }
            } else {
                const QString value = lesson == 17 ? CaptionValue(i) : QStringLiteral("Whole");
                for (const ScaleNoteRef& n : scale)
                    written.push_back(WriteNote(i, n.step, value, tqtest::AccidentalKey(n.sign)));
                MarkNotes(scale, written, lesson == 17, lesson == 17);
            }
            notes.push_back(written);
        }
        PressStop();
        ++cases;
        EXPECT_EQ(Score(), "100%");
        EXPECT_EQ(Marked(), 0);
        if (Score() != "100%" || Marked() != 0) ++failures;

        // Each octave spoilt in turn: that note red, the notes before it
        // black, nothing red on the other octaves.
        for (int i = 1; i <= 6; ++i) {
            ++cases;
            const auto& scale = scales[static_cast<size_t>(i - 1)];
            const size_t n = OctaveNearMiss(scale);
            const std::vector<int>& itemNotes = notes[static_cast<size_t>(i - 1)];
            tq::Note& note = frm.NoteSymbol(itemNotes[n]);
            SCOPED_TRACE(testing::Message() << "scale " << i << " spoilt at note " << n + 1);
            const int before = tqtest::SweepTally::FailedChecks();
            SignOnto(note, SpoiltSign(scale[n]));
            PressStop();
            ExpectMarked(note, "Incorrect note.");
            ExpectMarked(frm.ChordSymbol(i), "Incorrect scale.");
            int redBefore = 0;
            for (size_t m = 0; m < n; ++m) redBefore += frm.NoteSymbol(itemNotes[m]).ForeColor != vbBlack;
            EXPECT_EQ(redBefore, 0);
            ExpectSpoiltAlone(ItemControls(i, itemNotes), 100.2 - PitchPoints(lesson, signature));
            if (tqtest::SweepTally::FailedChecks() > before) ++failures;
            SignOnto(note, scale[n].sign);
        }
    }
    EXPECT_TRUE(missing().isEmpty()) << "lesson " << lesson
                                     << " never drew: " << QStringList(missing().values()).join(", ").toStdString();
}

// Lessons 10 and 12 (a key signature on each of 16 staves) and 13-15 (on
// each of 12 staves, the note of a degree of the key, with the signature or,
// in 15, with accidentals only). Every exercise is answered right but for
// one staff, whose signature has its last sign a step too high (or a stray
// sharp where none is due), or whose note takes the wrong sign.
void ScaleSweepTest::SignatureSweep(int lesson, int& cases, int& failures) {
    const bool notes = lesson >= 13;
    const bool signatures = lesson != 15;
    const int items = notes ? 12 : 16;
    const int widest = lesson == 10 || lesson == 13 ? 4 : 7;
    QSet<QString> wanted, met;
    for (int c = 2; c <= 7; ++c) wanted.insert(QString("exercise %1").arg(c));
    for (int k = -widest; k <= widest; ++k)
        for (const char* mode : {"major", "minor"}) wanted.insert(QString("%1 %2").arg(mode).arg(k));
    if (notes)
        for (int d : lesson == 13 ? std::vector<int>{1, 5} : std::vector<int>{1, 2, 3, 4, 5, 6, 7}) {
            wanted.insert(QString("degree %1").arg(d));
            wanted.insert(QString("minor degree %1").arg(d));
        }
    auto missing = [&] { return QSet<QString>(wanted).subtract(met); };

    Open(lesson, Mode::Practice, 20261216u);
    int spoilt = 0;
    for (int round = 0; round < 400 && !missing().isEmpty(); ++round) {
        const int counter = 2 + round % 6;
        Generate(counter);
        QStringList values{QString("exercise %1").arg(counter)};
        for (int i = 1; i <= items; ++i) {
            const MusicKey& k = frm.ChordSymbol(i);
            values << QString("%1 %2").arg(k.ScaleMode == 1 ? "minor" : "major").arg(k.KeyScale);
            if (notes) {
                values << QString("degree %1").arg(frm.ChordRoman(i).RomanNumber.v());
                if (k.ScaleMode == 1) values << QString("minor degree %1").arg(frm.ChordRoman(i).RomanNumber.v());
            }
        }
        bool brings = false;
        for (const QString& v : values) brings = brings || missing().contains(v);
        if (!brings) continue;
        for (const QString& v : values) met.insert(v);
        SCOPED_TRACE(testing::Message() << "lesson " << lesson << " exercise " << counter << " round " << round);

        const int wrong = 1 + spoilt++ % items;
        // The exercise is laid out without Go, which would set the palettes
        // afresh: the sign tool of the last exercise is put down by hand.
        if (notes) Tool(PaletteId::Notes, QStringLiteral("Eraser"));
        struct Written {
            int note = 0;
        };
        std::vector<Written> written(static_cast<size_t>(items) + 1);
        for (int i = 1; i <= items; ++i) {
            const MusicKey& k = frm.ChordSymbol(i);
            const int fifths = k.KeyScale;
            const bool minor = k.ScaleMode == 1;
            const tqref::Clef clef = frm.ClefSymbol(i).Clef == clefBass ? tqref::Clef::Bass : tqref::Clef::Treble;
            const bool spoil = i == wrong;
            if (signatures) {
                const auto& places = SignPlaces(clef, fifths > 0);
                for (int n = 0; n < std::abs(fifths); ++n) {
                    const SignPlace& p = places[static_cast<size_t>(n)];
                    const int up = spoil && !notes && n + 1 == std::abs(fifths) ? 1 : 0;
                    WriteSign(i, fifths > 0 ? 1 : 2, 8 - tqref::StaffStep(clef, {p.letter, p.octave, 0}) - up);
                }
                if (spoil && !notes && fifths == 0) {
                    const SignPlace& p = SignPlaces(clef, true)[0];
                    WriteSign(i, 1, 8 - tqref::StaffStep(clef, {p.letter, p.octave, 0}));
                }
            }
            if (!notes) continue;
            const int degree = frm.ChordRoman(i).RomanNumber;
            const tqref::Pitch p = tqref::Degree(tqref::KeyOf(fifths, minor), degree,
                                                 minor ? tqref::Scale::HarmonicMinor : tqref::Scale::Major);
            const int plain = signatures ? tqref::SignatureAlter(fifths, p.letter) : 0;
            int sign = p.alter == plain ? kNone : SignFor(p.alter);
            if (spoil) sign = sign != kNone ? kNone : p.alter == 0 ? kSharp : kNatural;
            const tqref::Pitch bottom = tqref::BottomLine(clef);
            written[static_cast<size_t>(i)].note =
                WriteNote(i, tqref::Mod(p.letter - bottom.letter, 7), "Whole", tqtest::AccidentalKey(sign));
        }
        PressStop();
        cases += 2;
        const double each = notes ? 8.334 : 6.25;
        const QString expected = QString::number(int((items - 1) * each)) + "%";
        EXPECT_EQ(Score(), expected);
        int othersMarked = 0;
        for (int i = 1; i <= items; ++i) {
            if (i == wrong) continue;
            othersMarked += frm.ChordSymbol(i).ForeColor != vbBlack;
            if (notes) othersMarked += frm.NoteSymbol(written[static_cast<size_t>(i)].note).ForeColor != vbBlack;
        }
        for (int n : InUseIndexes(frm.KeySign, kKeySignColumn))
            othersMarked += frm.KeySign(n).Tag.v() != QString::number(wrong) && frm.KeySign(n).ForeColor != vbBlack;
        EXPECT_EQ(othersMarked, 0);
        bool spoiltRed = false;
        if (notes) {
            spoiltRed = frm.NoteSymbol(written[static_cast<size_t>(wrong)].note).ForeColor != vbBlack;
        } else {
            for (int n : InUseIndexes(frm.KeySign, kKeySignColumn))
                spoiltRed = spoiltRed || (frm.KeySign(n).Tag.v() == QString::number(wrong) &&
                                          frm.KeySign(n).ToolTipText.v() == "Incorrect Key Signature.");
        }
        EXPECT_TRUE(spoiltRed) << "staff " << wrong;
        std::vector<const Control*> spoiltItem{&frm.ChordSymbol(wrong)};
        // A degree note's item: the note and the degree it is asked as.
        if (notes) spoiltItem.push_back(&frm.NoteSymbol(written[static_cast<size_t>(wrong)].note));
        if (notes) spoiltItem.push_back(&frm.ChordRoman(wrong));
        for (int n : InUseIndexes(frm.KeySign, kKeySignColumn))
            if (frm.KeySign(n).Tag.v() == QString::number(wrong)) spoiltItem.push_back(&frm.KeySign(n));
        ExpectSpoiltAlone(spoiltItem, int((items - 1) * each));
        // The right staves count whole; the spoilt one is the only fault.
        if (othersMarked) ++failures;
        if (Score() != expected || !spoiltRed) ++failures;
    }
    EXPECT_TRUE(missing().isEmpty()) << "lesson " << lesson
                                     << " never drew: " << QStringList(missing().values()).join(", ").toStdString();
}

// Lessons 9 and 11: the key of each of 16 signatures named with the palettes
// (mode, tonic letter, the tonic's sign pressed on the name), one line of
// each exercise named with its tonic's sign wrong.
void ScaleSweepTest::KeyNameSweep(int lesson, int& cases, int& failures) {
    const int widest = lesson == 9 ? 4 : 7;
    QSet<QString> wanted, met;
    for (int c = 2; c <= 5; ++c) wanted.insert(QString("exercise %1").arg(c));
    for (int k = -widest; k <= widest; ++k)
        for (const char* mode : {"major", "minor"}) wanted.insert(QString("%1 %2").arg(mode).arg(k));
    auto missing = [&] { return QSet<QString>(wanted).subtract(met); };

    Open(lesson, Mode::Practice, 20261216u);
    int spoilt = 0;
    for (int round = 0; round < 400 && !missing().isEmpty(); ++round) {
        const int counter = 2 + round % 4;
        Generate(counter);
        const bool minor = Instruction().contains("Minor");
        QStringList values{QString("exercise %1").arg(counter)};
        for (int p = 1; p <= 16; ++p) values << QString("%1 %2").arg(minor ? "minor" : "major").arg(frm.KeySign(p).KeyNewMajor.v());
        bool brings = false;
        for (const QString& v : values) brings = brings || missing().contains(v);
        if (!brings) continue;
        for (const QString& v : values) met.insert(v);
        SCOPED_TRACE(testing::Message() << "lesson " << lesson << " exercise " << counter << " round " << round);

        const int wrong = 1 + spoilt++ % 16;
        std::vector<int> names(17, 0);
        for (int p = 1; p <= 16; ++p) {
            const tqref::Key key = tqref::KeyOf(frm.KeySign(p).KeyNewMajor, minor);
            const int added = NameKey(frm.ChordSymbol, key, p == wrong ? (key.alter == 0 ? 1 : 0) : key.alter);
            ASSERT_GT(added, 0);
            names[static_cast<size_t>(p)] = added;
        }
        PressStop();
        cases += 2;
        EXPECT_EQ(Score(), "93%");  // 15 lines of 6.25
        int othersMarked = 0;
        for (int p = 1; p <= 16; ++p)
            if (p != wrong) othersMarked += frm.ChordSymbol(names[static_cast<size_t>(p)]).ForeColor != vbBlack;
        EXPECT_EQ(othersMarked, 0);
        const Control& spoiltName = frm.ChordSymbol(names[static_cast<size_t>(wrong)]);
        EXPECT_NE(spoiltName.ForeColor, vbBlack);
        EXPECT_FALSE(spoiltName.ToolTipText.v().isEmpty());
        ExpectSpoiltAlone({&spoiltName}, 93);
        if (othersMarked) ++failures;
        if (Score() != "93%" || spoiltName.ForeColor == vbBlack) ++failures;
    }
    EXPECT_TRUE(missing().isEmpty()) << "lesson " << lesson
                                     << " never drew: " << QStringList(missing().values()).join(", ").toStdString();
}

// Lesson 23: the relative key of each of 24 given keys named with the
// palettes, one of them with its tonic's sign wrong.
void ScaleSweepTest::RelativeKeySweep(int& cases, int& failures) {
    QSet<QString> wanted, met;
    for (int k = -4; k <= 4; ++k)
        for (const char* mode : {"major", "minor"}) wanted.insert(QString("%1 %2").arg(mode).arg(k));
    auto missing = [&] { return QSet<QString>(wanted).subtract(met); };
    Open(23, Mode::Practice, 20261216u);
    int spoilt = 0;
    for (int round = 0; round < 400 && !missing().isEmpty(); ++round) {
        Generate(2 + round % 2);
        QStringList values;
        for (int a = 1; a <= 24; ++a)
            values << QString("%1 %2").arg(frm.ChordSymbol(a).ScaleMode == 1 ? "minor" : "major").arg(frm.ChordSymbol(a).KeyScale.v());
        bool brings = false;
        for (const QString& v : values) brings = brings || missing().contains(v);
        if (!brings) continue;
        for (const QString& v : values) met.insert(v);
        SCOPED_TRACE(testing::Message() << "lesson 23 round " << round);

        const int wrong = 1 + spoilt++ % 24;
        int wrongName = 0;
        for (int a = 1; a <= 24; ++a) {
            // The relative key shares the signature and has the other mode.
            const tqref::Key key = tqref::KeyOf(frm.ChordSymbol(a).KeyScale, frm.ChordSymbol(a).ScaleMode == 0);
            const int named = NameKey(frm.ChordRoman, key, a == wrong ? (key.alter == 0 ? 1 : 0) : key.alter);
            ASSERT_GT(named, 0);
            if (a == wrong) wrongName = named;
        }
        PressStop();
        cases += 2;
        EXPECT_EQ(Score(), "95%");  // 23 lines of 4.16667
        int othersMarked = 0;
        for (int a = 1; a <= 24; ++a)
            if (a != wrong) othersMarked += frm.ChordSymbol(a).ForeColor != vbBlack;
        EXPECT_EQ(othersMarked, 0);
        ExpectMarked(frm.ChordSymbol(wrong), "Incorrect relation.");
        ExpectSpoiltAlone({&frm.ChordSymbol(wrong), &frm.ChordRoman(wrongName)}, 23 * 4.16667, 0.001);
        if (othersMarked) ++failures;
        if (Score() != "95%" || frm.ChordSymbol(wrong).ForeColor == vbBlack) ++failures;
    }
    EXPECT_TRUE(missing().isEmpty()) << "lesson 23 never drew: "
                                     << QStringList(missing().values()).join(", ").toStdString();
}

// The Degree palette's buttons: the seven technical names (lesson 16) and
// the eight key relations (lesson 35), by degree and by relation code.
const char* const kDegreeButtons[] = {"",         "Tonic",      "Super Tonic", "Mediant",
                                      "Sub Dominant", "Dominant", "Sub Mediant", "Leading Tone"};
const char* const kRelationButtons[] = {"", "RMaj", "RMin", "TonicMaj", "TonicMin", "EMaj", "EMin", "ERMaj", "ERMin"};

// The staff step of a note's head (0 the bottom line), read from where it
// is drawn.
int StepOfNote(const tq::Note& note, const tq::Staff& staff) {
    const double head = note.Top + 15.0 * note.NoteTop + tq::symbols::kHeadCentreY;
    const double step = tqtest::StepY(staff, 0) - tqtest::StepY(staff, 1);
    return RoundHalfEven((tqtest::StepY(staff, 0) - head) / step);
}

// Lesson 16: twelve signatures, each with a note, in the treble clef
// (exercise 1) or the bass clef (2). Each is answered with the palettes:
// the major key of the signature and the note's degree in that major key.
// One item of each exercise is spoilt, by turns: its degree one too high,
// its key named with the tonic's sign wrong, or its key named as the
// relative minor, which has the signature but is not the major key asked.
void ScaleSweepTest::TechnicalNameSweep(int& cases, int& failures) {
    const char* const kClefNames[] = {"treble", "bass"};
    QSet<QString> wanted, met;
    Open(16, Mode::Practice, 20261216u);
    // The note stands from ten steps above the template's to four below.
    const int templateStep = StepOfNote(frm.NoteSymbol(0), frm.StaffLines(0));
    for (const char* c : kClefNames) {
        for (int k = -7; k <= 7; ++k) wanted.insert(QString("%1 key %2").arg(c).arg(k));
        for (int d = 1; d <= 7; ++d) wanted.insert(QString("%1 degree %2").arg(c).arg(d));
        for (int s = templateStep - 4; s <= templateStep + 10; ++s) wanted.insert(QString("%1 step %2").arg(c).arg(s));
    }
    auto missing = [&] { return QSet<QString>(wanted).subtract(met); };
    const bool minorNames = StudentCanChoose(PaletteId::LetterNames, QStringLiteral("Minor"));
    EXPECT_TRUE(minorNames);

    int spoilt = 0;
    for (int round = 0; round < 200 && !missing().isEmpty(); ++round) {
        const int counter = 2 + round % 2;
        Generate(counter);
        struct Item {
            int fifths;
            tqref::Clef clef;
            int step;
            int degree;
        };
        std::vector<Item> items;
        QStringList values;
        for (int i = 1; i <= 12; ++i) {
            Item it{frm.KeySign(i).KeyNewMajor, frm.ClefSymbol(i).Clef == clefBass ? tqref::Clef::Bass
                                                                                      : tqref::Clef::Treble,
                    StepOfNote(frm.NoteSymbol(i), frm.StaffLines(i)), 0};
            EXPECT_EQ(it.clef, counter == 2 ? tqref::Clef::Treble : tqref::Clef::Bass) << "item " << i;
            // The note carries no sign: it sounds as the signature gives its
            // letter, which is a note of the major key.
            EXPECT_EQ(frm.NoteSymbol(i).AccidentalName.v(), kNone) << "item " << i;
            const tqref::Key tonic = tqref::MajorKeyOf(it.fifths);
            const int letter = tqref::PitchAtStep(it.clef, it.step).letter;
            it.degree = tqref::Mod(letter - tonic.letter, 7) + 1;
            EXPECT_EQ(tqref::Degree(tonic, it.degree, tqref::Scale::Major).alter, tqref::SignatureAlter(it.fifths, letter));
            items.push_back(it);
            const char* c = kClefNames[it.clef == tqref::Clef::Bass];
            values << QString("%1 key %2").arg(c).arg(it.fifths) << QString("%1 degree %2").arg(c).arg(it.degree)
                   << QString("%1 step %2").arg(c).arg(it.step);
        }
        bool brings = false;
        for (const QString& v : values) brings = brings || missing().contains(v);
        if (!brings) continue;
        for (const QString& v : values) met.insert(v);
        SCOPED_TRACE(testing::Message() << "lesson 16 exercise " << counter << " round " << round);

        const int wrong = 1 + spoilt % 12;
        const int spoil = spoilt++ % 3;
        const bool wrongKey = spoil == 1, wrongMode = spoil == 2;
        std::vector<int> names(13, 0), degrees(13, 0);
        for (int i = 1; i <= 12; ++i) {
            const Item& it = items[static_cast<size_t>(i - 1)];
            const tqref::Key key = tqref::KeyOf(it.fifths, minorNames && wrongMode && i == wrong);
            const bool spoilKey = wrongKey && i == wrong;
            names[static_cast<size_t>(i)] = NameKey(frm.ChordSymbol, key, spoilKey ? (key.alter == 0 ? 1 : 0) : key.alter);
            ASSERT_GT(names[static_cast<size_t>(i)], 0);
            EXPECT_EQ(frm.ChordSymbol(names[static_cast<size_t>(i)]).Left, frm.LineBase(i).X1) << "item " << i;
            const std::vector<int> before = InUseIndexes(frm.ChordRoman, kDegreeNameColumn);
            const int degree = !wrongKey && !wrongMode && i == wrong ? it.degree % 7 + 1 : it.degree;
            ClickPaletteButton(PaletteId::Tech, kDegreeButtons[degree]);
            degrees[static_cast<size_t>(i)] = tqtest::NewIndexIn(before, InUseIndexes(frm.ChordRoman, kDegreeNameColumn));
            ASSERT_GT(degrees[static_cast<size_t>(i)], 0);
            EXPECT_EQ(frm.ChordRoman(degrees[static_cast<size_t>(i)]).Left, frm.lnLeger(i).X1) << "item " << i;
        }
        PressStop();
        cases += 12;
        EXPECT_EQ(Score(), "91%");  // eleven items of 8.334, the whole part
        ExpectSpoiltAlone({&frm.ChordSymbol(names[static_cast<size_t>(wrong)]),
                           &frm.ChordRoman(degrees[static_cast<size_t>(wrong)])},
                          91);
        for (int i = 1; i <= 12; ++i) {
            SCOPED_TRACE(testing::Message() << "item " << i);
            const Control& name = frm.ChordSymbol(names[static_cast<size_t>(i)]);
            const Control& degree = frm.ChordRoman(degrees[static_cast<size_t>(i)]);
            int othersMarked = 0;
            for (const Control* c : {static_cast<const Control*>(&frm.KeySign(i)),
                                     static_cast<const Control*>(&frm.ClefSymbol(i)),
                                     static_cast<const Control*>(&frm.StaffLines(i))})
                othersMarked += c->ForeColor != vbBlack;
            bool graded = othersMarked == 0;
            if (i != wrong) {
                graded = graded && name.ForeColor == vbBlack && degree.ForeColor == vbBlack;
                EXPECT_TRUE(graded) << "a right item marked";
            } else if (wrongKey || wrongMode) {
                ExpectMarked(name, wrongMode ? "Incorrect key mode." : "Incorrect Key Signature.");
                ExpectUnmarked(degree);
                graded = graded && name.ForeColor != vbBlack && degree.ForeColor == vbBlack;
            } else {
                ExpectUnmarked(name);
                ExpectMarked(degree, "Incorrect Technical name.");
                graded = graded && name.ForeColor == vbBlack && degree.ForeColor != vbBlack;
            }
            EXPECT_EQ(othersMarked, 0);
            if (!graded) ++failures;
        }
        if (Score() != "91%") ++failures;
    }
    EXPECT_TRUE(missing().isEmpty()) << "lesson 16 never drew: "
                                     << QStringList(missing().values()).join(", ").toStdString();
}

// What key A is to key B, as music theory names it: the code of its tile
// (1 relative major .. 8 enharmonic of the relative minor); 0 when none or
// more than one relation holds.
int RelationOf(const tqref::Key& a, const tqref::Key& b) {
    auto sound = [](const tqref::Key& k) { return tqref::Mod(tqref::kNaturalSemitones[k.letter] + k.alter, 12); };
    auto enharmonic = [&](const tqref::Key& x, const tqref::Key& y) {
        return x.minor == y.minor && sound(x) == sound(y) && x.letter != y.letter;
    };
    const int minorA = a.minor ? 1 : 0;
    // The relative key shares the signature: its tonic lies a minor third
    // below a major tonic, or above a minor one.
    const tqref::Key relativeOfA = a.minor ? tqref::Key{tqref::Spell({a.letter, 4, a.alter}, 3, 3).letter,
                                                        tqref::Spell({a.letter, 4, a.alter}, 3, 3).alter, false}
                                           : tqref::Key{tqref::Spell({a.letter, 4, a.alter}, -3, -3).letter,
                                                        tqref::Spell({a.letter, 4, a.alter}, -3, -3).alter, true};
    std::vector<int> codes;
    if (relativeOfA == b) codes.push_back(1 + minorA);
    if (a.minor != b.minor && a.letter == b.letter && a.alter == b.alter) codes.push_back(3 + minorA);
    if (enharmonic(a, b)) codes.push_back(5 + minorA);
    if (enharmonic(relativeOfA, b)) codes.push_back(7 + minorA);
    return codes.size() == 1 ? codes.front() : 0;
}

// Lesson 35: sixteen questions "How is" key A "Related to" key B "?", each
// answered with the relation tile theory names; one question of each
// exercise answered with the next relation. Every key A in both modes is
// met with every relation the lesson asks of it: relative and tonic (where
// the tonic key has a signature) for every key, enharmonic and the
// enharmonic of the relative for keys of five to seven sharps or flats.
void ScaleSweepTest::KeyRelationSweep(int& cases, int& failures) {
    QSet<QString> wanted, met;
    for (int a = -7; a <= 7; ++a)
        for (bool minor : {false, true}) {
            const tqref::Key key = tqref::KeyOf(a, minor);
            const QString mode = minor ? "minor" : "major";
            wanted.insert(QString("%1 %2 relative").arg(mode).arg(a));
            if (tqref::FifthsOf({key.letter, key.alter, !minor}) != 99)
                wanted.insert(QString("%1 %2 tonic").arg(mode).arg(a));
            if (std::abs(a) >= 5) {
                wanted.insert(QString("%1 %2 enharmonic").arg(mode).arg(a));
                wanted.insert(QString("%1 %2 enharmonic of the relative").arg(mode).arg(a));
            }
        }
    auto missing = [&] { return QSet<QString>(wanted).subtract(met); };
    const char* const kKinds[] = {"", "relative", "relative", "tonic", "tonic", "enharmonic", "enharmonic",
                                  "enharmonic of the relative", "enharmonic of the relative"};

    Open(35, Mode::Practice, 20261216u);
    int spoilt = 0;
    for (int round = 0; round < 400 && !missing().isEmpty(); ++round) {
        Generate(2 + round % 2);
        std::vector<int> codes(17, 0);
        QStringList values;
        for (int i = 1; i <= 16; ++i) {
            const MusicKey& a = frm.ChordSymbol(i);
            const MusicKey& b = frm.ChordRoman(i);
            const tqref::Key keyA = tqref::KeyOf(a.KeyScale, a.ScaleMode == 1);
            const tqref::Key keyB = tqref::KeyOf(b.KeyScale, b.ScaleMode == 1);
            const int code = RelationOf(keyA, keyB);
            EXPECT_NE(code, 0) << tqref::Name(keyA) << " and " << tqref::Name(keyB);
            codes[static_cast<size_t>(i)] = code;
            values << QString("%1 %2 %3").arg(keyA.minor ? "minor" : "major").arg(a.KeyScale.v()).arg(kKinds[code]);
        }
        bool brings = false;
        for (const QString& v : values) brings = brings || missing().contains(v);
        if (!brings) continue;
        for (const QString& v : values) met.insert(v);
        SCOPED_TRACE(testing::Message() << "lesson 35 round " << round);

        const int wrong = 1 + spoilt++ % 16;
        for (int i = 1; i <= 16; ++i) {
            const int code = codes[static_cast<size_t>(i)];
            const std::vector<int> before = InUseIndexes(frm.lblResult, kResultColumn);
            ClickPaletteButton(PaletteId::Tech, kRelationButtons[i == wrong ? code % 8 + 1 : code]);
            const int tile = tqtest::NewIndexIn(before, InUseIndexes(frm.lblResult, kResultColumn));
            ASSERT_GT(tile, 0);
            EXPECT_EQ(frm.lblResult(tile).Left, frm.LineBase(i).X1) << "question " << i;
        }
        PressStop();
        cases += 16;
        EXPECT_EQ(Score(), "93%");  // fifteen questions of 6.25
        ExpectSpoiltAlone({&frm.lblMusic(wrong), &frm.ChordSymbol(wrong), &frm.lblAs(wrong), &frm.ChordRoman(wrong),
                           &frm.lblPunc(wrong)},
                          93.75);
        for (int i = 1; i <= 16; ++i) {
            SCOPED_TRACE(testing::Message() << "question " << i);
            const std::vector<const Control*> sentence{&frm.lblMusic(i), &frm.ChordSymbol(i), &frm.lblAs(i),
                                                       &frm.ChordRoman(i), &frm.lblPunc(i)};
            int red = 0;
            for (const Control* c : sentence) {
                red += c->ForeColor != vbBlack;
                if (i == wrong) ExpectMarked(*c, "Incorrect Relative name.");
                else ExpectUnmarked(*c);
            }
            if (i == wrong ? red != 5 : red != 0) ++failures;
        }
        if (Score() != "93%") ++failures;
    }
    EXPECT_TRUE(missing().isEmpty()) << "lesson 35 never drew: "
                                     << QStringList(missing().values()).join(", ").toStdString();
}

// One note of a chromatic scale: its staff step, its sound and the sign
// written on it.
struct ChromaticNoteRef {
    int step;
    tqref::Pitch pitch;
    int sign;
};

// The chromatic scale of the major key whose tonic is `tonic`, up an octave
// by semitones and down again, 25 notes, its first on the staff's lowest
// lines. Each note is a degree of the major scale or one altered a
// semitone, spelled from the degree's letter:
// - harmonic, the same both ways: 1, flat 2, 2, flat 3, 3, 4, sharp 4, 5,
//   flat 6, 6, flat 7, 7, 8, so that the tonic and dominant stand once;
// - melodic: up with every degree but the third and seventh raised (by a
//   sharp, or a natural cancelling a flat of the key), down with every
//   degree but the fourth and the tonic lowered (by a flat, or a natural
//   cancelling a sharp of the key).
// A note on the letter of the note before always carries its sign (a
// natural, or after a double sharp or flat the single sign, alone or with
// its natural as `afterDouble` says); otherwise a note carries a sign where
// its sound differs from the signature (when written) or from natural.
std::vector<ChromaticNoteRef> SpellChromatic(const tqref::Key& tonic, bool harmonic, tqref::Clef clef, int fifths,
                                             bool signature, AfterDouble afterDouble = AfterDouble::NaturalAndSign) {
    struct Interval {
        int number, semitones;
    };
    static const std::vector<Interval> kHarmonic{{1, 0}, {2, 1}, {2, 2},  {3, 3},  {3, 4},  {4, 5}, {4, 6},
                                                 {5, 7}, {6, 8}, {6, 9}, {7, 10}, {7, 11}, {8, 12}};
    static const std::vector<Interval> kMelodicUp{{1, 0}, {1, 1}, {2, 2},  {2, 3},  {3, 4},  {4, 5}, {4, 6},
                                                  {5, 7}, {5, 8}, {6, 9}, {6, 10}, {7, 11}, {8, 12}};
    static const std::vector<Interval> kMelodicDown{{8, 12}, {7, 11}, {7, 10}, {6, 9}, {6, 8}, {5, 7}, {5, 6},
                                                    {4, 5},  {3, 4},  {3, 3},  {2, 2}, {2, 1}, {1, 0}};
    std::vector<Interval> order = harmonic ? kHarmonic : kMelodicUp;
    if (harmonic)
        for (int n = 11; n >= 0; --n) order.push_back(kHarmonic[static_cast<size_t>(n)]);
    else
        order.insert(order.end(), kMelodicDown.begin() + 1, kMelodicDown.end());

    const int lowest = tqref::StaffStep(clef, {tonic.letter, 4, tonic.alter});
    const tqref::Pitch first{tonic.letter, 4 - (lowest - tqref::Mod(lowest, 7)) / 7, tonic.alter};
    std::vector<ChromaticNoteRef> notes;
    for (const Interval& iv : order) {
        const tqref::Pitch p = tqref::Spell(first, iv.number, iv.semitones);
        int sign = kNone;
        if (!notes.empty() && tqref::Steps(notes.back().pitch) == tqref::Steps(p)) {
            const int before = notes.back().pitch.alter;
            const bool older = afterDouble == AfterDouble::NaturalAndSign;
            sign = p.alter == 0                               ? kNatural
                   : older && p.alter == -1 && before == -2 ? 7  // natural-flat
                   : older && p.alter == 1 && before == 2   ? kNaturalSharp
                                                            : SignFor(p.alter);
        } else if (signature) {
            sign = p.alter == tqref::SignatureAlter(fifths, p.letter) ? kNone : SignFor(p.alter);
        } else {
            sign = p.alter == 0 ? kNone : SignFor(p.alter);
        }
        notes.push_back({tqref::StaffStep(clef, p), p, sign});
    }
    return notes;
}

// Whether a note of the scale follows a double sign on its line with a
// single one.
bool FollowsADoubleSign(const std::vector<ChromaticNoteRef>& notes) {
    for (size_t n = 1; n < notes.size(); ++n)
        if (tqref::Steps(notes[n].pitch) == tqref::Steps(notes[n - 1].pitch) &&
            std::abs(notes[n - 1].pitch.alter) == 2 && std::abs(notes[n].pitch.alter) == 1)
            return true;
    return false;
}

// Lesson 36: three chromatic scales an exercise, each clef once harmonic
// and once melodic, every harmonic scale with or without its key signature
// as its remark asks. Every key is met in every form and every clef (with
// TONQUILL_SMOKE_SEEDS, in every form in every clef). Then each scale is
// spoilt by one note: written without the sign that gives its pitch, going
// up or coming down, or, in a melodic scale, written on the letter below
// with a raised sign coming down; that note red, none before it.
void ScaleSweepTest::ChromaticSweep(int& cases, int& failures) {
    const char* const kClefNames[] = {"treble", "bass", "alto", "tenor"};
    const char* const kForms[] = {"harmonic with its signature", "harmonic", "melodic"};
    const bool everyTriple = !qgetenv("TONQUILL_SMOKE_SEEDS").isEmpty();
    QSet<QString> wanted, met;
    for (const char* c : kClefNames)
        for (const char* f : kForms) {
            wanted.insert(QString("%1 %2").arg(c, f));
            for (int k = -7; k <= 7; ++k) {
                if (everyTriple) {
                    wanted.insert(QString("%1 %2 %3").arg(c, f).arg(k));
                } else {
                    wanted.insert(QString("%1 key %2").arg(f).arg(k));
                    wanted.insert(QString("%1 key %2").arg(c).arg(k));
                }
            }
        }
    for (int k = -7; k <= 7; ++k) {
        wanted.insert(QString("melodic respelled %1").arg(k));
        wanted.insert(QString("harmonic respelled %1").arg(k));
    }
    // Every scale with a note after a double sign on its line, written with
    // the single sign and with the natural and sign.
    auto afterDoubleValue = [](AfterDouble w, bool harmonic, int fifths) {
        return QString("%1 %2 %3").arg(harmonic ? "harmonic" : "melodic", AfterDoubleName(w)).arg(fifths);
    };
    for (bool harmonic : {true, false})
        for (int k = -7; k <= 7; ++k)
            if (FollowsADoubleSign(SpellChromatic(tqref::MajorKeyOf(k), harmonic, tqref::Clef::Treble, k, false)))
                for (AfterDouble w : {AfterDouble::SingleSign, AfterDouble::NaturalAndSign})
                    wanted.insert(afterDoubleValue(w, harmonic, k));
    auto missing = [&] { return QSet<QString>(wanted).subtract(met); };

    Open(36, Mode::Practice, 20261216u);
    // The near misses take turns, a round of the eight exercises each: in
    // harmonic exercises a sign dropped going up or coming down, or the
    // raised fourth going up written as the lowered fifth, the same sound on
    // the letter above; in melodic ones, every other round, the lowered
    // seventh coming down written as the raised sixth, the same sound on the
    // letter below, and between them a sign dropped.
    for (int round = 0; round < 4000 && !missing().isEmpty(); ++round) {
        const int counter = 2 + round % 8;
        Generate(counter);
        const tqref::Clef clef = NamedRefClef();
        const QString clefName = kClefNames[static_cast<int>(clef)];
        struct Item {
            tqref::Key tonic;
            int fifths;
            bool harmonic, signature;
            AfterDouble afterDouble;
        };
        std::vector<Item> items;
        const bool harmonic = counter % 2 == 0;
        // 0: a sign dropped going up, 1: coming down, 2: a note respelled.
        const int miss = harmonic ? round / 8 % 3 : round / 8 % 2 == 0 ? 2 : round / 16 % 2;
        QStringList values;
        for (int i = 1; i <= 3; ++i) {
            // The scale is named by its first note: the caption's letter and
            // the sign after it.
            const QString caption = frm.lblMusic(i).Caption;
            const int sign = frm.AccidentalSymbol(i).AccidentalSign;
            Item it{{tqref::LetterIndex(caption.back().toLatin1()), sign == kSharp ? 1 : sign == kFlat ? -1 : 0, false},
                    0, caption.contains("harmonic"), frm.lblAs(i).Visible, AfterDouble::NaturalAndSign};
            it.fifths = tqref::FifthsOf(it.tonic);
            // The single sign where this scale has not come down that way yet.
            if (missing().contains(afterDoubleValue(AfterDouble::SingleSign, it.harmonic, it.fifths)))
                it.afterDouble = AfterDouble::SingleSign;
            if (wanted.contains(afterDoubleValue(it.afterDouble, it.harmonic, it.fifths)))
                values << afterDoubleValue(it.afterDouble, it.harmonic, it.fifths);
            EXPECT_EQ(it.fifths, frm.ChordSymbol(i).KeyScale.v()) << caption.toStdString();
            EXPECT_EQ(it.harmonic, harmonic);
            EXPECT_TRUE(it.harmonic || !it.signature) << "a melodic scale asks for no signature";
            items.push_back(it);
            const QString form = kForms[it.harmonic ? (it.signature ? 0 : 1) : 2];
            values << QString("%1 %2").arg(clefName, form) << QString("%1 %2 %3").arg(clefName, form).arg(it.fifths)
                   << QString("%1 key %2").arg(form).arg(it.fifths) << QString("%1 key %2").arg(clefName).arg(it.fifths);
            if (miss == 2) values << QString("%1 respelled %2").arg(harmonic ? "harmonic" : "melodic").arg(it.fifths);
        }
        bool brings = false;
        for (const QString& v : values) brings = brings || missing().contains(v);
        if (!brings) continue;
        for (const QString& v : values) met.insert(v);
        SCOPED_TRACE(testing::Message() << "lesson 36 exercise " << counter << " round " << round << ": "
                                        << Instruction().toStdString());

        std::vector<std::vector<ChromaticNoteRef>> scales;
        std::vector<std::vector<int>> notes;
        double points = 0;  // what the spoilt exercise keeps: clefs and signatures
        for (int i = 1; i <= 3; ++i) {
            const Item& it = items[static_cast<size_t>(i - 1)];
            WriteClefOfCode(i, ClefCode(clef));
            if (it.signature) WriteSignatureRef(i, clef, it.fifths);
            points += it.signature ? 12 : 4;
            scales.push_back(SpellChromatic(it.tonic, it.harmonic, clef, it.fifths, it.signature, it.afterDouble));
            std::vector<int> written;
            for (const ChromaticNoteRef& n : scales.back())
                written.push_back(WriteNote(i, n.step, "Whole", tqtest::AccidentalKey(n.sign)));
            notes.push_back(written);
        }
        auto itemMarked = [&](int i) {
            int n = 0;
            for (int note : notes[static_cast<size_t>(i - 1)]) n += frm.NoteSymbol(note).ForeColor != vbBlack;
            for (const Control* c : {static_cast<const Control*>(&frm.lblMusic(i)),
                                     static_cast<const Control*>(&frm.lblAs(i)),
                                     static_cast<const Control*>(&frm.AccidentalSymbol(i))})
                n += c->ForeColor != vbBlack;
            return n;
        };
        PressStop();
        EXPECT_EQ(Score(), "100%");
        EXPECT_EQ(Marked(), 0);
        int wrongItems = 0;
        for (int i = 1; i <= 3; ++i) {
            ++cases;
            const Item& it = items[static_cast<size_t>(i - 1)];
            std::string firstRed;
            const auto& itemNotes = notes[static_cast<size_t>(i - 1)];
            for (size_t n = 0; n < itemNotes.size() && firstRed.empty(); ++n)
                if (frm.NoteSymbol(itemNotes[n]).ForeColor != vbBlack)
                    firstRed = "note " + std::to_string(n + 1) + " " +
                               tqref::Name(scales[static_cast<size_t>(i - 1)][n].pitch) + ": " +
                               frm.NoteSymbol(itemNotes[n]).ToolTipText.v().toStdString();
            EXPECT_EQ(itemMarked(i), 0) << "scale " << i << ": " << tqref::Name(it.tonic) << " "
                                        << (it.harmonic ? "harmonic" : "melodic") << (it.signature ? " signature" : "")
                                        << ", " << AfterDoubleName(it.afterDouble).toStdString() << ", first red "
                                        << firstRed;
            if (itemMarked(i)) ++wrongItems;
        }
        failures += wrongItems;
        if (wrongItems == 0 && Score() != "100%") ++failures;

        std::vector<size_t> spoiltAt;
        std::vector<QString> reasons;
        for (int i = 1; i <= 3; ++i) {
            const Item& it = items[static_cast<size_t>(i - 1)];
            const auto& scale = scales[static_cast<size_t>(i - 1)];
            std::vector<int>& itemNotes = notes[static_cast<size_t>(i - 1)];
            if (miss == 2) {
                // Melodic: the lowered seventh coming down (note 15) on the
                // letter below; harmonic: the raised fourth going up (note 7)
                // on the letter above.
                const size_t n = it.harmonic ? 6 : 14;
                const tqref::Pitch p = scale[n].pitch;
                tqref::Pitch q = tqref::StepsAbove(p, it.harmonic ? 1 : -1);
                q.alter = tqref::Semitones(p) - tqref::Semitones(q);
                const int plain = it.signature ? tqref::SignatureAlter(it.fifths, q.letter) : 0;
                tq::Note& written = frm.NoteSymbol(itemNotes[n]);
                const double x = written.HeadRect().center().x();
                EraseNote(written);
                const int respelled = PressNoteAt(i, {x, tqtest::StepY(frm.StaffLines(i), tqref::StaffStep(clef, q))},
                                                  "Whole", q.alter == plain ? kNone : SignFor(q.alter));
                ASSERT_GT(respelled, 0);
                itemNotes[n] = respelled;
                spoiltAt.push_back(n);
                // The harmonic scale's dominant then stands twice.
                reasons.push_back(it.harmonic ? "Incorrect Tonic Dominant placement." : "Incorrect accidental.");
                continue;
            }
            // The first note of that half whose sign gives its pitch.
            const bool down = miss != 0;
            size_t n = down ? 13 : 1;
            for (; n < (down ? 24u : 12u); ++n) {
                const ChromaticNoteRef& r = scale[n];
                const int plain = it.signature ? tqref::SignatureAlter(it.fifths, r.pitch.letter) : 0;
                if (r.sign != kNone && r.pitch.alter != plain) break;
            }
            SignOnto(frm.NoteSymbol(itemNotes[n]), kNone);
            spoiltAt.push_back(n);
            reasons.push_back("Incorrect pitch or missing accidental.");
        }
        PressStop();
        // A grading again keeps the first score in sight; the new one is the
        // exercise's.
        EXPECT_NEAR(frm.ExerciseScore, points, 1e-6);
        // Every scale spoilt: their notes and wording red, every clef and
        // signature black and kept.
        std::vector<const Control*> scaleItems;
        for (int i = 1; i <= 3; ++i) {
            for (const Control* c : {static_cast<const Control*>(&frm.lblMusic(i)),
                                     static_cast<const Control*>(&frm.lblAs(i)),
                                     static_cast<const Control*>(&frm.AccidentalSymbol(i)),
                                     static_cast<const Control*>(&frm.ChordSymbol(i))})
                scaleItems.push_back(c);
            for (int n : notes[static_cast<size_t>(i - 1)]) scaleItems.push_back(&frm.NoteSymbol(n));
        }
        ExpectSpoiltAlone(scaleItems, points, 1e-6);
        for (int i = 1; i <= 3; ++i) {
            ++cases;
            const size_t n = spoiltAt[static_cast<size_t>(i - 1)];
            const QString& reason = reasons[static_cast<size_t>(i - 1)];
            const std::vector<int>& itemNotes = notes[static_cast<size_t>(i - 1)];
            SCOPED_TRACE(testing::Message() << "scale " << i << " spoilt at note " << n + 1);
            const tq::Note& note = frm.NoteSymbol(itemNotes[n]);
            ExpectMarked(note, reason);
            EXPECT_NE(frm.lblMusic(i).ForeColor, vbBlack);
            int redBefore = 0;
            for (size_t m = 0; m < n; ++m) redBefore += frm.NoteSymbol(itemNotes[m]).ForeColor != vbBlack;
            EXPECT_EQ(redBefore, 0);
            if (note.ForeColor == vbBlack || note.ToolTipText.v() != reason || redBefore ||
                frm.lblMusic(i).ForeColor == vbBlack)
                ++failures;
        }
    }
    EXPECT_TRUE(missing().isEmpty()) << "lesson 36 never drew: "
                                     << QStringList(missing().values()).join(", ").toStdString();
}

}  // namespace

TEST_F(ScaleSweepTest, EveryKeyNamedFromItsSignatureOrItsRelativeGradesAsTheoryHasIt) {
    for (int lesson : {9, 11}) {
        int cases = 0, failures = 0;
        KeyNameSweep(lesson, cases, failures);
        std::printf("lesson %d: %d cases, %d failed\n", lesson, cases, failures);
    }
    int cases = 0, failures = 0;
    RelativeKeySweep(cases, failures);
    std::printf("lesson 23: %d cases, %d failed\n", cases, failures);
}

TEST_F(ScaleSweepTest, EveryKeySignatureAndDegreeNoteGradesAsTheoryHasIt) {
    for (int lesson : {10, 12, 13, 14, 15}) {
        int cases = 0, failures = 0;
        SignatureSweep(lesson, cases, failures);
        std::printf("lesson %d: %d cases, %d failed\n", lesson, cases, failures);
    }
}

TEST_F(ScaleSweepTest, EveryOctaveInOneDirectionGradesAsTheoryHasIt) {
    for (int lesson : {17, 20, 30, 34}) {
        int cases = 0, failures = 0;
        OctaveSweep(lesson, cases, failures);
        std::printf("lesson %d: %d cases, %d failed\n", lesson, cases, failures);
    }
}

TEST_F(ScaleSweepTest, AHarmonicMinorsLeadingNoteWithoutItsSharpComingDownIsWrong) {
    // Lesson 27 with E major first: its relative minor, C sharp harmonic,
    // with the key signature, the B sharp written plain coming down.
    const SweepRow& row = SweepRows()[7];
    ASSERT_EQ(row.lesson, 27);
    Open(27, Mode::Practice);
    bool found = false;
    for (int round = 0; round < 200 && !found; ++round) {
        Generate(2);
        found = frm.ChordSymbol(1).KeyScale == 4 && frm.lblMusic(2).Caption.v() == "Its relative minor, harmonic";
    }
    ASSERT_TRUE(found);
    std::vector<int> bSharpDown;
    for (int i = 1; i <= 3; ++i) {
        const Asked a = AskedOf(row, i);
        auto scale = SpellScale(tqref::KeyOf(a.fifths, a.minor), a.fifths, a.form, 1, tqref::Clef::Treble, true);
        if (i == 2) {
            ASSERT_EQ(scale[8].pitch.letter, tqref::LetterIndex('B'));
            ASSERT_EQ(scale[8].sign, kSharp);
            scale[8].sign = kNone;
        }
        const auto notes = Answer(row, i, a, scale);
        if (i == 2) bSharpDown.push_back(notes[8]);
    }
    PressStop();
    // Two right scales of 33.4, and the signature (8) and clef (4) of the third.
    EXPECT_EQ(Score(), "78%");
    ExpectMarked(frm.NoteSymbol(bSharpDown[0]), "Incorrect note.");
    ExpectMarked(frm.ChordSymbol(2), "Incorrect scale.");
    ExpectUnmarked(frm.ChordSymbol(1));
    ExpectUnmarked(frm.ChordSymbol(3));
}

TEST_F(ScaleSweepTest, EveryScaleUpAndDownInEveryKeyFormAndClefGradesAsTheoryHasIt) {
    for (const SweepRow& row : SweepRows()) {
        int cases = 0, failures = 0;
        Sweep(row, cases, failures);
        std::printf("lesson %d: %d cases, %d failed\n", row.lesson, cases, failures);
    }
}

TEST_F(ScaleSweepTest, EveryKeyAndDegreeNamedWithTheirTechnicalNamesGradesAsTheoryHasIt) {
    int cases = 0, failures = 0;
    TechnicalNameSweep(cases, failures);
    std::printf("lesson 16: %d cases, %d failed\n", cases, failures);
}

TEST_F(ScaleSweepTest, EveryRelationBetweenTwoKeysGradesAsTheoryHasIt) {
    int cases = 0, failures = 0;
    KeyRelationSweep(cases, failures);
    std::printf("lesson 35: %d cases, %d failed\n", cases, failures);
}

TEST_F(ScaleSweepTest, EveryChromaticScaleInEveryKeyFormAndClefGradesAsTheoryHasIt) {
    int cases = 0, failures = 0;
    ChromaticSweep(cases, failures);
    std::printf("lesson 36: %d cases, %d failed\n", cases, failures);
}

}  // namespace scale_sweep_test
