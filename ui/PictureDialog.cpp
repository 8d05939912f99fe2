// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PictureDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "picture/GifPicture.h"
#include "ui/FileDialog.h"
#include "ui/GifAnimator.h"

namespace tolvek {
namespace {

// Shows a GIF preview inside Qt's file dialog. RunPictureDialog builds the dialog, attaches the
// preview and runs it; each change of the selected file then calls ShowFile, which empties the
// preview and fills it again only if the file yields at least one frame.
constexpr int kPreviewSide = 160;

bool IsRegularFile(const QString& fileName) {
  // With an error code the check answers false for a missing or unreachable file instead of
  // throwing.
  std::error_code error;
  return !fileName.isEmpty() && std::filesystem::is_regular_file(QFile::encodeName(fileName).toStdString(), error);
}

}  // namespace

PicturePreview::PicturePreview(QWidget* parent)
    : QWidget(parent), picture_(new GifAnimator(this)), size_(new QLabel(this)) {
  setObjectName("PicturePreview");
  picture_->setObjectName("PreviewImage");
  picture_->setAutoSize(false);
  picture_->setCenter(true);
  picture_->setScaledToFit(true);
  picture_->setAnimate(true);
  picture_->setFixedSize(kPreviewSide, kPreviewSide);
  size_->setObjectName("PreviewSize");
  size_->setTextFormat(Qt::PlainText);
  size_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(picture_);
  layout->addWidget(size_);
  layout->addStretch();
}

void PicturePreview::ShowFile(const QString& fileName) {
  // Cleared first, so that every early return below leaves an empty preview and not the previous
  // file's picture.
  picture_->Clear();
  size_->clear();
  if (!IsRegularFile(fileName)) return;
  GifPicture picture;
  try {
    picture.LoadFromFile(QFile::encodeName(fileName).toStdString());
  } catch (const std::exception&) {
    // A file that is no GIF, or one that is damaged before its first frame, shows nothing;
    // damage after a frame still shows the frames before it.
    if (picture.IsEmpty()) return;
  }
  if (picture.IsEmpty()) return;
  // Size and byte count are read before the picture is moved into the animator. They describe the
  // file, not the scaled preview: 320 by 200 in 5000 bytes reads "320 × 200, 5000 байт".
  const QSize screen = picture.ScreenSize();
  const qint64 bytes = static_cast<qint64>(picture.Bytes().size());
  size_->setText(tr("%1 × %2, %3 байт").arg(screen.width()).arg(screen.height()).arg(bytes));
  picture_->Assign(std::move(picture));
}

QString PicturePreview::SizeText() const { return size_->text(); }

PicturePreview* AttachPicturePreview(QFileDialog& dialog) {
  // Set before the layout is looked up: a native dialog has no Qt layout to put the preview into.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  auto* preview = new PicturePreview(&dialog);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    // columnCount() is one past the last column: in a grid of 3 columns and 4 rows the preview
    // takes column 3 and spans rows 0 to 3.
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
  } else if (dialog.layout() != nullptr) {
    dialog.layout()->addWidget(preview);
  }
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreview::ShowFile);
  return preview;
}

std::optional<QString> RunPictureDialog(const FileDialogRequest& request, QWidget* parent) {
  // The preview is a child of this local dialog and is destroyed with it on return.
  QFileDialog dialog(parent, request.title, request.directory);
  AttachPicturePreview(dialog);
  return RunFileDialog(dialog, request);
}

}  // namespace tolvek
