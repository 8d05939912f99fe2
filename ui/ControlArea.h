// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

namespace tolvek {

// How a control of the main window follows its control area's size.
enum class Anchoring {
  Grows,         // wider by the boxes' growth: the file box and the name box (and the thing's fields)
  FollowsBoxes,  // moved right by the boxes' growth: the thing picture's panel, right of the name box
  TakesTheRest,  // the gallery: moved right by the boxes' growth, and given the rest of the room
  Bottom,        // moved down by the extra height: the community links
  BottomRight,   // moved right by the extra width and down by the extra height: the About link
};

// The width that the file box and the name box gain when the control area is extra wider than
// its design: a third of it, at most 400 pixels, so that a long path or name shows whole while
// the gallery keeps most of the room.
int BoxGrowth(int extraWidth);

// Where a control of that design place (in its parent's coordinates) stands when the control area
// is extra larger than its design.
QRect AnchoredPlace(QRect design, Anchoring anchoring, QSize extra);

// The main window's control area: the window's controls of the design (578 x 396, the least it
// takes), each at its design place while the area has that size. A larger area keeps every
// control at its place and size but for the anchored ones, which follow it by their anchoring;
// the gallery takes the extra height and all of the extra width that the boxes leave.
class ControlArea : public QWidget {
  Q_OBJECT

 public:
  explicit ControlArea(QWidget* parent = nullptr);

  // The control's geometry now is its design place; from now on it follows the area's size.
  void Anchor(QWidget* control, Anchoring anchoring);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceAnchored();

  struct Anchored {
    QWidget* control;
    QRect design;
    Anchoring anchoring;
  };
  std::vector<Anchored> anchored_;
};

}  // namespace tolvek
