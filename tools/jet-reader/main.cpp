// tolvek-jet-reader FILE READ [NUMBER]: runs one read of a Jet 4 catalogue through libmdb and
// writes the answer to standard output (catalogue/JetReaderProtocol.h). The catalogue starts it
// for every read of a Jet file, so that libmdb failing on a damaged file ends this process only.
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>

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

std::string Answer(const std::string& fileName, std::string_view read, std::optional<std::int32_t> number) {
  // Checked again here, just before libmdb opens the name, which would wait on a pipe.
  const std::uintmax_t size = CatalogueFile(fileName).Size();
  JetCatalogue engine(fileName, size);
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
  const std::string_view read = argc > 2 ? argv[2] : "";
  const bool numbered = read == jetreader::kPicturesOfType || read == jetreader::kImagesWithId;
  const bool known = numbered || read == jetreader::kThingTypes || read == jetreader::kAllRows;
  const std::optional<std::int32_t> number = numbered && argc == 4 ? Int32FromDecimal(argv[3]) : std::nullopt;
  if (!known || argc != (numbered ? 4 : 3) || (numbered && !number)) {
    std::fprintf(stderr, "usage: %s FILE types|all-rows\n       %s FILE pictures-of-type|images-with-id NUMBER\n",
                 argv[0], argv[0]);
    return 2;
  }
  LimitAddressSpace();
  const std::string fileName = argv[1];
  std::string answer;
  int code = 0;
  try {
    answer = Answer(fileName, read, number);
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
