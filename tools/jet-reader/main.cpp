// SPDX-License-Identifier: GPL-3.0-or-later
// tolvek-jet-reader [--code-page CP] FILE READ [NUMBER]: runs one read of a Jet 3 or Jet 4
// catalogue through libmdb and writes the answer to standard output (catalogue/JetReaderProtocol.h);
// --code-page names the code page of a Jet 3 file's text in place of its header's. The catalogue
// starts it for every read of a Jet file, so that libmdb failing on a damaged file ends this
// process only.
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueFailure.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/JetCatalogue.h"
#include "catalogue/JetReaderProtocol.h"

namespace {

using namespace tolvek;

#if defined(__SANITIZE_ADDRESS__)
#define TOLVEK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVEK_ADDRESS_SANITIZER 1
#endif
#endif

// A damaged file must not make libmdb take the machine's memory. AddressSanitizer reserves far
// more address space than this, so a sanitized build goes without the limit.
void LimitAddressSpace() {
#ifndef TOLVEK_ADDRESS_SANITIZER
  constexpr rlim_t kLimit = rlim_t{4} << 30;
  const rlimit limit{kLimit, kLimit};
  ::setrlimit(RLIMIT_AS, &limit);
#endif
}

std::string Answer(const std::string& fileName, std::string_view read, std::optional<std::int32_t> number,
                   std::optional<unsigned> codePage) {
  // Checked again here, just before libmdb opens the name, which would wait on a pipe.
  const CatalogueFile file(fileName);
  JetCatalogue engine(fileName, file, codePage);
  if (read == jetreader::kThingTypes) return jetreader::Encode(engine.ThingTypesForArt());
  if (read == jetreader::kPicturesOfType) return jetreader::Encode(engine.PicturesOfType(*number));
  if (read == jetreader::kImagesWithId) return jetreader::Encode(engine.ImagesWithID(*number));
  return jetreader::Encode(engine.AllRows());
}

bool WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> words(argv + 1, argv + argc);
  std::size_t first = 0;
  std::optional<unsigned> codePage;
  bool badCodePage = false;
  if (words.size() >= 2 && words[0] == jetreader::kCodePageOption) {
    // Any number: one the catalogue does not know is the read's error, not a usage error.
    const std::optional<std::int32_t> named = Int32FromDecimal(words[1]);
    if (named && *named > 0) {
      codePage = static_cast<unsigned>(*named);
    } else {
      badCodePage = true;
    }
    first = 2;
  }
  const std::size_t count = words.size() - first;
  const std::string_view read = count > 1 ? words[first + 1] : "";
  const bool numbered = read == jetreader::kPicturesOfType || read == jetreader::kImagesWithId;
  const bool known = numbered || read == jetreader::kThingTypes || read == jetreader::kAllRows;
  const std::optional<std::int32_t> number = numbered && count == 3 ? Int32FromDecimal(words[first + 2]) : std::nullopt;
  if (!known || count != (numbered ? 3u : 2u) || (numbered && !number) || badCodePage) {
    std::fprintf(stderr,
                 "usage: %s [--code-page CP] FILE types|all-rows\n"
                 "       %s [--code-page CP] FILE pictures-of-type|images-with-id NUMBER\n",
                 argv[0], argv[0]);
    return 2;
  }
  LimitAddressSpace();
  const std::string fileName(words[first]);
  std::string answer;
  int code = 0;
  try {
    answer = Answer(fileName, read, number, codePage);
  } catch (const CatalogueError& error) {
    answer = jetreader::EncodeError(error);
    code = 1;
  } catch (const std::bad_alloc&) {
    answer = jetreader::EncodeError(CatalogueFailure(CatalogueFaultKind::OutOfMemory, fileName,
                                                     "reading it takes more memory than a catalogue may need"));
    code = 1;
  }
  return WriteAll(answer) ? code : 3;
}
