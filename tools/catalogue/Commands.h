// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

#include "catalogue/CatalogueLimits.h"
#include "tools/common/CommandWords.h"

namespace tolvek {

// A command line that names no command or gives it the wrong arguments.
using tools::UsageError;

// What the tool's commands do; each raises on failure. Output goes to out. The reads of a
// catalogue are bounded by options.
void PrintTypes(const std::string& db, const CatalogueReadOptions& options, std::ostream& out);
void PrintPictures(std::int32_t typeId, const std::string& db, const CatalogueReadOptions& options, std::ostream& out);
// Writes the picture as tools::WriteOutputFile does (whole or not at all, never over db). False
// when no row has the ID; the output file is then left alone.
bool WritePicture(std::int32_t id, const std::string& outFile, const std::string& db,
                  const CatalogueReadOptions& options);
// Both refuse an outFile that is the file they read.
void BuildCatalogue(const std::string& manifest, const std::string& outFile);
void ConvertCatalogue(const std::string& inFile, const std::string& outFile, const CatalogueReadOptions& options);

// The value of --time-limit: whole seconds from 1 to the longest a read may take.
std::chrono::seconds TimeLimitArgument(const std::string& text);

// The value of --catalogue-code-page: the number of a code page that Access 97 text is read in.
unsigned CodePageArgument(const std::string& text);

// A command-line argument read as a 32-bit whole number ("-3" included).
std::int32_t IdArgument(const std::string& text);

}  // namespace tolvek
