#pragma once

#include "skin/data/values.h"
#include "skin/paint/effect_bmp.h"

namespace plumo {

// The morph a section's `morphkind` names, applied to A toward B at factor x. A kind outside
// the table blends, as "mkdefault" does.
void ApplyMorph(MorphKind kind, TskEffectBmp& a, const TskEffectBmp& b, double x);

// One tick of a cross-fade: the factor moves a fifth toward 1 (rising) or toward 0. It lands on
// whole fifths and exactly on both ends, which adding 0.2 five times does not in binary.
double MorphFactorStep(double factor, bool rising);

// The look a frame piece takes while its window is inactive, by the skin's `inactiveeffect`.
// An effect outside the table greys, as an unknown word does when the skin is read.
void ApplyInactiveEffect(InactiveEffect effect, TskEffectBmp& picture);

}  // namespace plumo
