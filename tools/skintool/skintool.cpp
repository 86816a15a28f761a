/*
 * Runs the skintool command line. Run takes the verb from args[0], parses the remaining words
 * against that verb's options with ParseArguments, and calls one verb function, which writes
 * results to `out`. Verbs that read a skin first load it in one of three input forms through
 * LoadStoredSkin. Some then refuse empty or too-new skins (RequireData, LoadSkin), while Info
 * reports them as empty and Check passes them to the checker. Failures travel as exceptions, and
 * Run turns each one into its message on `err` with exit code 1; a missing or unknown verb gives
 * the usage text and code 2.
 */
#include "skintool/skintool.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <ostream>
#include <set>
#include <string_view>

#include "base/file_bytes.h"
#include "base/stream.h"
#include "skin/data/control_sections.h"
#include "skin/data/description.h"
#include "skin/data/package.h"
#include "skin/data/skin_data.h"
#include "skin/data/stored_skin.h"
#include "skin/data/stream_view.h"
#include "skin/paint/control_image.h"
#include "skin/paint/picture_pixels.h"
#include "skintool/check.h"
#include "skintool/check_context.h"
#include "skintool/json_writer.h"
#include "skintool/preview.h"
#include "skintool/skin_report.h"

namespace plumo::skintool {
namespace {

namespace fs = std::filesystem;

// Printed for a missing or unknown verb, and thrown as the message when a verb gets the wrong
// number of positional words.
constexpr const char* kUsage =
    "usage:\n"
    "  skintool pack SKIN.INI OUT [--stored]\n"
    "  skintool unpack FILE DIR [--stored|--raw]\n"
    "  skintool info FILE [--stored|--raw]\n"
    "  skintool section FILE NAME [--controls] [--stored|--raw]\n"
    "  skintool render FILE --section NAME --size WxH OUT.bmp\n"
    "                  [--state normal|active|down|disabled] [--stored|--raw]\n"
    "  skintool frame FILE --client WxH OUT.bmp [--region MASK.bmp] [--inactive]\n"
    "                 [--stored|--raw]\n"
    "  skintool check SKIN [--json] [--stored|--raw]\n"
    "FILE is a compressed skin file unless --stored (bare zlib data) or --raw (an unpacked\n"
    "package) says otherwise. SKIN is that, or a skin folder's description file (*.ini) or\n"
    "the folder itself.\n";

// The most pixels a preview draws: a picture of this many takes about 50 MB three times over
// (face, image and file), which every machine the tool runs on can hold.
constexpr int64_t kMaxPreviewPixels = int64_t{4096} * 4096;

// A failure the user caused: the message goes to stderr as it stands.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Chosen by --stored or --raw; without either the input is a compressed skin file.
enum class InputForm { CompressedFile, Stored, Raw };

// The command line after the verb: positional words, the flags that were given and the
// values of the options that take one.
struct Arguments {
  // Positional words after the verb in their given order; words[0] is the input path for every
  // verb that reads a skin.
  std::vector<std::string> words;
  InputForm form = InputForm::CompressedFile;
  // The transparent std::less<> lets Has and Value look up a string_view without building a
  // std::string.
  std::set<std::string, std::less<>> flags;
  std::map<std::string, std::string, std::less<>> values;

  bool Has(std::string_view flag) const { return flags.contains(flag); }
  // Null when the option was not given. The pointer stays valid as long as this Arguments lives.
  const std::string* Value(std::string_view option) const {
    const auto it = values.find(option);
    return it == values.end() ? nullptr : &it->second;
  }
  // Throws, for example, "missing --size WxH" when --size was not given.
  const std::string& Required(std::string_view option, std::string_view what) const {
    const std::string* value = Value(option);
    if (value == nullptr) {
      throw UsageError("missing " + std::string(option) + " " + std::string(what));
    }
    return *value;
  }
};

// The options a verb takes besides --stored and --raw.
struct OptionNames {
  std::vector<std::string_view> flags;
  std::vector<std::string_view> with_value;
};

// Starts at index 1 because args[0] is the verb. Options and words may come in any order:
// ["render", "a.skn", "--size", "80x26", "o.bmp"] gives words {a.skn, o.bmp} and values {--size:
// 80x26}. A repeated flag is kept once, and any "--" word not listed for the verb is refused.
Arguments ParseArguments(const std::vector<std::string>& args, const OptionNames& options = {}) {
  Arguments parsed;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--stored" || arg == "--raw") {
      // A second form option fails even if it repeats the first, as in "--raw --raw", because the
      // form is no longer the default.
      if (parsed.form != InputForm::CompressedFile)
        throw UsageError("--stored and --raw exclude each other");
      parsed.form = arg == "--stored" ? InputForm::Stored : InputForm::Raw;
    } else if (std::ranges::find(options.flags, arg) != options.flags.end()) {
      parsed.flags.insert(arg);
    } else if (std::ranges::find(options.with_value, arg) != options.with_value.end()) {
      // A value option as the last word has nothing left to take.
      if (i + 1 == args.size()) throw UsageError(arg + " needs a value");
      // ++i consumes the next word as the value even if it starts with "--". Giving the option
      // again throws instead of overwriting the first value.
      if (!parsed.values.emplace(arg, args[++i]).second) throw UsageError(arg + " given twice");
    } else if (arg.starts_with("--")) {
      throw UsageError("unknown option " + arg);
    } else {
      parsed.words.push_back(arg);
    }
  }
  return parsed;
}

// The count must match exactly, and too few or too many words both throw the usage text.
void ExpectWords(const Arguments& arguments, size_t count) {
  if (arguments.words.size() != count) throw UsageError(kUsage);
}

// What a file holds, in any of the three input forms: the stored skin's bytes, and for a
// compressed skin file too new to read, its version (the program then holds no data at all).
struct InputSkin {
  TskCompressedStoredSkin stored;
  std::optional<int32_t> newer_version;
};

// When LoadCompressedFile returns false, the file's leading int32 is recorded as newer_version and
// the stored skin is left unloaded. Raw package bytes are compressed first, so all three forms end
// in the same TskCompressedStoredSkin state.
void LoadStoredSkin(const fs::path& path, InputForm form, InputSkin& input) {
  switch (form) {
    case InputForm::CompressedFile: {
      if (!input.stored.LoadCompressedFile(path)) {
        const std::vector<uint8_t> file = ReadFileBytes(path);
        SpanStream header(file);
        input.newer_version = ReadInt32(header);
      }
      return;
    }
    case InputForm::Stored: {
      MemoryStream stream(ReadFileBytes(path));
      input.stored.ReadCompressedData(stream);
      return;
    }
    case InputForm::Raw: {
      MemoryStream stream(CompressPackage(ReadFileBytes(path)));
      input.stored.ReadCompressedData(stream);
      return;
    }
  }
}

// The stored skin of a file, refused unless it holds data the program would unpack.
const TskCompressedStoredSkin& RequireData(const InputSkin& input) {
  // The version is checked before emptiness, because a too-new file also leaves the stored skin
  // without data.
  if (input.newer_version) {
    throw UsageError("the skin file has version " + std::to_string(*input.newer_version) +
                     ", newer than this program reads: the program loads it as an empty skin");
  }
  if (input.stored.IsEmpty()) throw UsageError("the skin is empty: it holds no data");
  return input.stored;
}

// The skin a file holds, loaded as the program loads it; a skin too new to read is refused.
void LoadSkin(const Arguments& arguments, TskSkinData& skin) {
  InputSkin input;
  LoadStoredSkin(PathFromText(arguments.words[0]), arguments.form, input);
  // The package inside can still be too new, and LoadFromStoredSkin then sets EmptySkin, so that
  // flag is checked afterwards.
  skin.LoadFromStoredSkin(RequireData(input));
  if (skin.EmptySkin)
    throw UsageError("the skin is empty: its package is newer than this program reads");
}

// Decompresses the whole package into memory and hands the bytes over without copying them again.
std::vector<uint8_t> UnpackedBytes(const TskCompressedStoredSkin& stored_skin) {
  MemoryStream unpacked;
  stored_skin.DecompressPackage(unpacked);
  return unpacked.TakeBytes();
}

// --- pack -----------------------------------------------------------------------------------

int Pack(const Arguments& arguments, std::ostream& err) {
  ExpectWords(arguments, 2);
  const fs::path description = PathFromText(arguments.words[0]);
  const fs::path output = PathFromText(arguments.words[1]);
  TskCompressedStoredSkin stored_skin;
  // An unreadable description is reported on err with exit code 1 rather than thrown.
  if (!stored_skin.PackDescriptionFile(description)) {
    err << PathText(description)
        << ": a skin description needs the sections [VERSION], [PICTURES], [FORMINFO], "
           "[SKINOBJECTS] and [SKINCONTROLS]\n";
    return 1;
  }
  // Only --stored changes the output, writing the bare compressed data; --raw writes the same
  // compressed file as the default.
  if (arguments.form == InputForm::Stored) {
    WriteFileBytes(output, stored_skin.compressed_data());
  } else {
    stored_skin.SaveCompressedFile(output);
  }
  return 0;
}

// --- unpack ---------------------------------------------------------------------------------

// A picture name from a description, as a path below the output folder. Names come from a
// file anyone may have written: nothing may land outside the folder.
fs::path SafeRelativePath(const std::string& name) {
  // Backslashes become slashes first, so Windows-style names split into parts on any platform.
  std::string normalized = name;
  for (char& c : normalized) {
    if (c == '\\') c = '/';
  }
  // lexically_normal folds inner ".." away, leaving only a leading ".." to test:
  // "pics/../../x.bmp" becomes "../x.bmp" and is refused.
  const fs::path path = fs::path(normalized).lexically_normal();
  // A name like "C:x.bmp" has no root name on POSIX, so a drive letter is checked by hand.
  const bool has_drive = normalized.size() >= 2 && normalized[1] == ':';
  if (name.empty() || path.is_absolute() || has_drive || path.has_root_name() ||
      path.has_root_directory() || path.empty() || *path.begin() == "..") {
    throw UsageError("picture name \"" + name + "\" would lie outside the output folder");
  }
  return path;
}

int Unpack(const Arguments& arguments) {
  ExpectWords(arguments, 2);
  InputSkin input;
  LoadStoredSkin(PathFromText(arguments.words[0]), arguments.form, input);
  // RequireData refuses a too-new or empty stored skin before anything is decompressed.
  const std::vector<uint8_t> bytes = UnpackedBytes(RequireData(input));
  const SkinPackage package = ReadSkinPackage(std::span<const uint8_t>(bytes));
  // The package keeps its own version, which can be too new even when the stored data reads.
  if (package.too_new) {
    throw UsageError("the package has version " + std::to_string(package.version) +
                     ", newer than this program reads");
  }
  const SkinDescription description = SkinDescription::Parse(package.description);

  // Every record goes under the name its [PICTURES] entry gives it; one name for two
  // different records could not be packed back.
  std::map<fs::path, std::span<const uint8_t>> files;
  // The same bytes under the same name are written once. The map also keeps the output files
  // sorted by path.
  const auto add = [&](const PackageRecord& record, const std::string& name) {
    const fs::path path = SafeRelativePath(name);
    const std::span<const uint8_t> bytes = record.picture.record();
    const auto [it, added] = files.emplace(path, bytes);
    if (!added && !std::ranges::equal(it->second, bytes)) {
      throw UsageError("two different pictures are both named \"" + name + "\"");
    }
  };
  // A record whose [PICTURES] key is missing gets "" as its name, which SafeRelativePath refuses.
  const auto add_single = [&](const std::optional<PackageRecord>& record, const char* key) {
    if (record) add(*record, description.ReadString("PICTURES", key, ""));
  };
  add_single(package.picture, "picture");
  add_single(package.inactive_picture, "inactivepicture");
  add_single(package.mask, "mask");
  const std::vector<std::string> names =
      ReadNumberedList(description, "PICTURES", "activepictures");
  // Names pair with records by position, and a record beyond the end of the name list gets an
  // empty name and is refused.
  for (size_t i = 0; i < package.active_pictures.size(); ++i) {
    add(package.active_pictures[i], i < names.size() ? names[i] : std::string());
  }

  const fs::path folder = PathFromText(arguments.words[1]);
  fs::create_directories(folder);
  // The description is written verbatim as skin.ini, the name Check looks for when given a folder.
  WriteFileBytes(folder / "skin.ini",
                 std::span(reinterpret_cast<const uint8_t*>(package.description.data()),
                           package.description.size()));
  for (const auto& [path, record] : files) {
    // Names such as "pics/a.bmp" need their subfolders created before the file is written.
    fs::create_directories((folder / path).parent_path());
    WriteFileBytes(folder / path, record);
  }
  return 0;
}

// --- info -----------------------------------------------------------------------------------

int Info(const Arguments& arguments, std::ostream& out) {
  ExpectWords(arguments, 1);
  InputSkin input;
  LoadStoredSkin(PathFromText(arguments.words[0]), arguments.form, input);
  // A skin the program holds as empty is reported so, not as broken: nothing of it is read.
  const auto empty = [&out](std::optional<int32_t> version) {
    JsonWriter json(out);
    json.BeginObject();
    json.Key("version");
    version ? json.Int(*version) : json.Null();
    json.Key("empty").Bool(true);
    json.EndObject();
    return 0;
  };
  // The three empty cases are checked in the order their data is read: file version, stored data,
  // then package version.
  if (input.newer_version) return empty(input.newer_version);
  if (input.stored.IsEmpty()) return empty(std::nullopt);
  const std::vector<uint8_t> bytes = UnpackedBytes(input.stored);
  const SkinPackage package = ReadSkinPackage(std::span<const uint8_t>(bytes));
  if (package.too_new) return empty(package.version);

  // The skin is loaded from the same stored data only to report its section lists and frame
  // geometry.
  TskSkinData skin;
  skin.LoadFromStoredSkin(input.stored);

  JsonWriter json(out);
  WritePackageReport(json, package, bytes.size(), skin);
  return 0;
}

// --- section --------------------------------------------------------------------------------

int Section(const Arguments& arguments, std::ostream& out) {
  ExpectWords(arguments, 2);
  TskSkinData skin;
  LoadSkin(arguments, skin);

  const std::string& name = arguments.words[1];
  const SkinSectionObject* object = nullptr;
  const char* list = nullptr;
  // --controls skips SKINOBJECTS. Otherwise objects are searched first, so a name found in both
  // lists reports the object.
  if (!arguments.Has("--controls")) {
    if (const int index = skin.FindObjectIndex(name); index >= 0) {
      object = skin.SkinObjects[static_cast<size_t>(index)].get();
      list = "SKINOBJECTS";
    }
  }
  if (object == nullptr) {
    if (const int index = skin.FindControlIndex(name); index >= 0) {
      object = skin.SkinControls[static_cast<size_t>(index)].get();
      list = "SKINCONTROLS";
    }
  }
  if (object == nullptr) throw UsageError("no section object named \"" + name + "\"");

  // The written forms are exactly what saving the object back would write.
  SkinDescription saved;
  // Saving into a fresh description gives WriteSectionReport only this object's entries to read
  // back.
  object->SaveToIni(saved);

  JsonWriter json(out);
  WriteSectionReport(json, *object, list, saved);
  return 0;
}

// --- render and frame -----------------------------------------------------------------------

// A preview of more pixels than the tool draws is refused before anything is allocated.
void CheckPreviewSize(const std::string& what, int64_t width, int64_t height) {
  // The product is taken in int64, so even 32767x32767 cannot overflow. 4096x4096 = 16777216
  // passes, while 4097x4096 is refused.
  if (width * height <= kMaxPreviewPixels) return;
  throw UsageError(what + " " + std::to_string(width) + "x" + std::to_string(height) +
                   ", larger than skintool draws: at most " + std::to_string(kMaxPreviewPixels) +
                   " pixels (as 4096x4096), no side above 32767");
}

// "WxH" with both sides in min..32767, the longest side any window can have.
void ParseSize(const std::string& option, const std::string& text, int32_t min, int32_t& width,
               int32_t& height) {
  const auto fail = [&]() {
    return UsageError(option + " wants WIDTHxHEIGHT with sides from " + std::to_string(min) +
                      " to 32767, as 80x26, not \"" + text + "\"");
  };
  // The first x or X splits the text: "80x26" gives "80" and "26". A second x lands in the height
  // and fails the digit test.
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) throw fail();
  const auto side = [&](std::string_view digits, int32_t& value) {
    // With at most five digits stoi cannot overflow, so the range test decides: "99999" parses and
    // is then refused as above 32767.
    if (digits.empty() || digits.size() > 5 ||
        !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
      throw fail();
    }
    value = std::stoi(std::string(digits));
    if (value < min || value > 32767) throw fail();
  };
  side(std::string_view(text).substr(0, x), width);
  side(std::string_view(text).substr(x + 1), height);
  // The pixel limit is checked only after both sides are known to be in range.
  CheckPreviewSize(option + " asks for", width, height);
}

// The size a control of the section takes when the form asks for width × height, as the
// control fits itself; a section the preview cannot draw is left to RenderControl to refuse.
void CheckFittedSize(const TskSkinData& skin, const std::string& section, int32_t width,
                     int32_t height) {
  // Fitting can make the control larger than asked, so the limit is checked again on the size that
  // will be drawn. Unknown or non-custom sections return here.
  const int index = skin.FindControlIndex(section);
  if (index < 0) return;
  const auto* custom = dynamic_cast<const TskDataSkinCustomControl*>(
      skin.SkinControls[static_cast<size_t>(index)].get());
  if (custom == nullptr) return;
  const ControlSkin geometry{custom->SkinRect,
                             {custom->LeftTopPoint, custom->RightTopPoint, custom->LeftBottomPoint,
                              custom->RightBottomPoint, custom->ClientRect}};
  const SizingKind sizing = DeriveSizingKind(geometry);
  TargetAnchors target;
  // FitToSkin rewrites width and height in place; the anchors it fills are not used here.
  FitToSkin(geometry, sizing, true, width, height, target);
  CheckPreviewSize("section \"" + section + "\" makes the control", width, height);
}

ControlState ParseState(const std::string* text) {
  // Without --state the control is drawn in its normal state.
  if (text == nullptr || *text == "normal") return ControlState::Normal;
  if (*text == "active") return ControlState::Active;
  if (*text == "down") return ControlState::Down;
  if (*text == "disabled") return ControlState::Disabled;
  throw UsageError("--state is one of normal, active, down and disabled, not \"" + *text + "\"");
}

// NoImage falls through to the final return, so it reads "none".
std::string_view SizingWord(SizingKind sizing) {
  switch (sizing) {
    case SizingKind::Fixed:
      return "fixed";
    case SizingKind::Framed:
      return "framed";
    case SizingKind::HorizontalBar:
      return "horizontalbar";
    case SizingKind::VerticalBar:
      return "verticalbar";
    case SizingKind::NoImage:
      break;
  }
  return "none";
}

int Render(const Arguments& arguments, std::ostream& out) {
  ExpectWords(arguments, 2);
  const std::string& section = arguments.Required("--section", "NAME");
  int32_t width = 0;
  int32_t height = 0;
  // Controls need sides of at least 1, whereas frame accepts a client area of 0. The size is
  // parsed before the skin is loaded, so bad arguments fail without reading the file.
  ParseSize("--size", arguments.Required("--size", "WxH"), 1, width, height);
  const ControlState state = ParseState(arguments.Value("--state"));
  TskSkinData skin;
  LoadSkin(arguments, skin);
  CheckFittedSize(skin, section, width, height);

  // The image can differ in size from --size, so the JSON reports the size actually drawn.
  const ControlPreview preview = RenderControl(skin, section, width, height, state);
  WriteFileBytes(PathFromText(arguments.words[1]), EncodeBmp24(preview.image));

  JsonWriter json(out);
  json.BeginObject();
  json.Key("width").Int(preview.image.width());
  json.Key("height").Int(preview.image.height());
  json.Key("sizing").String(SizingWord(preview.sizing));
  json.EndObject();
  return 0;
}

int Frame(const Arguments& arguments, std::ostream& out) {
  ExpectWords(arguments, 2);
  int32_t client_width = 0;
  int32_t client_height = 0;
  ParseSize("--client", arguments.Required("--client", "WxH"), 0, client_width, client_height);
  TskSkinData skin;
  LoadSkin(arguments, skin);

  const FramePreview preview =
      RenderFrame(skin, client_width, client_height, arguments.Has("--inactive"));
  // The window size comes from the preview, which can be larger than the client size asks for.
  const int32_t W = preview.image.width();
  const int32_t H = preview.image.height();
  WriteFileBytes(PathFromText(arguments.words[1]), EncodeBmp24(preview.image));
  if (const std::string* region_file = arguments.Value("--region")) {
    // Without a region the whole window rectangle is the window.
    const Region shape = preview.region.value_or(Region::FromRect({0, 0, W, H}));
    WriteFileBytes(PathFromText(*region_file), EncodeRegionBmp(shape, W, H));
  }

  JsonWriter json(out);
  json.BeginObject();
  json.Key("width").Int(W);
  json.Key("height").Int(H);
  json.Key("region");
  // Only the region's bounding rectangle is reported; its full shape goes to the --region file.
  if (preview.region) {
    WriteRect(json, preview.region->bounds());
  } else {
    json.Null();
  }
  json.EndObject();
  return 0;
}

// --- check ----------------------------------------------------------------------------------

int Check(const Arguments& arguments, std::ostream& out) {
  ExpectWords(arguments, 1);
  const fs::path path = PathFromText(arguments.words[0]);
  std::vector<Finding> findings;
  std::string label = PathText(path);
  // Only without --stored or --raw can the input be a folder or an .ini file. The extension is
  // lowered first, so "SKIN.INI" counts.
  const bool folder = arguments.form == InputForm::CompressedFile &&
                      (fs::is_directory(path) || LowerAscii(path.extension().string()) == ".ini");
  if (folder) {
    // A folder means its skin.ini, the name unpack writes the description under.
    const fs::path description = fs::is_directory(path) ? path / "skin.ini" : path;
    label = PathText(description);
    findings = CheckSkinFolder(description);
  } else {
    InputSkin input;
    LoadStoredSkin(path, arguments.form, input);
    // A too-new file is not refused here: its version goes to CheckStoredSkin with the stored
    // data.
    findings = CheckStoredSkin(input.stored, label, input.newer_version);
  }
  if (arguments.Has("--json")) {
    WriteFindingsJson(findings, out);
  } else {
    WriteFindings(findings, label, out);
  }
  // Findings are written either way, and the exit code is 1 only when FindsFault reports a fault
  // among them.
  return FindsFault(findings) ? 1 : 0;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Without even a verb there is nothing to run, so the usage text goes out with code 2.
  if (args.empty()) {
    err << kUsage;
    return 2;
  }
  const std::string& verb = args[0];
  try {
    // Each verb gets its own option set; pack, unpack and info accept only --stored and --raw.
    if (verb == "pack") return Pack(ParseArguments(args), err);
    if (verb == "unpack") return Unpack(ParseArguments(args));
    if (verb == "info") return Info(ParseArguments(args), out);
    if (verb == "section")
      return Section(ParseArguments(args, {.flags = {"--controls"}, .with_value = {}}), out);
    if (verb == "render") {
      return Render(
          ParseArguments(args, {.flags = {}, .with_value = {"--section", "--size", "--state"}}),
          out);
    }
    if (verb == "frame") {
      return Frame(
          ParseArguments(args, {.flags = {"--inactive"}, .with_value = {"--client", "--region"}}),
          out);
    }
    if (verb == "check")
      return Check(ParseArguments(args, {.flags = {"--json"}, .with_value = {}}), out);
    err << kUsage;
    return 2;
  } catch (const std::bad_alloc&) {
    // The one failure whose own text says nothing to a skin author.
    err << "skintool ran out of memory\n";
    return 1;
  } catch (const std::exception& error) {
    err << error.what() << '\n';
    return 1;
  }
}

}  // namespace plumo::skintool
