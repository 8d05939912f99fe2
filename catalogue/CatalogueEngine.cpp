// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/CatalogueEngine.h"

#include <string_view>

#include "catalogue/CatalogueFailure.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/JetReaderProcess.h"
#include "catalogue/SqliteCatalogue.h"

namespace tolvek {
namespace {

using namespace std::string_view_literals;

// The first bytes of each kind of file; an Access file's version number follows at byte 0x14.
constexpr std::string_view kJetSignature = "\x00\x01\x00\x00Standard Jet DB\x00"sv;
constexpr std::string_view kAceSignature = "\x00\x01\x00\x00Standard ACE DB\x00"sv;
constexpr std::string_view kSqliteSignature = "SQLite format 3\x00"sv;
constexpr std::size_t kJetVersionOffset = 0x14;
constexpr unsigned char kJet3Version = 0x00;
constexpr unsigned char kJet4Version = 0x01;
constexpr std::size_t kJetHeaderBytes = kJetVersionOffset + 4;
constexpr std::size_t kHeaderBytes = SqliteCatalogue::kHeaderBytes;

struct FileStart {
  std::string bytes;  // the first kHeaderBytes, or fewer in a shorter file
  std::uintmax_t size = 0;
};

FileStart ReadFileStart(const std::string& fileName) {
  const CatalogueFile file(fileName);
  return FileStart{file.ReadStart(kHeaderBytes), file.Size()};
}

// True when the file is shorter than the signature but what it holds is the signature's start.
bool CutShortWithin(std::string_view bytes, std::string_view signature, std::size_t needed) {
  return bytes.size() < needed && signature.substr(0, bytes.size()) == bytes.substr(0, signature.size());
}

}  // namespace

std::unique_ptr<CatalogueEngine> OpenCatalogueEngine(const std::string& fileName, const CatalogueReadOptions& options) {
  const FileStart start = ReadFileStart(fileName);
  const std::string_view bytes = start.bytes;
  if (bytes.empty()) throw CatalogueFailure(CatalogueFaultKind::Empty, fileName, "the file is empty");

  if (bytes.starts_with(kSqliteSignature))
    return std::make_unique<SqliteCatalogue>(fileName, bytes, start.size, options);
  if (bytes.size() >= kJetHeaderBytes && bytes.starts_with(kJetSignature)) {
    const auto version = static_cast<unsigned char>(bytes[kJetVersionOffset]);
    // libmdb crashes on some damaged files, so it reads them in a process of its own.
    if (version == kJet3Version || version == kJet4Version)
      return std::make_unique<JetReaderProcess>(fileName, options);
    throw DamagedCatalogue(fileName, "unknown Jet version " + std::to_string(version));
  }
  if (bytes.starts_with(kAceSignature)) {
    throw CatalogueFailure(CatalogueFaultKind::Access2007, fileName,
                           "it is an Access 2007 or later database; the catalogue must be an Access 97-2003 "
                           "(Jet 3 or Jet 4) or SQLite 3 database");
  }
  if (CutShortWithin(bytes, kSqliteSignature, kSqliteSignature.size()) ||
      CutShortWithin(bytes, kJetSignature, kJetHeaderBytes)) {
    throw DamagedCatalogue(fileName, "it ends within its header, after " + std::to_string(bytes.size()) + " bytes");
  }
  throw CatalogueFailure(CatalogueFaultKind::NotACatalogue, fileName,
                         "it is not a catalogue: neither an Access (Jet) nor an SQLite 3 database");
}

}  // namespace tolvek
