#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plumo::app {

// What the cache may hold before its oldest files go.
inline constexpr uint64_t kRemuxCacheLimit = uint64_t{2} << 30;

// The cache file for a source: named after its path (letters matched without case, as
// Windows names match), its size and its write time, so a source that changes gets a new
// file and the old one ages out.
std::string CacheFileName(std::string_view source_path, uint64_t size, int64_t write_time);

// One file in the cache folder.
struct CacheEntry {
  std::string name;
  uint64_t size = 0;
  int64_t write_time = 0;  // refreshed whenever the file is played again
};

// The names to remove, oldest first, until the rest fit in `limit`; a file in `keep` (the
// list being played) stays whatever its age.
std::vector<std::string> EntriesToEvict(std::vector<CacheEntry> entries, uint64_t limit,
                                        const std::vector<std::string>& keep);

// The per-user folder of remuxed files.
class RemuxCache {
 public:
  RemuxCache(std::filesystem::path folder, uint64_t limit)
      : folder_(std::move(folder)), limit_(limit) {}

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path PathOf(std::string_view name) const;

  // The cached file for the source when it is there; its write time is refreshed, so the
  // files played lately are the last to go.
  bool Reuse(std::string_view name) const;
  // Removes the oldest files beyond the limit. Files another running copy still writes
  // cannot be removed and are left for the next time.
  void Evict(const std::vector<std::string>& keep) const;

 private:
  std::filesystem::path folder_;
  uint64_t limit_;
};

}  // namespace plumo::app
