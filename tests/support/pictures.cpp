/*
 * Builds and reads pictures for pixel checks: coordinate pictures whose pixels carry their own
 * position, pictures drawn from rows of characters, and rows of characters drawn from a region, so
 * tests can compare pictures and regions as text.
 */
#include "support/pictures.h"

namespace plumo::test {

Bitmap CoordinatePicture(int32_t width, int32_t height, uint8_t tag) {
  Bitmap picture(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // Coordinates are narrowed to 8 bits, so beyond 255 they wrap: x = 256 reads back as 0.
      picture.set_pixel(x, y,
                        Color::from_rgb(tag, static_cast<uint8_t>(y), static_cast<uint8_t>(x)));
    }
  }
  return picture;
}

Point SourceOf(const Bitmap& bitmap, int32_t x, int32_t y, uint8_t tag) {
  const Color c = bitmap.pixel(x, y);
  // Only the red tag separates coordinate pixels from others; any pixel whose red equals the tag
  // is read as a source.
  if (c.red() != tag) return {-1, -1};
  return {c.blue(), c.green()};
}

Bitmap PictureFromRows(const std::vector<std::string>& rows) {
  const auto height = static_cast<int32_t>(rows.size());
  // The width is taken from the first row; every row must be at least that long.
  const auto width = height == 0 ? 0 : static_cast<int32_t>(rows[0].size());
  Bitmap picture(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const char ch = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      const Color color = ch == '#'   ? Color::from_rgb(0, 0, 0)
                          : ch == '.' ? Color::from_rgb(255, 255, 255)
                                      : Color::from_rgb(static_cast<uint8_t>(ch), 40, 90);
      picture.set_pixel(x, y, color);
    }
  }
  return picture;
}

std::vector<std::string> DrawRegion(const Region& region, int32_t w, int32_t h) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < h; ++y) {
    std::string row;
    for (int32_t x = 0; x < w; ++x)
      row += region.contains({x, y}) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

}  // namespace plumo::test
