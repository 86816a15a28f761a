#pragma once

#include "skin/data/values.h"
#include "skin/paint/effect_bmp.h"

namespace plumo {

// The morph a section's `morphkind` names, applied to A toward B at factor x. A kind outside
// the table blends, as "mkdefault" does.
void ApplyMorph(MorphKind kind, TskEffectBmp& a, const TskEffectBmp& b, double x);

// One tick of a cross-fade: the factor moves a fifth toward 1 (rising) or toward 0, and lands
// exactly on both ends, which five steps of a fifth do not in binary.
double MorphFactorStep(double factor, bool rising);

// The look a frame piece takes while its window is inactive, by the skin's `inactiveeffect`.
// An effect outside the table greys, as an unknown word does when the skin is read.
void ApplyInactiveEffect(InactiveEffect effect, TskEffectBmp& picture);

}  // namespace plumo
