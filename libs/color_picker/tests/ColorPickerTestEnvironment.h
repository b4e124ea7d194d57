#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>

#include <chrono>
#include <memory>
#include <vector>

#include "color_picker/button/ColorPickerItem.h"
#include "reactive/ManualScheduler.h"
#include "reactive/Scheduler.h"

namespace color_picker_test {

inline void ensureColorPickerQtApplication() {
  static int argc = 1;
  static char programName[] = "color_picker_tests";
  static char* argv[] = {programName, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

// Widgets need one offscreen application; the main queue is a manual scheduler per test, so
// time moves only when the test advances it.
class ColorPickerQtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensureColorPickerQtApplication(); }
  void SetUp() override { previousScheduler_ = reactive::setMainQueueScheduler(scheduler); }
  void TearDown() override { reactive::setMainQueueScheduler(previousScheduler_); }

  void advance(std::chrono::milliseconds interval) {
    scheduler->advance(std::chrono::duration_cast<reactive::DateScheduler::Interval>(interval));
  }

  std::shared_ptr<reactive::ManualScheduler> scheduler = std::make_shared<reactive::ManualScheduler>();

 private:
  std::shared_ptr<reactive::DateScheduler> previousScheduler_;
};

// `count` swatches with distinct colours.
inline std::vector<color_picker::ColorPickerItem> makeSwatchItems(int count) {
  std::vector<color_picker::ColorPickerItem> items;
  for (int index = 0; index < count; ++index)
    items.push_back({{QColor::fromHsv(index * 360 / count, 200, 220), QColor::fromHsv(index * 360 / count, 120, 120)}});
  return items;
}

// A transparent image of `size` points at the device pixel ratio.
inline QImage makeSwatchTestImage(QSize size, qreal devicePixelRatio) {
  QImage image((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::transparent);
  return image;
}

}  // namespace color_picker_test
