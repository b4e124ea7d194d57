// The palette editor's change count: the capsule's size and colours by state, and the breakdown
// popover it opens.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "PaletteEditorSheetTestSupport.h"
#include "panewerk/popover/Popover.h"
#include "plexa_app/palette_editor/PaletteEditorChangeCountBadge.h"

#include <QFontMetricsF>
#include <QEnterEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <memory>

namespace plexa_app_palette_editor_sheet_test {
namespace {

using plexa_app::PaletteEditorChangeCountBadgeButton;
using plexa_app::PaletteEditorChangeCountDetailView;
using State = plexa_app::PaletteEditorChangeCountBadgeButtonHighlightState;

// Each suite makes the application itself, so that it also runs alone.
class PaletteEditorChangeCountBadgeTest : public plexa_app_test::QtEventLoopTest {};
class PaletteEditorChangeCountDetailViewTest : public plexa_app_test::QtEventLoopTest {};

QStringList labelTexts(const QWidget& view, const QString& name) {
  QStringList texts;
  for (QLabel* label : view.findChildren<QLabel*>(name)) texts << label->text();
  return texts;
}

TEST_F(PaletteEditorChangeCountBadgeTest, IsTheTitlePlusPaddingDotAndSpacingWideAndFullyRound) {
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

TEST_F(PaletteEditorChangeCountBadgeTest, TheFillDeepensWithHoverAndPressAndTurnsGreyInAnInactiveWindow) {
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

// Whether the colour is a grey: the same in red, green and blue.
bool isGrey(const QColor& color) { return color.red() == color.green() && color.green() == color.blue(); }

TEST_F(PaletteEditorChangeCountBadgeTest, TheInactiveLookIsTheBadgesOwnGreyWhateverThePlatformsInactiveHighlight) {
  PaletteEditorChangeCountBadgeButton badge;
  struct Case {
    const char* name;
    QColor window;
  };
  for (const Case& c : {Case{"light", QColor(239, 239, 239)}, Case{"dark", QColor(40, 40, 40)}}) {
    SCOPED_TRACE(c.name);
    // As Qt's default palettes do: the inactive highlight is the opaque accent itself.
    QPalette palette = badge.palette();
    palette.setColor(QPalette::Window, c.window);
    palette.setColor(QPalette::WindowText, c.window.lightness() < 128 ? Qt::white : Qt::black);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      palette.setColor(group, QPalette::Highlight, QColor(48, 140, 198));
    badge.setPalette(palette);
    const QColor fill = badge.backgroundColor(State::inactive);
    const QColor title = badge.titleColor(State::inactive);
    EXPECT_TRUE(isGrey(fill)) << fill.name().toStdString();
    EXPECT_TRUE(isGrey(title)) << title.name().toStdString();
    EXPECT_EQ(fill.alpha(), 255);
    // The number stands out from the capsule.
    EXPECT_GT(std::abs(fill.lightness() - title.lightness()), 50);
  }
}

TEST_F(PaletteEditorChangeCountBadgeTest, RepaintsGreyAndBackEachTimeTheWindowItSitsInChangesActivation) {
  QWidget sheet;
  // Active and inactive alike, as in Qt's default palette: the window repaints nothing itself.
  QPalette palette = sheet.palette();
  for (int role = 0; role < QPalette::NColorRoles; ++role)
    palette.setColor(QPalette::Inactive, static_cast<QPalette::ColorRole>(role),
                     palette.color(QPalette::Active, static_cast<QPalette::ColorRole>(role)));
  sheet.setPalette(palette);
  auto* badge = new PaletteEditorChangeCountBadgeButton(&sheet);
  badge->setText("4");
  badge->resize(badge->sizeHint());
  sheet.resize(120, 60);
  QWidget other;
  other.resize(60, 60);
  other.show();
  sheet.show();
  sheet.activateWindow();
  QApplication::setActiveWindow(&sheet);
  QCoreApplication::processEvents();
  if (!sheet.isActiveWindow()) GTEST_SKIP() << "the platform gives no window the activation";

  struct PaintCounter final : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints;
      return false;
    }
    int paints = 0;
  } counter;
  badge->installEventFilter(&counter);
  for (QWidget* active : {&other, &sheet}) {
    counter.paints = 0;
    active->activateWindow();
    QApplication::setActiveWindow(active);
    EXPECT_TRUE(QTest::qWaitFor([&counter] { return counter.paints > 0; }, 60'000));
    const QColor centre = badge->grab().toImage().pixelColor(3, badge->height() / 2);
    if (active == &other) {
      EXPECT_EQ(badge->highlightState(), State::inactive);
      EXPECT_TRUE(isGrey(centre)) << centre.name().toStdString();
    } else {
      // Normal, or hovered where the platform's pointer rests on the badge: accented either way.
      EXPECT_NE(badge->highlightState(), State::inactive);
      EXPECT_FALSE(isGrey(centre)) << centre.name().toStdString();
    }
  }
}

TEST_F(PaletteEditorChangeCountBadgeTest, EachBreakdownShownIsDeletedWhenReplacedAndWithTheBadge) {
  auto window = std::make_unique<QWidget>();
  auto* badge = new PaletteEditorChangeCountBadgeButton(window.get());
  badge->setText("1");
  window->resize(200, 80);
  window->show();
  plexa_model::PaletteEditChangeInfo info;
  info.elementTypesChangeInfo.insertionCount = 1;
  badge->showDetail(info);
  QPointer<QWidget> first = badge->detailContent();
  ASSERT_TRUE(first);
  EXPECT_EQ(badge->detailPopover()->contentWidget(), first.data());
  badge->showDetail(info);
  QPointer<QWidget> second = badge->detailContent();
  EXPECT_TRUE(first.isNull());
  ASSERT_TRUE(second);
  window.reset();
  EXPECT_TRUE(second.isNull());
}

TEST_F(PaletteEditorChangeCountDetailViewTest, ListsOnlyKindsAndRowsWithChangesWithTheTextColumnsAligned) {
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
