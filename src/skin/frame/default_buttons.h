#pragma once

#include <cstdint>

#include "base/bitmap.h"
#include "base/color.h"
#include "skin/data/values.h"

namespace plumo {

// The small glyph of a default caption button of the frame drawn without a skin, with its
// origin at (x, y). `state_in_force` shows the restore glyph of maximize and minimize and the
// roll-down glyph of roll-up.
void DrawDefaultGlyph(Bitmap& face, SkinCommand command, bool state_in_force, int32_t x, int32_t y,
                      Color color);

}  // namespace plumo
