#include "browser/dialog_rules.h"

#include <cstdlib>

namespace plumo::browser {
namespace {

// The browser's modal frame for script prompts carries exactly this extended style.
constexpr std::int64_t kBrowserModalExStyle = 0x410101;

void ReplaceFirst(std::string& text, std::string_view what, std::string_view with) {
  const size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
}

// Letters outside ASCII stay as they are: the words looked for are ASCII, and UTF-8
// continuation bytes must not be touched.
std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

bool IsWatchedDialogClass(std::string_view class_name) {
  return class_name == "#32770" || class_name == "Internet Explorer_TridentDlgFrame";
}

std::string RewriteDialogCaption(std::string_view caption, std::string_view new_caption) {
  std::string result(caption);
  ReplaceFirst(result, "Microsoft ", "");
  ReplaceFirst(result, "Internet Explorer", new_caption);
  return result;
}

TDialogVerdict JudgeDialog(std::string_view rewritten_caption, std::int32_t ex_style) {
  const std::string upper = UpperAscii(rewritten_caption);
  if (upper.find("SCRIPT") != std::string::npos) return TDialogVerdict::kClose;
  // Widened first, so the most negative style has an absolute value too.
  if (upper.find("ERROR") != std::string::npos ||
      std::llabs(static_cast<std::int64_t>(ex_style)) == kBrowserModalExStyle) {
    return TDialogVerdict::kDestroy;
  }
  return TDialogVerdict::kKeep;
}

}  // namespace plumo::browser
