// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the first frame of a picture as square PNG icons of the given sizes, for the desktop
// entry's icon theme. A picture that is not square is centred on a transparent square.
// Usage: tolvek-png-icon IN.gif SIZE OUT.png [SIZE OUT.png]...
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kLargestSize = 1024;

int SizeOf(const char* text) {
  char* end = nullptr;
  const long size = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || size < 1 || size > kLargestSize) return 0;
  return static_cast<int>(size);
}

QImage Icon(const QImage& picture, int size) {
  const QImage scaled = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QImage icon(size, size, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
  return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  if (argc < 4 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: tolvek-png-icon IN.gif SIZE OUT.png [SIZE OUT.png]...\n");
    return 2;
  }
  const QImage picture(QString::fromLocal8Bit(argv[1]));
  if (picture.isNull()) {
    std::fprintf(stderr, "tolvek-png-icon: cannot read %s\n", argv[1]);
    return 1;
  }
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
  for (int i = 2; i < argc; i += 2) {
    const int size = SizeOf(argv[i]);
    if (size == 0) {
      std::fprintf(stderr, "tolvek-png-icon: %s is no icon size (1 to %d)\n", argv[i], kLargestSize);
      return 2;
    }
    if (!Icon(source, size).save(QString::fromLocal8Bit(argv[i + 1]), "PNG")) {
      std::fprintf(stderr, "tolvek-png-icon: cannot write %s\n", argv[i + 1]);
      return 1;
    }
  }
  return 0;
}
