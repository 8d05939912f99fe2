// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/ThingsMergeLines.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "ini/FoldedNames.h"
#include "ini/IniText.h"

namespace tolvek::sheet {
namespace {

constexpr std::size_t kUnmatched = static_cast<std::size_t>(-1);

// Calls f(text, bytes) for every line: its text without the line end, and with it.
template <class F>
void ForEachLineWithEnd(std::string_view all, F&& f) {
  std::size_t at = 0;
  while (at < all.size()) {
    const std::string_view rest = all.substr(at);
    const std::size_t length = ini::LineLength(rest);
    const std::size_t withEnd = length + ini::LineEndLength(rest.substr(length));
    if (!f(rest.substr(0, length), rest.substr(0, withEnd))) return;
    at += withEnd;
  }
}

std::string TextToken(std::string_view text) {
  std::string token;
  token.reserve(text.size() + 1);
  token.append(1, 't').append(text);
  return token;
}

// Past this many differences in the middle, the middle is taken as changed whole: coarser
// stretches can only make more conflicts, never lose a line, and the search keeps a bound on its
// time and on its memory (which grows with the square of the differences).
constexpr std::ptrdiff_t kMostDifferences = 1024;

// For every line of a, the index of its match in b (or kUnmatched): a longest common subsequence,
// found by Myers' difference after the common head and tail are matched.
std::vector<std::size_t> Matches(const std::vector<MergeLine>& a, const std::vector<MergeLine>& b) {
  std::vector<std::size_t> match(a.size(), kUnmatched);
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && a[head].token == b[head].token) {
    match[head] = head;
    ++head;
  }
  std::size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head &&
         a[a.size() - 1 - tail].token == b[b.size() - 1 - tail].token) {
    match[a.size() - 1 - tail] = b.size() - 1 - tail;
    ++tail;
  }
  const auto n = static_cast<std::ptrdiff_t>(a.size() - head - tail);
  const auto m = static_cast<std::ptrdiff_t>(b.size() - head - tail);
  if (n == 0 || m == 0) return match;
  const auto same = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
    return a[head + static_cast<std::size_t>(x)].token == b[head + static_cast<std::size_t>(y)].token;
  };
  // trace[d][k + d]: the furthest x on diagonal k after d differences.
  std::vector<std::vector<std::ptrdiff_t>> trace;
  const std::ptrdiff_t most = std::min(n + m, kMostDifferences);
  for (std::ptrdiff_t d = 0; d <= most; ++d) {
    std::vector<std::ptrdiff_t> furthest(static_cast<std::size_t>(2 * d + 1));
    const auto before = [&](std::ptrdiff_t k) {
      return trace[static_cast<std::size_t>(d - 1)][static_cast<std::size_t>(k + d - 1)];
    };
    for (std::ptrdiff_t k = -d; k <= d; k += 2) {
      std::ptrdiff_t x = 0;
      if (d > 0) x = k == -d || (k != d && before(k - 1) < before(k + 1)) ? before(k + 1) : before(k - 1) + 1;
      std::ptrdiff_t y = x - k;
      while (x < n && y < m && same(x, y)) ++x, ++y;
      furthest[static_cast<std::size_t>(k + d)] = x;
      if (x < n || y < m) continue;
      trace.push_back(std::move(furthest));
      // Back from the end along the path, matching the lines of each diagonal run.
      std::ptrdiff_t px = n;
      std::ptrdiff_t py = m;
      for (std::ptrdiff_t step = d; step >= 0; --step) {
        const std::ptrdiff_t pk = px - py;
        std::ptrdiff_t fromX = 0;
        std::ptrdiff_t fromY = 0;
        std::ptrdiff_t landX = 0;  // where the run of matches that ends at (px, py) begins
        if (step > 0) {
          const std::vector<std::ptrdiff_t>& row = trace[static_cast<std::size_t>(step - 1)];
          const auto at = [&](std::ptrdiff_t kk) { return row[static_cast<std::size_t>(kk + step - 1)]; };
          const bool down = pk == -step || (pk != step && at(pk - 1) < at(pk + 1));
          const std::ptrdiff_t fromK = down ? pk + 1 : pk - 1;
          fromX = at(fromK);
          fromY = fromX - fromK;
          landX = down ? fromX : fromX + 1;
        }
        while (px > landX) {
          --px;
          --py;
          match[head + static_cast<std::size_t>(px)] = head + static_cast<std::size_t>(py);
        }
        px = fromX;
        py = fromY;
      }
      return match;
    }
    trace.push_back(std::move(furthest));
  }
  return match;  // too many differences: the middle is unmatched
}

bool SameTokens(const std::vector<MergeLine>& a, std::size_t aFrom, std::size_t aTo, const std::vector<MergeLine>& b,
                std::size_t bFrom, std::size_t bTo) {
  if (aTo - aFrom != bTo - bFrom) return false;
  for (std::size_t i = 0; i < aTo - aFrom; ++i) {
    if (a[aFrom + i].token != b[bFrom + i].token) return false;
  }
  return true;
}

}  // namespace

std::string_view TextBeforeSections(std::string_view bytes) {
  std::size_t length = 0;
  ForEachLineWithEnd(bytes, [&](std::string_view text, std::string_view withEnd) {
    if (ini::MeaningOf(text).kind == ini::LineMeaning::Kind::Section) return false;
    length += withEnd.size();
    return true;
  });
  return bytes.substr(0, length);
}

std::vector<MergeLine> LinesBeforeSections(std::string_view bytes) {
  std::vector<MergeLine> lines;
  ForEachLineWithEnd(bytes, [&](std::string_view text, std::string_view withEnd) {
    if (ini::MeaningOf(text).kind == ini::LineMeaning::Kind::Section) return false;
    lines.push_back({TextToken(text), withEnd, false});
    return true;
  });
  return lines;
}

std::vector<MergeLine> LinesOfThing(std::string_view section) {
  std::vector<MergeLine> lines;
  std::unordered_set<std::string> keys;
  bool sectionLine = true;
  ForEachLineWithEnd(section, [&](std::string_view text, std::string_view withEnd) {
    if (sectionLine) {
      sectionLine = false;
      return true;
    }
    const ini::LineMeaning meaning = ini::MeaningOf(text);
    if (meaning.kind == ini::LineMeaning::Kind::Key && !meaning.name.empty()) {
      std::string token = "k" + ini::FoldCase(meaning.name);
      if (keys.insert(token).second) {
        lines.push_back({std::move(token), withEnd, true});
        return true;
      }
    }
    lines.push_back({TextToken(text), withEnd, false});
    return true;
  });
  return lines;
}

bool SameOtherLines(const std::vector<MergeLine>& a, const std::vector<MergeLine>& b) {
  auto i = a.begin();
  auto j = b.begin();
  while (true) {
    while (i != a.end() && i->key) ++i;
    while (j != b.end() && j->key) ++j;
    if (i == a.end() || j == b.end()) return i == a.end() && j == b.end();
    if (i->token != j->token) return false;
    ++i;
    ++j;
  }
}

LinesMerge MergeLines(const std::vector<MergeLine>& base, const std::vector<MergeLine>& ours,
                      const std::vector<MergeLine>& theirs) {
  const std::vector<std::size_t> inOurs = Matches(base, ours);
  const std::vector<std::size_t> inTheirs = Matches(base, theirs);
  LinesMerge merge;
  const auto take = [&](MergeSide side, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) merge.lines.push_back({side, i});
  };
  std::size_t b = 0;
  std::size_t o = 0;
  std::size_t t = 0;
  while (true) {
    while (b < base.size() && inOurs[b] == o && inTheirs[b] == t) {
      merge.lines.push_back({MergeSide::Ours, o});
      ++b, ++o, ++t;
    }
    if (b == base.size() && o == ours.size() && t == theirs.size()) return merge;
    // The stretch up to the next line of the base that both sides kept.
    std::size_t next = b;
    while (next < base.size() && (inOurs[next] == kUnmatched || inTheirs[next] == kUnmatched)) ++next;
    const std::size_t oursEnd = next < base.size() ? inOurs[next] : ours.size();
    const std::size_t theirsEnd = next < base.size() ? inTheirs[next] : theirs.size();
    if (SameTokens(base, b, next, ours, o, oursEnd)) {
      take(MergeSide::Theirs, t, theirsEnd);
      for (std::size_t i = o; i < oursEnd; ++i) {
        if (ours[i].key) merge.lines.push_back({MergeSide::Ours, i});
      }
    } else if (SameTokens(base, b, next, theirs, t, theirsEnd) || SameTokens(ours, o, oursEnd, theirs, t, theirsEnd)) {
      take(MergeSide::Ours, o, oursEnd);
    } else {
      merge.conflicts.push_back({merge.lines.size(), o, oursEnd, t, theirsEnd});
    }
    b = next;
    o = oursEnd;
    t = theirsEnd;
  }
}

}  // namespace tolvek::sheet
