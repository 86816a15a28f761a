#pragma once

#include "skinart/canvas.h"

// The colours of the Graphite look shared by both built-in skins. Text colours that the
// window's layout fixes (caption white and silver, the tool-button steel blue) are not chosen
// here; the faces under them are chosen to keep them readable.
namespace plumo::skinart::palette {

// Window frame.
inline constexpr Rgb kOutline{13, 14, 16};
inline constexpr Rgb kCaptionHighlight{86, 92, 102};
inline constexpr Rgb kCaptionTop{60, 65, 74};
inline constexpr Rgb kCaptionBottom{38, 41, 47};
// A thin line of the accent colour closes the caption bar.
inline constexpr Rgb kCaptionUnderline{44, 86, 138};
inline constexpr Rgb kBorderRing{50, 54, 61};
inline constexpr Rgb kBorderInner{26, 28, 32};
// The client area, and so the background every control of the window sits on.
inline constexpr Rgb kClient{30, 32, 36};

// Caption buttons.
inline constexpr Rgb kGlyph{190, 196, 205};
inline constexpr Rgb kGlyphHot{255, 255, 255};
inline constexpr Rgb kCloseHot{200, 46, 34};
inline constexpr Rgb kClosePressed{150, 33, 24};

// The one accent: focus, highlight and progress.
inline constexpr Rgb kAccent{58, 116, 184};
inline constexpr Rgb kAccentLight{88, 146, 212};

// Menus, hints and fields.
inline constexpr Rgb kPopupFace{40, 43, 49};
inline constexpr Rgb kPopupRing{72, 78, 88};
inline constexpr Rgb kMenuText{222, 226, 232};
inline constexpr Rgb kMenuTextDisabled{112, 118, 128};
inline constexpr Rgb kDivider{66, 71, 80};
inline constexpr Rgb kField{20, 22, 25};
inline constexpr Rgb kFieldBorder{66, 71, 80};
inline constexpr Rgb kWell{18, 19, 22};
inline constexpr Rgb kWellShadow{10, 11, 13};
inline constexpr Rgb kWellLight{70, 76, 86};

// Raised faces of buttons: dark at rest, light under the mouse and when pressed (their
// captions turn black there).
inline constexpr Rgb kFaceBorder{74, 80, 91};
inline constexpr Rgb kFaceTop{50, 54, 62};
inline constexpr Rgb kFaceBottom{36, 39, 45};
inline constexpr Rgb kHotBorder{148, 170, 197};
inline constexpr Rgb kHotTop{236, 241, 247};
inline constexpr Rgb kHotBottom{202, 214, 228};
inline constexpr Rgb kDownBorder{106, 130, 160};
inline constexpr Rgb kDownTop{172, 189, 210};
inline constexpr Rgb kDownBottom{196, 209, 224};
inline constexpr Rgb kDisabledBorder{52, 56, 63};
inline constexpr Rgb kDisabledFace{38, 41, 47};

// Text colours the descriptions name.
inline constexpr Rgb kCaptionText{255, 255, 255};
inline constexpr Rgb kCaptionTextInactive{192, 192, 192};
inline constexpr Rgb kToolText{0x81, 0x9A, 0xB9};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

}  // namespace plumo::skinart::palette
