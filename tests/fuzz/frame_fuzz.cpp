// Loads a random skin as the program carries it (a zlib-compressed package) and drives the
// whole skinned window with it the way the program does: the frame at 606 x 430 and rolled
// up, hit tests on a grid, objects hovered and pressed, the painted frame, the system menu
// opened, painted and walked with the keys, and the panel and button faces in each state.
// Only the errors a skin load may report are expected; anything else is a finding.
//
// The mutator works on the package, not on its compressed bytes: it changes numbers and
// enumeration words of the description, moves and drops its lines, renames section types and
// swaps or replaces pictures, so most inputs are skins that load.

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "base/stream.h"
#include "skin/controls/skin_panel.h"
#include "skin/controls/skin_speed_button.h"
#include "skin/data/package.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_messages.h"
#include "skin/data/stored_skin.h"
#include "skin/data/zlib_stream.h"
#include "skin/frame/frame_controller.h"
#include "skin/frame/skin_menu.h"
#include "skin/paint/picture_pixels.h"

// libFuzzer supplies this byte-level mutator. The custom mutator falls back to it when an input
// does not unpack into a package, when the package is too new, or one time in sixteen, so raw byte
// changes still reach the compressed-data and package readers.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace {

using namespace plumo;

// Aborting makes libFuzzer record the input as a crash. The host stubs and driving code use this
// for every invariant they hold the core to.
void Check(bool condition) {
  if (!condition) std::abort();
}

// --- The input: a package, compressed as the program stores it ------------------------------

constexpr size_t kUnpackLimit = 16u << 20;

// The package the input unpacks to, with the platform's zlib: it tells the loader the size
// to expect, so the loader's buffer is taken once instead of grown.
std::optional<std::vector<uint8_t>> Inflate(const uint8_t* data, size_t size) {
  // Zero-initialising leaves the allocator fields null, which tells inflateInit to use zlib's
  // default allocators.
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  // The first buffer is eight times the input size, with a floor of 4096 bytes. A 100-byte input
  // gets 4096 bytes; a 1000-byte input gets 8000.
  std::vector<uint8_t> out(std::max<size_t>(size * 8, 4096));
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  int result = Z_OK;
  // The loop runs while inflate reports progress. When the buffer is full it doubles, until it
  // reaches kUnpackLimit; at that point the loop breaks with result still Z_OK, so a stream that
  // would unpack past the limit yields nothing.
  while (result == Z_OK) {
    if (z.total_out == out.size()) {
      if (out.size() >= kUnpackLimit) break;
      out.resize(out.size() * 2);
    }
    // The output pointer is re-aimed on every pass because resize may have moved the buffer. It
    // always continues at total_out, after the bytes already produced.
    z.next_out = out.data() + z.total_out;
    z.avail_out = static_cast<uInt>(out.size() - z.total_out);
    result = inflate(&z, Z_NO_FLUSH);
  }
  // This trims the buffer to the bytes actually produced, so the size handed to the loader is
  // exact.
  out.resize(z.total_out);
  inflateEnd(&z);
  // Only a stream that reached its end counts. Truncated or corrupt input, and input that hit the
  // size limit, all return nullopt.
  if (result != Z_STREAM_END) return std::nullopt;
  return out;
}

// Any failure, whether in inflating or any std::exception from the package reader, becomes
// nullopt. The mutator then falls back to byte mutation instead of editing the package.
std::optional<SkinPackage> Unpack(const uint8_t* data, size_t size) {
  const std::optional<std::vector<uint8_t>> bytes = Inflate(data, size);
  if (!bytes) return std::nullopt;
  try {
    return ReadSkinPackage(std::span<const uint8_t>(*bytes));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The fastest deflate: the mutator runs once per input, and the level changes nothing the
// program reads.
std::vector<uint8_t> Compress(const std::vector<uint8_t>& package) {
  // compressBound gives a worst-case size. compress2 rewrites `size` to the real length, and the
  // last argument selects level 1. An empty result signals failure to the caller.
  uLongf size = compressBound(static_cast<uLong>(package.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, package.data(), static_cast<uLong>(package.size()), 1) != Z_OK) {
    return {};
  }
  out.resize(size);
  return out;
}

// --- Structure-aware mutations --------------------------------------------------------------

using Random = std::minstd_rand;

// Returns an index below count. When count is 0 it returns 0 instead of dividing by zero, so
// callers check for emptiness before indexing with it.
size_t Pick(Random& random, size_t count) {
  return count == 0 ? 0 : random() % count;
}

// Splits on '\n' and drops one trailing '\r' from each line. Because the loop runs while start <=
// size, text ending in a newline yields a final empty line, and empty text yields one empty line.
// For example, "a\r\nb\n" gives "a", "b", "".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// Every line, the last included, is followed by "\r\n". So the lines "a", "b", "" come back as
// "a\r\nb\r\n\r\n".
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}

// Numbers at the edges skins get wrong: sizes of nothing, of a screen, of the integer type.
std::string Number(Random& random, std::string_view old) {
  static constexpr std::array<int64_t, 14> kEdges{
      0,     1,      -1,    2,          25,          255,        32767,
      32768, -32768, 65535, 2147483647, -2147483648, 2147483646, -2147483647};
  // A quarter of the draws take an edge value and a quarter shift the old value by -10 to +10. The
  // other half take a value from -50 to 749. strtoll yields 0 for text such as "$FF", so the shift
  // then gives -10 to 10.
  switch (random() % 4) {
    case 0:
      return std::to_string(kEdges[Pick(random, kEdges.size())]);
    case 1: {
      const int64_t value = std::strtoll(std::string(old).c_str(), nullptr, 10);
      return std::to_string(value + static_cast<int64_t>(random() % 21) - 10);
    }
    default:
      return std::to_string(static_cast<int64_t>(random() % 800) - 50);
  }
}

constexpr std::array kWords{
    "mkdefault",    "mkgradient",     "mkleftgradient", "mkrightgradient",  "mkleftslide",
    "mkrightslide", "mkpush",         "cmclose",        "cmmaximize",       "cmminimize",
    "cmsysmenu",    "cmdefault",      "cmrollup",       "cmminimizetotray", "taleftjustify",
    "tacenter",     "tarightjustify", "iegrayscale",    "ieinvert",         "ienoise",
    "iesplitblur",  "iedarkness",     "fsbold",         "fsitalic",         ""};
// These are section type names. Case 2 of MutateDescription writes one of them after the colon of
// a "name:type" entry.
constexpr std::array kTypes{
    "caption", "stdbutton", "button",     "animate",         "userobject",       "menuitem",
    "panel",   "expanel",   "checkradio", "mainmenubaritem", "mainmenubarbutton"};

// One of the value's comma-separated parts becomes another number or word.
void MutateValue(Random& random, std::string& line) {
  // A line without '=' stays unchanged.
  const size_t equals = line.find('=');
  if (equals == std::string::npos) return;
  std::vector<std::string> parts;
  size_t start = equals + 1;
  while (true) {
    const size_t comma = line.find(',', start);
    // A missing comma takes the rest of the line through npos; otherwise the part runs up to the
    // comma. For example, "R=1,2,,4" gives "1", "2", "", "4", and empty parts count too.
    parts.push_back(line.substr(start, comma == std::string::npos ? comma : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  std::string& part = parts[Pick(random, parts.size())];
  // A part counts as numeric if it starts with a digit, '-' or '$'. Numeric parts always get a
  // number. Other parts get a number one time in three and a word otherwise.
  const bool numeric = !part.empty() && (std::isdigit(static_cast<unsigned char>(part[0])) ||
                                         part[0] == '-' || part[0] == '$');
  if (numeric || random() % 3 == 0) {
    part = Number(random, part);
  } else {
    part = kWords[Pick(random, kWords.size())];
  }
  std::string value;
  for (size_t i = 0; i < parts.size(); ++i)
    value += (i ? "," : "") + parts[i];
  // The key and '=' are kept verbatim. The value is rebuilt with the same number of
  // comma-separated parts.
  line = line.substr(0, equals + 1) + value;
}

void MutateDescription(Random& random, std::string& description) {
  std::vector<std::string> lines = Lines(description);
  if (lines.empty()) return;
  std::string& line = lines[Pick(random, lines.size())];
  // There are eight outcomes. Erasing a line, duplicating a line and retyping a list entry each
  // take one; editing a value takes the remaining five.
  switch (random() % 8) {
    case 0:
      // The erased line is drawn afresh, independently of `line`.
      lines.erase(lines.begin() + static_cast<ptrdiff_t>(Pick(random, lines.size())));
      break;
    case 1: {
      const std::string copy = lines[Pick(random, lines.size())];
      // The insert position runs up to lines.size(), so the copy may land after the last line.
      lines.insert(lines.begin() + static_cast<ptrdiff_t>(Pick(random, lines.size() + 1)), copy);
      break;
    }
    case 2:
      // A list entry "name:type" of another type.
      if (const size_t colon = line.find(':'); colon != std::string::npos) {
        // Everything up to and including the colon is kept; only the type after it changes.
        line = line.substr(0, colon + 1) + kTypes[Pick(random, kTypes.size())];
      }
      break;
    default:
      MutateValue(random, line);
      break;
  }
  description = Joined(lines);
}

// A small picture of black and white pixels with a few others, as masks and glyphs have.
Picture SmallPicture(Random& random) {
  // Each side is 0 to 39 pixels, so pictures with no width or no height also occur.
  Bitmap pixels(static_cast<int32_t>(random() % 40), static_cast<int32_t>(random() % 40));
  for (int32_t y = 0; y < pixels.height(); ++y) {
    for (int32_t x = 0; x < pixels.width(); ++x) {
      // Half the pixels get Color{}, three in eight get white, and one in eight gets a random
      // 24-bit colour.
      const uint32_t kind = random() % 8;
      pixels.set_pixel(x, y,
                       kind < 4   ? Color{}
                       : kind < 7 ? Color::from_rgb(255, 255, 255)
                                  : Color{static_cast<int32_t>(random() & 0xFFFFFF)});
    }
  }
  // The bitmap is encoded as a 24-bit BMP and read back through Picture::ReadRecord. This gives
  // the picture the same form as one read from a package.
  MemoryStream stream(EncodeBmp24(pixels));
  return Picture::ReadRecord(stream);
}

void MutatePictures(Random& random, SkinPackage& package) {
  // Pointers to the three single picture slots let case 0 clear or replace any one of them.
  std::vector<std::optional<PackageRecord>*> singles{&package.picture, &package.inactive_picture,
                                                     &package.mask};
  auto& list = package.active_pictures;
  // There are five equally likely edits. One replaces or clears a single slot. The others replace,
  // drop or swap pictures of the active list, or swap the main picture with the mask.
  switch (random() % 5) {
    case 0: {
      auto& slot = *singles[Pick(random, singles.size())];
      if (random() % 3 == 0) {
        // One time in three the slot is emptied; otherwise it gets a fresh small picture.
        slot.reset();
      } else {
        slot = PackageRecord{SmallPicture(random), 0};
      }
      break;
    }
    case 1:
      if (!list.empty()) list[Pick(random, list.size())].picture = SmallPicture(random);
      break;
    case 2:
      if (!list.empty())
        list.erase(list.begin() + static_cast<ptrdiff_t>(Pick(random, list.size())));
      break;
    case 3:
      if (!list.empty()) {
        // Both indices are drawn independently, so they can coincide and leave the list unchanged.
        std::swap(list[Pick(random, list.size())].picture, list[Pick(random, list.size())].picture);
      }
      break;
    default:
      // The mask takes the main picture and the main picture takes the mask, including when either
      // one is empty.
      std::swap(package.picture, package.mask);
      break;
  }
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size,
                                          unsigned int seed) {
  // Seeding from libFuzzer's seed makes each mutation reproducible.
  Random random(seed);
  std::optional<SkinPackage> package = Unpack(data, size);
  if (!package || package->too_new || random() % 16 == 0) {
    return LLVMFuzzerMutate(data, size, max_size);
  }
  // Each input gets one to three changes. Each change is a picture edit one time in four and a
  // description edit otherwise.
  const int changes = 1 + static_cast<int>(random() % 3);
  for (int i = 0; i < changes; ++i) {
    if (random() % 4 == 0) {
      MutatePictures(random, *package);
    } else {
      MutateDescription(random, package->description);
    }
  }
  std::vector<uint8_t> compressed;
  try {
    // If the edited package cannot be written, the byte mutator runs instead.
    compressed = Compress(WriteSkinPackage(*package));
  } catch (const std::exception&) {
    return LLVMFuzzerMutate(data, size, max_size);
  }
  // The result must fit max_size. `data` is still untouched at this point, so the fallback mutates
  // the original input.
  if (compressed.empty() || compressed.size() > max_size) {
    return LLVMFuzzerMutate(data, size, max_size);
  }
  // The input buffer is overwritten only here, after every check has passed.
  std::memcpy(data, compressed.data(), compressed.size());
  return compressed.size();
}

namespace {

// --- The platform, as the core sees it ------------------------------------------------------

// Every character 7 pixels wide and 16 high.
class Measure : public ControlCanvas {
 public:
  // Width is seven pixels per byte of text, so "Caption" measures 49 × 16.
  TextExtent Extent(const SkinFont&, std::string_view text) const override {
    return {7 * static_cast<int32_t>(text.size()), 16};
  }
  // Text drawing does nothing; the core is driven only through the extents.
  void DrawTexts(Bitmap&, std::span<const TextRun>) const override {}
  // Keeps the low 24 bits of the colour and clears the top byte.
  Color Resolve(Color color) const override { return Color{color.value & 0xFFFFFF}; }
};

const Measure kMeasure;
constexpr Rect kWorkArea{0, 0, 1024, 738};

class FuzzFrameHost : public FrameHost {
 public:
  Rect WindowRect() const override { return window; }
  // Only a change of width or height calls frame->Size(); a pure move does not. The frame pointer
  // is null until DriveFrame wires it.
  void SetWindowRect(const Rect& rect) override {
    // No window is larger than the platform's coordinate limit.
    Check(rect.width() >= 0 && rect.height() >= 0);
    const bool resized = rect.width() != window.width() || rect.height() != window.height();
    window = rect;
    if (resized && frame != nullptr) frame->Size();
  }
  void SetClientSize(int32_t width, int32_t height) override {
    // The new window size is the current window plus the difference between the requested and the
    // current client size. For example, with a 606 × 430 window whose skin leaves a 590 × 400
    // client, a 600 × 397 request gives 616 × 427.
    const Rect client = frame->CalcClientRect(window);
    const int64_t w = int64_t{window.width()} + width - client.width();
    const int64_t h = int64_t{window.height()} + height - client.height();
    // A request that would make either side negative or larger than 32767 is dropped, and the
    // window keeps its rect.
    if (w < 0 || h < 0 || w > 32767 || h > 32767) return;
    SetWindowRect({window.left, window.top, window.left + static_cast<int32_t>(w),
                   window.top + static_cast<int32_t>(h)});
  }
  bool IsApplicationMainForm() const override { return main_form; }
  std::string Caption() const override { return "Plumo FLV Player v1.25"; }
  Point CursorPos() const override { return cursor; }
  Rect WorkArea() const override { return kWorkArea; }
  Rect MonitorArea() const override { return {0, 0, 1024, 768}; }
  // No minimized frames exist, so the core has no positions to avoid.
  std::vector<Point> MinimizedFramePositions() const override { return {}; }
  const TextMeasure& Text() const override { return kMeasure; }
  FrameColors Colors() const override {
    return {Color{0xC0C0C0}, Color{0xFFFFFF}, Color{0x808080},
            Color{0x000000}, Color{0xDFDFDF}, Color{0x404040}};
  }
  plumo::Size SmallIconSize() const override { return {16, 16}; }
  // The icon is a 16 × 16 square filled with the background colour it is asked for.
  Bitmap SmallIcon(Color background) const override {
    Bitmap icon(16, 16);
    icon.Fill(background);
    return icon;
  }
  void RepaintFrame() override {}
  // What reaches past a window smaller than the skin's looks is clipped by the platform.
  void DrawOnFrame(const Bitmap& pixels, Point, const std::vector<TextRun>&) override {
    Check(pixels.width() <= 32767 && pixels.height() <= 32767);
  }
  void RepaintClient() override {}
  void SetWindowRegion(const Region*) override {}
  void CaptureMouse() override {}
  void ReleaseMouse() override {}
  void StartTimer(FrameTimer, int) override {}
  void StopTimer(FrameTimer) override {}
  void CloseForm() override {}
  void MinimizeApplication() override {}
  void RestoreApplication() override {}
  // The popup is only recorded here. WalkMenu later moves the items into the menu and opens them,
  // so a menu requested during a hit test is walked right after that click.
  void ShowPopupMenu(std::vector<SkinMenuItem> items, const Rect& anchor, bool upward) override {
    menu_items = std::move(items);
    menu_anchor = anchor;
    menu_upward = upward;
  }
  // Defined out of line, after the menu host. It forwards to the TskSkinMenu that DriveFrame wires
  // in.
  void CloseMenus() override;
  void ShowObjectHint(const std::string&) override {}
  void HideObjectHint() override {}

  // The window starts at (100, 100) and is 606 × 430 pixels.
  Rect window{100, 100, 706, 530};
  // The cursor starts far outside the window, so nothing counts as hovered until the grid loop
  // moves it.
  Point cursor{-1000, -1000};
  bool main_form = false;
  // These pointers are non-owning. DriveFrame sets them to its own locals, and they are valid only
  // during that call.
  FrameController* frame = nullptr;
  TskSkinMenu* menu = nullptr;
  // ShowPopupMenu fills this and WalkMenu empties it again; nullopt means no popup is waiting.
  std::optional<std::vector<SkinMenuItem>> menu_items;
  Rect menu_anchor;
  bool menu_upward = false;
};

class FuzzMenuWindow : public MenuWindow {
 public:
  void Show(const Rect& bounds, const Region*, std::optional<uint8_t>) override {
    // A menu window must have a positive width and height when shown.
    Check(bounds.width() > 0 && bounds.height() > 0);
  }
  void SetAlpha(uint8_t) override {}
  void Repaint() override {}
  // The platform clips what reaches past the window; nothing may be larger than a screen.
  void DrawPart(const MenuImage& image, Point) override {
    Check(image.pixels.width() <= 32767 && image.pixels.height() <= 32767);
  }
  void StartTimer(MenuTimer, int) override {}
  void StopTimer(MenuTimer) override {}
  void Close() override {}
};

class FuzzMenuHost : public MenuHost {
 public:
  const TextMeasure& Text() const override { return kMeasure; }
  MenuColors Colors() const override {
    return {Color{0xC0C0C0}, Color{0xFFFFFF}, Color{0x808080},
            Color{0x000000}, Color{0xFFFFFF}, Color{0x000000}};
  }
  Rect WorkArea() const override { return kWorkArea; }
  // Reports that layered windows are unavailable.
  bool LayeredWindowsAvailable() const override { return false; }
  void ProcessPendingMessages() override {}
  // Every menu level gets its own new stub window.
  std::unique_ptr<MenuWindow> CreateMenuWindow(MenuLevel&) override {
    return std::make_unique<FuzzMenuWindow>();
  }
  void StartSubmenuTimer(int) override {}
  void StopSubmenuTimer() override {}
  void SendToOwner(uint32_t message) override {
    // Only the menus-closed message reaches the frame, telling it that its popup has gone.
    if (message == SKIN_MSG_MENUS_CLOSED && frame != nullptr) frame->MenusClosed();
  }
  FrameController* frame = nullptr;
};

void FuzzFrameHost::CloseMenus() {
  if (menu != nullptr) menu->CloseAll();
}

// The panel and button hosts share this bounds, enabled and text state. ApplyBounds rejects a
// negative width or height.
template <typename Host>
class ControlHostOf : public Host {
 public:
  Rect Bounds() const override { return bounds; }
  void ApplyBounds(const Rect& r) override {
    Check(r.width() >= 0 && r.height() >= 0);
    bounds = r;
  }
  void Repaint() override {}
  bool Enabled() const override { return enabled; }
  std::string Text() const override { return text; }
  Rect bounds;
  bool enabled = true;
  std::string text;
};

class PanelHost : public ControlHostOf<SkinPanelHost> {
 public:
  // The panel has no children, so the calls about child visibility and alignment have nothing to
  // act on.
  std::vector<Child> Children() const override { return {}; }
  bool ChildVisible(Child) const override { return false; }
  void SetChildVisible(Child, bool) override {}
  void SetChildEnabled(Child, bool) override {}
  void RealignChildren() override {}
};

class ButtonHost : public ControlHostOf<SkinButtonHost> {
 public:
  void StartTimer(ButtonTimer, int32_t) override {}
  void StopTimer(ButtonTimer) override {}
  void FireClick() override {}
  // Returns the list DriveButton fills with the one button under test.
  std::vector<TskSkinSpeedButton*> ParentButtons() const override { return buttons; }
  std::vector<TskSkinSpeedButton*> buttons;
};

// --- Driving the core -----------------------------------------------------------------------

void CheckFrameImage(FrameController& frame, const FuzzFrameHost& host) {
  // A null image means nothing was painted, and there is nothing to check. Otherwise the image
  // must be exactly the window's size.
  const FrameImage* image = frame.PaintFrame();
  if (image == nullptr) return;
  Check(image->width == host.window.width() && image->height == host.window.height());
  // A piece may reach past a window smaller than the skin's borders (the platform clips it),
  // never past a screen.
  for (const FramePiece& piece : image->pieces) {
    // Pieces without pixels, or with empty pixels, are skipped.
    if (piece.pixels == nullptr || piece.pixels->is_empty()) continue;
    Check(piece.pixels->width() <= 32767 && piece.pixels->height() <= 32767);
  }
}

// The open menu painted with its items, the mouse over one of them, and the keys. Enter
// at the end runs the item the keys left active.
void WalkMenu(TskSkinMenu& menu, FuzzFrameHost& host, bool enter) {
  // Returns when no popup has been requested since the last walk.
  if (!host.menu_items) return;
  SkinMenuItem root;
  root.Items = std::move(*host.menu_items);
  // Resetting the pending items keeps the same popup from being opened a second time.
  host.menu_items.reset();
  menu.OpenMenu(nullptr, host.frame->SkinData(), host.menu_upward, std::move(root),
                host.menu_anchor, 0);
  // If the menu did not become active, there is nothing to paint or walk.
  if (!menu.Active()) return;
  // The lambda paints only the innermost open level. It requires the image to match that level's
  // size, then advances one morph step.
  const auto paint = [&menu] {
    if (menu.Windows().empty()) return;
    MenuLevel& level = *menu.Windows().back();
    const MenuImage image = level.Paint();
    Check(image.pixels.width() == level.Width() && image.pixels.height() == level.Height());
    menu.MorphTick(level);
  };
  paint();
  // Before Right, the mouse is placed one pixel inside the middle item in screen coordinates (the
  // item rect plus the level's bounds). With five items that is index 2.
  for (const int32_t key : {kKeyDown, kKeyUp, kKeyEnd, kKeyHome, kKeyDown, kKeyRight, kKeyLeft}) {
    // A key may close every level, which ends the walk early.
    if (menu.Windows().empty()) break;
    MenuLevel& level = *menu.Windows().back();
    if (key == kKeyRight && !level.Items.empty()) {
      const Rect& r = level.Items[level.Items.size() / 2]->ItemRect;
      menu.PollMouse(level, {level.Bounds.left + r.left + 1, level.Bounds.top + r.top + 1}, true);
    }
    menu.KeyDown(key);
  }
  paint();
  // Enter runs the active item and Escape dismisses the menu. CloseAll follows either one, so no
  // level stays open for the next walk.
  menu.KeyDown(enter ? kKeyReturn : kKeyEscape);
  menu.CloseAll();
}

void DriveFrame(TskSkinData& skin, uint32_t pick) {
  FuzzFrameHost host;
  FuzzMenuHost menu_host;
  FrameController frame(host);
  TskSkinMenu menu(menu_host);
  // The wiring comes before SetSkinData and SetClientSize. The host's callbacks (Size after a
  // resize, CloseMenus, MenusClosed) dereference these pointers.
  host.frame = &frame;
  host.menu = &menu;
  menu_host.frame = &frame;
  // Bit 0 of pick chooses the main-form answer, bit 1 a sizeable or single border, and bit 2
  // either only minimize and roll-up icons or the 0x1F set.
  host.main_form = pick & 1;
  frame.BorderStyle = (pick & 2) ? FrameBorderStyle::bsSizeable : FrameBorderStyle::bsSingle;
  frame.SetBorderIcons((pick & 4) ? (biMinimize | biRollUp) : 0x1F);
  frame.SetSkinData(&skin);
  host.SetClientSize(600, 397);
  frame.NcActivate(true);
  CheckFrameImage(frame, host);
  const Rect client = frame.ClientArea();
  // The client background is drawn only for a non-empty client no larger than 4096 on a side,
  // which bounds its pixel cost.
  if (!client.is_empty() && client.width() <= 4096 && client.height() <= 4096) {
    (void)frame.ClientBackground(client.width(), client.height());
  }

  const auto screen = [&host](int32_t x, int32_t y) {
    return Point{host.window.left + x, host.window.top + y};
  };
  // Hit tests on a grid, and every object found hovered, pressed and released.
  for (int32_t y = 0; y < host.window.height(); y += 23) {
    for (int32_t x = 0; x < host.window.width(); x += 37) {
      const int32_t hit = frame.HitTest(screen(x, y));
      if (hit != kHitObject && hit != kHitCaption) continue;
      host.cursor = screen(x, y);
      frame.Timer(FrameTimer::Hover);
      // A point counts as an object only if the hover timer made something hovered; caption points
      // go on regardless.
      if (frame.Hovered() < 0 && hit != kHitCaption) continue;
      // Each click runs the full sequence: press, one morph and one animation tick, release, and
      // the end of capture. Any popup it asked for is then walked and dismissed with Escape.
      frame.NcLButtonDown(hit, screen(x, y));
      frame.Timer(FrameTimer::Morph);
      frame.Timer(FrameTimer::Animation);
      frame.NcLButtonUp(screen(x, y));
      frame.ButtonUpWhileCaptured(FrameMouseButton::mbLeft);
      WalkMenu(menu, host, false);
    }
  }
  // Six more ticks let running morphs and animations advance before the frame is painted again.
  for (int tick = 0; tick < 6; ++tick) {
    frame.Timer(FrameTimer::Morph);
    frame.Timer(FrameTimer::Animation);
  }
  CheckFrameImage(frame, host);
  // The frame is painted inactive, then made active again for the rest of the run.
  frame.NcActivate(false);
  CheckFrameImage(frame, host);
  frame.NcActivate(true);

  // Back to the normal state, then rolled up: the bar's shape, paint and hit tests.
  frame.SetWindowState(FrameWindowState::wsNormal);
  frame.SetRollUpState(true);
  CheckFrameImage(frame, host);
  // The rolled-up bar is hit-tested every 29 pixels along its middle row. The results are ignored;
  // the calls only have to run.
  for (int32_t x = 0; x < host.window.width(); x += 29)
    (void)frame.HitTest(screen(x, host.window.height() / 2));
  frame.SetRollUpState(false);

  // The system menu from the caption, walked with the keys and run with Enter.
  frame.ShowSystemMenu(screen(200, 15));
  WalkMenu(menu, host, true);
  // Detaching the skin means the frame no longer refers to it once DriveFrame returns.
  frame.SetSkinData(nullptr);
}

void DrivePanel(TskSkinData& skin) {
  PanelHost host;
  // Large enough for every band of a face; its pixels cost fuzzing time.
  host.bounds = {0, 0, 200, 90};
  host.text = "Caption";
  TskSkinPanel panel(host);
  panel.SetSkinData(&skin);
  // SkinChanged follows SetSkinData so the panel takes up the new skin before the first paint.
  panel.SkinChanged();
  Bitmap surface;
  const auto paint = [&] {
    panel.PaintOn(surface, kMeasure);
    (void)panel.PanelClientRect();
  };
  paint();
  // Caption, checked and roll-up modes are turned on together, and each later state is painted.
  panel.SetCaptionMode(true);
  panel.SetCheckedMode(true);
  panel.SetRollUpMode(true);
  paint();
  panel.LeftButtonReleased({10, 10});
  paint();
  panel.SetRollUpState(true);
  paint();
  panel.SetRollUpState(false);
  // The last paint has no border and a 260 × 24 bounds request.
  panel.SetBorderStyle(TskSkinBorderStyle::bvNone);
  panel.RequestBounds({0, 0, 260, 24});
  paint();
}

void DriveButton(TskSkinData& skin) {
  ButtonHost host;
  // The button's bounds are 80 × 25.
  host.bounds = {5, 365, 85, 390};
  host.text = "Open FLV";
  TskSkinSpeedButton button(host);
  host.buttons = {&button};
  button.SetSkinData(&skin);
  button.SkinChanged();
  // A 32-pixel-wide glyph for four glyphs. Only its first 4 × 8 pixels are set to Color{}.
  Bitmap glyph(32, 8);
  glyph.Fill({0, 0, 4, 8}, Color{});
  button.SetGlyph(glyph);
  button.SetNumGlyphs(4);
  Bitmap surface;
  const auto paint = [&] {
    // The surface is resized to the host's bounds before every paint.
    surface.Resize(host.bounds.width(), host.bounds.height());
    button.PaintOn(surface, kMeasure);
  };
  paint();
  button.MouseEntered();
  // Each of six morph ticks after the mouse enters is painted.
  for (int tick = 0; tick < 6; ++tick) {
    button.TimerTick(ButtonTimer::Morph);
    paint();
  }
  button.LeftButtonPressed();
  paint();
  button.LeftButtonReleased();
  button.MouseLeft();
  button.TimerTick(ButtonTimer::Morph);
  paint();
  // The disabled face is painted, then the button is enabled again and made flat.
  host.enabled = false;
  button.EnabledChanged();
  paint();
  host.enabled = true;
  button.SetFlat(true);
  paint();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TskCompressedStoredSkin stored;
  MemoryStream stream(std::vector<uint8_t>(data, data + size));
  // The compressed bytes are stored as the program holds them; decompression happens inside
  // SetCompressedStoredSkin.
  stored.ReadCompressedData(stream);
  // The unpacked size is given only when the input inflates completely.
  if (const auto package = Inflate(data, size)) stored.SetUnpackedSize(package->size());
  TskSkinData skin;
  // Only these four error kinds end an input quietly; any other exception escapes as a finding.
  try {
    skin.SetCompressedStoredSkin(&stored);
  } catch (const EReadError&) {
    return 0;
  } catch (const EInvalidGraphic&) {
    return 0;
  } catch (const EConvertError&) {
    return 0;
  } catch (const EDecompressionError&) {
    return 0;
  }
  // The form's options follow from the input, so each skin meets each kind of frame.
  const uint32_t pick = static_cast<uint32_t>(crc32(0, data, static_cast<uInt>(size)));
  DriveFrame(skin, pick);
  DrivePanel(skin);
  DriveButton(skin);
  return 0;
}
