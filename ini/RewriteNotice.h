// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an open of a things file did about a rewrite in place that a killed writer left unfinished
// (see ini/KilledWrites.h): a code and its arguments, for each front end to word in its language.
#include <functional>
#include <string>

namespace tolvek::ini {

struct RewriteNotice {
  enum class Kind {
    Completed,  // the file held the rewrite's new bytes, whole: its backup is removed
    PutBack,    // the file was cut short part way: its old bytes are back, and the backup removed
    Unchanged,  // the rewrite had not yet changed the file: its backup is removed
    Kept,       // the old bytes could not be put back (error): the file may be torn, the backup stays
  };
  Kind kind = Kind::Completed;
  std::string path;    // the things file, its links followed
  std::string backup;  // the backup of its old bytes (gone unless kind is Kept)
  int error = 0;       // errno value, for Kept
  friend bool operator==(const RewriteNotice&, const RewriteNotice&) = default;
};

// The notice in English, for the command-line tools: one line, no period at the end.
std::string EnglishText(const RewriteNotice& notice);

// A function called with every notice of this process, from the thread that opened the file, as
// the notice is made; the tools print them. Nothing is called when it is empty (the default).
void SetRewriteNoticeListener(std::function<void(const RewriteNotice&)> listener);
void TellRewriteNoticeListener(const RewriteNotice& notice);

}  // namespace tolvek::ini
