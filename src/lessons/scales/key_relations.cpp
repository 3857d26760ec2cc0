#include "lessons/scales/key_relations.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "lessons/exercise_frame.h"
#include "lessons/follow_on.h"
#include "lessons/show_control.h"
#include "platform/basic_controls.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

constexpr int kQuestions = 16;
constexpr int kQuestionColumns = 2;
constexpr double kQuestionColumnStep = 7100;  // twips
constexpr double kQuestionRowStep = 500;
constexpr double kQuestionScore = 6.25;  // per question

// Key B's number less key A's, or twelve fifths across the circle: the same
// tonic spelled with the other letter (F sharp major and G flat major).
constexpr int kAcross = 100;

// What key A is to key B, by relation and key A's mode.
struct RelationRow {
    KeyRelation relation;
    int modeA;
    int code;        // the answering tile's Tag
    bool otherMode;  // key B has the other mode
    int shift;
};
constexpr std::array<RelationRow, 8> kRelations = {{
    {KeyRelation::Relative, 0, 1, true, 0},                     // "Relative Major"
    {KeyRelation::Relative, 1, 2, true, 0},                     // "Relative Minor"
    {KeyRelation::Tonic, 0, 3, true, -3},                       // "Tonic Major"
    {KeyRelation::Tonic, 1, 4, true, 3},                        // "Tonic Minor"
    {KeyRelation::Enharmonic, 0, 5, false, kAcross},            // "Enharmonic Major"
    {KeyRelation::Enharmonic, 1, 6, false, kAcross},            // "Enharmonic Minor"
    {KeyRelation::EnharmonicOfRelative, 0, 7, true, kAcross},   // "Enharmonic of Relative Major"
    {KeyRelation::EnharmonicOfRelative, 1, 8, true, kAcross},   // "Enharmonic of Relative Minor"
}};

// The draws of a key of up to four sharps or flats, and of a wider one.
constexpr std::array<KeyRelation, 2> kNarrowDraws = {KeyRelation::Relative, KeyRelation::Tonic};
constexpr std::array<KeyRelation, 5> kWideDraws = {KeyRelation::Relative, KeyRelation::Tonic,
                                                   KeyRelation::Enharmonic, KeyRelation::EnharmonicOfRelative,
                                                   KeyRelation::EnharmonicOfRelative};
constexpr int kWidestNarrowKey = 4;

// An exercise asks about each pair of keys once, whichever key comes first
// ("D to b" and "b to D" ask one relationship): a drawn pair already asked
// is drawn again. Some forty pairs can be drawn and at most fifteen are
// taken, so a repeat after this many draws does not happen in practice; the
// bound only keeps the loop finite.
constexpr int kQuestionDraws = 200;

struct KeyPair {
    int keyA, modeA;
    RelatedKey b;
    // The two keys, either way round.
    bool operator==(const KeyPair& o) const {
        const auto keys = [](const KeyPair& p) {
            return std::minmax({std::pair{p.keyA, p.modeA}, std::pair{p.b.key, p.b.mode}});
        };
        return keys(*this) == keys(o);
    }
};

KeyPair DrawKeyPair() {
    const int a = Int(Rnd() * 15) - 7;
    const int mode = Int(2 * Rnd()) == 1 ? 0 : 1;
    return {a, mode, RelateKeys(a, mode, DrawRelation(a))};
}

const RelationRow& RelationRowOf(KeyRelation relation, int modeA) {
    for (const RelationRow& r : kRelations)
        if (r.relation == relation && r.modeA == modeA) return r;
    return kRelations[0];
}

}  // namespace

RelatedKey RelateKeys(int key, int mode, KeyRelation relation) {
    const int modeA = mode == 0 ? 0 : 1;
    const RelationRow& row = RelationRowOf(relation, modeA);
    const int keyB = row.shift == kAcross ? (key > 0 ? key - 12 : key + 12) : key + row.shift;
    if (keyB < -7 || keyB > 7) return {key, 1 - modeA, RelationRowOf(KeyRelation::Relative, modeA).code};
    return {keyB, row.otherMode ? 1 - modeA : modeA, row.code};
}

KeyRelation DrawRelation(int key) {
    if (key >= -kWidestNarrowKey && key <= kWidestNarrowKey)
        return kNarrowDraws[static_cast<size_t>(Int(kNarrowDraws.size() * Rnd()))];
    return kWideDraws[static_cast<size_t>(Int(Rnd() * kWideDraws.size()))];
}

void SetupNameKeyRelationship(frmTonquill& frm, ControlArray<Label>& objResult, ControlArray<MusicKey>& objDegree,
                              ControlArray<Line>& objLine, ControlArray<MusicKey>& objKeyName,
                              ControlArray<Label>& objMusic, ControlArray<Label>& objAs,
                              ControlArray<Label>& objPunc) {
    BeginExercise(frm);
    ClearExercise({{kKeySignColumn}, {kResultColumn, &objResult}},
                  {&objDegree, &objLine, &objKeyName, &objMusic, &objAs, &objPunc});

    std::vector<KeyPair> asked;
    for (int i = 1; i <= kQuestions; ++i) {
        const double across = ((i - 1) % kQuestionColumns) * kQuestionColumnStep;
        const double down = Int((i - 1) / static_cast<double>(kQuestionColumns)) * kQuestionRowStep;
        auto place = [&](Control& c, const Control& tpl) {
            c.Left = tpl.Left + across;
            c.Top = tpl.Top + down;
            ShowInFront(c);
        };
        KeyPair pair = DrawKeyPair();
        for (int d = 1; d < kQuestionDraws && std::find(asked.begin(), asked.end(), pair) != asked.end(); ++d)
            pair = DrawKeyPair();
        asked.push_back(pair);

        Label& how = objMusic.Load(i);
        how.Caption = "How is";
        place(how, objMusic(0));

        MusicKey& keyA = objKeyName.Load(i);
        keyA.KeyScale = pair.keyA;
        keyA.ScaleMode = pair.modeA;
        place(keyA, objKeyName(0));

        Label& related = objAs.Load(i);
        related.Caption = "Related to";
        place(related, objAs(0));
        Label& mark = objPunc.Load(i);
        mark.Caption = "?";
        place(mark, objPunc(0));

        const RelatedKey& b = pair.b;
        MusicKey& keyB = objDegree.Load(i);
        keyB.KeyScale = b.key;
        keyB.ScaleMode = b.mode;
        keyB.Tag = QString::number(b.code);
        place(keyB, objDegree(0));
        // A key name draws its text up from its bottom edge: key B, as high
        // as key A, stands on the line of the sentence's words.
        keyB.Height = keyA.Height.v();
        KeyNameSentence sentence(how, keyA);
        sentence.Then(related);
        sentence.Then(keyB);
        sentence.Then(mark);

        Line& line = objLine.Load(i);
        line.SetEnds(objLine(0).X1 + across, objLine(0).Y1 + down, objLine(0).X2 + across, objLine(0).Y2 + down);
        ShowInFront(line);
    }
    FinishExerciseLayout(frm);
}

void CalculateNameKeyRelationship(frmTonquill& frm, ControlArray<MusicKey>& objDegree, ControlArray<Line>& objLine,
                                  ControlArray<Label>& objResult, ControlArray<Label>& objMusic,
                                  ControlArray<Label>& objAs, ControlArray<Label>& objPunc,
                                  ControlArray<MusicKey>& objKeyName) {
    BeginGrading(frm);
    const std::vector<int> tiles = InUseFrontFirst(objResult, kResultColumn);
    // A tile stands on a line where the palette puts it and a drop snaps it.
    const double above = objResult(0).Height + 15;
    for (int i = 1; i <= objDegree.UBound(); ++i) {
        if (!objDegree.IsLoaded(i)) continue;
        std::vector<Control*> sentence{&objDegree(i)};
        if (objMusic.IsLoaded(i)) sentence.push_back(&objMusic(i));
        if (objAs.IsLoaded(i)) sentence.push_back(&objAs(i));
        if (objPunc.IsLoaded(i)) sentence.push_back(&objPunc(i));
        if (objKeyName.IsLoaded(i)) sentence.push_back(&objKeyName(i));
        for (Control* c : sentence) MarkItem(*c, true, QString());

        const Label* answer = nullptr;
        if (objLine.IsLoaded(i)) {
            const Line& line = objLine(i);
            for (int q : tiles) {
                if (!objResult.IsLoaded(q)) continue;
                const Label& tile = objResult(q);
                if (tile.Left == line.X1 && tile.Top == line.Y1 - above) {
                    answer = &tile;
                    break;
                }
            }
        }
        if (!answer) {
            for (Control* c : sentence) MarkItem(*c, false, "Missing Relative name.");
        } else if (answer->Tag.v() == objDegree(i).Tag.v()) {
            frm.ExerciseScore += kQuestionScore;
        } else {
            for (Control* c : sentence) MarkItem(*c, false, "Incorrect Relative name.");
        }
    }
    FinishGrading(frm);
}

}  // namespace tq
