#include "skin/paint/compose.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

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

bool StretchDraws(const Box& to, const Box& from) {
  return to.width() > 0 && to.height() > 0 && from.width() > 0 && from.height() > 0;
}

// A stretched middle behaves as if it were first copied 1:1 into a black bitmap of its own
// size and stretched from there: samples that fall outside the picture come out black. Filling
// the target first (only where samples can fall outside) and stretching straight from the
// picture gives the same pixels without the temporary copy.
void StretchMiddle(Bitmap& target, const Box& to, const Bitmap& source, const Box& from) {
  if (!StretchDraws(to, from)) return;
  if (!CopyRectCovers(to.rect(), source, from.rect())) target.Fill(to.rect(), Color{});
  Put(target, to, source, from);
}

// The stretches along one side of a piece that its copies are sure to write, each copy
// spanning the piece's whole other side. A piece written whole needs no clearing first, and
// one kept from an earlier paint shows nothing of that paint.
class Coverage {
 public:
  void Add(int64_t begin, int64_t end) {
    if (end > begin && count_ < spans_.size()) spans_[count_++] = {begin, end};
  }
  // A copy that is sure to write its whole target rectangle covers its stretch.
  void AddCopy(int64_t begin, int64_t end, const Box& to, const Bitmap& source, const Box& from) {
    if (CopyRectCovers(to.rect(), source, from.rect())) Add(begin, end);
  }
  bool Covers(int64_t length) const {
    // Three spans at most: extending the covered start while any span reaches on from it
    // needs no sorting.
    int64_t reached = 0;
    for (bool grew = true; grew && reached < length;) {
      grew = false;
      for (size_t i = 0; i < count_; ++i) {
        if (spans_[i].first <= reached && spans_[i].second > reached) {
          reached = spans_[i].second;
          grew = true;
        }
      }
    }
    return reached >= length;
  }

 private:
  static constexpr size_t kMaxSpans = 3;
  std::array<std::pair<int64_t, int64_t>, kMaxSpans> spans_{};
  size_t count_ = 0;
};

// Sizes a piece for its copies, cleared to black first unless they write all of it.
void PreparePiece(Bitmap& piece, int64_t width, int64_t height, bool covered) {
  piece.ResizeForOverwrite(paint::Saturate(width), paint::Saturate(height));
  if (!covered && !piece.bytes().empty())
    std::memset(piece.bytes().data(), 0, piece.bytes().size());
}

// The part first..last of a tile at..at + length, as an offset into the tile and a length;
// a length of 0 or less when the tile lies outside.
struct TilePart {
  int64_t at;
  int64_t skip;
  int64_t length;
};
TilePart Clip(int64_t at, int64_t length, int64_t first, int64_t last) {
  const int64_t begin = std::max(at, first);
  return {begin, begin - at, std::min(at + length, last) - begin};
}

// Tiles source columns from.left.. (m wide, rows from.top..from.bottom) along target columns
// start..end, into target rows top..bottom. Only columns first..last are written: the parts
// that heads copied afterwards would cover anyway are left out.
void TileAcross(Bitmap& target, int64_t start, int64_t end, int64_t top, int64_t bottom,
                const Bitmap& source, const Box& from, int64_t first = INT64_MIN,
                int64_t last = INT64_MAX) {
  ForEachTile(start, end, from.width(), target.width(), [&](int64_t at, int64_t length) {
    const TilePart part = Clip(at, length, first, last);
    if (part.length <= 0) return;
    Put(target, {part.at, top, part.at + part.length, bottom}, source,
        {from.left + part.skip, from.top, from.left + part.skip + part.length, from.bottom});
  });
}

// Tiles source rows from.top.. (m high) along target rows start..end, into columns left..right;
// only rows first..last are written.
void TileDown(Bitmap& target, int64_t start, int64_t end, int64_t left, int64_t right,
              const Bitmap& source, const Box& from, int64_t first = INT64_MIN,
              int64_t last = INT64_MAX) {
  ForEachTile(start, end, from.height(), target.height(), [&](int64_t at, int64_t length) {
    const TilePart part = Clip(at, length, first, last);
    if (part.length <= 0) return;
    Put(target, {left, part.at, right, part.at + part.length}, source,
        {from.left, from.top + part.skip, from.right, from.top + part.skip + part.length});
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

void ComposeBorderPieces(const SkinAnchors& a, const TargetAnchors& t, const Bitmap& source,
                         const Rect& S, int32_t W, int32_t H, StretchFlags stretch,
                         BorderPieces& pieces) {
  const int64_t W0 = int64_t{S.right} - S.left;
  const int64_t H0 = int64_t{S.bottom} - S.top;
  const Box c = ToBox(a.C);
  const Box nc = ToBox(t.NC);
  const auto src = [&](int64_t l, int64_t tp, int64_t r, int64_t b) {
    return Box{l, tp, r, b}.offset_by(S.left, S.top);
  };

  // Horizontal pieces tile their middle from the piece's own left edge; the heads cover the
  // first and last tiles afterwards. The piece takes source rows from_y..from_y + height.
  const auto across = [&](Bitmap& piece, int64_t height, int64_t from_y, int64_t head_end,
                          int64_t tail_start, int64_t new_head_end, int64_t new_tail_start,
                          bool stretched) {
    const Box middle = src(head_end, from_y, tail_start, from_y + height);
    const Box stretched_to{new_head_end, 0, new_tail_start, height};
    const Box head_to{0, 0, new_head_end, height};
    const Box head_from = src(0, from_y, head_end, from_y + height);
    const Box tail_to{new_tail_start, 0, W, height};
    const Box tail_from = src(tail_start, from_y, W0, from_y + height);
    const bool head_covers = CopyRectCovers(head_to.rect(), source, head_from.rect());
    const bool tail_covers = CopyRectCovers(tail_to.rect(), source, tail_from.rect());
    Coverage columns;
    if (stretched) {
      if (StretchDraws(stretched_to, middle)) columns.Add(stretched_to.left, stretched_to.right);
    } else {
      columns.AddCopy(0, W, {0, 0, middle.width(), height}, source, middle);
    }
    if (head_covers) columns.Add(head_to.left, head_to.right);
    if (tail_covers) columns.Add(tail_to.left, tail_to.right);
    PreparePiece(piece, W, height, columns.Covers(W));
    if (stretched) {
      StretchMiddle(piece, stretched_to, source, middle);
    } else {
      TileAcross(piece, 0, W, 0, height, source, middle, head_covers ? head_to.right : 0,
                 tail_covers ? tail_to.left : W);
    }
    Put(piece, head_to, source, head_from);
    Put(piece, tail_to, source, tail_from);
  };

  if (W > 0 && nc.top > 0 && a.RT.x - int64_t{a.LT.x} > 0 && paint::FitsPiece(W, nc.top)) {
    across(pieces.top, nc.top, 0, a.LT.x, a.RT.x, t.NLT.x, t.NRT.x, stretch.top);
  } else {
    pieces.top.Resize(0, 0);
  }
  const int64_t bh = H - nc.bottom;
  if (W > 0 && bh > 0 && a.RB.x - int64_t{a.LB.x} > 0 && paint::FitsPiece(W, bh)) {
    across(pieces.bottom, bh, H0 - bh, a.LB.x, a.RB.x, t.NLB.x, t.NRB.x, stretch.bottom);
  } else {
    pieces.bottom.Resize(0, 0);
  }

  // The side pieces fill the height between the top and bottom pieces actually built.
  const int64_t sh = int64_t{H} - pieces.bottom.height() - pieces.top.height();
  // Each side piece takes source columns from_x..to_x; its middle runs from `upper` to `lower`
  // and the fixed rows above and below it come from the client rectangle's height.
  const auto side = [&](Bitmap& piece, int64_t width, int64_t from_x, int64_t to_x, int64_t upper,
                        int64_t lower, bool stretched) {
    const int64_t head = upper - c.top;
    const int64_t tail = c.bottom - lower;
    const Box middle = src(from_x, upper, to_x, lower);
    const Box stretched_to{0, head, width, sh - tail};
    const Box head_to{0, 0, width, head};
    const Box head_from = src(from_x, c.top, to_x, upper);
    const Box tail_to{0, sh - tail, width, sh};
    const Box tail_from = src(from_x, lower, to_x, c.bottom);
    const bool head_covers = head > 0 && CopyRectCovers(head_to.rect(), source, head_from.rect());
    const bool tail_covers = tail > 0 && CopyRectCovers(tail_to.rect(), source, tail_from.rect());
    Coverage rows;
    if (stretched) {
      if (StretchDraws(stretched_to, middle)) rows.Add(stretched_to.top, stretched_to.bottom);
    } else {
      rows.AddCopy(0, sh, {0, 0, width, middle.height()}, source, middle);
    }
    if (head_covers) rows.Add(head_to.top, head_to.bottom);
    if (tail_covers) rows.Add(tail_to.top, tail_to.bottom);
    PreparePiece(piece, width, sh, rows.Covers(sh));
    if (stretched) {
      StretchMiddle(piece, stretched_to, source, middle);
    } else {
      TileDown(piece, 0, sh, 0, width, source, middle, head_covers ? head_to.bottom : 0,
               tail_covers ? tail_to.top : sh);
    }
    if (head > 0) Put(piece, head_to, source, head_from);
    if (tail > 0) Put(piece, tail_to, source, tail_from);
  };
  if (nc.left > 0 && sh > 0 && a.LB.y - int64_t{a.LT.y} > 0 && paint::FitsPiece(nc.left, sh)) {
    side(pieces.left, nc.left, 0, nc.left, a.LT.y, a.LB.y, stretch.left);
  } else {
    pieces.left.Resize(0, 0);
  }
  const int64_t rw = W - nc.right;
  if (rw >= 1 && sh >= 1 && a.RB.y - int64_t{a.RT.y} >= 1 && paint::FitsPiece(rw, sh)) {
    side(pieces.right, rw, c.right, W0, a.RT.y, a.RB.y, stretch.right);
  } else {
    pieces.right.Resize(0, 0);
  }
}

BorderPieces ComposeBorderPieces(const SkinAnchors& anchors, const TargetAnchors& target_anchors,
                                 const Bitmap& source, const Rect& S, int32_t W, int32_t H,
                                 StretchFlags stretch) {
  BorderPieces pieces;
  ComposeBorderPieces(anchors, target_anchors, source, S, W, H, stretch, pieces);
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

void TileImage(Bitmap& target, const Rect& area, const Bitmap& source, const Rect& tile_rect) {
  const Box tile = ToBox(tile_rect);
  const Box to = ToBox(area);
  if (tile.width() < 1 || tile.height() < 1) return;
  const int64_t x0 = std::max<int64_t>(to.left, 0);
  const int64_t x1 = std::min<int64_t>(to.right, target.width());
  const int64_t y0 = std::max<int64_t>(to.top, 0);
  const int64_t y1 = std::min<int64_t>(to.bottom, target.height());
  if (x1 <= x0 || y1 <= y0) return;
  if (tile.left < 0 || tile.top < 0 || tile.right > source.width() ||
      tile.bottom > source.height()) {
    // A tile reaching past its picture: the part that can show, copied onto black first. A
    // tile larger than the area shows only once, so the copy is never larger than the area.
    Bitmap whole(paint::Saturate(std::min(tile.width(), to.width())),
                 paint::Saturate(std::min(tile.height(), to.height())));
    CopyRect(whole, Point{0, 0}, source,
             Box{tile.left, tile.top, tile.left + whole.width(), tile.top + whole.height()}.rect());
    TileImage(target, area, whole, whole.rect());
    return;
  }
  // The first row of tiles is laid column by column; every later row repeats the row one
  // tile height above it. Each target byte is written once.
  const size_t width_bytes = static_cast<size_t>(x1 - x0) * 3;
  const int64_t period = tile.width();
  const int64_t first_phase = (x0 - to.left) % period;
  for (int64_t y = y0; y < y1; ++y) {
    uint8_t* out = target.row(static_cast<int32_t>(y)) + x0 * 3;
    if (y - y0 >= tile.height()) {
      std::memcpy(out, target.row(static_cast<int32_t>(y - tile.height())) + x0 * 3, width_bytes);
      continue;
    }
    const uint8_t* in =
        source.row(static_cast<int32_t>(tile.top + (y - to.top) % tile.height())) + tile.left * 3;
    // One period from the phase the area gives the first column, then the row doubles itself:
    // a copy of whole periods keeps every column in phase, however narrow the tile.
    const size_t period_bytes = static_cast<size_t>(period) * 3;
    const size_t head = static_cast<size_t>(period - first_phase) * 3;
    size_t done = std::min(head, width_bytes);
    std::memcpy(out, in + first_phase * 3, done);
    if (done < width_bytes) {
      const size_t rest = std::min(period_bytes - head, width_bytes - done);
      std::memcpy(out + done, in, rest);
      done += rest;
    }
    while (done < width_bytes) {
      const size_t step = std::min(done, width_bytes - done);
      std::memcpy(out + done, out, step);
      done += step;
    }
  }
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
