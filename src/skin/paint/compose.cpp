#include "skin/paint/compose.h"

#include "skin/paint/geometry.h"

namespace plumo {
namespace {

using paint::Box;
using paint::ForEachTile;

Box ToBox(const Rect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

void Put(Bitmap& target, const Box& to, const Bitmap& source, const Box& from) {
  CopyRect(target, to.rect(), source, from.rect());
}

// A stretched middle behaves as if it were first copied 1:1 into a black bitmap of its own
// size and stretched from there: samples that fall outside the picture come out black. Filling
// the target first and stretching straight from the picture gives the same pixels without the
// temporary copy.
void StretchMiddle(Bitmap& target, const Box& to, const Bitmap& source, const Box& from) {
  if (to.width() <= 0 || to.height() <= 0 || from.width() <= 0 || from.height() <= 0) return;
  target.Fill(to.rect(), Color{});
  Put(target, to, source, from);
}

// Tiles source columns from.left.. (m wide, rows from.top..from.bottom) along target columns
// start..end, into target rows top..bottom.
void TileAcross(Bitmap& target, int64_t start, int64_t end, int64_t top, int64_t bottom,
                const Bitmap& source, const Box& from) {
  ForEachTile(start, end, from.width(), target.width(), [&](int64_t at, int64_t length) {
    Put(target, {at, top, at + length, bottom}, source,
        {from.left, from.top, from.left + length, from.bottom});
  });
}

// Tiles source rows from.top.. (m high) along target rows start..end, into columns left..right.
void TileDown(Bitmap& target, int64_t start, int64_t end, int64_t left, int64_t right,
              const Bitmap& source, const Box& from) {
  ForEachTile(start, end, from.height(), target.height(), [&](int64_t at, int64_t length) {
    Put(target, {left, at, right, at + length}, source,
        {from.left, from.top, from.right, from.top + length});
  });
}

void ComposeFramed(const SkinAnchors& a, const TargetAnchors& t, Bitmap& target,
                   const Bitmap& source, const Rect& S, int32_t W, int32_t H, bool draw_client,
                   StretchFlags stretch) {
  target.Resize(W, H);
  if (a.RB.x == a.LT.x || a.RB.y == a.LT.y || source.is_empty()) return;

  const int64_t W0 = int64_t{S.right} - S.left;
  const int64_t H0 = int64_t{S.bottom} - S.top;
  const Box c = ToBox(a.C);
  const Box nc = ToBox(t.NC);
  const auto src = [&](int64_t l, int64_t tp, int64_t r, int64_t b) {
    return Box{l, tp, r, b}.offset_by(S.left, S.top);
  };

  // The four middles first, so the fixed pieces win where they meet.
  const Box top_middle = src(a.LT.x, 0, a.RT.x, c.top);
  if (stretch.top) {
    StretchMiddle(target, {t.NLT.x, 0, t.NRT.x, nc.top}, source, top_middle);
  } else {
    TileAcross(target, t.NLT.x, t.NRT.x, 0, nc.top, source, top_middle);
  }
  const Box bottom_middle = src(a.LB.x, c.bottom, a.RB.x, H0);
  if (stretch.bottom) {
    StretchMiddle(target, {t.NLB.x, nc.bottom, t.NRB.x, H}, source, bottom_middle);
  } else {
    TileAcross(target, t.NLB.x, t.NRB.x, nc.bottom, H, source, bottom_middle);
  }
  const Box left_middle = src(0, a.LT.y, c.left, a.LB.y);
  if (stretch.left) {
    StretchMiddle(target, {0, t.NLT.y, nc.left, t.NLB.y}, source, left_middle);
  } else {
    TileDown(target, t.NLT.y, t.NLB.y, 0, nc.left, source, left_middle);
  }
  const Box right_middle = src(c.right, a.RT.y, W0, a.RB.y);
  if (stretch.right) {
    StretchMiddle(target, {nc.right, t.NRT.y, W, t.NRB.y}, source, right_middle);
  } else {
    TileDown(target, t.NRT.y, t.NRB.y, nc.right, W, source, right_middle);
  }

  // The eight fixed pieces, in this order: where heads overlap, the later one shows.
  Put(target, {0, 0, t.NLT.x, nc.top}, source, src(0, 0, a.LT.x, c.top));
  Put(target, {0, nc.top, nc.left, t.NLT.y}, source, src(0, c.top, c.left, a.LT.y));
  Put(target, {t.NRT.x, 0, W, nc.top}, source, src(a.RT.x, 0, W0, c.top));
  Put(target, {nc.right, nc.top, W, t.NRT.y}, source, src(c.right, c.top, W0, a.RT.y));
  Put(target, {0, t.NLB.y, nc.left, H}, source, src(0, a.LB.y, c.left, H0));
  Put(target, {nc.left, nc.bottom, t.NLB.x, H}, source, src(c.left, c.bottom, a.LB.x, H0));
  Put(target, {t.NRB.x, nc.bottom, W, H}, source, src(a.RB.x, c.bottom, W0, H0));
  Put(target, {nc.right, t.NRB.y, W, nc.bottom}, source, src(c.right, a.RB.y, W0, c.bottom));

  if (!draw_client) return;
  const Box client = src(c.left, c.top, c.right, c.bottom);
  ForEachTile(nc.left, nc.right, client.width(), W, [&](int64_t x, int64_t width) {
    ForEachTile(nc.top, nc.bottom, client.height(), H, [&](int64_t y, int64_t height) {
      Put(target, {x, y, x + width, y + height}, source,
          {client.left, client.top, client.left + width, client.top + height});
    });
  });
}

}  // namespace

void ComposeFramedImage(const SkinAnchors& anchors, const TargetAnchors& target_anchors,
                        Bitmap& target, const Bitmap& source, const Rect& S, int32_t W, int32_t H,
                        bool draw_client, StretchFlags stretch) {
  ComposeFramed(anchors, target_anchors, target, source, S, W, H, draw_client, stretch);
}

void ComposeFramedImageTiled(const SkinAnchors& anchors, const TargetAnchors& target_anchors,
                             Bitmap& target, const Bitmap& source, const Rect& S, int32_t W,
                             int32_t H, bool draw_client) {
  ComposeFramed(anchors, target_anchors, target, source, S, W, H, draw_client, StretchFlags{});
}

BorderPieces ComposeBorderPieces(const SkinAnchors& a, const TargetAnchors& t, const Bitmap& source,
                                 const Rect& S, int32_t W, int32_t H, StretchFlags stretch) {
  BorderPieces pieces;
  const int64_t W0 = int64_t{S.right} - S.left;
  const int64_t H0 = int64_t{S.bottom} - S.top;
  const Box c = ToBox(a.C);
  const Box nc = ToBox(t.NC);
  const auto src = [&](int64_t l, int64_t tp, int64_t r, int64_t b) {
    return Box{l, tp, r, b}.offset_by(S.left, S.top);
  };

  // Horizontal pieces tile their middle from the piece's own left edge; the heads cover the
  // first and last tiles afterwards.
  if (W > 0 && nc.top > 0 && a.RT.x - int64_t{a.LT.x} > 0 && paint::FitsPiece(W, nc.top)) {
    Bitmap& top = pieces.top;
    top.Resize(W, paint::Saturate(nc.top));
    const Box middle = src(a.LT.x, 0, a.RT.x, nc.top);
    if (stretch.top) {
      StretchMiddle(top, {t.NLT.x, 0, t.NRT.x, nc.top}, source, middle);
    } else {
      TileAcross(top, 0, W, 0, nc.top, source, middle);
    }
    Put(top, {0, 0, t.NLT.x, nc.top}, source, src(0, 0, a.LT.x, nc.top));
    Put(top, {t.NRT.x, 0, W, nc.top}, source, src(a.RT.x, 0, W0, nc.top));
  }

  const int64_t bh = H - nc.bottom;
  if (W > 0 && bh > 0 && a.RB.x - int64_t{a.LB.x} > 0 && paint::FitsPiece(W, bh)) {
    Bitmap& bottom = pieces.bottom;
    bottom.Resize(W, paint::Saturate(bh));
    const Box middle = src(a.LB.x, H0 - bh, a.RB.x, H0);
    if (stretch.bottom) {
      StretchMiddle(bottom, {t.NLB.x, 0, t.NRB.x, bh}, source, middle);
    } else {
      TileAcross(bottom, 0, W, 0, bh, source, middle);
    }
    Put(bottom, {0, 0, t.NLB.x, bh}, source, src(0, H0 - bh, a.LB.x, H0));
    Put(bottom, {t.NRB.x, 0, W, bh}, source, src(a.RB.x, H0 - bh, W0, H0));
  }

  // The side pieces fill the height between the top and bottom pieces actually built.
  const int64_t sh = int64_t{H} - pieces.bottom.height() - pieces.top.height();
  // Each side piece takes source columns from_x..to_x; its middle runs from `upper` to `lower`
  // and the fixed rows above and below it come from the client rectangle's height.
  const auto side = [&](Bitmap& piece, int64_t width, int64_t from_x, int64_t to_x, int64_t upper,
                        int64_t lower, bool stretched) {
    piece.Resize(paint::Saturate(width), paint::Saturate(sh));
    const int64_t head = upper - c.top;
    const int64_t tail = c.bottom - lower;
    const Box middle = src(from_x, upper, to_x, lower);
    if (stretched) {
      StretchMiddle(piece, {0, head, width, sh - tail}, source, middle);
    } else {
      TileDown(piece, 0, sh, 0, width, source, middle);
    }
    if (head > 0) Put(piece, {0, 0, width, head}, source, src(from_x, c.top, to_x, upper));
    if (tail > 0) Put(piece, {0, sh - tail, width, sh}, source, src(from_x, lower, to_x, c.bottom));
  };
  if (nc.left > 0 && sh > 0 && a.LB.y - int64_t{a.LT.y} > 0 && paint::FitsPiece(nc.left, sh)) {
    side(pieces.left, nc.left, 0, nc.left, a.LT.y, a.LB.y, stretch.left);
  }
  const int64_t rw = W - nc.right;
  if (rw >= 1 && sh >= 1 && a.RB.y - int64_t{a.RT.y} >= 1 && paint::FitsPiece(rw, sh)) {
    side(pieces.right, rw, c.right, W0, a.RT.y, a.RB.y, stretch.right);
  }
  return pieces;
}

void ComposeHorizontalBar(int32_t head, int32_t tail, Bitmap& target, const Bitmap& source,
                          const Rect& source_rect, int32_t W) {
  const Box r = ToBox(source_rect);
  const int64_t h = r.height();
  target.Resize(W, paint::FitsPiece(W, h) ? paint::Saturate(h) : 0);
  if (head != 0) Put(target, {0, 0, head, h}, source, {r.left, r.top, r.left + head, r.bottom});
  if (tail != 0) {
    Put(target, {int64_t{W} - tail, 0, W, h}, source, {r.right - tail, r.top, r.right, r.bottom});
  }
  // A bar without a middle still repeats one column, so the count never divides by zero.
  const int64_t middle = std::max<int64_t>(r.width() - head - tail, 1);
  TileAcross(target, head, int64_t{W} - tail, 0, h, source,
             {r.left + head, r.top, r.left + head + middle, r.bottom});
}

void ComposeVerticalBar(int32_t head, int32_t tail, Bitmap& target, const Bitmap& source,
                        const Rect& source_rect, int32_t H) {
  const Box r = ToBox(source_rect);
  const int64_t w = r.width();
  target.Resize(paint::FitsPiece(w, H) ? paint::Saturate(w) : 0, H);
  if (head != 0) Put(target, {0, 0, w, head}, source, {r.left, r.top, r.right, r.top + head});
  if (tail != 0) {
    Put(target, {0, int64_t{H} - tail, w, H}, source, {r.left, r.bottom - tail, r.right, r.bottom});
  }
  const int64_t middle = std::max<int64_t>(r.height() - head - tail, 1);
  TileDown(target, head, int64_t{H} - tail, 0, w, source,
           {r.left, r.top + head, r.right, r.top + head + middle});
}

void DrawStripGlyph(Bitmap& target, int32_t x, int32_t y, int32_t number, int32_t count,
                    const Bitmap& strip) {
  if (strip.is_empty() || count < 1) return;
  const int32_t gw = strip.width() / count;
  Bitmap glyph(gw, strip.height());
  if (glyph.is_empty()) return;
  const int64_t left = int64_t{gw} * (int64_t{number} - 1);
  Put(glyph, {0, 0, gw, strip.height()}, strip, {left, 0, left + gw, strip.height()});
  DrawTransparent(target, {x, y}, glyph, glyph.pixel(0, glyph.height() - 1));
}

}  // namespace plumo
