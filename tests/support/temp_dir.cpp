/*
 * Creates a uniquely named directory under the system temporary path on construction and deletes
 * it, with its contents, on destruction.
 */
#include "support/temp_dir.h"

#include <atomic>
#include <random>
#include <string>
#include <system_error>

namespace plumo::test {

TempDir::TempDir() {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  const auto name = "plumo-test-" + std::to_string(random()) + "-" + std::to_string(counter++);
  path_ = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Removal errors go to the error code, so the destructor never throws.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace plumo::test
