// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What tolvek-jet-reader hands back over its standard output: one read's rows, or the
// catalogue's error with its kind and arguments, in a plain binary form (little-endian numbers, length-prefixed bytes).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueTables.h"

namespace tolvek::jetreader {

// The reads, as named on the helper's command line.
inline constexpr std::string_view kThingTypes = "types";
inline constexpr std::string_view kPicturesOfType = "pictures-of-type";
inline constexpr std::string_view kImagesWithId = "images-with-id";
inline constexpr std::string_view kAllRows = "all-rows";
// Before the file's name, with a code page's number: the code page of a Jet 3 file's text.
inline constexpr std::string_view kCodePageOption = "--code-page";

// The first byte of an answer.
inline constexpr char kRows = 'R';
inline constexpr char kError = 'E';

std::string EncodeError(const CatalogueError& error);
std::string Encode(const std::vector<TypeEntry>& rows);
std::string Encode(const std::vector<StockPicture>& rows);
std::string Encode(const std::vector<std::string>& images);
std::string Encode(const CatalogueTables& tables);

// Each reads an answer of its kind; an error answer raises the CatalogueError it carries, and an
// answer that is cut short or malformed raises a CatalogueError for the file.
std::vector<TypeEntry> DecodeThingTypes(std::string_view answer, const std::string& fileName);
std::vector<StockPicture> DecodePictures(std::string_view answer, const std::string& fileName);
std::vector<std::string> DecodeImages(std::string_view answer, const std::string& fileName);
CatalogueTables DecodeTables(std::string_view answer, const std::string& fileName);

}  // namespace tolvek::jetreader
