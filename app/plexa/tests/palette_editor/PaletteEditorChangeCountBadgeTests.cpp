// The palette editor's change count: the capsule's size and colours by state, and the breakdown
// popover it opens.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "PaletteEditorSheetTestSupport.h"
#include "panewerk/popover/Popover.h"
#include "plexa_app/palette_editor/PaletteEditorChangeCountBadge.h"

#include <QFontMetricsF>
#include <QEnterEvent>
#include <QLabel>
#include <QTest>

#include <cmath>

namespace plexa_app_palette_editor_sheet_test {
namespace {

using plexa_app::PaletteEditorChangeCountBadgeButton;
using plexa_app::PaletteEditorChangeCountDetailView;
using State = plexa_app::PaletteEditorChangeCountBadgeButtonHighlightState;

QStringList labelTexts(const QWidget& view, const QString& name) {
  QStringList texts;
  for (QLabel* label : view.findChildren<QLabel*>(name)) texts << label->text();
  return texts;
}

TEST(PaletteEditorChangeCountBadgeTest, IsTheTitlePlusPaddingDotAndSpacingWideAndFullyRound) {
  PaletteEditorChangeCountBadgeButton badge;
  const QFontMetricsF metrics(PaletteEditorChangeCountBadgeButton::badgeFont());
  for (const QString& count : {QStringLiteral("7"), QStringLiteral("12")}) {
    badge.setText(count);
    const QSize size = badge.sizeHint();
    EXPECT_EQ(size.width(), static_cast<int>(std::ceil(metrics.horizontalAdvance(count))) + 21) << count.toStdString();
    EXPECT_EQ(size.height(), static_cast<int>(std::ceil(metrics.height())) + 3) << count.toStdString();
  }
  EXPECT_TRUE(PaletteEditorChangeCountBadgeButton::badgeFont().bold());
  EXPECT_EQ(PaletteEditorChangeCountBadgeButton::badgeFont().pointSize(), 10);
}

TEST(PaletteEditorChangeCountBadgeTest, TheFillDeepensWithHoverAndPressAndTurnsGreyInAnInactiveWindow) {
  PaletteEditorChangeCountBadgeButton badge;
  const QColor accent = badge.palette().color(QPalette::Active, QPalette::Highlight);
  const struct {
    State state;
    double alpha;
  } accented[] = {{State::normal, 0.2}, {State::hovered, 0.3}, {State::pressed, 0.4}};
  for (const auto& each : accented) {
    const QColor fill = badge.backgroundColor(each.state);
    EXPECT_EQ(fill.rgb(), accent.rgb());
    EXPECT_NEAR(fill.alphaF(), each.alpha, 0.01);
    EXPECT_EQ(badge.titleColor(each.state), accent);
  }
  EXPECT_NE(badge.titleColor(State::inactive), accent);
  // Not in an active window: grey.
  EXPECT_EQ(badge.highlightState(), State::inactive);
  badge.setText("3");
  badge.show();
  badge.activateWindow();
  QApplication::setActiveWindow(&badge);
  QCoreApplication::processEvents();
  if (!badge.isActiveWindow()) GTEST_SKIP() << "the platform gives no window the activation";
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&badge, &leave);
  EXPECT_EQ(badge.highlightState(), State::normal);
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(&badge, &enter);
  EXPECT_EQ(badge.highlightState(), State::hovered);
  QTest::mousePress(&badge, Qt::LeftButton, {}, badge.rect().center());
  EXPECT_EQ(badge.highlightState(), State::pressed);
  QTest::mouseRelease(&badge, Qt::LeftButton, {}, badge.rect().center());
}

TEST(PaletteEditorChangeCountDetailViewTest, ListsOnlyKindsAndRowsWithChangesWithTheTextColumnsAligned) {
  plexa_model::PaletteEditChangeInfo info;
  info.elementTypesChangeInfo.insertionCount = 2;
  info.elementTypesChangeInfo.changeCount = 12;
  info.relationshipTypesChangeInfo.removalCount = 1;
  PaletteEditorChangeCountDetailView view(info);
  view.adjustSize();
  view.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(labelTexts(view, "title"), (QStringList{"Element Types", "Relationship Types"}));
  EXPECT_EQ(labelTexts(view, "count.elementTypes"), (QStringList{"2\u00D7", "12\u00D7"}));
  EXPECT_EQ(labelTexts(view, "text.elementTypes"), (QStringList{"New", "Changed"}));
  EXPECT_EQ(labelTexts(view, "count.relationshipTypes"), (QStringList{"1\u00D7"}));
  EXPECT_EQ(labelTexts(view, "text.relationshipTypes"), (QStringList{"Deleted"}));
  const int textColumn = view.findChild<QLabel*>("text.elementTypes")->geometry().left();
  EXPECT_EQ(view.findChild<QLabel*>("text.relationshipTypes")->geometry().left(), textColumn);
  // The counts end at one x, so the signs line up.
  QList<QLabel*> counts = view.findChildren<QLabel*>("count.elementTypes");
  counts << view.findChildren<QLabel*>("count.relationshipTypes");
  for (QLabel* count : counts) {
    EXPECT_EQ(count->geometry().right(), counts.front()->geometry().right());
    EXPECT_TRUE(count->alignment() & Qt::AlignRight);
  }

  // A reorder alone is no change: only the element section.
  plexa_model::PaletteEditChangeInfo reordered;
  reordered.elementTypesChangeInfo.changeCount = 1;
  reordered.relationshipTypesChangeInfo.isReordered = true;
  PaletteEditorChangeCountDetailView other(reordered);
  EXPECT_EQ(labelTexts(other, "title"), (QStringList{"Element Types"}));
  EXPECT_EQ(labelTexts(other, "text.elementTypes"), (QStringList{"Changed"}));
}

TEST_F(PaletteEditorOpenSheetTest, ClickingTheBadgeShowsTheBreakdownBesideItAndEscapeClosesIt) {
  openDocument(3);
  if (HasFatalFailure()) return;
  plexa_app::PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  editorOf(*sheet).createNewType();
  editorOf(*sheet).createNewType();
  settle();
  auto* badge = dynamic_cast<PaletteEditorChangeCountBadgeButton*>(&sheet->editorViewController().changeCountBadgeView());
  ASSERT_TRUE(badge);
  EXPECT_TRUE(badge->isVisible());
  EXPECT_EQ(badge->text(), QStringLiteral("2"));
  EXPECT_EQ(badge->size(), badge->sizeHint());

  QTest::mouseClick(badge, Qt::LeftButton, {}, badge->rect().center());
  settle();
  panewerk::Popover* popover = badge->detailPopover();
  ASSERT_TRUE(popover && popover->isShown());
  EXPECT_EQ(popover->shownEdge(), Qt::LeftEdge);
  EXPECT_EQ(popover->behavior(), panewerk::PopoverBehavior::transient);
  EXPECT_EQ(labelTexts(*popover->contentWidget(), "title"), (QStringList{"Element Types"}));
  EXPECT_EQ(labelTexts(*popover->contentWidget(), "count.elementTypes"), (QStringList{"2\u00D7"}));
  EXPECT_EQ(labelTexts(*popover->contentWidget(), "text.elementTypes"), (QStringList{"New"}));

  QTest::keyClick(popover->contentWidget(), Qt::Key_Escape);
  settle();
  EXPECT_FALSE(popover->isShown());
  EXPECT_TRUE(sheet->isVisible()) << "Escape closed the popover only";
}

}  // namespace
}  // namespace plexa_app_palette_editor_sheet_test
