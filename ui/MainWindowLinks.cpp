// The community links and the About link of the bottom strip.
#include "ui/AboutBox.h"
#include "ui/Boxes.h"
#include "ui/MainWindow.h"

namespace tolvek {

void TForm1::OpenCommunity(Race race) {
  const std::string_view address = CommunityOf(race).address;
  boxes_.openUrl(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())));
}

void TForm1::HumanLabelClick() { OpenCommunity(Race::Human); }
void TForm1::GnomLabelClick() { OpenCommunity(Race::Gnome); }
void TForm1::ElfLabelClick() { OpenCommunity(Race::Elf); }
void TForm1::OrcLabelClick() { OpenCommunity(Race::Orc); }
void TForm1::DarkLabelClick() { OpenCommunity(Race::Dark); }
void TForm1::HobitLabelClick() { OpenCommunity(Race::Hobbit); }

void TForm1::Label6Click() {
  TAboutBox about(this);
  boxes_.runModal(about);
}

}  // namespace tolvek
