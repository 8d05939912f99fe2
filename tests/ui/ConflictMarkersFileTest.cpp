// SPDX-License-Identifier: GPL-3.0-or-later
// A things file that a merge left with conflict markers: the window refuses to open it, with a
// box that names the conflicts and the command that resolves them, and opens it once resolved.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "sheet/ConflictMarkers.h"
#include "tests/support/RunProgram.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/FilenameEdit.h"

namespace tolvek::test {
namespace {

constexpr const char* kOpen = "open.prt";
constexpr const char* kMerged = "merged.prt";

std::string Block(const std::string& ours, const std::string& theirs) {
  return sheet::ConflictBlock(ours, theirs, "\r\n");
}

// sword's Force changed both ways, bow changed on our side and removed on theirs.
std::string MergedFile() {
  return ToCp1251("[sword]\r\nName=Меч\r\n") + Block("Force=9\r\n", "Force=8\r\n") + Block("[bow]\r\nLuck=2\r\n", "");
}

TEST(ConflictMarkersFile, IsNotOpenedTheBoxNamesItsConflictsAndTheCommandThatResolvesThem) {
  const struct {
    const char* label;
    bool fileOpen;  // another file open, a thing's edits not stored
  } cases[] = {{"no file open", false}, {"another file open, with edits", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WorkflowWindow w;
    w.WriteFile(kOpen, Sections({{.identifier = "axe", .stats = {{"Force", "2"}}}}));
    w.WriteFile(kMerged, MergedFile());
    if (c.fileOpen) {
      w.Open(kOpen);
      w.SetEditor("ForceEdit", "5");
    }
    const Observed before = w.Observe();
    w.boxes.shown.clear();
    w.Open(kMerged);
    QCoreApplication::sendPostedEvents();

    const std::string path = w.Path(kMerged).toStdString();
    EXPECT_EQ(w.boxes.shown,
              (std::vector<std::string>{
                  "file dialog",
                  "error: Файл «merged.prt» не открыт: в нём остались конфликты слияния git (2), отмеченные "
                  "строками «<<<<<<<», «=======» и «>>>>>>>»:\n"
                  "вещь «sword», ключ Force: строка 3\n"
                  "вещь «bow»: строка 8\n"
                  "Выберите сторону командой\n"
                  "tolvek-prt resolve " +
                      path +
                      " --ours\n"
                      "(--ours — ваша сторона, --theirs — их; после файла можно назвать вещь и ключ) или исправьте "
                      "файл в текстовом редакторе."}))
        << "no question about the edits: nothing is let go of";
    EXPECT_EQ(w.Observe(), before);
    EXPECT_EQ(w.FileBytes(kMerged), MergedFile());
    if (c.fileOpen) {
      EXPECT_EQ(w.form->OpenFileName(), w.Path(kOpen));
      EXPECT_EQ(w.FileBox()->fileName(), w.Path(kOpen));
      EXPECT_TRUE(w.form->HasUnstoredChanges());
      w.boxes.cancellableAnswers.push_back(Answer::No);
    }

    // The command the box names, then the file opens.
    const ChildResult resolved = RunProgram({TOLVEK_PRT_PROGRAM, "resolve", path, "--ours"});
    ASSERT_EQ(resolved.exitCode, 0) << resolved.err;
    const std::size_t errors = w.boxes.errors.size();
    w.Open(kMerged);
    EXPECT_EQ(w.boxes.errors.size(), errors) << w.boxes.errors.back().toStdString();
    EXPECT_EQ(w.Observe().items, (std::vector<std::string>{"sword", "bow"}));
    EXPECT_EQ(w.form->OpenFileName(), w.Path(kMerged));
  }
}

}  // namespace
}  // namespace tolvek::test
