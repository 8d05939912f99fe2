// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tolvek-prt's commands as processes of their own, each against a baseline program run in turn
// with it (the order swapped every other round): the median of each and of the rounds' ratios.
#include <string>

#include "bench/baselines/Figures.h"

namespace tolvek::bench {

// The programs of a run: tolvek-prt, this benchmark (which is also the reference checker and
// the one-pass reader), and the folder for their outputs.
struct Programs {
  std::string prt;
  std::string self;
  std::string folder;
  int rounds = 9;
  FigureReport* report = nullptr;  // where the figures go besides their printed lines
};

// check FILE against the one-pass reference checker (this program with --reference-check).
void CheckFigure(const Programs& programs, const std::string& what, const std::string& file, double target);

// sections FILE against the one-pass reader printing the same names (this program with
// --one-pass-sections).
void SectionsFigure(const Programs& programs, const std::string& what, const std::string& file, double target);

// set FILE SECTION KEY VALUE (a new value every round, on the file itself) against dd writing
// the same bytes to a fresh file with conv=fsync.
void SetFigure(const Programs& programs, const std::string& what, const std::string& file, const std::string& section,
               const std::string& key, double target);

}  // namespace tolvek::bench
