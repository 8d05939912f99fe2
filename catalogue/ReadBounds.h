// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bounds of one catalogue read as the engines apply them: its deadline (with its cancellation)
// and its budget of rows and bytes.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueLimits.h"

namespace tolvek {

// The time limit of one read, running from its construction, and the read's stop token.
// Passed() is cheap enough to be asked every few thousand engine steps. Not shared between threads:
// each read makes its own.
class ReadDeadline {
 public:
  ReadDeadline(const std::string& fileName, const CatalogueReadOptions& options);

  // True once the time is up or a stop was requested; which of them stays remembered for Error().
  bool Passed();
  // Raises Error() when Passed().
  void Check(std::string_view what = "reading it");
  bool Cancelled() const { return cancel_.stop_requested(); }
  std::chrono::steady_clock::time_point At() const { return at_; }
  const std::stop_token& StopToken() const { return cancel_; }
  // The time limit as the messages say it: "60 s", or "250 ms" when it is no whole number of seconds.
  std::string LimitText() const;
  // "Cannot read the catalogue <file>: the read was cancelled", or that the time given by what ran
  // out: "<what> did not finish within 60 s".
  CatalogueError Error(std::string_view what = "reading it") const;

 private:
  std::string fileName_;
  std::chrono::milliseconds limit_;
  std::chrono::steady_clock::time_point at_;
  std::stop_token cancel_;
  bool cancelled_ = false;
};

// The rows, and the bytes of names and pictures, one read has answered so far, against the most
// it may answer. fileSize is the catalogue file's size: a read that answers more than
// kMaxAnsweredBytesPerFileByte times it fails as damaged, whatever the read's own limit.
class ReadBudget {
 public:
  static ReadBudget OfferedTypes(const std::string& fileName, std::uintmax_t fileSize);
  static ReadBudget PicturesOfType(const std::string& fileName, std::uintmax_t fileSize, std::int32_t typeId);
  static ReadBudget PicturesWithID(const std::string& fileName, std::uintmax_t fileSize, std::int32_t id);
  // Every row of table ThingType, or of ArtImages with its pictures.
  static ReadBudget ThingTypeRows(const std::string& fileName, std::uintmax_t fileSize);
  static ReadBudget ArtImagesRows(const std::string& fileName, std::uintmax_t fileSize);

  // Counts one more row; raises CatalogueError when that is more than the read may answer.
  void AddRow();
  // Counts the bytes of a name or picture before they are copied; raises CatalogueError when they
  // take the read past its bytes.
  void AddBytes(std::size_t bytes);

 private:
  ReadBudget(std::string fileName, std::uintmax_t fileSize, std::size_t maxRows, std::string rowsCause,
             std::size_t maxBytes, std::string bytesCause);

  std::string fileName_;
  std::uintmax_t fileSize_;
  std::size_t maxRows_;
  std::string rowsCause_;
  std::size_t maxBytes_;
  std::string bytesCause_;
  std::size_t rows_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace tolvek
