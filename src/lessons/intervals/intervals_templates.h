#pragma once
// The template layout of the lessons that name the keys holding an interval
// or a triad: lesson 49 of this family and lesson 65 of the triads.
#include "layout/template_writes.h"

namespace tq {

const TemplateLayout& IntervalKeysLayout();

}  // namespace tq
