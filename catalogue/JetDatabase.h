// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// glib must come first: mdbtools.h includes it inside extern "C", where its C++ parts fail.
#include <glib.h>
#include <mdbtools.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/CatalogueFile.h"
#include "catalogue/CodePages.h"

namespace tolvek {

// A Jet 3 or Jet 4 file opened through libmdb, read only, with its table list read. Its size must
// be whole pages of the size that its version byte calls for (2048 bytes for Jet 3, 4096 for Jet
// 4), measured before libmdb reads a page, so that a file cut short is measured in its own pages.
// A Jet 3 file's text is read in the code page its header names, or in codePage when given; a
// code page that FindCodePage does not know, either way, fails the open.
class JetDatabase {
 public:
  JetDatabase(std::string fileName, const CatalogueFile& file, std::optional<unsigned> codePage);
  ~JetDatabase();
  JetDatabase(const JetDatabase&) = delete;
  JetDatabase& operator=(const JetDatabase&) = delete;

  MdbHandle* Handle() const { return mdb_; }
  const std::string& FileName() const { return fileName_; }
  std::uintmax_t PageCount() const { return pageCount_; }
  std::uintmax_t FileSize() const { return pageCount_ * pageSize_; }

  // Text as libmdb hands it, as UTF-8: a Jet 3 file's bytes in its code page; nothing when they
  // are no text of it.
  std::optional<std::string> Utf8(std::string_view text) const;
  // The code page of a Jet 3 file's text, and whether its header named it.
  unsigned CodePageNumber() const { return codePageText_ ? codePageText_->Page().number : 0; }
  bool CodePageFromHeader() const { return codePageFromHeader_; }

 private:
  void ReadTextAsUtf8();
  void ReadTextAsItsBytes(std::optional<unsigned> asked);

  std::string fileName_;
  bool jet3_ = false;
  std::uintmax_t pageSize_ = 0;
  std::uintmax_t pageCount_ = 0;
  MdbHandle* mdb_ = nullptr;
  mutable std::optional<CodePageText> codePageText_;
  bool codePageFromHeader_ = false;
};

}  // namespace tolvek
