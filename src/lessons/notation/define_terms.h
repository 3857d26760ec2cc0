#pragma once
// Lessons 96-98, "Define each term.": ten definitions in a column with an
// answer line beside each, and their ten terms shuffled on the right; the
// student drags each term onto the line of its definition.
namespace tq {

class frmTonquill;
class Label;
class Line;
template <class T>
class ControlArray;

// Lays out an exercise from the first 35 (96), 166 (97) or 279 (98) terms of
// the glossary. When the glossary cannot give ten different terms with ten
// different definitions, says so and lays out nothing.
void SetupDefineTerms(frmTonquill& frm, ControlArray<Label>& objDefinition, ControlArray<Label>& objTerm,
                      ControlArray<Line>& objLine);

// A term is right when it stands at the answer line's start in its
// definition's row.
void CalculateDefineTerms(frmTonquill& frm, ControlArray<Label>& objTerm, ControlArray<Label>& objDefinition,
                          ControlArray<Line>& objLine);

}  // namespace tq
