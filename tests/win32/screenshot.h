#pragma once

// Pictures of the screen for the tests that show what a user sees; they go to
// build/screenshots/ beside the build that ran them.

#include <windows.h>

#include <filesystem>

namespace plumo::test {

// The folder build/screenshots of the build this test program belongs to.
std::filesystem::path ScreenshotFolder();

// The whole screen, or a rectangle of it, as a PNG file.
bool SaveScreenshot(const std::filesystem::path& file);
bool SaveScreenshot(const std::filesystem::path& file, const RECT& area);

}  // namespace plumo::test
