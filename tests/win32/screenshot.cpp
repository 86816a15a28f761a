/*
 * Captures a rectangle of the screen through GDI and writes it as an 8-bit RGB PNG, with zlib
 * doing the compression and the chunk checksums. SaveScreenshot copies the screen into a bitmap
 * and reads it back as top-down rows. It turns each row into a PNG scanline, compresses all of
 * them into one IDAT chunk, and frames that chunk with IHDR and IEND through AppendChunk.
 * ScreenshotFolder derives the output folder from the executable's own path.
 */
#include "win32/screenshot.h"

#include <zlib.h>

#include <fstream>
#include <string>

#include "ui/handles.h"

namespace plumo::test {

namespace fs = std::filesystem;

namespace {

// Appends one PNG chunk: the data length as four big-endian bytes, then the type and the data,
// then a CRC-32 over the type and data but not the length. Exactly four characters of `type` are
// read.
void AppendChunk(std::string& png, const char* type, const std::string& data) {
  auto be32 = [&png](uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
      png += static_cast<char>((value >> shift) & 0xFF);
  };
  be32(static_cast<uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  png += body;
  be32(static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

fs::path ScreenshotFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  // Three parent_path steps lead from the executable to the folder two levels above its own, so a
  // program in build/bin/Debug/ gives build/screenshots.
  return fs::path(path).parent_path().parent_path().parent_path() / "screenshots";
}

bool SaveScreenshot(const fs::path& file) {
  return SaveScreenshot(file,
                        RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

bool SaveScreenshot(const fs::path& file, const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  ui::WindowDC screen(nullptr);
  ui::MemoryDC memory(screen.get());
  ui::GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen.get(), width, height));
  {
    // The bitmap is selected only for the copy and is released when this block ends, because
    // GetDIBits needs a bitmap that is not selected into a device context.
    ui::SelectedObject selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY);
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height asks for top-down rows, the order in which PNG stores them.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  // DIB rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets a stride
  // of 16.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  std::string pixels(stride * static_cast<size_t>(height), '\0');
  if (!GetDIBits(memory.get(), bitmap.get(), 0, static_cast<UINT>(height), pixels.data(), &info,
                 DIB_RGB_COLORS)) {
    return false;
  }
  std::string raw;
  for (int y = 0; y < height; ++y) {
    // Each scanline starts with filter type 0 (none). The inner loop reverses the DIB's
    // blue-green-red triples to red-green-blue and skips the row padding.
    raw += '\0';
    const char* row = pixels.data() + stride * static_cast<size_t>(y);
    for (int x = 0; x < width; ++x)
      raw.append({row[x * 3 + 2], row[x * 3 + 1], row[x * 3]});
  }
  // compressBound gives the worst-case size; compress2 lowers packed_size to the real length,
  // which the resize keeps.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packed_size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
            reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 6);
  packed.resize(packed_size);

  std::string png = "\x89PNG\r\n\x1A\n";
  std::string header;
  for (const uint32_t value : {static_cast<uint32_t>(width), static_cast<uint32_t>(height)}) {
    for (int shift = 24; shift >= 0; shift -= 8)
      header += static_cast<char>((value >> shift) & 0xFF);
  }
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", "");
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << png;
  return true;
}

}  // namespace plumo::test
