// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/ReadBounds.h"

#include <algorithm>

#include "catalogue/CatalogueFailure.h"

namespace tolvek {
namespace {

// Enforces the limits of one catalogue read: a deadline that can also be cancelled, and a budget
// of rows and bytes. A reader makes one ReadDeadline and polls it while the engine works; Passed()
// only answers, and Check() or the caller turns that answer into the exception Error() builds. A
// ReadBudget comes from the factory that fits the query, which sets its maxima and words its
// failures in advance. The reader then counts each row and value before keeping it, so a read that
// goes too far ends in an exception and not in a shortened result.
std::string Megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

}  // namespace

// The caller's time limit can shorten the built-in one but not extend it. at_ is computed from
// limit_, so limit_ must stay declared before at_ in the class.
ReadDeadline::ReadDeadline(const std::string& fileName, const CatalogueReadOptions& options)
    : fileName_(fileName),
      limit_(std::min(options.timeLimit, std::chrono::milliseconds(kCatalogueTimeLimit))),
      at_(std::chrono::steady_clock::now() + limit_),
      cancel_(options.cancel) {}

// Does not throw, so SQLite's progress handler can call it from inside a running statement; the
// interrupted statement's failure is then turned into Error().
bool ReadDeadline::Passed() {
  if (cancel_.stop_requested()) {
    cancelled_ = true;
    return true;
  }
  return std::chrono::steady_clock::now() >= at_;
}

void ReadDeadline::Check(std::string_view what) {
  if (Passed()) throw Error(what);
}

std::string ReadDeadline::LimitText() const {
  const auto count = limit_.count();
  // 60000 gives "60 s", while 1500 gives "1500 ms" because a division would lose the half second.
  return count % 1000 == 0 ? std::to_string(count / 1000) + " s" : std::to_string(count) + " ms";
}

CatalogueError ReadDeadline::Error(std::string_view what) const {
  // The token is asked again here, so a stop requested after the time ran out is still reported as
  // a cancellation.
  if (cancelled_ || cancel_.stop_requested()) return CancelledRead(fileName_);
  return LimitFailure(CatalogueFaultKind::TimedOut, fileName_,
                      std::string(what) + " did not finish within " + LimitText(),
                      static_cast<std::uint64_t>(limit_.count()));
}

ReadBudget::ReadBudget(std::string fileName, std::uintmax_t fileSize, std::size_t maxRows, std::string rowsCause,
                       std::size_t maxBytes, std::string bytesCause)
    : fileName_(std::move(fileName)),
      fileSize_(fileSize),
      maxRows_(maxRows),
      rowsCause_(std::move(rowsCause)),
      maxBytes_(maxBytes),
      bytesCause_(std::move(bytesCause)) {}

ReadBudget ReadBudget::OfferedTypes(const std::string& fileName, std::uintmax_t fileSize) {
  const std::string most = std::to_string(kMaxCatalogueTypes);
  return ReadBudget(fileName, fileSize, kMaxCatalogueTypes,
                    "it offers more than " + most + " types, the most a catalogue may offer", kMaxTypeNameBytesPerRead,
                    "the names of the types it offers hold more than " + Megabytes(kMaxTypeNameBytesPerRead) +
                        ", the most the types of a catalogue may hold");
}

ReadBudget ReadBudget::PicturesOfType(const std::string& fileName, std::uintmax_t fileSize, std::int32_t typeId) {
  const std::string type = "type " + std::to_string(typeId);
  return ReadBudget(
      fileName, fileSize, kMaxPicturesPerRead,
      type + " has more than " + std::to_string(kMaxPicturesPerRead) + " pictures, the most a type may have",
      kMaxPictureBytesPerRead,
      "the pictures of " + type + " hold more than " + Megabytes(kMaxPictureBytesPerRead) +
          ", the most the pictures of a type may hold");
}

// An ID is not taken to be unique: every row that has it counts towards these limits.
ReadBudget ReadBudget::PicturesWithID(const std::string& fileName, std::uintmax_t fileSize, std::int32_t id) {
  const std::string withId = " the ID " + std::to_string(id);
  return ReadBudget(
      fileName, fileSize, kMaxPicturesPerRead,
      "more than " + std::to_string(kMaxPicturesPerRead) + " pictures have" + withId + ", the most a read may answer",
      kMaxPictureBytesPerRead,
      "the pictures with" + withId + " hold more than " + Megabytes(kMaxPictureBytesPerRead) +
          ", the most a read may answer");
}

// Has the same maxima as OfferedTypes, but the read behind it also counts the types that are not
// offered, so it can fail where that one succeeds.
ReadBudget ReadBudget::ThingTypeRows(const std::string& fileName, std::uintmax_t fileSize) {
  return ReadBudget(
      fileName, fileSize, kMaxCatalogueTypes,
      "table ThingType holds more than " + std::to_string(kMaxCatalogueTypes) + " rows, the most a catalogue may hold",
      kMaxTypeNameBytesPerRead,
      "the names in table ThingType hold more than " + Megabytes(kMaxTypeNameBytesPerRead) +
          ", the most a catalogue may hold");
}

ReadBudget ReadBudget::ArtImagesRows(const std::string& fileName, std::uintmax_t fileSize) {
  return ReadBudget(fileName, fileSize, kMaxCataloguePictures,
                    "table ArtImages holds more than " + std::to_string(kMaxCataloguePictures) +
                        " rows, the most a catalogue may hold",
                    kMaxCataloguePictureBytesInAll,
                    "the pictures of table ArtImages hold more than " + Megabytes(kMaxCataloguePictureBytesInAll) +
                        ", the most a catalogue may hold");
}

void ReadBudget::AddRow() {
  // The row that reaches the maximum still passes: with a maximum of 3, the fourth call throws.
  if (++rows_ > maxRows_) throw LimitFailure(CatalogueFaultKind::TooManyRows, fileName_, rowsCause_, maxRows_);
}

void ReadBudget::AddBytes(std::size_t bytes) {
  const std::uintmax_t mostFromFile = fileSize_ * kMaxAnsweredBytesPerFileByte;
  // bytes_ grows only after both checks pass, so neither subtraction can wrap below zero, and
  // comparing with what is left avoids overflowing a sum. With 90 of 100 bytes used, 10 more pass
  // and 11 throw.
  if (bytes > mostFromFile - bytes_) {
    throw DamagedCatalogue(
        fileName_, "one read of it answers more than " + std::to_string(kMaxAnsweredBytesPerFileByte) + " times the " +
                       std::to_string(fileSize_) + " bytes it holds, so it reads the same pages over and over");
  }
  if (bytes > maxBytes_ - bytes_)
    throw LimitFailure(CatalogueFaultKind::TooManyBytes, fileName_, bytesCause_, maxBytes_);
  bytes_ += bytes;
}

}  // namespace tolvek
