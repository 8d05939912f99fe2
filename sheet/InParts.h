#pragma once
// Work over many things at once, shared among a few threads.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace tolvek::sheet {

// Calls work(begin, end) for parts of [0, count) that together cover it once: on up to four
// threads when there is enough to share, on the caller's alone otherwise. The parts must touch
// nothing in common but what they only read. The first part's error, if any, is thrown once every
// part has ended.
template <class Work>
void InParts(std::size_t count, Work&& work) {
  constexpr std::size_t kSmallestPart = 1000;
  constexpr std::size_t kMostParts = 4;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t parts = std::clamp<std::size_t>(count / kSmallestPart, 1, std::min(cores, kMostParts));
  if (parts == 1) {
    work(std::size_t{0}, count);
    return;
  }
  std::vector<std::exception_ptr> errors(parts);
  const auto run = [&](std::size_t part) {
    try {
      work(part * count / parts, (part + 1) * count / parts);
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

}  // namespace tolvek::sheet
