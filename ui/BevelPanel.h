// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>

namespace tolvek {

// A panel with an outer and an inner one-pixel bevel, each raised or lowered, in its parent's
// colour.
class BevelPanel : public QWidget {
  Q_OBJECT

 public:
  enum class Bevel { Raised, Lowered };
  BevelPanel(Bevel outer, Bevel inner, QWidget* parent = nullptr);

  Bevel outerBevel() const { return outer_; }
  Bevel innerBevel() const { return inner_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Bevel outer_;
  Bevel inner_;
};

}  // namespace tolvek
