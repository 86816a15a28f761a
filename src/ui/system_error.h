#pragma once

#include <windows.h>

#include <string>

namespace plumo::ui {

// The system's own text for an error code, without its closing line break; empty when the
// system has none.
std::string SystemErrorText(DWORD code);

}  // namespace plumo::ui
