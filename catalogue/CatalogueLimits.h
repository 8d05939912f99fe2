// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one read of the catalogue may take and answer. No real catalogue comes near these; a file
// that would take a read past one of them ends that read with a CatalogueError that names the
// file and the limit, so that no catalogue can make a read run for ever or fill the memory. The
// bytes of a read are those of every name and picture it answers, together: however they are
// shared out among the values, and each counted before it is copied.
#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>

namespace tolvek {

// The longest one read may take, for either engine (a Jet read includes starting its reader).
inline constexpr std::chrono::seconds kCatalogueTimeLimit{60};

// The largest Image value a catalogue may hand over; a larger one is taken for damage.
inline constexpr std::size_t kMaxCataloguePictureBytes = std::size_t{64} << 20;

// The types one read of the offered types may answer, and all their names together; a read of
// every ThingType row is bounded the same.
inline constexpr std::size_t kMaxCatalogueTypes = 100'000;
inline constexpr std::size_t kMaxTypeNameBytesPerRead = std::size_t{16} << 20;
// The pictures one read of a type's pictures (or of the pictures with one ID) may answer, and
// all their Image bytes together.
inline constexpr std::size_t kMaxPicturesPerRead = 10'000;
inline constexpr std::size_t kMaxPictureBytesPerRead = std::size_t{256} << 20;
// A read of every row (a copy of the whole catalogue): the ThingType rows are bounded as the
// offered types are, the ArtImages rows and their Image bytes by these.
inline constexpr std::size_t kMaxCataloguePictures = 1'000'000;
inline constexpr std::size_t kMaxCataloguePictureBytesInAll = std::size_t{1} << 30;

// Every value a sound file answers is stored in it, in at least a quarter of the bytes it is
// answered in (text kept as UTF-16 or as a number is longer in UTF-8), so no read of a sound file
// answers more than this many times the file's size. A read that does is reading the same stored
// pages over and over, as a damaged file whose tree pages all lead to one leaf makes SQLite (or
// whose pictures all share one picture's pages makes libmdb) do, and fails as damaged.
inline constexpr std::size_t kMaxAnsweredBytesPerFileByte = 4;

// How a caller bounds its reads further (the defaults are the limits above; the editor keeps them),
// and reads text that a file names the wrong code page for.
struct CatalogueReadOptions {
  // The longest one read may take; only tests shorten it. Never more than a read is let run.
  std::chrono::milliseconds timeLimit = kCatalogueTimeLimit;
  // Requesting a stop ends a read that is under way (soon: between two steps of the engine, or at
  // once while it waits for the Jet reader) with a CatalogueError saying it was cancelled; a read
  // that starts after the request fails the same way at once.
  std::stop_token cancel;
  // The code page (its Windows number: 1251) in which an Access 97 (Jet 3) file's text is read, in
  // place of the one its header names, for a header that lies: a file made on a Western system
  // (1252) and filled on a Russian one. Nothing reads the header's; other files have no code page.
  std::optional<unsigned> codePage;
};

}  // namespace tolvek
