// SPDX-License-Identifier: GPL-3.0-or-later
// tolvek-include-check ROOT TABLE: the includes of every source under ROOT against the layer
// table; prints what breaks it and exits 1, or exits 0 when nothing does (2: a bad table).
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tests/layers/IncludeCheck.h"
#include "tests/layers/LayerTable.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tolvek-include-check ROOT TABLE\n";
    return 2;
  }
  try {
    const std::vector<std::string> findings =
        tolvek::test::IncludesAgainstTheLayers(argv[1], tolvek::test::LayerTable::Read(argv[2]));
    if (findings.empty()) return 0;
    std::cerr << "includes against the layer table (" << argv[2] << "):\n";
    for (const std::string& finding : findings) std::cerr << finding << '\n';
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "tolvek-include-check: " << error.what() << '\n';
    return 2;
  }
}
