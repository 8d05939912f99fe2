// SPDX-License-Identifier: GPL-3.0-or-later
// git's conflict markers in a things file: found by thing, key and line, and resolved by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "sheet/ConflictMarkers.h"

namespace tolvek::test {
namespace {

using sheet::ConflictChoice;
using sheet::ConflictMarkers;
using sheet::FindConflictMarkers;
using sheet::MarkedConflict;
using sheet::MarkerProblem;
using sheet::MergeSide;

// Checks that conflict blocks in the bytes of a things file are found, and that a chosen side can
// replace them. Block builds a well-formed block with CRLF line ends, five lines long when each
// side has one line, which the expected line numbers count on. The first test compares the
// conflicts found and the markers that form no block; the others pass bytes and a choice to
// ResolveConflicts and compare the whole text it returns. Resolving refuses a file with an
// unclosed block instead of settling the rest.
std::string Block(const std::string& ours, const std::string& theirs) {
  return sheet::ConflictBlock(ours, theirs, "\r\n");
}

TEST(ConflictMarkers, FindsEachBlockByItsThingKeyAndLine) {
  using Kind = MarkerProblem::Kind;
  const struct {
    const char* label;
    std::string bytes;
    std::vector<MarkedConflict> conflicts;
    std::vector<MarkerProblem> problems;
  } cases[] = {
      {"a key of a thing",
       "[sword]\r\nName=a\r\n" + Block("Force=9\r\n", "Force=8\r\n") + "[axe]\r\nForce=1\r\n",
       {{"sword", "Force", 3}},
       {}},
      {"a key only their side has, in a thing of another case",
       "[Sword]\r\n" + Block("", "Luck=4\r\n"),
       {{"Sword", "Luck", 2}},
       {}},
      {"a thing one side removed: its section line within the block",
       "[a]\r\nk=1\r\n" + Block("[bow]\r\nForce=2\r\n", ""),
       {{"bow", "", 3}},
       {}},
      {"lines before the first thing, and a comment of a thing",
       Block("; ours\r\n", "; theirs\r\n") + "[a]\r\n" + Block("; x\r\n", "; y\r\n"),
       {{"", "", 1}, {"a", "", 7}},
       {}},
      {"git's diff3 style, line ends of LF and CR alone",
       "[s]\n<<<<<<< HEAD\nForce=9\n||||||| base\nLuck=1\n=======\nForce=8\n>>>>>>> topic\r[t]\r",
       {{"s", "Force", 2}},
       {}},
      {"lines like markers that are none",
       "[s]\r\n<<<<<<<< eight\r\n<<<<<<<x\r\n <<<<<<< indented\r\nName=<<<<<<< ours\r\n========\r\n>>>>>>>theirs",
       {},
       {}},
      {"a line between the sides alone, with no other marker in the file: a key line of no name",
       "[s]\r\n=======\r\nk=1\r\n",
       {},
       {}},
      {"an opener never closed", "[s]\r\n<<<<<<< ours\r\nForce=9\r\n=======\r\n", {}, {{Kind::Unclosed, 2}}},
      {"a separator and a closer outside a block",
       "[s]\r\n=======\r\n>>>>>>> theirs\r\n",
       {},
       {{Kind::Misplaced, 2}, {Kind::Misplaced, 3}}},
      {"a block closed before its separator, then an opener inside a block",
       "<<<<<<< ours\r\n>>>>>>> theirs\r\n<<<<<<< ours\r\n<<<<<<< ours\r\nk=1\r\n=======\r\n>>>>>>> theirs\r\n",
       {{"", "k", 4}},
       {{Kind::Misplaced, 2}, {Kind::Misplaced, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const ConflictMarkers found = FindConflictMarkers(c.bytes);
    EXPECT_EQ(found.conflicts, c.conflicts);
    EXPECT_EQ(found.problems, c.problems);
    EXPECT_EQ(found.Any(), !c.conflicts.empty() || !c.problems.empty());
    const bool unclosed = std::any_of(c.problems.begin(), c.problems.end(),
                                      [](const MarkerProblem& problem) { return problem.kind == Kind::Unclosed; });
    // The opener check is narrower than Any(): misplaced separators and closers alone do not
    // satisfy it, while an opener that is never closed does.
    EXPECT_EQ(sheet::HoldsConflictOpener(c.bytes), !c.conflicts.empty() || unclosed);
  }
}

TEST(ConflictMarkers, ResolveTakesTheChosenSideOfEachChosenBlock) {
  const std::string header = Block("; ours' list\r\n", "; their list\r\n");
  const std::string force = Block("Force=9\r\n", "Force=8\r\n");
  // Image0 stands on our side only, so choosing by that key shows that a block is matched by the
  // keys of either side.
  const std::string picture = Block("ImageID=0\r\nImageNum=1\r\nImage0=4749\r\n", "ImageID=7\r\nImageNum=0\r\n");
  const std::string bow = Block("[bow]\r\nForce=2\r\n", "");
  // The last line has no line end, so a resolution that added one would fail the comparison.
  const auto file = [&](const std::string& h, const std::string& f, const std::string& p, const std::string& b) {
    return h + "[sword]\r\nName=a\r\n" + f + p + b + "[axe]\r\nForce=1";
  };
  const std::string bytes = file(header, force, picture, bow);
  // An absent thing takes in every block, while an empty name means just the lines before the
  // first thing: 4 blocks against 1. Names and keys match without regard to case, and blanks
  // around a key are dropped. The bow block concerns a whole thing, so asking for its Force
  // resolves nothing and returns the bytes unchanged.
  const struct {
    const char* label;
    ConflictChoice choice;
    std::string text;
    std::size_t resolved;
  } cases[] = {
      {"every block, ours",
       {MergeSide::Ours, {}, {}},
       file("; ours' list\r\n", "Force=9\r\n", "ImageID=0\r\nImageNum=1\r\nImage0=4749\r\n", "[bow]\r\nForce=2\r\n"),
       4},
      {"every block, theirs",
       {MergeSide::Theirs, {}, {}},
       file("; their list\r\n", "Force=8\r\n", "ImageID=7\r\nImageNum=0\r\n", ""),
       4},
      {"one thing, named in another case",
       {MergeSide::Theirs, "SWORD", {}},
       file(header, "Force=8\r\n", "ImageID=7\r\nImageNum=0\r\n", bow),
       2},
      {"one key", {MergeSide::Theirs, "sword", "force"}, file(header, "Force=8\r\n", picture, bow), 1},
      {"the picture, by a key its block holds on one side only",
       {MergeSide::Ours, "sword", " Image0 "},
       file(header, force, "ImageID=0\r\nImageNum=1\r\nImage0=4749\r\n", bow),
       1},
      {"a thing one side removed", {MergeSide::Theirs, "bow", {}}, file(header, force, picture, ""), 1},
      {"a thing one side removed is no key's", {MergeSide::Theirs, "bow", "Force"}, bytes, 0},
      {"the lines before the first thing", {MergeSide::Ours, "", {}}, file("; ours' list\r\n", force, picture, bow), 1},
      {"a thing without conflicts", {MergeSide::Ours, "axe", {}}, bytes, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const sheet::Resolution resolution = sheet::ResolveConflicts(bytes, c.choice);
    EXPECT_EQ(resolution.text, c.text);
    EXPECT_EQ(resolution.resolved, c.resolved);
    // The file holds four blocks, so those not resolved must be counted as left.
    EXPECT_EQ(resolution.left, 4 - c.resolved);
  }
}

TEST(ConflictMarkers, ResolveRefusesMarkersThatMakeNoBlockAndDropsABaseSide) {
  const std::string unclosed = "[s]\r\n" + Block("Force=9\r\n", "Force=8\r\n") + "<<<<<<< ours\r\nLuck=1\r\n";
  try {
    sheet::ResolveConflicts(unclosed, {MergeSide::Ours, {}, {}});
    ADD_FAILURE() << "resolved";
  } catch (const sheet::ConflictMarkersError& error) {
    EXPECT_EQ(error.Problem(), (MarkerProblem{MarkerProblem::Kind::Unclosed, 7}));
    EXPECT_STREQ(error.what(), "line 7: a conflict marker \"<<<<<<<\" whose block is never closed");
  }
  const std::string lone = "[s]\r\n=======\r\nForce=1\r\n";
  EXPECT_EQ(sheet::ResolveConflicts(lone, {MergeSide::Ours, {}, {}}).text, lone) << "no marker where none is found";
  // The base lines between ||||||| and ======= belong to neither side, so Force=1 must vanish
  // whichever side is taken.
  const std::string diff3 = "[s]\n<<<<<<< ours\nForce=9\n||||||| base\nForce=1\n=======\nForce=8\n>>>>>>> theirs\n";
  EXPECT_EQ(sheet::ResolveConflicts(diff3, {MergeSide::Ours, {}, {}}).text, "[s]\nForce=9\n");
  EXPECT_EQ(sheet::ResolveConflicts(diff3, {MergeSide::Theirs, {}, {}}).text, "[s]\nForce=8\n");
}

}  // namespace
}  // namespace tolvek::test
