/*
 * Names, refreshes and trims the folder of remuxed files. A cache name joins a hash of the source
 * path with its size and write time. Reuse touches a file's write time on a hit. Evict lists the
 * folder and lets EntriesToEvict pick files oldest first, so files played lately and the current
 * list's files stay longest. Filesystem errors are swallowed throughout: unreadable entries are
 * skipped and failed removals are left for a later run.
 */
#include "app/remux_cache.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "base/file_bytes.h"

namespace plumo::app {

namespace fs = std::filesystem;

namespace {

// 64-bit FNV-1a over the path, with ASCII capitals lowered and '/' read as '\', so "C:/A.flv" and
// "c:\a.flv" hash alike. Other bytes, UTF-8 included, are hashed as they are.
uint64_t PathHash(std::string_view path) {
  uint64_t hash = 0xCBF29CE484222325;  // FNV-1a
  for (char c : path) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '/') c = '\\';
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3;
  }
  return hash;
}

// A raw tick count of the file clock, only compared with other values from the same clock.
int64_t WriteTime(const fs::path& path, std::error_code& error) {
  return fs::last_write_time(path, error).time_since_epoch().count();
}

}  // namespace

std::string CacheFileName(std::string_view source_path, uint64_t size, int64_t write_time) {
  // The name is at most 16+1+16+1+16+4 = 54 characters, well inside the buffer. For a 500-byte
  // source it reads as the 16-digit hash, then "-1f4", then "-" and the time in hex.
  char name[80];
  std::snprintf(name, sizeof(name), "%016llx-%llx-%llx.mp4",
                static_cast<unsigned long long>(PathHash(source_path)),
                static_cast<unsigned long long>(size), static_cast<unsigned long long>(write_time));
  return name;
}

std::vector<std::string> EntriesToEvict(std::vector<CacheEntry> entries, uint64_t limit,
                                        const std::vector<std::string>& keep) {
  // Oldest first. Equal times fall back to the name, so the order is the same on every run.
  std::sort(entries.begin(), entries.end(), [](const CacheEntry& a, const CacheEntry& b) {
    return a.write_time != b.write_time ? a.write_time < b.write_time : a.name < b.name;
  });
  uint64_t total = 0;
  for (const CacheEntry& entry : entries)
    total += entry.size;
  std::vector<std::string> evicted;
  // Walks oldest first until the total fits. With limit 10 and sizes 6, 5, 4 (oldest first), the
  // total of 15 drops the 6 and stops at 9. Kept names are skipped but still counted, so kept
  // files larger than the limit cause every other file to go while the total stays above it.
  for (const CacheEntry& entry : entries) {
    if (total <= limit) break;
    if (std::find(keep.begin(), keep.end(), entry.name) != keep.end()) continue;
    evicted.push_back(entry.name);
    total -= entry.size;
  }
  return evicted;
}

fs::path RemuxCache::PathOf(std::string_view name) const {
  return folder_ / PathFromText(name);
}

bool RemuxCache::Reuse(std::string_view name) const {
  std::error_code error;
  const fs::path path = PathOf(name);
  // A missing file, or any error while checking it, returns false and the caller remuxes.
  if (!fs::is_regular_file(path, error)) return false;
  // A failed touch is ignored: the file is still reused, only ranked older.
  fs::last_write_time(path, fs::file_time_type::clock::now(), error);
  return true;
}

void RemuxCache::Evict(const std::vector<std::string>& keep) const {
  std::vector<CacheEntry> entries;
  std::error_code error;
  // A listing error ends the scan, and eviction works on what was read; a folder that cannot be
  // listed gives no entries.
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    std::error_code entry_error;
    if (!it->is_regular_file(entry_error)) continue;
    CacheEntry entry{PathText(it->path().filename()), it->file_size(entry_error), 0};
    entry.write_time = WriteTime(it->path(), entry_error);
    // A file whose write time cannot be read is left out, so it is never evicted.
    if (!entry_error) entries.push_back(std::move(entry));
  }
  // Each removal's error is ignored and the next name is still tried.
  for (const std::string& name : EntriesToEvict(std::move(entries), limit_, keep))
    fs::remove(PathOf(name), error);
}

}  // namespace plumo::app
