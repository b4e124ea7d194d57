#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>

#include <QPainter>
#include <QRect>

#include "../../src/export/BandedPNGEncoder.h"

namespace {

using plexa_qt_shared::banded_png::BandDrawer;
using plexa_qt_shared::banded_png::defaultWorkerCount;
using plexa_qt_shared::banded_png::encode;
using plexa_qt_shared::banded_png::Picture;
using plexa_qt_shared::banded_png::workerCountFor;

// A thread for every 256 planned operations or every megapixel, whichever asks for more, within
// what the machine has: a small picture of a few objects stays on the calling thread.
TEST(BandedPNGWorkersTest, ThreadsFollowTheDrawingAndThePixels) {
  struct Case {
    const char* name;
    Picture picture;
    std::size_t operations;
    unsigned wanted;  // before the machine's limit
  };
  const Case cases[] = {
      {"a one-element thumbnail", {256, 209, {}}, 3, 1},
      {"a thumbnail of 511 operations", {256, 256, {}}, 511, 1},
      {"a thumbnail of 512 operations", {256, 256, {}}, 512, 2},
      {"the 5,000-element chain's thumbnail", {98, 256, {}}, 20'000, 78},
      {"a megapixel of nothing", {1024, 1024, {}}, 0, 1},
      {"two megapixels of nothing", {2048, 1024, {}}, 0, 2},
      {"a large export of few objects", {8622, 4482, {}}, 10, 36},
      {"pixels and operations: the larger share", {2048, 1024, {}}, 1280, 5},
      {"no area", {0, 0, {}}, 0, 1},
  };
  for (const Case& c : cases) {
    const unsigned workers = workerCountFor(c.picture, c.operations);
    EXPECT_EQ(workers, std::min(c.wanted, defaultWorkerCount())) << c.name;
    EXPECT_GE(workers, 1u) << c.name;
  }
}

// One thread draws a small picture as one band, so each object once; several threads share it
// out in a few bands each, to balance them.
TEST(BandedPNGWorkersTest, OneThreadDrawsASmallPictureInOneBand) {
  struct Case {
    unsigned workers;
    int bands;
  };
  for (const Case c : {Case{1, 1}, Case{2, 8}}) {
    std::atomic<int> drawn{0};
    const auto makeDrawer = [&drawn] { return BandDrawer([&drawn](QPainter&, const QRect&) { ++drawn; }); };
    ASSERT_TRUE(encode(Picture{256, 209, {}}, makeDrawer, c.workers, 4).has_value()) << c.workers << " workers";
    EXPECT_EQ(drawn, c.bands) << c.workers << " workers";
  }
}

}  // namespace
