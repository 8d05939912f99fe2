// SPDX-License-Identifier: GPL-3.0-or-later
// The window on an Access 97 catalogue shows what it shows on the Jet 4 catalogue of the same rows:
// the type list that start-up reads and, for every type, the gallery's tiles, their places and
// pictures, and each tile as it is drawn. The catalogues are read as the program reads them,
// through the Jet reader's own process.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestData.h"
#include "tests/ui/ScriptedBoxes.h"
#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"
#include "ui/MainWindow.h"

namespace tolvek::test {
namespace {

struct Tile {
  std::int32_t id;
  QRect place;
  std::string picture;
  GifAnimator::Showing shows;
  QImage drawn;
  friend bool operator==(const Tile&, const Tile&) = default;
};

struct Shown {
  std::vector<std::string> types;        // "ID name", in the type list's order
  std::vector<std::vector<Tile>> tiles;  // the gallery of each type of the list
  std::vector<QString> errors;
};

Shown WhatTheWindowShows(const std::filesystem::path& catalogue, std::optional<unsigned> codePage) {
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("db.mdb"));
  EXPECT_TRUE(QFile::copy(QString::fromStdString(catalogue.string()), file));
  CatalogueReadOptions options;
  options.codePage = codePage;
  ScriptedBoxes boxes;
  MainWindow form(boxes, file.toStdString(), options);
  form.AttachFormShow();
  form.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.FinishStartUp();

  Shown shown;
  auto* typeList = form.findChild<QComboBox*>(QStringLiteral("TypeCombo"));
  for (int i = 0; i < typeList->count(); ++i) {
    shown.types.push_back((typeList->itemData(i).toString() + QLatin1Char(' ') + typeList->itemText(i)).toStdString());
    typeList->setCurrentIndex(i);
    form.TypeComboChange();
    std::vector<Tile> tiles;
    const GalleryWidget& gallery = form.Gallery();
    for (std::size_t t = 0; t < gallery.GalleryTiles().size(); ++t) {
      const GifAnimator* tile = gallery.GalleryTiles()[t];
      // Drawn at once, before the animations' clock has run: every tile on its first frame.
      EXPECT_LE(tile->CurrentFrame(), 0);
      tiles.push_back({gallery.GalleryImageIDs()[t], tile->geometry(), tile->Picture().Bytes(), tile->Shows(),
                       gallery.GalleryTiles()[t]->grab().toImage()});
    }
    shown.tiles.push_back(std::move(tiles));
  }
  shown.errors = boxes.errors;
  return shown;
}

TEST(AccessCatalogueWindow, ShowsTheTypesAndGalleriesOfTheJet4CatalogueOfTheSameRows) {
  const Shown jet4 = WhatTheWindowShows(JetCatalogueFixture(), std::nullopt);
  ASSERT_TRUE(jet4.errors.empty()) << jet4.errors.front().toStdString();
  ASSERT_EQ(jet4.types.size(), 9u);
  EXPECT_EQ(jet4.types.front(), "5 Оружие");
  ASSERT_EQ(jet4.tiles.front().size(), 3u) << "the weapons' gallery";

  const struct {
    const char* fixture;
    std::optional<unsigned> codePage;
  } cases[] = {
      {"catalogue-jet3.mdb", std::nullopt},
      {"catalogue-jet3-longrows.mdb", std::nullopt},
      {"catalogue-jet3-memo.mdb", std::nullopt},
      {"catalogue-jet3-cp1252hdr.mdb", 1251},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    const Shown jet3 = WhatTheWindowShows(Jet3Fixture(c.fixture), c.codePage);
    EXPECT_TRUE(jet3.errors.empty()) << jet3.errors.front().toStdString();
    EXPECT_EQ(jet3.types, jet4.types);
    ASSERT_EQ(jet3.tiles.size(), jet4.tiles.size());
    for (std::size_t i = 0; i < jet4.tiles.size(); ++i) {
      EXPECT_TRUE(jet3.tiles[i] == jet4.tiles[i]) << jet4.types[i];
    }
  }
}

}  // namespace
}  // namespace tolvek::test
