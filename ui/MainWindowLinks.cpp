// SPDX-License-Identifier: GPL-3.0-or-later
// The bottom strip: the community links and the About link, and what their clicks do.
#include <QFile>
#include <array>
#include <exception>
#include <map>
#include <string>

#include "picture/GifPicture.h"
#include "ui/AboutBox.h"
#include "ui/Boxes.h"
#include "ui/ClickLabel.h"
#include "ui/ControlArea.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/GifAnimator.h"
#include "ui/MainWindow.h"
#include "ui/WindowLayout.h"

namespace tolvek {
namespace {

// Lays out clickable pictures and captions along the bottom of the window and answers their
// clicks. A picture and its caption are separate widgets in parts_.area, which has to exist first,
// and both are connected to the same handler. A race's handler goes through OpenCommunity to
// boxes_.openUrl; the About handler runs a modal box. Clicks run inside Guard under
// Activity::OpenLink.
constexpr int kStripFontPixels = 9;

// A picture built into the program, read once per process; empty in a build without the art.
const GifPicture& ArtPicture(const char* resource) {
  // Map nodes do not move on insertion, so a reference handed out earlier holds while later
  // pictures are added. Nothing locks the map, so calls have to stay on one thread.
  static std::map<std::string, GifPicture> pictures;
  auto [it, added] = pictures.try_emplace(resource);
  // The entry goes in before the file is read, so a resource that is absent or damaged is tried
  // once and not again at the next call.
  if (added) {
    QFile file(QString::fromUtf8(resource));
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray bytes = file.readAll();
      try {
        it->second.LoadFromStream(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
      } catch (const std::exception&) {
        // A damaged picture of ours shows what could be read of it.
      }
    }
  }
  return it->second;
}

}  // namespace

void MainWindow::CreateBottomStrip() {
  const QFont stripFont = WindowFont(kStripFontPixels);
  // Paired with kRaceLinkPlaces by index: handler i serves row i, so both orders change together.
  // The loop counts by the table and operator[] checks nothing, so the table may not have more
  // than six rows.
  const std::array<void (MainWindow::*)(), 6> handlers = {&MainWindow::HumanLabelClick, &MainWindow::GnomLabelClick,
                                                          &MainWindow::ElfLabelClick,   &MainWindow::OrcLabelClick,
                                                          &MainWindow::DarkLabelClick,  &MainWindow::HobitLabelClick};
  for (std::size_t i = 0; i < kRaceLinkPlaces.size(); ++i) {
    const RaceLinkPlace& place = kRaceLinkPlaces[i];
    auto* icon = new GifAnimator(parts_.area);
    icon->setObjectName(Utf8(place.icon));
    icon->setAutoSize(false);
    icon->setGeometry(place.iconRect);
    icon->setAnimate(true);
    icon->setCursor(Qt::PointingHandCursor);
    icon->Assign(ArtPicture(place.art));
    auto* label = new ClickLabel(ShownText(CommunityOf(place.race).caption), parts_.area);
    label->setObjectName(Utf8(place.label));
    label->setGeometry(place.labelRect);
    label->setFont(FittedFont(stripFont, label->text(), place.labelRect.width()));
    label->setCursor(Qt::PointingHandCursor);
    icon->setAccessibleName(tr("%1, значок").arg(label->text()));
    // Copied out because the lambdas outlive this function's array.
    const auto handler = handlers[i];
    connect(icon, &GifAnimator::clicked, this,
            [this, handler] { Guard(Activity::OpenLink, [&] { (this->*handler)(); }); });
    connect(label, &ClickLabel::clicked, this,
            [this, handler] { Guard(Activity::OpenLink, [&] { (this->*handler)(); }); });
  }

  auto* aboutPicture = new GifAnimator(parts_.area);
  aboutPicture->setObjectName("Image1");
  aboutPicture->setAutoSize(false);
  aboutPicture->setAnimate(false);
  aboutPicture->setGeometry(500, 377, 12, 18);
  aboutPicture->setCursor(Qt::WhatsThisCursor);
  aboutPicture->Assign(ArtPicture(":/art/about-link.gif"));
  auto* aboutLabel = new ClickLabel(tr("О программе"), parts_.area);
  aboutLabel->setObjectName("Label6");
  aboutLabel->setGeometry(513, 379, 57, 15);
  aboutLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
  // The width is 57 only after setGeometry above, so the font is fitted after it.
  aboutLabel->setFont(FittedFont(stripFont, aboutLabel->text(), aboutLabel->width()));
  aboutLabel->setCursor(Qt::WhatsThisCursor);
  aboutPicture->setAccessibleName(tr("%1, значок").arg(aboutLabel->text()));
  connect(aboutPicture, &GifAnimator::clicked, this, [this] { Guard(Activity::OpenLink, [&] { Label6Click(); }); });
  connect(aboutLabel, &ClickLabel::clicked, this, [this] { Guard(Activity::OpenLink, [&] { Label6Click(); }); });
}

// Takes the address from the same record as the label's caption, so the two stay together.
void MainWindow::OpenCommunity(Race race) { boxes_.openUrl(Utf8(CommunityOf(race).address)); }

void MainWindow::HumanLabelClick() { OpenCommunity(Race::Human); }
void MainWindow::GnomLabelClick() { OpenCommunity(Race::Gnome); }
void MainWindow::ElfLabelClick() { OpenCommunity(Race::Elf); }
void MainWindow::OrcLabelClick() { OpenCommunity(Race::Orc); }
void MainWindow::DarkLabelClick() { OpenCommunity(Race::Dark); }
void MainWindow::HobitLabelClick() { OpenCommunity(Race::Hobbit); }

void MainWindow::Label6Click() {
  TAboutBox about(this);
  boxes_.runModal(about);
}

}  // namespace tolvek
