/*
 * Builds and grades a matching exercise: ten definitions stand in order beside ten answer lines,
 * and their terms wait in shuffled order at the right. Setup draws the glossary rows, and gives a
 * definition, its term and its line the same index. Grading relies on that shared index: term i is
 * right when it lies at the left end of line i, level with definition i.
 */
#include "lessons/notation/define_terms.h"

#include <QFontMetrics>
#include <array>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/exercise_frame.h"
#include "platform/modal.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

constexpr int kPairs = 10;
constexpr double kTermRowStep = 550;  // twips from one row to the next
// Ten pairs at 10 points make 100, so this changes together with kPairs.
constexpr double kTermScore = 10;  // per right term

// The rows of the glossary a lesson draws from.
int RowsFor(int lesson) { return lesson == 96 ? 35 : lesson == 97 ? 166 : 279; }

// Whether ten rows with different terms and different definitions can still
// be completed from `rows` after the ones already chosen.
bool CanDraw(int rows, const std::vector<int>& chosen) {
    const auto& t = g.TermDefinitions;
    // Glossary rows count from 1; column 1 holds the term and column 2 the definition. A single
    // row without a clash is enough here, since DrawPairs asks again before each draw.
    for (int r = 1; r <= rows; ++r) {
        bool clash = false;
        for (int c : chosen)
            clash = clash || t[static_cast<size_t>(r)][1] == t[static_cast<size_t>(c)][1] ||
                    t[static_cast<size_t>(r)][2] == t[static_cast<size_t>(c)][2];
        if (!clash) return true;
    }
    return false;
}

// Ten rows with pairwise different terms and definitions, drawn at random;
// empty when the glossary cannot give them.
std::vector<int> DrawPairs(int rows) {
    const auto& t = g.TermDefinitions;
    std::vector<int> chosen;
    while (static_cast<int>(chosen.size()) < kPairs) {
        // Without this test the loop below would never end once every remaining row clashes.
        if (!CanDraw(rows, chosen)) return {};
        for (;;) {
            const int r = Int(Rnd() * rows + 1);
            // A row drawn twice clashes with itself, so repeats need no test of their own.
            bool clash = false;
            for (int c : chosen)
                clash = clash || t[static_cast<size_t>(r)][2] == t[static_cast<size_t>(c)][2] ||
                        t[static_cast<size_t>(r)][1] == t[static_cast<size_t>(c)][1];
            if (!clash) {
                chosen.push_back(r);
                break;
            }
        }
    }
    return chosen;
}

}  // namespace

void SetupDefineTerms(frmTonquill& frm, ControlArray<Label>& objDefinition, ControlArray<Label>& objTerm,
                      ControlArray<Line>& objLine) {
    ClearExercise({{kKeySignColumn}, {kNoteColumn}}, {&objDefinition, &objTerm, &objLine});
    // The last usable index is size - 1 because row 0 is not drawn. A glossary shorter than the
    // lesson's range lowers the limit, and fewer than ten rows skip the draw altogether.
    const int rows = std::min(RowsFor(g.nLesson), static_cast<int>(g.TermDefinitions.size()) - 1);
    const std::vector<int> pairs = rows >= kPairs ? DrawPairs(rows) : std::vector<int>{};
    // The old exercise is already cleared at this point, so after the message the page stays
    // without terms, definitions and lines.
    if (pairs.empty()) {
        MsgBox("This lesson needs ten different terms with ten different definitions, and the glossary does not "
               "hold them.",
               vbOKOnly | vbExclamation, "Define each term");
        return;
    }
    BeginExercise(frm);

    // order[i] is the row in which term i is shown, starting reversed (term 1 in row 10). Swapping
    // entries keeps it a permutation, so no two terms share a row.
    std::array<int, kPairs + 1> order{};
    for (int i = 1; i <= kPairs; ++i) order[static_cast<size_t>(i)] = kPairs + 1 - i;
    for (int n = 0; n < 100; ++n) {
        const auto a = static_cast<size_t>(Int(Rnd() * kPairs + 1));
        const auto b = static_cast<size_t>(Int(Rnd() * kPairs + 1));
        std::swap(order[a], order[b]);
    }

    for (int i = 1; i <= kPairs; ++i) {
        const auto& row = g.TermDefinitions[static_cast<size_t>(pairs[static_cast<size_t>(i - 1)])];
        Label& definition = objDefinition.Load(i);
        definition.Caption = row[2];
        definition.AutoSize = false;
        definition.Left = 3000;
        definition.Width = 8000;
        definition.Height = 600;
        definition.Top = kTermRowStep * i - 50;
        definition.WordWrap = true;
        definition.Visible = true;
        definition.ZOrder(0);

        // A term tile keeps a fixed 12-point font and 285-twip height, so a
        // term dropped on line i always lands in the band of definition i.
        Label& term = objTerm.Load(i);
        term.AutoSize = false;
        term.FontName = "Times New Roman";
        term.FontSize = 12;
        term.FontBold = true;
        term.Caption = row[1];
        term.Left = 11300;
        // Measured with the term's own font, so the font must be set first; long terms widen the
        // tile beyond 2000 twips.
        term.Width = std::max(2000.0, PixelsToTwips(QFontMetrics(term.font()).horizontalAdvance(row[1]) + 4));
        term.Height = 285;
        term.BackStyle = 0;
        term.Top = kTermRowStep * order[static_cast<size_t>(i)] - 50;
        term.Visible = true;
        term.ZOrder(0);

        Line& line = objLine.Load(i);
        line.SetEnds(500, kTermRowStep * i + 250, 2800, kTermRowStep * i + 250);
        line.Visible = true;
        line.ZOrder(0);
    }
    FinishExerciseLayout(frm);
}

void CalculateDefineTerms(frmTonquill& frm, ControlArray<Label>& objTerm, ControlArray<Label>& objDefinition,
                          ControlArray<Line>&) {
    BeginGrading(frm);
    for (int i = 1; i <= kPairs; ++i) {
        if (!objTerm.IsLoaded(i)) continue;
        Label& term = objTerm(i);
        // Left must be exactly 500, where the lines begin, so a term still in the right-hand
        // column at 11300 is wrong. Tops are compared in bands of 75 twips: definition 1 at Top
        // 500 falls in the band from 450, so a term from 450 up to but not including 525 matches.
        const bool right = objDefinition.IsLoaded(i) && term.Left == 500 &&
                           Int(term.Top / 75) * 75 == Int(objDefinition(i).Top / 75) * 75;
        if (right) frm.ExerciseScore += kTermScore;
        MarkItem(term, right, "Incorrect Definition.");
    }
    FinishGrading(frm);
}

}  // namespace tq
