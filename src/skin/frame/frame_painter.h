#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/bitmap.h"
#include "base/point.h"
#include "base/rect.h"
#include "base/text.h"
#include "skin/frame/frame_host.h"
#include "skin/frame/frame_layout.h"
#include "skin/frame/frame_settings.h"
#include "skin/frame/frame_state.h"
#include "skin/paint/compose.h"

namespace plumo {

class TskEffectBmp;

// A part of the frame's picture and where it goes on the window.
struct FramePiece {
  const Bitmap* pixels = nullptr;
  Point at;
};

// The frame's whole picture for one paint: the border in pieces at their places (the client
// area is none of theirs), and the texts to draw over them.
struct FrameImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<FramePiece> pieces;
  Rect client;  // the client area, not to be drawn over
  std::vector<TextRun> texts;

  // The pieces put together on a black window-sized picture, for tools and tests.
  Bitmap Window() const;
};

// Paints the frame: the border pieces composed from the skin's picture with the objects drawn
// on them, or the plain frame without a skin; one object again on its own; the client area's
// background. It keeps the pieces between paints, so a paint allocates nothing while the size
// stays.
class FramePainter {
 public:
  FramePainter(FrameHost& host, const FrameSettings& settings, const FrameState& state,
               const FrameLayout& layout);

  // The window's picture at the placed objects' places.
  const FrameImage* PaintSkinned();
  const FrameImage* PaintUnskinned();
  void RedrawObject(TskActiveSkinObject& object);
  // The client area's background, `width` × `height`.
  Bitmap ClientBackground(int32_t width, int32_t height);
  // The skin's pictures are going: the pieces and the client tile cut from them go too.
  void Forget();

  bool InactiveEffectOnFrame() const;
  void ApplyInactiveLook(TskEffectBmp& picture) const;
  // A text colour as it shows on an inactive frame drawn with the skin's inactive effect.
  Color InactiveTextColor(Color color) const;

 private:
  struct DrawingPiece {
    Bitmap* pixels;
    Point at;
  };
  const Bitmap& CurrentPicture() const;
  void ComposePieces();
  DrawingPiece PieceFor(const TskActiveSkinObject& object);
  void ApplyInactiveLook(Bitmap& pixels) const;

  FrameHost& host_;
  const FrameSettings& settings_;
  const FrameState& state_;
  const FrameLayout& layout_;
  FrameImage image_;
  BorderPieces pieces_;
  Bitmap unskinned_;
  std::optional<Bitmap> client_tile_;
};

}  // namespace plumo
