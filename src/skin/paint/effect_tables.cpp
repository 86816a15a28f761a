/*
 * Maps the skin's morph kinds and inactive effects onto TskEffectBmp operations, and steps a
 * cross-fade factor in fifths. Each switch returns from inside for a named value and otherwise
 * falls out to a default call, so a value outside the enumeration still gets the blend or the
 * greyscale.
 */
#include "skin/paint/effect_tables.h"

#include <algorithm>
#include <cmath>

namespace plumo {

double MorphFactorStep(double factor, bool rising) {
  // Example: factor 0.4 rising gives round(2 + 1) / 5 = 0.6; factor 0 falling gives round(−1) / 5
  // = −0.2, which the clamp turns into 0.
  return std::clamp(std::round(factor * 5 + (rising ? 1 : -1)) / 5, 0.0, 1.0);
}

void ApplyMorph(MorphKind kind, TskEffectBmp& a, const TskEffectBmp& b, double x) {
  switch (kind) {
    case MorphKind::mkgradient:
      return a.Gradient(b, x);
    case MorphKind::mkleftgradient:
      return a.LeftGradient(b, x);
    case MorphKind::mkrightgradient:
      return a.RightGradient(b, x);
    case MorphKind::mkleftslide:
      return a.LeftSlide(b, x);
    case MorphKind::mkrightslide:
      return a.RightSlide(b, x);
    case MorphKind::mkpush:
      return a.Push(b, x);
    case MorphKind::mkdefault:
      break;
  }
  a.Blend(b, x);
}

void ApplyInactiveEffect(InactiveEffect effect, TskEffectBmp& picture) {
  switch (effect) {
    case InactiveEffect::iebrightness:
      return picture.Brighten(0.5);
    case InactiveEffect::iedarkness:
      return picture.Darken(0.3);
    case InactiveEffect::ienoise:
      return picture.AddNoise(50);
    case InactiveEffect::iesplitblur:
      return picture.SplitBlur(1);
    case InactiveEffect::ieinvert:
      return picture.Invert();
    case InactiveEffect::iegrayscale:
      break;
  }
  picture.Grayscale();
}

}  // namespace plumo
