#pragma once

#include "skin/data/values.h"
#include "skin/paint/effect_bmp.h"

namespace plumo {

// The morph a section's `morphkind` names, applied to A toward B at factor x. A kind outside
// the table blends, as "mkdefault" does.
void ApplyMorph(MorphKind kind, TskEffectBmp& a, const TskEffectBmp& b, double x);

// The look a frame piece takes while its window is inactive, by the skin's `inactiveeffect`.
// An effect outside the table greys, as an unknown word does when the skin is read.
void ApplyInactiveEffect(InactiveEffect effect, TskEffectBmp& picture);

}  // namespace plumo
