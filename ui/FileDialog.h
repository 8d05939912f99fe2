// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <optional>

#include "ui/Boxes.h"

class QFileDialog;

namespace tolvek {

// Sets the dialog up from the request (title and folder are the dialog's own), runs it modally
// and gives the chosen file's full name; nothing when cancelled.
std::optional<QString> RunFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

}  // namespace tolvek
