// SPDX-License-Identifier: GPL-3.0-or-later
// The things table's picture column on a small file and a real catalogue, without a window: a
// picture not known yet shows the placeholder, is read and decoded off the window's thread, and
// fills its cell once it arrives; a picture is read once however often its cells are painted.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sheet/FileSnapshot.h"
#include "tests/support/SampleGifs.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/BackgroundWork.h"
#include "ui/table/ThingThumbnails.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableModel.h"

namespace tolvek::test {
namespace {

constexpr std::int32_t kNoSuchPicture = 999;

// A thing with its own picture: the GIF as one hexadecimal chunk.
std::string CustomPictureSection(const std::string& identifier, const std::string& gif) {
  std::string section = Section({.identifier = identifier, .imageId = 0});
  const std::string hex = QByteArray::fromStdString(gif).toHex().toUpper().toStdString();
  section.replace(section.find("Image0=\r\n"), 9, "Image0=" + hex + "\r\n");
  return section;
}

// Two things on the sword's stock picture, one on the mail's, one on a picture the catalogue
// lacks, one with a picture of its own (64 × 32) and one without any.
std::string PictureThings() {
  return Sections({{.identifier = "sword", .imageId = kSwordPicture},
                   {.identifier = "sword2", .imageId = kSwordPicture},
                   {.identifier = "mail", .imageId = kMailPicture},
                   {.identifier = "lost", .imageId = kNoSuchPicture}}) +
         CustomPictureSection("own", SolidGif(64, 32)) +
         Section({.identifier = "bare", .imageId = 0, .without = {"ImageNum", "Image0"}});
}

class ThingThumbnailsTest : public ::testing::Test {
 protected:
  explicit ThingThumbnailsTest(std::string catalogue = {})
      : catalogue_(catalogue.empty() ? WriteWorkflowCatalogue(folder_.path()) : std::move(catalogue)),
        thumbnails_([this] {
          ++catalogueReads_;
          return Catalogue(catalogue_);
        }) {
    model_.SetThumbnails(&thumbnails_);
    model_.ShowFile(std::make_shared<const sheet::FileSnapshot>(sheet::FileSnapshot::FromBytes(PictureThings())));
  }
  ~ThingThumbnailsTest() override { model_.SetThumbnails(nullptr); }

  QModelIndex Cell(const char* identifier) const {
    return model_.index(model_.RowOfThing(identifier), kTablePictureColumn);
  }
  QPixmap Shown(const char* identifier) const {
    return model_.data(Cell(identifier), Qt::DecorationRole).value<QPixmap>();
  }
  static bool IsPlaceholder(const QPixmap& pixmap) {
    return !pixmap.isNull() && pixmap.cacheKey() == ThingThumbnails::Placeholder().cacheKey();
  }

  // Waits for every cell asked for to be told changed.
  void WaitForCells(QSignalSpy& changes, const std::vector<const char*>& identifiers) {
    std::set<int> waiting;
    for (const char* identifier : identifiers) waiting.insert(Cell(identifier).row());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (const QList<QVariant>& change : changes) {
            const auto from = change.at(0).toModelIndex();
            const auto to = change.at(1).toModelIndex();
            if (from == to && from.column() == kTablePictureColumn) waiting.erase(from.row());
          }
          changes.clear();
          return waiting.empty();
        },
        5000));
  }

  QTemporaryDir folder_;
  std::string catalogue_;
  int catalogueReads_ = 0;
  ThingThumbnails thumbnails_;
  ThingsTableModel model_;
};

TEST_F(ThingThumbnailsTest, APictureReadOffTheWindowsThreadFillsItsCellWhenItArrives) {
  QSignalSpy changes(&model_, &QAbstractItemModel::dataChanged);
  const std::vector<const char*> read = {"sword", "sword2", "mail", "lost", "own"};
  // Painted three times over before anything arrives: each picture is still read once.
  for (int paint = 0; paint < 3; ++paint) {
    for (const char* identifier : read) EXPECT_TRUE(IsPlaceholder(Shown(identifier))) << identifier;
    EXPECT_TRUE(Shown("bare").isNull()) << "a thing without a picture has nothing to wait for";
  }
  WaitForCells(changes, read);
  EXPECT_FALSE(thumbnails_.Busy());

  const struct {
    const char* identifier;
    QSize size;  // null: no picture
  } shown[] = {
      {"sword", QSize(20, 20)}, {"sword2", QSize(20, 20)}, {"mail", QSize(30, 30)},
      {"lost", QSize()},        {"own", QSize(32, 16)},    {"bare", QSize()},
  };
  for (const auto& cell : shown) {
    SCOPED_TRACE(cell.identifier);
    const QPixmap picture = Shown(cell.identifier);
    EXPECT_FALSE(IsPlaceholder(picture));
    if (!cell.size.isValid()) {
      EXPECT_TRUE(picture.isNull());
      continue;
    }
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), cell.size) << "the first frame, scaled to fit the thumbnail";
    const QImage image = picture.toImage();
    EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFFu, SolidGifColour(0));
  }
  EXPECT_EQ(catalogueReads_, 3) << "one read per stock picture: 501, 201 and 999";
}

class ThingThumbnailsWithoutCatalogueTest : public ThingThumbnailsTest {
 protected:
  ThingThumbnailsWithoutCatalogueTest()
      : ThingThumbnailsTest(QDir::temp().filePath("no-such-folder/db.mdb").toStdString()) {}
};

// The mail's read fails; the sword's, asked for in the same paint, is not tried on that catalogue
// until its cell paints again (a hung catalogue would hold each read for its time limit).
TEST_F(ThingThumbnailsWithoutCatalogueTest, AFailedReadLeavesThePlaceholderAndIsNotRepeated) {
  QSignalSpy changes(&model_, &QAbstractItemModel::dataChanged);
  EXPECT_TRUE(IsPlaceholder(Shown("mail")));
  EXPECT_TRUE(IsPlaceholder(Shown("sword")));
  WaitForCells(changes, {"mail"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !thumbnails_.Busy(); }, 5000));
  for (int paint = 0; paint < 3; ++paint) EXPECT_TRUE(IsPlaceholder(Shown("mail")));
  EXPECT_FALSE(thumbnails_.Busy()) << "the failed read is not repeated";

  EXPECT_TRUE(IsPlaceholder(Shown("sword")));
  EXPECT_TRUE(thumbnails_.Busy()) << "the sword's picture, not read yet, is asked for again";
  WaitForCells(changes, {"sword"});
  EXPECT_TRUE(IsPlaceholder(Shown("sword")));
  EXPECT_FALSE(thumbnails_.Busy());
}

TEST_F(ThingThumbnailsTest, ThumbnailsGoneWhileAReadWaitsTakeNoDelivery) {
  auto thumbnails = std::make_unique<ThingThumbnails>([this] { return Catalogue(catalogue_); });
  model_.SetThumbnails(thumbnails.get());
  EXPECT_TRUE(IsPlaceholder(Shown("mail")));
  thumbnails.reset();
  model_.SetThumbnails(nullptr);
  EXPECT_TRUE(QTest::qWaitFor([] { return BackgroundWork::Unfinished() == 0; }, 5000));
  QTest::qWait(20);  // a delivery that was under way would have been taken now
}

}  // namespace
}  // namespace tolvek::test
