// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/JetDatabase.h"

#include <iconv.h>

#include "catalogue/CatalogueFailure.h"

namespace tolvek {
namespace {

constexpr std::size_t kVersionOffset = 0x14;  // where every Jet file keeps its version byte
constexpr std::uintmax_t kJet3PageSize = 2048;
constexpr std::uintmax_t kJet4PageSize = 4096;

}  // namespace

JetDatabase::JetDatabase(std::string fileName, const CatalogueFile& file, std::optional<unsigned> codePage)
    : fileName_(std::move(fileName)) {
  const std::string start = file.ReadStart(kVersionOffset + 1);
  jet3_ = start.size() > kVersionOffset && static_cast<unsigned char>(start[kVersionOffset]) == MDB_VER_JET3;
  pageSize_ = jet3_ ? kJet3PageSize : kJet4PageSize;
  const std::uintmax_t fileSize = file.Size();
  if (fileSize % pageSize_ != 0) {
    throw DamagedCatalogue(fileName_, "its size, " + std::to_string(fileSize) + " bytes, is not a whole number of " +
                                          std::to_string(pageSize_) + "-byte pages");
  }
  pageCount_ = fileSize / pageSize_;
  if (pageCount_ < 2) throw DamagedCatalogue(fileName_, "it is shorter than two pages");
  // The name was found to exist, so libmdb never falls back to its MDBPATH search.
  mdb_ = mdb_open(fileName_.c_str(), MDB_NOFLAGS);
  if (!mdb_) throw DamagedCatalogue(fileName_, "libmdb cannot open it");
  try {
    if (mdb_->f->jet_version != (jet3_ ? MDB_VER_JET3 : MDB_VER_JET4)) {
      throw DamagedCatalogue(fileName_, "its Jet version changed");
    }
    if (jet3_) {
      ReadTextAsItsBytes(codePage);
    } else {
      ReadTextAsUtf8();
    }
    mdb_set_boolean_fmt_numbers(mdb_);
    if (!mdb_read_catalog(mdb_, MDB_TABLE)) throw DamagedCatalogue(fileName_, "its table list cannot be read");
  } catch (...) {
    mdb_close(mdb_);
    throw;
  }
}

JetDatabase::~JetDatabase() { mdb_close(mdb_); }

std::optional<std::string> JetDatabase::Utf8(std::string_view text) const {
  if (!codePageText_) return std::string(text);
  return codePageText_->ToUtf8(text);
}

// libmdb converts text to the character set named by MDBICONV; the catalogue hands UTF-8.
void JetDatabase::ReadTextAsUtf8() {
  mdb_iconv_close(mdb_);
  mdb_->iconv_in = iconv_open("UTF-8", "UCS-2LE");
  mdb_->iconv_out = iconv_open("UCS-2LE", "UTF-8");
  if (mdb_->iconv_in == reinterpret_cast<iconv_t>(-1) || mdb_->iconv_out == reinterpret_cast<iconv_t>(-1)) {
    throw CatalogueFailure(fileName_, "the system cannot convert UCS-2 text to UTF-8");
  }
}

// libmdb would read Jet 3 text in the code page of MDB_JET3_CHARSET or of the header, falling back
// to 1252, and put "?" for any byte that is no character of it. It hands the bytes as they are
// stored instead (Latin-1 to Latin-1 keeps every byte), and the catalogue converts them itself:
// in the code page asked for, else the header's, and fails where they do not convert. Table and
// column names stay bytes: those the catalogue looks for are ASCII.
void JetDatabase::ReadTextAsItsBytes(std::optional<unsigned> asked) {
  const unsigned number = asked.value_or(mdb_->f->code_page);
  const std::optional<CodePage> page = FindCodePage(number);
  if (!page) throw UnknownCodePage(fileName_, number, !asked);
  codePageFromHeader_ = !asked;
  codePageText_.emplace(*page);
  if (!codePageText_->Usable()) {
    throw CatalogueFailure(fileName_,
                           "the system cannot convert text of code page " + std::to_string(number) + " to UTF-8");
  }
  mdb_iconv_close(mdb_);
  mdb_->iconv_in = iconv_open("ISO-8859-1", "ISO-8859-1");
  mdb_->iconv_out = iconv_open("ISO-8859-1", "ISO-8859-1");
  if (mdb_->iconv_in == reinterpret_cast<iconv_t>(-1) || mdb_->iconv_out == reinterpret_cast<iconv_t>(-1)) {
    throw CatalogueFailure(fileName_, "the system cannot copy Latin-1 text");
  }
}

}  // namespace tolvek
