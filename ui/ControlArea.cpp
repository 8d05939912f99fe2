// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ControlArea.h"

#include <algorithm>

#include "ui/WindowLayout.h"

namespace tolvek {
namespace {

// Places the main window's anchored controls when the area is larger than its design. Each resize
// computes every place afresh from the recorded design geometry, not from the last place, so
// rounding never adds up.
constexpr int kBoxShareOfExtraWidth = 3;
constexpr int kMostBoxGrowth = 400;

}  // namespace

// 300 extra pixels give 100; from 1200 on the growth stays at 400.
int BoxGrowth(int extraWidth) { return std::clamp(extraWidth / kBoxShareOfExtraWidth, 0, kMostBoxGrowth); }

QRect AnchoredPlace(QRect design, Anchoring anchoring, QSize extra) {
  const int boxes = BoxGrowth(extra.width());
  switch (anchoring) {
    case Anchoring::Grows: return design.adjusted(0, 0, boxes, 0);
    case Anchoring::FollowsBoxes: return design.translated(boxes, 0);
    // The left edge moves by the boxes' growth and the right edge by all the extra: with 300
    // extra, 100 to the right and 200 wider.
    case Anchoring::TakesTheRest: return design.adjusted(boxes, 0, extra.width(), extra.height());
    case Anchoring::Bottom: return design.translated(0, extra.height());
    case Anchoring::BottomRight: return design.translated(extra.width(), extra.height());
  }
  return design;
}

ControlArea::ControlArea(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ControlArea"));
  setMinimumSize(kClientWidth, kClientHeight);
  resize(kClientWidth, kClientHeight);
}

void ControlArea::Anchor(QWidget* control, Anchoring anchoring) {
  // The geometry is read before anything moves, so the control must still stand at its design
  // place.
  anchored_.push_back({control, control->geometry(), anchoring});
  PlaceAnchored();
}

QSize ControlArea::sizeHint() const { return {kClientWidth, kClientHeight}; }

QSize ControlArea::minimumSizeHint() const { return sizeHint(); }

void ControlArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceAnchored();
}

void ControlArea::PlaceAnchored() {
  // Below the design size the extra counts as zero.
  const QSize extra = (size() - QSize(kClientWidth, kClientHeight)).expandedTo(QSize(0, 0));
  for (const Anchored& a : anchored_) a.control->setGeometry(AnchoredPlace(a.design, a.anchoring, extra));
}

}  // namespace tolvek
