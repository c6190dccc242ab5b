/*
 * Ties a uniquely named folder to the life of an object.
 */
#include "tests/support/temp_dir.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace test {

TempDir::TempDir() {
  std::string pattern = std::filesystem::temp_directory_path() / "quillmoor-test-XXXXXX";
  // `mkdtemp` overwrites the X's in place, so `pattern` holds the real name only afterwards.
  if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace test
