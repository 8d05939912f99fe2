// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/baselines/Figures.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tolvek::bench {
namespace {

// A field of the FIGURE line holds no tab and no line break.
std::string Field(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return text;
}

std::string Printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A number as the reader's line shows it: a count whole; a ratio to two decimals, or to three
// significant digits or more from 10 on; anything else to about three significant digits.
std::string Readable(double value, Unit unit) {
  if (unit == Unit::Count) return Printed("%.0f", value);
  const double size = std::fabs(value);
  if (size >= 100 || (value == 0 && unit != Unit::Ratio)) return Printed("%.0f", value);
  if (size >= 10) return Printed("%.1f", value);
  if (size >= 0.1 || unit == Unit::Ratio) return Printed("%.2f", value);
  return Printed("%.3g", value);
}

const char* UnitField(Unit unit) {
  switch (unit) {
    case Unit::Ratio: return "x";
    case Unit::Milliseconds: return "ms";
    case Unit::Megabytes: return "MB";
    case Unit::Percent: return "%";
    case Unit::Count: return "count";
  }
  return "x";
}

std::string WithUnit(const std::string& number, Unit unit) {
  switch (unit) {
    case Unit::Ratio:
    case Unit::Count: return number;
    case Unit::Milliseconds: return number + " ms";
    case Unit::Megabytes: return number + " MB";
    case Unit::Percent: return number + " %";
  }
  return number;
}

// The median (the upper middle value of an even count), least and greatest of a figure's values;
// nothing when it has none, or one that is no number (a division by a zero time).
struct Spread {
  double median = 0;
  double min = 0;
  double max = 0;
};

std::optional<Spread> SpreadOf(const std::vector<double>& values) {
  if (values.empty() || !std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); })) {
    return std::nullopt;
  }
  std::vector<double> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  return Spread{sorted[sorted.size() / 2], sorted.front(), sorted.back()};
}

}  // namespace

FigureReport::FigureReport(std::string benchmark, std::FILE* out)
    : benchmark_(Field(std::move(benchmark))), out_(out) {}

bool FigureReport::Add(const Figure& figure) {
  const std::optional<Spread> spread = SpreadOf(figure.values);
  const bool ranged = spread && figure.values.size() > 1;
  const bool met = !figure.target.atMost || (spread && spread->median <= *figure.target.atMost);
  missed_ = missed_ || !met;

  std::string line = figure.name + ": ";
  if (!spread) {
    line += "not measured";
  } else {
    line += WithUnit(Readable(spread->median, figure.unit), figure.unit);
    if (ranged) {
      line += ", " + std::to_string(figure.values.size()) + " rounds " + Readable(spread->min, figure.unit) + " to " +
              Readable(spread->max, figure.unit);
    }
  }
  if (!figure.detail.empty()) line += " (" + figure.detail + ")";
  if (figure.target.atMost) {
    line += "; target <= " + WithUnit(Printed("%g", *figure.target.atMost), figure.unit) + (met ? ": met" : ": MISSED");
  }
  std::fprintf(out_, "%s\n", line.c_str());

  const auto number = [](double value) { return Printed("%.6g", value); };
  std::fprintf(out_, "FIGURE\t%s\t%s\t%s\t%s\t%s\t%zu\t%s\t%s\t%s\n", benchmark_.c_str(), Field(figure.name).c_str(),
               spread ? number(spread->median).c_str() : "-", ranged ? number(spread->min).c_str() : "-",
               ranged ? number(spread->max).c_str() : "-", spread ? figure.values.size() : std::size_t{0},
               UnitField(figure.unit), figure.target.atMost ? ("<=" + number(*figure.target.atMost)).c_str() : "-",
               !figure.target.atMost ? "-"
               : met                 ? "met"
                                     : "missed");
  std::fflush(out_);
  return met;
}

}  // namespace tolvek::bench
