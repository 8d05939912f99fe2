/*
 * Gives tests a uniquely named temporary folder that lives as long as its object, and reads and
 * writes whole files in binary mode.
 */
#include "tests/model/ScratchFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace tolvek::testing {

ScratchFolder::ScratchFolder() {
  // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable string
  // and holds the real path after the call.
  std::string pattern = (std::filesystem::temp_directory_path() / "tolvek-store-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("Cannot make a scratch folder");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // With an error_code, a removal that fails reports there instead of throwing out of the
  // destructor, which would end the test program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("Cannot write " + file.string());
}

}  // namespace tolvek::testing
