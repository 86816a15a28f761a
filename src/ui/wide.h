#pragma once

#include <string>
#include <string_view>

namespace plumo::ui {

// The program keeps text as UTF-8; these convert at the edge of a W function call.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

}  // namespace plumo::ui
