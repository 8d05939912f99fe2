// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

namespace tolvek {

// The About dialog: the logo, the product name and version, the two credit lines, the feedback
// line, OK. Its controls carry their object names (Panel1, ProgramIcon, ProductName, Copyright,
// Designer, Label1, OKButton).
class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

 public slots:
  // The texts of the dialog lead nowhere.
  void ProductNameClick() {}
  void CopyrightClick() {}
  void DesignerClick() {}
  void Label1Click() {}
};

}  // namespace tolvek
