// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/Refusal.h"

#include <algorithm>

namespace tolvek::sheet {
namespace {

// Turns a list of refusals into one exception. RefusedEdits sorts them by place, and ListOf joins
// the RefusalText of the first kListed into what(). Only that message is cut; Refusals() still
// gives the whole list.
constexpr std::size_t kListed = 20;

// By line, then by column; refusals without a place keep their order.
std::vector<Refusal> InReadingOrder(std::vector<Refusal> refusals) {
  std::stable_sort(refusals.begin(), refusals.end(), [](const Refusal& a, const Refusal& b) {
    return a.place.line != b.place.line ? a.place.line < b.place.line : a.place.column < b.place.column;
  });
  return refusals;
}

std::string ListOf(const std::vector<Refusal>& refusals) {
  std::string text;
  for (std::size_t i = 0; i < refusals.size() && i < kListed; ++i) {
    if (i > 0) text += '\n';
    text += RefusalText(refusals[i]);
  }
  // For 25 refusals this adds "... and 5 more".
  if (refusals.size() > kListed) text += "\n... and " + std::to_string(refusals.size() - kListed) + " more";
  return text;
}

}  // namespace

Refusal MakeRefusal(CellPlace place, std::string column, Refusal::Kind kind, std::string message) {
  Refusal refusal;
  refusal.place = place;
  refusal.column = std::move(column);
  refusal.message = std::move(message);
  refusal.kind = kind;
  return refusal;
}

std::string RefusalText(const Refusal& refusal) {
  std::string text;
  if (refusal.place.line != 0) text = PlaceText(refusal.place);
  // Without a line the text starts "(Force): "; with neither line nor column it is the message
  // alone.
  if (!refusal.column.empty()) text += (text.empty() ? "" : " ") + ("(" + refusal.column + ")");
  if (!text.empty()) text += ": ";
  return text + refusal.message;
}

// The base is built before refusals_, so it must sort a copy; the list may be moved only in the
// second initializer.
RefusedEdits::RefusedEdits(std::vector<Refusal> refusals)
    : std::runtime_error(ListOf(InReadingOrder(refusals))), refusals_(InReadingOrder(std::move(refusals))) {}

}  // namespace tolvek::sheet
