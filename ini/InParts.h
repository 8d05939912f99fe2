// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work over a large span shared among a few threads: the engine's own helper, used by the layers
// above it too.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace tolvek::ini {

// How many parts [0, count) is cut into: as many as hold smallestPart each, at most four and no
// more than the machine's cores; one when there is not enough to share.
inline std::size_t PartCount(std::size_t count, std::size_t smallestPart) {
  constexpr std::size_t kMostParts = 4;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(count / smallestPart, 1, std::min(cores, kMostParts));
}

// Calls work(part, begin, end) for the PartCount parts of [0, count), which together cover it
// once, in order of part: the first on the caller's thread, the others on threads of their own.
// The parts must touch nothing in common but what they only read. The first part's error, if
// any, is thrown once every part has ended.
template <class Work>
void InParts(std::size_t count, std::size_t smallestPart, Work&& work) {
  const std::size_t parts = PartCount(count, smallestPart);
  if (parts == 1) {
    work(std::size_t{0}, std::size_t{0}, count);
    return;
  }
  std::vector<std::exception_ptr> errors(parts);
  const auto run = [&](std::size_t part) {
    try {
      work(part, part * count / parts, (part + 1) * count / parts);
    } catch (...) {
      errors[part] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(parts - 1);
    for (std::size_t part = 1; part < parts; ++part) helpers.emplace_back(run, part);
    run(0);
  }
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
}

}  // namespace tolvek::ini
