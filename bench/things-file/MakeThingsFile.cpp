// Writes a large things file for trying the editor and the tools on: FILE [THINGS] [SEED].
#include <cstdio>
#include <exception>
#include <string>

#include "bench/things-file/ThingsFileGenerator.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "Usage: %s FILE [THINGS (10000)] [SEED (1)]\n", argv[0]);
    return 2;
  }
  try {
    const std::size_t things = argc > 2 ? std::stoul(argv[2]) : 10000;
    const std::uint64_t seed = argc > 3 ? std::stoull(argv[3]) : 1;
    const auto generated = tolvek::bench::GenerateThingsFile(argv[1], things, seed);
    std::printf("%zu things, %zu bytes\n", generated.identifiers.size(), generated.bytes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  return 0;
}
