#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plumo {

// The texts a skinned frame and its controls show (menu captions, button hints, dialog texts),
// replaceable as a whole so a program can translate them. Lines have the form NAME=text.
class TskResourceStrData {
 public:
  TskResourceStrData();

  const std::vector<std::string>& ResStrings() const { return res_strings_; }
  void SetResStrings(std::vector<std::string> lines) { res_strings_ = std::move(lines); }

  // The text after the first "=" of the first line with that name (any case), or "".
  std::string Lookup(std::string_view name) const;

  // A font character set; 1 is the platform's default one.
  int CharSet = 1;

 private:
  std::vector<std::string> res_strings_;
};

}  // namespace plumo
