#include <QApplication>
#include <exception>

#include "ui/MainWindow.h"
#include "ui/QtBoxes.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  tolvek::QtBoxes boxes;
  try {
    tolvek::TForm1 form(boxes);
    form.AttachFormShow();
    form.show();
    application.exec();
  } catch (const std::exception& e) {
    boxes.error(QString::fromUtf8(e.what()));
  } catch (...) {
    boxes.error(QString());
  }
  return 0;
}
