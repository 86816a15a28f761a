#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/point.h"
#include "base/rect.h"
#include "base/text.h"

namespace plumo {

class SkinDescription;

// The enumerations of skin values. Their numbers are what skins and clients store, so they
// never change; the words are the written forms, matched exactly (case included).

enum class MorphKind : uint8_t {
  mkdefault,
  mkgradient,
  mkleftgradient,
  mkrightgradient,
  mkleftslide,
  mkrightslide,
  mkpush,
};

enum class SkinCommand : uint8_t {
  cmclose,
  cmmaximize,
  cmminimize,
  cmsysmenu,
  cmdefault,
  cmrollup,
  cmminimizetotray,
};

enum class InactiveEffect : uint8_t {
  iebrightness,
  iedarkness,
  iegrayscale,
  ienoise,
  iesplitblur,
  ieinvert,
};

enum class Alignment : uint8_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// --- Single values -----------------------------------------------------------------------

// The class library's StrToInt: decimal digits with an optional sign, or "$" / "0x" / "0X" and
// up to eight hexadecimal digits (which wrap into the negative range); a sign never stands
// before a hexadecimal prefix. Nothing else may follow.
std::optional<int32_t> ParseInt(std::string_view text);

// Points and rectangles keep only digits and commas: "-5, 7" reads as 5,7. A missing or empty
// component throws EConvertError(""), one beyond 32 bits EConvertError(component). Components
// past the second (point) or fourth (rectangle) are ignored.
Point ParsePoint(std::string_view text);
Rect ParseRect(std::string_view text);

FontStyles ParseFontStyles(std::string_view text);
Alignment ParseAlignment(std::string_view text);
MorphKind ParseMorphKind(std::string_view text);
SkinCommand ParseCommand(std::string_view text);
InactiveEffect ParseInactiveEffect(std::string_view text);

// --- Why a value does not read as written, for tools that tell skin authors -------------------

// Why ParseInt gives nothing for `text`, as a phrase that follows the quoted text ("is empty",
// "lies outside the 32-bit range", ...); empty when it reads a number.
std::string WhyNotAnInt(std::string_view text);

// A point or rectangle text as ParsePoint and ParseRect split it: the digits of every
// comma-separated part (parts past the second or fourth included), and the characters they
// drop besides digits, commas and blanks ("-" of a negative number, letters).
struct ValueComponents {
  std::vector<std::string> parts;
  std::string dropped;
};
ValueComponents SplitValueComponents(std::string_view text);

// The text of a font style value that is no style word, each piece once, joined by blanks;
// empty when every letter belongs to a word ParseFontStyles counts.
std::string UnknownFontStyleText(std::string_view text);

std::string PointText(Point point);
std::string RectText(const Rect& rect);
std::string FontStylesText(FontStyles styles);
std::string_view AlignmentWord(Alignment alignment);
std::string_view MorphKindWord(MorphKind kind);
std::string_view CommandWord(SkinCommand command);
std::string_view InactiveEffectWord(InactiveEffect effect);

// --- Readers: the value of a key, or the default when the key (or its section) is missing ---

int32_t ReadInt(const SkinDescription& description, std::string_view section, std::string_view key,
                int32_t default_value);
Color ReadColor(const SkinDescription& description, std::string_view section, std::string_view key,
                Color default_value = {});
int32_t ReadPictureIndex(const SkinDescription& description, std::string_view section,
                         std::string_view key, int32_t default_value = -1);
// A present value is true only when it reads as the integer 1.
bool ReadFlag(const SkinDescription& description, std::string_view section, std::string_view key,
              bool default_value = false);
Point ReadPoint(const SkinDescription& description, std::string_view section, std::string_view key,
                Point default_value = {});
Rect ReadRect(const SkinDescription& description, std::string_view section, std::string_view key,
              const Rect& default_value = {});
std::string ReadString(const SkinDescription& description, std::string_view section,
                       std::string_view key, std::string_view default_value = {});
FontStyles ReadFontStyle(const SkinDescription& description, std::string_view section,
                         std::string_view key, FontStyles default_value = 0);
Alignment ReadAlignment(const SkinDescription& description, std::string_view section,
                        std::string_view key, Alignment default_value = Alignment::taCenter);
MorphKind ReadMorphKind(const SkinDescription& description, std::string_view section,
                        std::string_view key, MorphKind default_value = MorphKind::mkdefault);
SkinCommand ReadCommand(const SkinDescription& description, std::string_view section,
                        std::string_view key, SkinCommand default_value = SkinCommand::cmdefault);
InactiveEffect ReadInactiveEffect(const SkinDescription& description, std::string_view section,
                                  std::string_view key,
                                  InactiveEffect default_value = InactiveEffect::iebrightness);

// A numbered list: the count under "<name>count" (0 when missing) and the entries under the
// keys "0", "1", … (empty when missing). An empty name reads the section lists' "count".
std::vector<std::string> ReadNumberedList(const SkinDescription& description,
                                          std::string_view section, std::string_view name);

// --- Writers: the written forms, which the readers above read back unchanged ---------------
// (Points and rectangles with negative numbers are the exception: the reader drops the sign.)

void WriteInt(SkinDescription& description, std::string_view section, std::string_view key,
              int32_t value);
void WriteColor(SkinDescription& description, std::string_view section, std::string_view key,
                Color value);
void WritePictureIndex(SkinDescription& description, std::string_view section, std::string_view key,
                       int32_t value);
void WriteFlag(SkinDescription& description, std::string_view section, std::string_view key,
               bool value);
void WritePoint(SkinDescription& description, std::string_view section, std::string_view key,
                Point value);
void WriteRect(SkinDescription& description, std::string_view section, std::string_view key,
               const Rect& value);
void WriteString(SkinDescription& description, std::string_view section, std::string_view key,
                 std::string_view value);
void WriteFontStyle(SkinDescription& description, std::string_view section, std::string_view key,
                    FontStyles value);
void WriteAlignment(SkinDescription& description, std::string_view section, std::string_view key,
                    Alignment value);
void WriteMorphKind(SkinDescription& description, std::string_view section, std::string_view key,
                    MorphKind value);
void WriteCommand(SkinDescription& description, std::string_view section, std::string_view key,
                  SkinCommand value);
void WriteInactiveEffect(SkinDescription& description, std::string_view section,
                         std::string_view key, InactiveEffect value);

}  // namespace plumo
