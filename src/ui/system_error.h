#pragma once

#include <windows.h>

#include <string>

namespace plumo::ui {

// The system's own text for an error code, without the line break and blanks that close it;
// empty when the system has none.
std::string SystemErrorText(DWORD code);

}  // namespace plumo::ui
