#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <memory>
#include <vector>

#include "StreamwerkTestSupport.h"
#include "panewerk/keys/Appearance.h"
#include "streamwerk/windows/ViewObservations.h"

namespace streamwerk_view_tests {

using streamwerk_test::SignalRecorder;

class ViewObservationsTest : public streamwerk_test::QtTest {};

TEST_F(ViewObservationsTest, FrameAndBoundsSendNothingOnSubscriptionThenEachChange) {
  QWidget window;
  window.resize(300, 300);
  auto* view = new QWidget(&window);
  view->setGeometry(10, 20, 50, 50);
  window.show();
  SignalRecorder<QRect> frames(streamwerk::frameValues(*view));
  SignalRecorder<QRect> bounds(streamwerk::boundsValues(*view));
  EXPECT_EQ(frames.count(), 0u);
  EXPECT_EQ(bounds.count(), 0u);

  view->resize(200, 100);
  EXPECT_EQ(frames.values(), (std::vector<QRect>{QRect(10, 20, 200, 100)}));
  EXPECT_EQ(bounds.values(), (std::vector<QRect>{QRect(0, 0, 200, 100)}));

  view->move(30, 40);
  EXPECT_EQ(frames.values().back(), QRect(30, 40, 200, 100));
  EXPECT_EQ(bounds.count(), 1u);

  delete view;
  EXPECT_TRUE(frames.hasEnded());
  EXPECT_TRUE(bounds.hasEnded());
}

TEST_F(ViewObservationsTest, AViewsAppearanceStartsWithItsPaletteAndFollowsIt) {
  QWidget view;
  reactive::Property<QPalette> appearance = streamwerk::effectiveAppearance(view);
  EXPECT_EQ(appearance.value(), view.palette());

  view.setPalette(panewerk::darkAppearance());

  EXPECT_TRUE(panewerk::isDarkAppearance(appearance.value()));
  QWidget other;
  EXPECT_FALSE(panewerk::isDarkAppearance(streamwerk::effectiveAppearance(other).value()));
}

TEST_F(ViewObservationsTest, AnApplicationPaletteChangeIsToldOnceAndReachesTheAppearances) {
  const QPalette original = QApplication::palette();
  QApplication::setPalette(panewerk::lightAppearance());
  QWidget view;
  reactive::Property<QPalette> applicationAppearance = streamwerk::effectiveAppearance(*qApp);
  reactive::Property<QPalette> viewAppearance = streamwerk::effectiveAppearance(view);
  SignalRecorder<streamwerk::Empty> colorChanges(streamwerk::systemColorsDidChange());

  QApplication::setPalette(panewerk::darkAppearance());
  // Qt hands the application's palette to its widgets on a later turn.
  QCoreApplication::processEvents();

  EXPECT_EQ(colorChanges.count(), 1u);
  EXPECT_TRUE(panewerk::isDarkAppearance(applicationAppearance.value()));
  EXPECT_TRUE(panewerk::isDarkAppearance(viewAppearance.value()));
  QApplication::setPalette(original);
  QCoreApplication::processEvents();
}

}  // namespace streamwerk_view_tests
