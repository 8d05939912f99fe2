// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QWidget>
#include <optional>

#include "ui/Boxes.h"

class QFileDialog;
class QLabel;

namespace tolvek {

class GifAnimator;

// The preview beside the picture dialog's file list: the selected GIF animated (a picture larger
// than the preview scaled down to fit it), and under it its size, "W × H, N байт". Only regular files are read, through
// the picture object and its caps, and only one picture is held at a time; anything else shows nothing.
class PicturePreview : public QWidget {
  Q_OBJECT

 public:
  explicit PicturePreview(QWidget* parent = nullptr);
  void ShowFile(const QString& fileName);
  const GifAnimator& Picture() const { return *picture_; }
  QString SizeText() const;

 private:
  GifAnimator* picture_;
  QLabel* size_;
};

// Puts a preview into a Qt (not the desktop's) file dialog, following the file selected in it.
PicturePreview* AttachPicturePreview(QFileDialog& dialog);

// The open-picture dialog with its preview; the chosen file's full name, nothing when cancelled.
std::optional<QString> RunPictureDialog(const FileDialogRequest& request, QWidget* parent);

}  // namespace tolvek
