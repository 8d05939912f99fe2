#include <QApplication>

#include "ui/MainWindow.h"
#include "ui/QtBoxes.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  tolvek::QtBoxes boxes;
  tolvek::TForm1 form(boxes);
  form.show();
  application.exec();
  return 0;
}
