// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/catalogue/Commands.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueFailure.h"
#include "catalogue/CatalogueTables.h"
#include "catalogue/CodePages.h"
#include "catalogue/SqliteCatalogueWriter.h"
#include "tools/catalogue/Manifest.h"
#include "tools/common/OutputFile.h"

namespace tolvek {

// Carries out the catalogue commands and turns command-line words into the values they need. The
// two printing functions open a catalogue and write tab-separated rows to the stream they are
// given. The three writing ones call RefuseInputAsOutput with the file they read before any
// reading starts, and only then produce output. The argument functions at the end throw UsageError
// for text they do not accept, which lets the caller tell a bad command line from a command that
// failed.
void PrintTypes(const std::string& db, const CatalogueReadOptions& options, std::ostream& out) {
  std::vector<TypeEntry> types;
  Catalogue(db, options).ListThingTypes(types);
  for (const TypeEntry& type : types) out << type.ID << '\t' << type.RusName << '\n';
}

void PrintPictures(std::int32_t typeId, const std::string& db, const CatalogueReadOptions& options, std::ostream& out) {
  for (const StockPicture& picture : Catalogue(db, options).ListTypePictures(typeId)) {
    // fromRawData does not copy: bytes borrows the storage of picture.Image, so it must not be
    // kept beyond this pass of the loop.
    const QByteArray bytes =
        QByteArray::fromRawData(picture.Image.data(), static_cast<qsizetype>(picture.Image.size()));
    const QByteArray sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    out << picture.ID << '\t' << picture.TolvekLeft << '\t' << picture.TolvekTop << '\t' << picture.Image.size() << '\t'
        << sha256.constData() << '\n';
  }
}

bool WritePicture(std::int32_t id, const std::string& outFile, const std::string& db,
                  const CatalogueReadOptions& options) {
  const std::vector<tools::InputFile> inputs = {{db, "the catalogue"}};
  tools::RefuseInputAsOutput(outFile, inputs);
  const std::optional<std::string> picture = Catalogue(db, options).PictureByID(id);
  if (!picture) return false;
  tools::WriteOutputFile(outFile, *picture, inputs);
  return true;
}

void BuildCatalogue(const std::string& manifest, const std::string& outFile) {
  tools::RefuseInputAsOutput(outFile, {{manifest, "the manifest"}});
  // The manifest is read in full before the writer is called, so an error in it is thrown before
  // writing begins.
  WriteSqliteCatalogue(ReadManifest(manifest), outFile);
}

void ConvertCatalogue(const std::string& inFile, const std::string& outFile, const CatalogueReadOptions& options) {
  tools::RefuseInputAsOutput(outFile, {{inFile, "the catalogue"}});
  WriteSqliteCatalogue(ReadCatalogueTables(inFile, options), outFile);
}

std::int32_t IdArgument(const std::string& text) {
  const auto value = Int32FromDecimal(text);
  if (!value) throw UsageError("\"" + text + "\" is not a 32-bit whole number");
  return *value;
}

std::chrono::seconds TimeLimitArgument(const std::string& text) {
  const auto value = Int32FromDecimal(text);
  // The test for no value has to come first, because the range tests dereference it. Both ends are
  // allowed: "1" passes and "0" is refused.
  if (!value || *value < 1 || *value > kCatalogueTimeLimit.count()) {
    throw UsageError("--time-limit needs whole seconds from 1 to " + std::to_string(kCatalogueTimeLimit.count()) +
                     ", not \"" + text + "\"");
  }
  return std::chrono::seconds(*value);
}

unsigned CodePageArgument(const std::string& text) {
  const std::optional<CodePage> page = CodePageNamed(text);
  if (!page) throw UsageError(UnknownCodePageArgument(text));
  return page->number;
}

}  // namespace tolvek
