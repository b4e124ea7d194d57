#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

#include "PanewerkTestEnvironment.h"
#include "panewerk/views/ViewHelpers.h"

namespace panewerk_view_helper_tests {

class ViewHelpersTest : public panewerk_test::QtTest {};

std::vector<QWidget*> drain(panewerk::NextViewIterator iterator) {
  std::vector<QWidget*> views;
  for (int step = 0; step < 10; ++step) {
    QWidget* view = iterator.next();
    if (view == nullptr) break;
    views.push_back(view);
  }
  return views;
}

TEST_F(ViewHelpersTest, TheNextViewIteratorEndsAtAMissingLinkOrBackAtTheStart) {
  QWidget a, b, c;
  std::map<QWidget*, QWidget*> ring = {{&a, &b}, {&b, &c}, {&c, &a}};
  const auto ringLink = [&](QWidget& view) { return ring.count(&view) ? ring[&view] : nullptr; };
  EXPECT_EQ(drain(panewerk::makeNextViewIterator(a, ringLink)), (std::vector<QWidget*>{&b, &c}));

  ring.erase(&c);
  EXPECT_EQ(drain(panewerk::makeNextViewIterator(a, ringLink)), (std::vector<QWidget*>{&b, &c}));

  panewerk::NextViewIterator ended = panewerk::makeNextViewIterator(b, ringLink);
  EXPECT_EQ(ended.next(), &c);
  EXPECT_EQ(ended.next(), nullptr);
  EXPECT_EQ(ended.next(), nullptr);
}

TEST_F(ViewHelpersTest, CentreReadsTheFrameAndSettingItMovesWithoutResizing) {
  QWidget parent;
  QWidget child(&parent);
  child.setGeometry(10, 20, 30, 40);
  EXPECT_EQ(panewerk::center(child), QPointF(25, 40));
  panewerk::setCenter(child, QPointF(25, 40));
  EXPECT_EQ(child.geometry(), QRect(10, 20, 30, 40));
  panewerk::setCenter(child, QPointF(50, 50));
  EXPECT_EQ(child.geometry(), QRect(35, 30, 30, 40));
}

TEST_F(ViewHelpersTest, RectsBeingDrawnAreThePaintRegionsRectangles) {
  QRegion region(QRect(0, 0, 10, 10));
  region += QRect(20, 0, 5, 10);
  const QPaintEvent event(region);
  EXPECT_EQ(panewerk::rectsBeingDrawn(event), (std::vector<QRect>{QRect(0, 0, 10, 10), QRect(20, 0, 5, 10)}));
}

TEST_F(ViewHelpersTest, RemoveAllSubviewsEmptiesTheContainerAndDeletesTheChildrenLater) {
  QWidget container;
  QPointer<QWidget> first = new QWidget(&container);
  QPointer<QWidget> second = new QWidget(&container);
  panewerk::removeAllSubviews(container);
  EXPECT_TRUE(container.findChildren<QWidget*>().isEmpty());
  ASSERT_FALSE(first.isNull());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(second.isNull());
}

TEST_F(ViewHelpersTest, FirstResponderIsTheWindowsFocusWidget) {
  QWidget window;
  auto* field = new QLineEdit(&window);
  auto* label = new QWidget(&window);
  EXPECT_FALSE(panewerk::isFirstResponder(*field));
  EXPECT_TRUE(panewerk::makeFirstResponder(*field));
  EXPECT_TRUE(panewerk::isFirstResponder(*field));
  EXPECT_FALSE(panewerk::makeFirstResponder(*label));  // takes no focus
  EXPECT_TRUE(panewerk::isFirstResponder(*field));
}

TEST_F(ViewHelpersTest, InsertArrangedSubviewGoesAfterItsSiblingOrAtTheEnd) {
  QWidget stackView;
  auto* stack = new QHBoxLayout(&stackView);
  QWidget* a = new QWidget;
  QWidget* b = new QWidget;
  stack->addWidget(a);
  stack->addWidget(b);
  QWidget* afterA = new QWidget;
  panewerk::insertArrangedSubview(*stack, *afterA, *a);
  QWidget stranger;
  QWidget* afterStranger = new QWidget;
  panewerk::insertArrangedSubview(*stack, *afterStranger, stranger);
  QWidget* afterLast = new QWidget;
  panewerk::insertArrangedSubview(*stack, *afterLast, *afterStranger);
  std::vector<QWidget*> order;
  for (int index = 0; index < stack->count(); ++index) order.push_back(stack->itemAt(index)->widget());
  EXPECT_EQ(order, (std::vector<QWidget*>{a, afterA, b, afterStranger, afterLast}));
}

TEST_F(ViewHelpersTest, ASeparatorIsANewHorizontalLineEachTime) {
  const std::unique_ptr<QFrame> first = panewerk::makeSeparator();
  const std::unique_ptr<QFrame> second = panewerk::makeSeparator();
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->frameShape(), QFrame::HLine);
}

}  // namespace panewerk_view_helper_tests
