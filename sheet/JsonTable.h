// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tables as JSON: an array of objects, one per record, whose members are the cells.
#include <string>
#include <string_view>

#include "sheet/TextTable.h"

namespace tolvek::sheet {

// A JSON string literal of UTF-8 text: quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view utf8);
void AppendJsonString(std::string_view utf8, std::string& out);

// Appends "[", one object per line with the members in heading order (an absent cell as null),
// and "]".
void WriteJsonTable(const TextTable& table, std::string& out);

// Reads an array of objects whose members are strings, numbers (kept as written) or null. The
// headings are the member names in the order they first appear; a member that a record lacks,
// or that is null, is an absent cell. A byte order mark is taken off. Throws TableSyntaxError.
TextTable ReadJsonTable(std::string_view text);

}  // namespace tolvek::sheet
