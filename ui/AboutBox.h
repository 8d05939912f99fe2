#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace tolvek {

class BevelPanel;
class ClickLabel;

// The About dialog: the logo, the product name and version, the two credit lines, OK.
class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  BevelPanel* Panel1;
  QLabel* ProgramIcon;
  ClickLabel* ProductName;
  ClickLabel* Copyright;
  ClickLabel* Designer;
  ClickLabel* Label1;
  QPushButton* OKButton;

 public slots:
  // The texts of the dialog lead nowhere.
  void ProductNameClick() {}
  void CopyrightClick() {}
  void DesignerClick() {}
  void Label1Click() {}
};

}  // namespace tolvek
