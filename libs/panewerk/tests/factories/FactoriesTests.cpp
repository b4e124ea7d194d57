#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <memory>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "PanewerkTestEnvironment.h"
#include "panewerk/factories/Buttons.h"
#include "panewerk/factories/Menus.h"
#include "panewerk/factories/Relaunch.h"
#include "panewerk/factories/SegmentedControl.h"
#include "panewerk/factories/ToolbarItems.h"

namespace panewerk_factory_tests {

class FactoriesTest : public panewerk_test::QtTest {};

TEST_F(FactoriesTest, ASegmentedToolbarItemHasMomentarySegmentsOfWidth40WithIdsAndToolTips) {
  int configured = 0;
  std::unique_ptr<QWidgetAction> item = panewerk::makeSegmentedControlToolbarItem(
      QStringLiteral("setType"),
      {{QStringLiteral("element"), QStringLiteral("Set Element Type")},
       {QStringLiteral("relationship"), std::nullopt},
       {QStringLiteral("label"), QStringLiteral("Set Label")}},
      [&](panewerk::SegmentedControl&) { ++configured; });
  EXPECT_EQ(configured, 1);
  EXPECT_EQ(item->objectName(), QStringLiteral("setType"));
  auto* control = dynamic_cast<panewerk::SegmentedControl*>(item->defaultWidget());
  ASSERT_NE(control, nullptr);
  control->adjustSize();
  ASSERT_EQ(control->segmentCount(), 3);
  for (int segment = 0; segment < 3; ++segment) {
    SCOPED_TRACE(segment);
    EXPECT_EQ(control->widthForSegment(segment), 40);
    EXPECT_EQ(control->idForSegment(segment), segment);
    EXPECT_FALSE(control->segmentButton(segment)->isCheckable());
  }
  EXPECT_EQ(control->segmentButton(0)->toolTip(), QStringLiteral("Set Element Type"));
  EXPECT_TRUE(control->segmentButton(1)->toolTip().isEmpty());
  EXPECT_EQ(control->rectForSegment(1), control->segmentButton(1)->geometry());
  EXPECT_EQ(control->rectForSegment(1).width(), 40);
  EXPECT_TRUE(control->rectForSegment(3).isEmpty());
  EXPECT_TRUE(control->rectForSegment(-1).isEmpty());

  std::vector<int> clicks;
  control->setSegmentClickedCallback([&](int segment) { clicks.push_back(segment); });
  control->segmentButton(2)->click();
  control->segmentButton(2)->click();
  EXPECT_EQ(clicks, (std::vector<int>{2, 2}));
  EXPECT_EQ(control->selectedSegment(), 2);
  EXPECT_FALSE(control->segmentButton(2)->isChecked());
}

TEST_F(FactoriesTest, ASegmentSetSelectedShowsItAndTogglesOnClickWhileOthersStayMomentary) {
  panewerk::SegmentedControl control({{QStringLiteral("left"), std::nullopt}, {QStringLiteral("right"), std::nullopt}});
  control.setSegmentSelected(1, true);
  EXPECT_TRUE(control.isSegmentSelected(1));
  EXPECT_TRUE(control.segmentButton(1)->isChecked());

  control.segmentButton(0)->click();
  control.segmentButton(1)->click();
  EXPECT_FALSE(control.isSegmentSelected(0));
  EXPECT_FALSE(control.segmentButton(0)->isCheckable());
  EXPECT_FALSE(control.isSegmentSelected(1));

  control.setSegmentSelected(1, true);
  control.setSegmentSelected(1, false);
  EXPECT_FALSE(control.isSegmentSelected(1));
  control.setSegmentSelected(0, false);
  EXPECT_FALSE(control.segmentButton(0)->isCheckable());
  control.setSegmentSelected(2, true);
  EXPECT_FALSE(control.isSegmentSelected(2));
  EXPECT_FALSE(control.isSegmentSelected(-1));
}

// A script of clicks and settings on a three-segment control, with the states after each step.
struct SegmentStep {
  enum class Kind { click, select, deselect, setSelectedSegment } kind;
  int segment;
  std::vector<bool> selectedAfter;
  int selectedSegmentAfter;
};

struct SegmentTrackingCase {
  const char* name;
  panewerk::SegmentTrackingMode mode;
  std::vector<SegmentStep> steps;
};

TEST_F(FactoriesTest, TrackingModesDecideWhatClicksAndSettingsSelect) {
  using Kind = SegmentStep::Kind;
  const std::vector<SegmentTrackingCase> cases = {
      {"selectOne", panewerk::SegmentTrackingMode::selectOne,
       {{Kind::click, 1, {false, true, false}, 1},
        {Kind::click, 1, {false, true, false}, 1},
        {Kind::click, 2, {false, false, true}, 2},
        {Kind::select, 0, {true, false, false}, 0},
        {Kind::deselect, 0, {false, false, false}, -1},
        {Kind::setSelectedSegment, 2, {false, false, true}, 2},
        {Kind::setSelectedSegment, -1, {false, false, false}, -1},
        {Kind::setSelectedSegment, 7, {false, false, false}, -1}}},
      {"selectAny", panewerk::SegmentTrackingMode::selectAny,
       {{Kind::click, 2, {false, false, true}, 2},
        {Kind::click, 0, {true, false, true}, 0},
        {Kind::click, 0, {false, false, true}, 2},
        {Kind::select, 1, {false, true, true}, 1},
        {Kind::deselect, 1, {false, false, true}, 2},
        {Kind::click, 2, {false, false, false}, -1},
        {Kind::select, 0, {true, false, false}, 0},
        {Kind::setSelectedSegment, -1, {false, false, false}, -1}}},
      {"momentary", panewerk::SegmentTrackingMode::momentary,
       {{Kind::click, 1, {false, false, false}, 1},
        {Kind::click, 0, {false, false, false}, 0},
        {Kind::setSelectedSegment, -1, {false, false, false}, -1}}},
  };
  for (const SegmentTrackingCase& trackingCase : cases) {
    SCOPED_TRACE(trackingCase.name);
    panewerk::SegmentedControl control(
        {{QStringLiteral("a"), std::nullopt}, {QStringLiteral("b"), std::nullopt}, {QStringLiteral("c"), std::nullopt}},
        trackingCase.mode, panewerk::SegmentDistribution::fillEqually);
    EXPECT_EQ(control.trackingMode(), trackingCase.mode);
    EXPECT_EQ(control.selectedSegment(), -1);
    // What a click observer sees: the states are final before the click is reported, both to
    // the callback and to a button's own `clicked`.
    std::vector<std::vector<bool>> statesSeenByCallback;
    std::vector<bool> statesSeenByButtonSignal;
    control.setSegmentClickedCallback([&](int) {
      statesSeenByCallback.push_back(
          {control.isSegmentSelected(0), control.isSegmentSelected(1), control.isSegmentSelected(2)});
    });
    for (int segment = 0; segment < 3; ++segment)
      QObject::connect(control.segmentButton(segment), &QAbstractButton::clicked, &control,
                       [&, segment] { statesSeenByButtonSignal.push_back(control.isSegmentSelected(segment)); });
    for (std::size_t index = 0; index < trackingCase.steps.size(); ++index) {
      const SegmentStep& step = trackingCase.steps[index];
      SCOPED_TRACE(index);
      const std::size_t callbacksBefore = statesSeenByCallback.size();
      switch (step.kind) {
        case Kind::click: control.segmentButton(step.segment)->click(); break;
        case Kind::select: control.setSegmentSelected(step.segment, true); break;
        case Kind::deselect: control.setSegmentSelected(step.segment, false); break;
        case Kind::setSelectedSegment: control.setSelectedSegment(step.segment); break;
      }
      const std::vector<bool> states = {control.isSegmentSelected(0), control.isSegmentSelected(1),
                                        control.isSegmentSelected(2)};
      EXPECT_EQ(states, step.selectedAfter);
      EXPECT_EQ(control.selectedSegment(), step.selectedSegmentAfter);
      if (step.kind == Kind::click) {
        ASSERT_EQ(statesSeenByCallback.size(), callbacksBefore + 1);
        EXPECT_EQ(statesSeenByCallback.back(), step.selectedAfter);
        EXPECT_EQ(statesSeenByButtonSignal.back(), step.selectedAfter[static_cast<std::size_t>(step.segment)]);
      } else {
        EXPECT_EQ(statesSeenByCallback.size(), callbacksBefore) << "settings from code report no click";
      }
    }
  }
}

TEST_F(FactoriesTest, DisabledSegmentsIgnoreClicksAndFillEquallySegmentsShareTheWidth) {
  panewerk::SegmentedControl control(
      {{QStringLiteral("a"), std::nullopt}, {QStringLiteral("b"), std::nullopt}, {QStringLiteral("c"), std::nullopt}},
      panewerk::SegmentTrackingMode::selectOne, panewerk::SegmentDistribution::fillEqually);
  int clicks = 0;
  control.setSegmentClickedCallback([&](int) { ++clicks; });
  control.setSelectedSegment(1);
  control.setSegmentEnabled(2, false);
  EXPECT_FALSE(control.isSegmentEnabled(2));
  control.segmentButton(2)->click();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(control.selectedSegment(), 1);
  // A disabled control keeps showing its selection.
  control.setEnabled(false);
  control.segmentButton(0)->click();
  EXPECT_EQ(control.selectedSegment(), 1);
  EXPECT_TRUE(control.isSegmentSelected(1));

  control.resize(300, 30);
  control.show();
  QCoreApplication::processEvents();
  const int first = control.widthForSegment(0);
  EXPECT_GE(first, 99);
  for (int segment = 1; segment < 3; ++segment) EXPECT_NEAR(control.widthForSegment(segment), first, 1);
  EXPECT_EQ(control.distribution(), panewerk::SegmentDistribution::fillEqually);
}

TEST_F(FactoriesTest, ToolbarButtonAndPopUpItemsConfigureTheirViewBeforeReturning) {
  QString configuredText = QStringLiteral("not configured");
  std::unique_ptr<QWidgetAction> buttonItem = panewerk::makeImageButtonToolbarItem(
      QStringLiteral("share"), QStringLiteral("no-such-image"),
      [&](QToolButton& button) { configuredText = button.text(); });
  auto* button = dynamic_cast<QToolButton*>(buttonItem->defaultWidget());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(configuredText, QString());
  EXPECT_EQ(button->width(), panewerk::toolbarImageButtonWidth);
  EXPECT_EQ(button->maximumWidth(), panewerk::toolbarImageButtonWidth);
  EXPECT_TRUE(button->icon().isNull());

  std::unique_ptr<QWidgetAction> popUpItem = panewerk::makePopUpButtonToolbarItem(
      QStringLiteral("zoom"), [](QComboBox& popUp) { popUp.addItems({QStringLiteral("50%"), QStringLiteral("100%")}); });
  auto* popUp = dynamic_cast<QComboBox*>(popUpItem->defaultWidget());
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->count(), 2);
  EXPECT_EQ(popUpItem->objectName(), QStringLiteral("zoom"));
}

TEST_F(FactoriesTest, EnclosingToolbarItemFindsTheItemWhoseViewHoldsTheWidget) {
  QToolBar toolbar;
  std::unique_ptr<QWidgetAction> item = panewerk::makeSegmentedControlToolbarItem(
      QStringLiteral("setType"), {{QStringLiteral("element"), std::nullopt}}, nullptr);
  toolbar.addAction(item.get());
  QWidget* view = toolbar.widgetForAction(item.get());
  ASSERT_NE(view, nullptr);
  auto* control = dynamic_cast<panewerk::SegmentedControl*>(view);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(panewerk::enclosingToolbarItem(*control->segmentButton(0)), item.get());
  EXPECT_EQ(panewerk::enclosingToolbarItem(*view), item.get());
  QWidget window;
  QWidget content(&window);
  EXPECT_EQ(panewerk::enclosingToolbarItem(content), nullptr);
  toolbar.removeAction(item.get());
}

TEST_F(FactoriesTest, AClosureSetTwiceLeavesOnlyTheSecondAndClearingLeavesNone) {
  std::vector<std::string> calls;
  std::unique_ptr<QPushButton> button =
      panewerk::makeButton(QStringLiteral("Apply"), [&](QAbstractButton&) { calls.push_back("first"); });
  panewerk::setActionClosure(*button, [&](QAbstractButton& clicked) {
    calls.push_back(clicked.text().toStdString());
  });
  button->click();
  EXPECT_EQ(calls, (std::vector<std::string>{"Apply"}));
  EXPECT_TRUE(static_cast<bool>(panewerk::actionClosure(*button)));

  panewerk::setActionClosure(*button, nullptr);
  EXPECT_FALSE(static_cast<bool>(panewerk::actionClosure(*button)));
  button->click();
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(FactoriesTest, AClosureMayReplaceItselfWhileItRuns) {
  std::vector<std::string> calls;
  std::unique_ptr<QCheckBox> checkbox = panewerk::makeCheckbox(QStringLiteral("Grid"), [&](QAbstractButton& button) {
    calls.push_back("once");
    panewerk::setActionClosure(button, [&](QAbstractButton&) { calls.push_back("after"); });
  });
  checkbox->click();
  checkbox->click();
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "after"}));
  EXPECT_TRUE(checkbox->isChecked() == false);
}

TEST_F(FactoriesTest, MenusAddInsertAndRemoveItems) {
  QAction cut(QStringLiteral("Cut")), copy(QStringLiteral("Copy")), paste(QStringLiteral("Paste"));
  QAction duplicate(QStringLiteral("Duplicate")), selectAll(QStringLiteral("Select All"));
  QAction stranger(QStringLiteral("Stranger"));
  std::unique_ptr<QMenu> menu = panewerk::makeMenu({&cut, &paste});
  panewerk::insertItemAfter(*menu, copy, cut);
  panewerk::insertItemAfter(*menu, duplicate, paste);   // after the last: at the end
  panewerk::insertItemAfter(*menu, selectAll, stranger);  // not in the menu: at the end
  EXPECT_EQ(menu->actions(), (QList<QAction*>{&cut, &copy, &paste, &duplicate, &selectAll}));
  panewerk::removeFromEnclosingMenu(copy);
  panewerk::removeFromEnclosingMenu(stranger);
  EXPECT_EQ(menu->actions(), (QList<QAction*>{&cut, &paste, &duplicate, &selectAll}));
  panewerk::addItems(*menu, {&copy});
  EXPECT_EQ(menu->actions().back(), &copy);
}

TEST_F(FactoriesTest, StandardCommandTitlesComeBackUnchangedWithoutATranslation) {
  EXPECT_EQ(panewerk::localizedMenuCommandString("Bring All to Front"), QStringLiteral("Bring All to Front"));
}

TEST(Relaunch, ThePathReachesTheShellAsOneArgumentOfAConstantScript) {
  const std::string path = "/tmp/a\"; touch x; \"b/plexa";
  std::vector<panewerk::ProcessStartRequest> started;
  int quits = 0;
  const auto result = panewerk::relaunch(
      1.0, path,
      [&](const panewerk::ProcessStartRequest& request) -> std::expected<void, panewerk::RelaunchError> {
        started.push_back(request);
        return {};
      },
      [&] { ++quits; });
  ASSERT_TRUE(result);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].program, "/bin/sh");
  ASSERT_EQ(started[0].arguments.size(), 5u);
  EXPECT_EQ(started[0].arguments[0], "-c");
  EXPECT_EQ(started[0].arguments[1], panewerk::relaunchRequest(5, "/other").arguments[1]);  // the script is fixed
  EXPECT_EQ(started[0].arguments[3], "1.0");
  EXPECT_EQ(started[0].arguments[4], path);
  EXPECT_EQ(quits, 1);
}

TEST(Relaunch, AFailingStartIsReturnedAndNothingQuits) {
  int quits = 0;
  const auto result = panewerk::relaunch(
      0.5, "/usr/bin/plexa",
      [](const panewerk::ProcessStartRequest&) -> std::expected<void, panewerk::RelaunchError> {
        return std::unexpected(panewerk::RelaunchError{"no shell"});
      },
      [&] { ++quits; });
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message, "no shell");
  EXPECT_EQ(quits, 0);
}

TEST(Relaunch, TheScriptRunsThePathItIsGivenAndNothingElse) {
  // The shell is real here; the "application" is a script that records its own start, in a
  // folder whose name would break out of a spliced command.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("panewerk relaunch \"; touch injected; \"" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path application = folder / "plexa";
  {
    std::ofstream script(application);
    script << "#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n";
  }
  std::filesystem::permissions(application, std::filesystem::perms::owner_all);
  const panewerk::ProcessStartRequest request = panewerk::relaunchRequest(0, application.string());
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(request.program.c_str()));
  for (const std::string& argument : request.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::chdir(folder.c_str());
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "started"));
  EXPECT_FALSE(std::filesystem::exists(folder / "injected"));
  std::filesystem::remove_all(folder);
}

}  // namespace panewerk_factory_tests
