// The scales written in rows with a sentence under each staff: every place
// of every staff filled as a student may fill it, with notes on the third
// leger line below and above, each carrying in turn every sign the lesson
// offers (in the lessons that label them a numeral under the low ones), and
// a key-signature flat on the third leger line above. Every word of every
// sentence keeps two white pixels from every note, sign, slur and numeral
// (Tonic and Dominant in turn); each numeral keeps as many from its own
// note and from every slur; the first row's ink keeps as many from the
// frame's top edge. Measured on the drawn frame as a 1024 x 768 and a
// 1366 x 768 screen lay the window out.
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "lessons/scales/scale_answers.h"
#include "platform/basic_controls.h"
#include "platform/screen.h"
#include "support/note_ink.h"
#include "symbols/accidental.h"
#include "symbols/engraving.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/phrase.h"
#include "symbols/staff.h"

namespace tqtest {
namespace leger_line_rows_test {

namespace {

using namespace tq;

constexpr unsigned kSeed = 20261212u;
constexpr int kLowest = -6, kHighest = 14;  // the third leger lines below and above
constexpr int kMostPlaces = 18;
constexpr int kKeySignHighest = -1;  // steps down from the top line: the space over it, a sign's highest place

bool Shown(const Control& c) { return c.Visible && !c.isHidden(); }


using Param = std::tuple<int, QSize>;

class ThirdLegerLineRows : public ScaleLessonTest, public testing::WithParamInterface<Param> {
protected:
    void SetUp() override { SetAvailableScreen(QRect(QPoint(), std::get<1>(GetParam()))); }
    void TearDown() override { SetAvailableScreen(QRect()); }
};

TEST_P(ThirdLegerLineRows, EveryWordKeepsTwoWhitePixelsFromTheNotesSignsAndNumeralsAround) {
    const int lesson = std::get<0>(GetParam());
    Open(lesson, Mode::Practice, kSeed);
    const bool numerals = StudentCanChoose(PaletteId::Roman, "I");
    const bool slurs = StudentCanChoose(PaletteId::Misc, "DownSlur");
    // The signs the lesson offers, taken in turn by the outer notes.
    std::vector<QString> signs;
    for (int code : {accSharp, accDoubleFlat, accFlat, accNatural, accDoubleSharp})
        if (StudentCanChoose(PaletteId::Accidentals, AccidentalKey(code))) signs.push_back(AccidentalKey(code));
    ASSERT_GE(signs.size(), 2u);
    // Exercises 2 and 3: low and high heads in turn, the other way round in
    // the second, so that each place holds each. Exercise 4, in the lessons
    // that mark semitones: each low note followed a step higher by a note
    // and the slur under them from it, the way a scale's semitone at its
    // foot is marked, then at the top of the staff a note and the slur over
    // it to the signed note on the third leger line.
    for (int counter : {2, 3, 4}) {
        const bool pairs = counter == 4;
        if (pairs && !slurs) break;
        Generate(counter);
        const int staves = frm.StaffLines.UBound();
        ASSERT_GE(staves, 3);
        int lowNotes = 0, highNotes = 0;
        std::vector<int> keySigns;
        int numeralsWritten = 0;
        for (int s = 1; s <= staves; ++s) {
            if (const int k = WriteSign(s, 2, kKeySignHighest)) keySigns.push_back(k);
            int previous = 0;
            for (int k = 0; k < kMostPlaces; ++k) {
                const bool below = pairs ? k % 4 < 2 : (k + counter) % 2 == 0;
                const bool outer = !pairs || k % 2 == (below ? 0 : 1);
                const int step = below ? kLowest + (outer ? 0 : 1) : kHighest - (outer ? 0 : 1);
                const bool signed_ = outer;
                const QString sign = signed_ ? signs[static_cast<size_t>(k / 2 + s) % signs.size()] : QString();
                const int n = WriteNote(s, step, "Whole", sign);
                if (!n) break;
                if (outer) (below ? lowNotes : highNotes) += 1;
                if (below && outer && numerals) WriteNumeral(n, numeralsWritten++ % 2 ? "I" : "V");
                if (pairs && k % 2 == 1) {
                    Tool(PaletteId::Misc, below ? "DownSlur" : "UpSlur");
                    Note& from = frm.NoteSymbol(previous);
                    Click(from, 15.0 * from.NoteLeft + 95, 15.0 * from.NoteTop + 720);
                }
                previous = n;
            }
        }
        const int atLeast = pairs ? 2 * staves : 4 * staves;
        EXPECT_GE(lowNotes, atLeast) << "exercise " << counter;
        EXPECT_GE(highNotes, atLeast) << "exercise " << counter;

        struct Drawn {
            std::string what;
            QRectF ink;
        };
        std::vector<Drawn> drawn;
        std::vector<Drawn> labels;
        for (int n : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            for (const QRectF& r : frm.NoteSymbol(n).InkRects())
                drawn.push_back({frm.NoteSymbol(n).objectName().toStdString() + " " +
                                     AccidentalKey(frm.NoteSymbol(n).AccidentalName).toStdString(),
                                 r});
        std::vector<const Phrase*> marks;
        for (int m : InUseIndexes(frm.PhraseMark, kPhraseColumn))
            if (frm.PhraseMark.IsLoaded(m) && Shown(frm.PhraseMark(m))) {
                marks.push_back(&frm.PhraseMark(m));
                drawn.push_back({frm.PhraseMark(m).objectName().toStdString(), frm.PhraseMark(m).Ink().boundingRect()});
            }
        // Three slurs on a staff at least (17 takes no more): under the low
        // pairs and over the high ones.
        EXPECT_GE(marks.size(), pairs ? 3u * staves : 0u) << "exercise " << counter;
        // Each arches clear of the notes of its staff, the signs of those it
        // joins included.
        for (const Phrase* m : marks)
            for (int n : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
                if (frm.NoteSymbol(n).Tag.v() != m->Tag.v()) continue;
                for (const QRectF& r : frm.NoteSymbol(n).InkRects())
                    EXPECT_FALSE(m->Ink().intersects(r.adjusted(-30, -30, 30, 30)))
                        << "exercise " << counter << ": " << m->objectName().toStdString()
                        << " comes within two pixels of " << frm.NoteSymbol(n).objectName().toStdString();
            }
        EXPECT_EQ(keySigns.size(), static_cast<size_t>(staves)) << "exercise " << counter;
        for (int k : keySigns) {
            const QRectF ink = tqtest::PaintedInk(frm.KeySign(k));
            ASSERT_FALSE(ink.isNull());
            drawn.push_back({frm.KeySign(k).objectName().toStdString(), ink});
        }
        for (int k : InUseIndexes(frm.ChordRoman, kRomanColumn))
            if (frm.ChordRoman.IsLoaded(k) && Shown(frm.ChordRoman(k))) {
                const QRectF ink = tqtest::PaintedInk(frm.ChordRoman(k));
                ASSERT_FALSE(ink.isNull());
                labels.push_back({frm.ChordRoman(k).objectName().toStdString(), ink});
                // A slur passes the numerals under the notes it joins.
                for (const Phrase* m : marks)
                    EXPECT_FALSE(m->Ink().intersects(ink.adjusted(-30, -30, 30, 30)))
                        << "exercise " << counter << ": " << m->objectName().toStdString()
                        << " comes within two pixels of " << labels.back().what;
                for (int n : InUseIndexes(frm.NoteSymbol, kNoteColumn))
                    if (frm.NoteSymbol(n).Tag.v() == frm.ChordRoman(k).Tag.v())
                        for (const QRectF& r : frm.NoteSymbol(n).InkRects()) {
                            EXPECT_GE(symbols::WhitePixelsApart(ink, r), 2)
                                << "exercise " << counter << ": " << labels.back().what << " and "
                                << frm.NoteSymbol(n).objectName().toStdString();
                        }
            }
        if (numerals) {
            EXPECT_GE(labels.size(), static_cast<size_t>(staves)) << "exercise " << counter;
        }
        drawn.insert(drawn.end(), labels.begin(), labels.end());
        for (const Drawn& d : drawn)
            EXPECT_GE(d.ink.top(), 2 * 15.0) << "exercise " << counter << ": " << d.what << " (ink " << d.ink.top()
                                              << "..) stands too near the frame's top edge";

        int words = 0;
        for (int row = 1; row <= staves; ++row) {
            std::vector<Control*> pieces{&frm.ChordSymbol(row)};
            if (frm.lblMusic.IsLoaded(row)) pieces.push_back(&frm.lblMusic(row));
            if (frm.lblAs.IsLoaded(row)) pieces.push_back(&frm.lblAs(row));
            if (frm.AccidentalSymbol.IsLoaded(row)) pieces.push_back(&frm.AccidentalSymbol(row));
            for (Control* piece : pieces) {
                if (!Shown(*piece)) continue;
                const QRectF ink = tqtest::PaintedInk(*piece);
                if (ink.isNull()) continue;
                ++words;
                for (const Drawn& d : drawn)
                    EXPECT_GE(symbols::WhitePixelsApart(ink, d.ink), 2)
                        << "exercise " << counter << ": " << piece->objectName().toStdString() << " (ink "
                        << ink.top() << ".." << ink.bottom() << ") and " << d.what << " (" << d.ink.top() << ".."
                        << d.ink.bottom() << ")";
            }
        }
        EXPECT_GE(words, staves) << "exercise " << counter;
    }
}

// Every sign the lesson offers, written on a note that follows a note on
// the same step, on the third leger lines, a step nearer the staff and in
// the middle of the staff: its first sign keeps two white pixels from the
// note before, its leger lines included.
TEST_P(ThirdLegerLineRows, EverySignKeepsTwoWhitePixelsFromTheNoteBefore) {
    const int lesson = std::get<0>(GetParam());
    Open(lesson, Mode::Practice, kSeed);
    int signs = 0;
    for (int code = accSharp; code <= accNaturalFlat; ++code) {
        const QString sign = AccidentalKey(code);
        if (!StudentCanChoose(PaletteId::Accidentals, sign)) continue;
        Generate(2);
        const int staves = frm.StaffLines.UBound();
        for (int s = 1; s <= staves; ++s) {
            const int steps[] = {kLowest, kLowest + 1, kHighest, kHighest - 1, 4};
            int before = 0;
            for (int k = 0; k < kMostPlaces; ++k) {
                const int step = steps[(k / 2 + s) % 5];
                const bool signed_ = k % 2 == 1;
                const int n = WriteNote(s, step, "Whole", signed_ ? sign : QString());
                if (!n) break;
                if (signed_) {
                    ++signs;
                    EXPECT_GE(WhitePixelsBeforeTheSign(frm.NoteSymbol(n), frm.NoteSymbol(before)), 2)
                        << sign.toStdString() << " on step " << step << " of staff " << s << ", place " << k + 1;
                }
                before = n;
            }
        }
    }
    EXPECT_GE(signs, 12);
}

// Each lesson on one of the screens in turn, so that every screen meets a
// third of the lessons; TONQUILL_SMOKE_SEEDS asks for every lesson on every
// screen.
std::vector<Param> Params() {
    const QSize screens[] = {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)};
    const bool everyScreen = !qgetenv("TONQUILL_SMOKE_SEEDS").isEmpty();
    std::vector<Param> params;
    size_t turn = 0;
    for (int lesson : {17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 29, 31, 32, 33, 36}) {
        for (size_t k = 0; k < std::size(screens); ++k)
            if (everyScreen || k == turn % std::size(screens)) params.push_back({lesson, screens[k]});
        ++turn;
    }
    return params;
}

INSTANTIATE_TEST_SUITE_P(Lessons, ThirdLegerLineRows, testing::ValuesIn(Params()),
                         [](const testing::TestParamInfo<Param>& info) {
                             const QSize s = std::get<1>(info.param);
                             return "Lesson" + std::to_string(std::get<0>(info.param)) + "At" +
                                    std::to_string(s.width()) + "x" + std::to_string(s.height());
                         });

}  // namespace

}  // namespace leger_line_rows_test
}  // namespace tqtest
