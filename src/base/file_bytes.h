#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plumo {

// The whole content of a file; EFOpenError when it cannot be opened or read.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);

// Creates or replaces a file with `bytes`; EFCreateError when it cannot be created,
// EWriteError when the bytes do not all arrive.
void WriteFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// A path from UTF-8 text, without the platform's guess at the text's code page.
std::filesystem::path PathFromText(std::string_view text);

// The path as the user wrote it, for messages (UTF-8 on every platform).
std::string PathText(const std::filesystem::path& path);

}  // namespace plumo
