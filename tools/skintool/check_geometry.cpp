/*
 * Runs the checks that need the whole skin loaded. Each takes the CheckContext that collects
 * findings and a CheckedSkin holding the loaded TskSkinData, the [FORMINFO] values as written, and
 * each section's written rectangles. CheckPictures matches the written picture indexes against the
 * picture list and compares the sizes of masks and of the inactive picture. CheckFrame measures
 * the [FORMINFO] geometry against the frame picture and its mask. CheckFrameObjects and
 * CheckControls test each section's looks against the picture they are cut from. The checks only
 * add findings; the skin is read through const references and stays unchanged.
 */
#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "skin/data/control_sections.h"
#include "skin/data/frame_sections.h"
#include "skin/data/values.h"
#include "skin/data/window_data.h"
#include "skin/paint/control_image.h"
#include "skintool/check_context.h"

namespace plumo::skintool {
namespace {

// The width of the main window's client area, which every frame skin is drawn around.
constexpr int32_t kMainClientWidth = 600;

// The looks of a frame object that lie in its own picture; the normal look ("skinrect") lies
// there only when the object says so.
constexpr std::array<const char*, 9> kOwnPictureLooks = {
    "activeskinrect",   "inactiveskinrect",    "downrect",
    "disableskinrsect", "restorerect",         "restoreactiverect",
    "restoredownrect",  "restoreinactiverect", "dividerrect"};

// Takes 64-bit sizes so that sums of widths, like the main window width in CheckFrame, print
// without wrapping; SizeText(32, 16) gives "32 x 16".
std::string SizeText(int64_t width, int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

std::string SizeOf(const Picture& picture) {
  return SizeText(picture.width(), picture.height());
}

// The list picture at `index`, or null when the index names none.
const Picture* ListPicture(const TskSkinData& data, int32_t index) {
  // The negative test comes before the cast, so -1 ("no picture") or any other negative index
  // cannot wrap into a huge size_t. A list entry that is present but holds no picture counts as
  // absent too.
  if (index < 0 || static_cast<size_t>(index) >= data.PictureList.size()) return nullptr;
  const Picture& picture = data.PictureList[static_cast<size_t>(index)];
  return picture.empty() ? nullptr : &picture;
}

// Right and bottom may equal the size, so they act as exclusive edges: rectangle 0,0,32,16 fits a
// 32 x 16 picture, but 0,0,33,16 does not.
bool Inside(const Rect& rect, int32_t width, int32_t height) {
  return rect.left >= 0 && rect.top >= 0 && rect.right <= width && rect.bottom <= height;
}

// Unlike the rectangle test, a point may sit on the far edge: (32,16) counts as inside a 32 x 16
// picture.
bool Inside(Point point, int32_t width, int32_t height) {
  return point.x >= 0 && point.y >= 0 && point.x <= width && point.y <= height;
}

// A look cut from a picture must lie in it: the part outside draws nothing.
void CheckCut(CheckContext& c, std::string_view section, std::string_view key, const Rect& rect,
              const Picture& picture, const std::string& what) {
  // An empty rectangle means the look is not set, so there is nothing to cut and no finding.
  if (rect.is_empty() || Inside(rect, picture.width(), picture.height())) return;
  c.Report(Severity::Warning, section, key,
           RectText(rect) + " reaches outside " + what + " (" + SizeOf(picture) +
               "): the part outside draws nothing");
}

// A mask is used whole, as the element's outline at its design size.
void CheckMaskSize(CheckContext& c, std::string_view section, std::string_view key,
                   const Picture& mask, int32_t width, int32_t height, const std::string& what) {
  // Only an exact match passes; a mask larger or smaller by one pixel in either direction is
  // reported.
  if (mask.width() == width && mask.height() == height) return;
  c.Report(Severity::Warning, section, key,
           "the mask is " + SizeOf(mask) + ", " + what + " " + SizeText(width, height) +
               ": the program cuts the region from the mask as it is, so the shape does not "
               "follow the picture");
}

const std::map<std::string, Rect>& RectsOf(const CheckedSkin& skin, const std::string& section) {
  // A static empty map lets the function return a reference for a section that wrote no
  // rectangles, without creating an entry in skin.rects.
  static const std::map<std::string, Rect> none;
  const auto found = skin.rects.find(section);
  return found == skin.rects.end() ? none : found->second;
}

}  // namespace

// Works in two passes. The first pass marks every list picture that some section's index names and
// reports indexes out of range. The second pass reports each picture left unmarked. The size
// checks of the frame, popup and hint masks follow.
void CheckPictures(CheckContext& c, const CheckedSkin& skin) {
  const TskSkinData& data = skin.data;
  const size_t count = data.PictureList.size();
  std::vector<bool> used(count, false);
  for (const PictureIndexUse& use : skin.picture_uses) {
    // -1 is the value meaning "no picture"; it neither marks a picture nor counts as a missing
    // one.
    if (use.value == -1) continue;
    // Any other negative index, such as -2, fails this test and is reported as missing, along with
    // indexes at or past the count.
    if (use.value >= 0 && static_cast<size_t>(use.value) < count) {
      used[static_cast<size_t>(use.value)] = true;
      continue;
    }
    // With 3 list pictures the text reads "pictures 0 to 2". The count == 0 branch keeps count - 1
    // from wrapping around as a size_t.
    const std::string pictures = count == 0
                                     ? "the skin has no list pictures"
                                     : "the skin has pictures 0 to " + std::to_string(count - 1);
    c.Report(Severity::Warning, use.section, use.key,
             "picture " + std::to_string(use.value) + " does not exist (" + pictures +
                 "): the program draws nothing from it");
  }
  for (size_t i = 0; i < count; ++i) {
    if (used[i]) continue;
    // The name is added only when the names list reaches this index, so a shorter names list
    // leaves the picture reported by number alone.
    const std::string name =
        i < data.PictureListNames.size() ? " (" + Quoted(data.PictureListNames[i]) + ")" : "";
    c.Report(Severity::Warning, kPicturesSection, std::to_string(i),
             "picture " + std::to_string(i) + name +
                 " is used by no section: it only makes the skin larger");
  }

  const Picture& frame = data.SkinPicture;
  if (!frame.empty() && !data.SkinMask.empty()) {
    CheckMaskSize(c, kPicturesSection, "mask", data.SkinMask, frame.width(), frame.height(),
                  "the frame picture");
  }
  // Compared only when both pictures exist; a missing inactive picture raises no finding here.
  if (!frame.empty() && !data.InactiveSkinPicture.empty() &&
      (data.InactiveSkinPicture.width() != frame.width() ||
       data.InactiveSkinPicture.height() != frame.height())) {
    c.Report(Severity::Warning, kPicturesSection, "inactivepicture",
             "the inactive picture is " + SizeOf(data.InactiveSkinPicture) +
                 ", the frame picture " + SizeOf(frame) +
                 ": the program lays it out by the frame picture's geometry");
  }
  // Stays silent unless both indexes name non-empty list pictures. An index out of range has
  // already been reported by the loop above.
  const auto window_mask = [&](const char* section, int32_t window, int32_t mask) {
    const Picture* window_picture = ListPicture(data, window);
    const Picture* mask_picture = ListPicture(data, mask);
    if (window_picture != nullptr && mask_picture != nullptr) {
      CheckMaskSize(c, section, "maskpictureindex", *mask_picture, window_picture->width(),
                    window_picture->height(), "the window picture");
    }
  };
  window_mask(kPopupWindowSection, data.PopupWindowData.WindowPictureIndex,
              data.PopupWindowData.MaskPictureIndex);
  window_mask(kHintWindowSection, data.HintWindowData.WindowPictureIndex,
              data.HintWindowData.MaskPictureIndex);
}

void CheckFrame(CheckContext& c, const CheckedSkin& skin) {
  const TskSkinData& data = skin.data;
  const Picture& frame = data.SkinPicture;
  // Every check below measures against the frame picture, so without one the function returns. The
  // note appears only when no picture name was written at all.
  if (frame.empty()) {
    if (data.SkinPictureName.empty()) {
      c.Report(Severity::Note, kPicturesSection, "picture",
               "the skin has no frame picture: a skinned frame draws no border from it");
    }
    return;
  }
  const int32_t pw = frame.width();
  const int32_t ph = frame.height();
  const std::string in_picture = "the frame picture (" + SizeOf(frame) + ")";
  const Rect& C = data.FrameClientRect;
  // Later checks rely on this: the main-window width test runs only when the client rectangle is
  // set and lies inside the picture.
  const bool client_fits = !C.is_empty() && Inside(C, pw, ph);
  if (C.is_empty()) {
    c.Report(Severity::Warning, kFormInfoSection, "clientrect",
             "clientrect " + RectText(C) +
                 " is empty: the frame has no client area, and the borders measured from it "
                 "take the whole picture");
  } else if (!client_fits) {
    c.Report(Severity::Warning, kFormInfoSection, "clientrect",
             RectText(C) + " reaches outside " + in_picture +
                 ": a border measured from it comes out negative");
  }

  constexpr std::array<const char*, 4> kCorners = {"lefttoppoint", "righttoppoint",
                                                   "leftbottompoint", "rightbottompoint"};
  const std::array<Point, 4> corners = {data.FrameLeftTop, data.FrameRightTop, data.FrameLeftBottom,
                                        data.FrameRightBottom};
  // Loading may move a corner point, so a loaded corner that differs from the written one shows
  // the program changed it. The loaded value is then also tested against the picture.
  for (size_t k = 0; k < 4; ++k) {
    if (corners[k] != skin.written_corners[k]) {
      c.Report(Severity::Warning, kFormInfoSection, kCorners[k],
               PointText(skin.written_corners[k]) +
                   " lies outside clientrect on its corner's sides: the program moves it to " +
                   PointText(corners[k]));
    }
    if (!Inside(corners[k], pw, ph)) {
      c.Report(Severity::Warning, kFormInfoSection, kCorners[k],
               PointText(corners[k]) + " lies outside " + in_picture +
                   ": the border pieces are cut beyond the picture's edge");
    }
  }

  for (const char* key : {"captionrect", "buttonsrect"}) {
    const Rect& rect =
        std::string_view(key) == "captionrect" ? data.CaptionArea : data.CaptionButtonsRect;
    if (!rect.is_empty() && !Inside(rect, pw, ph)) {
      c.Report(Severity::Warning, kFormInfoSection, key,
               RectText(rect) + " reaches outside " + in_picture +
                   ": the caption row is placed beyond the frame's border");
    }
  }
  // The row of caption buttons is taken to exist when any frame object is a standard button.
  const bool has_caption_buttons = std::ranges::any_of(data.SkinObjects, [](const auto& object) {
    return dynamic_cast<const TskDataSkinStdButton*>(object.get()) != nullptr;
  });
  if (has_caption_buttons && data.CaptionArea.is_empty() && data.CaptionButtonsRect.is_empty()) {
    c.Report(Severity::Warning, kFormInfoSection, "",
             "neither buttonsrect nor captionrect is set: the frame places no caption buttons");
  }

  if (client_fits) {
    // The frame holds every window at least as wide as its picture. The main window is its
    // client area and the borders around it; only a wider client rectangle can need more.
    const int64_t main_width = int64_t{kMainClientWidth} + C.left + (pw - C.right);
    // Example: with a 700-wide picture and clientrect left 8, right 692, the main window is 600 +
    // 8 + 8 = 616, less than 700, so the finding is made. A 200-wide picture with the same borders
    // gives 616 and no finding.
    if (main_width < pw) {
      c.Report(Severity::Warning, kFormInfoSection, "clientrect",
               "the frame picture is " + std::to_string(pw) +
                   " wide, more than the main window's " + std::to_string(main_width) + " (its " +
                   std::to_string(kMainClientWidth) +
                   "-wide client area and the borders): the program widens the main window to " +
                   std::to_string(pw));
    }
  }

  constexpr std::array<const char*, 4> kHitTests = {"hittestlefttoppoint", "hittestrighttoppoint",
                                                    "hittestleftbottompoint",
                                                    "hittestrightbottompoint"};
  const std::array<Point, 4> hit_tests = {data.HitTestLeftTop, data.HitTestRightTop,
                                          data.HitTestLeftBottom, data.HitTestRightBottom};
  // Whether the frame is masked is decided by the mask name written, not by whether a mask picture
  // loaded.
  const bool masked = !data.SkinMaskName.empty();
  for (size_t k = 0; k < 4; ++k) {
    // LineOf gives 0 when the key is not written, so only hit-test points the author wrote are
    // checked.
    const bool written = c.LineOf(kFormInfoSection, kHitTests[k]) != 0;
    // Reported only for masked frames; the text says the loaded value then comes from the matching
    // corner point, named through kCorners at the same index.
    if (masked && written && skin.written_hit_tests[k].is_unset()) {
      c.Report(Severity::Warning, kFormInfoSection, kHitTests[k],
               PointText(skin.written_hit_tests[k]) +
                   " has a 0, which counts as unset: the program takes the frame's " + kCorners[k] +
                   " " + PointText(hit_tests[k]) + " instead");
    }
    if (written && !Inside(hit_tests[k], pw, ph)) {
      c.Report(Severity::Warning, kFormInfoSection, kHitTests[k],
               PointText(hit_tests[k]) + " lies outside " + in_picture);
    }
  }

  const bool area_written = c.LineOf(kFormInfoSection, "maskrectarea") != 0;
  // Without a mask, maskrectarea is unused: a written, non-empty value is reported. The return
  // skips the mask-area checks, which need a mask.
  if (!masked) {
    if (area_written && !skin.written_mask_area.is_empty()) {
      c.Report(Severity::Warning, kFormInfoSection, "maskrectarea",
               "the skin names no mask: the program does not use maskrectarea");
    }
    return;
  }
  if (area_written && skin.written_mask_area.is_empty()) {
    c.Report(
        Severity::Note, kFormInfoSection, "maskrectarea",
        "maskrectarea is empty: the program takes clientrect " + RectText(C) + " as the mask area");
  } else if (area_written && skin.written_mask_area != data.FrameMaskArea) {
    c.Report(Severity::Warning, kFormInfoSection, "maskrectarea",
             RectText(skin.written_mask_area) +
                 " does not cover clientrect: the program widens it to " +
                 RectText(data.FrameMaskArea));
  }
  const Picture& mask = data.SkinMask;
  // Tests the loaded area, not the written one, because the loaded area is what the mask is cut
  // by.
  if (!mask.empty() && !data.FrameMaskArea.is_empty() &&
      !Inside(data.FrameMaskArea, mask.width(), mask.height())) {
    c.Report(Severity::Warning, kFormInfoSection, "maskrectarea",
             "the mask area " + RectText(data.FrameMaskArea) + " reaches outside the mask (" +
                 SizeOf(mask) + "): the strips around it are cut beyond the mask's edge");
  }
}

void CheckFrameObjects(CheckContext& c, const CheckedSkin& skin) {
  const TskSkinData& data = skin.data;
  for (const auto& object : data.SkinObjects) {
    // A user object is only a place on the frame; the program draws no look for it.
    if (dynamic_cast<const TskDataUserObject*>(object.get()) != nullptr) continue;
    const std::string& section = object->SectionName;
    // The object's own picture comes from its active picture index and is null when that index
    // names no loaded list picture.
    const Picture* own = ListPicture(data, object->ActivePictureIndex);
    const std::string own_name = "picture " + std::to_string(object->ActivePictureIndex);
    const std::map<std::string, Rect>& rects = RectsOf(skin, section);
    // The normal look is cut from the frame picture unless SkinRectInAPicture moves it to the
    // object's own picture. An unset skinrect is not checked.
    if (!object->SkinRect.is_empty()) {
      if (!object->SkinRectInAPicture) {
        if (!data.SkinPicture.empty()) {
          CheckCut(c, section, "skinrect", object->SkinRect, data.SkinPicture, "the frame picture");
        }
      } else if (own == nullptr) {
        c.Report(Severity::Warning, section, "skinrectinapicture",
                 "the normal look lies in the object's own picture, but activepictureindex " +
                     std::to_string(object->ActivePictureIndex) +
                     " gives it none: the program draws nothing for it");
      } else {
        CheckCut(c, section, "skinrect", object->SkinRect, *own, own_name);
      }
    }
    // The other looks always lie in the object's own picture. They are looked up among the
    // rectangles the section wrote, so a look the author left out or wrote empty is skipped.
    for (const char* key : kOwnPictureLooks) {
      const auto rect = rects.find(key);
      if (rect == rects.end() || rect->second.is_empty()) continue;
      if (own == nullptr) {
        c.Report(Severity::Warning, section, key,
                 "the look lies in the object's own picture, but activepictureindex " +
                     std::to_string(object->ActivePictureIndex) +
                     " gives it none: the program drops this look");
      } else {
        CheckCut(c, section, key, rect->second, *own, own_name);
      }
    }
  }
}

// Custom controls first get a check of their sizing kind and of a missing picture. Then, for any
// control with a loaded picture, every written "...skinrect" look is tested against that picture
// and the mask is compared with skinrect's size.
void CheckControls(CheckContext& c, const CheckedSkin& skin) {
  const TskSkinData& data = skin.data;
  for (const auto& control : data.SkinControls) {
    const std::string& section = control->SectionName;
    const Picture* picture = ListPicture(data, control->PictureIndex);
    const Rect& S = control->SkinRect;
    if (const auto* custom = dynamic_cast<const TskDataSkinCustomControl*>(control.get())) {
      // Builds the same geometry the painting code derives its sizing kind from: the skin
      // rectangle, the four corner points and the client rectangle.
      const ControlSkin geometry{
          S,
          {custom->LeftTopPoint, custom->RightTopPoint, custom->LeftBottomPoint,
           custom->RightBottomPoint, custom->ClientRect}};
      switch (DeriveSizingKind(geometry)) {
        case SizingKind::NoImage: {
          // 64-bit differences keep a rectangle with extreme coordinates from overflowing. A
          // positive width and height mean the rectangle is set but too large, and anything else
          // means it is empty.
          const int64_t w = int64_t{S.right} - S.left;
          const int64_t h = int64_t{S.bottom} - S.top;
          const std::string what = w >= 1 && h >= 1
                                       ? "skinrect is " + std::to_string(w) + "x" +
                                             std::to_string(h) + ", larger than any screen"
                                       : "skinrect is empty";
          c.Report(Severity::Warning, section, "skinrect",
                   what +
                       ": a control of this section draws nothing from the skin and keeps "
                       "any size");
          // A control that draws nothing from the skin gets no picture or mask checks.
          continue;
        }
        case SizingKind::Fixed:
          c.Report(Severity::Note, section, "",
                   "its corner points are all 0,0, so the section is fixed: a control of it "
                   "keeps exactly " +
                       SizeText(S.width(), S.height()) + ", whatever size the form gives it");
          break;
        case SizingKind::Framed:
        case SizingKind::HorizontalBar:
        case SizingKind::VerticalBar:
          break;
      }
      // Only custom controls are checked for a missing picture; for other controls a -1 index
      // simply skips the checks below.
      if (control->PictureIndex == -1) {
        c.Report(Severity::Warning, section, "pictureindex",
                 "the section has no picture (pictureindex -1): a control of it draws nothing "
                 "from the skin");
      }
    }
    if (picture == nullptr) continue;
    const std::string what = "picture " + std::to_string(control->PictureIndex);
    // Matches every written look whose key ends in "skinrect", such as "skinrect" or
    // "activeskinrect", so each state's look is tested against the same control picture.
    for (const auto& [key, rect] : RectsOf(skin, section)) {
      if (key.ends_with("skinrect")) CheckCut(c, section, key, rect, *picture, what);
    }
    // The mask must match skinrect's size; it is not compared when skinrect is empty or the mask
    // index names no loaded picture.
    if (const Picture* mask = ListPicture(data, control->MaskPictureIndex);
        mask != nullptr && !S.is_empty()) {
      CheckMaskSize(c, section, "maskpictureindex", *mask, S.width(), S.height(),
                    "the section's skinrect");
    }
  }
}

}  // namespace plumo::skintool
