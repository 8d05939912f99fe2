// Writes the first frame of a picture as PNG, for the icon of the desktop entry.
// Usage: tolvek-png-icon IN.gif OUT.png
#include <QCoreApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: tolvek-png-icon IN.gif OUT.png\n");
    return 2;
  }
  const QImage image(QString::fromLocal8Bit(argv[1]));
  if (image.isNull()) {
    std::fprintf(stderr, "tolvek-png-icon: cannot read %s\n", argv[1]);
    return 1;
  }
  if (!image.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "tolvek-png-icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
