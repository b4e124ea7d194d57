#include "plexa_qt_shared/display/DisplayReach.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "plexa_qt_shared/handoff/test_support/HandoffTestEndpoint.h"

namespace plexa_qt_shared {
namespace {

namespace fs = std::filesystem;

EnvironmentLookup environmentOf(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
    auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

TEST(DisplayReach, ThePlatformsAreTheOnesQtTries) {
  struct Case {
    std::optional<std::string> platformArgument;
    std::map<std::string, std::string> environment;
    std::vector<std::string> candidates;
  };
  const std::vector<Case> cases = {
      {std::nullopt, {}, {"xcb"}},
      {std::nullopt, {{"QT_QPA_PLATFORM", ""}}, {"xcb"}},
      {std::nullopt, {{"QT_QPA_PLATFORM", "offscreen"}}, {"offscreen"}},
      {std::nullopt, {{"QT_QPA_PLATFORM", "wayland;xcb"}}, {"wayland", "xcb"}},
      {std::nullopt, {{"QT_QPA_PLATFORM", ";minimal:enable_fonts;"}}, {"minimal:enable_fonts"}},
      // The argument goes before the variable.
      {"offscreen", {{"QT_QPA_PLATFORM", "xcb"}}, {"offscreen"}},
      {"", {{"QT_QPA_PLATFORM", "wayland"}}, {"wayland"}},
      // A Wayland session, save GNOME's, which Qt runs on X11 unless told.
      {std::nullopt, {{"XDG_SESSION_TYPE", "wayland"}}, {"wayland", "xcb"}},
      {std::nullopt, {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}}, {"xcb"}},
      {std::nullopt, {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_SESSION_DESKTOP", "gnome"}}, {"xcb"}},
      {std::nullopt, {{"XDG_SESSION_TYPE", "x11"}}, {"xcb"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(displayPlatformCandidates({c.platformArgument, std::nullopt, environmentOf(c.environment)}), c.candidates)
        << c.platformArgument.value_or("(no argument)");
}

TEST(DisplayReach, WhatWasTriedIsSaidWhenNothingAnswers) {
  char pattern[] = "/tmp/plexa-display-test-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path folder = pattern;
  // A compositor's socket, listening; and one that an ended compositor left behind.
  const int compositor = test_support::bindLocalTestSocket(folder / "wayland-1", true);
  ASSERT_GE(compositor, 0);
  const int ended = test_support::bindLocalTestSocket(folder / "wayland-2", false);
  ASSERT_GE(ended, 0);
  ::close(ended);
  const std::string runtime = folder.string();

  struct Case {
    std::optional<std::string> platformArgument;
    std::optional<std::string> displayArgument;
    std::map<std::string, std::string> environment;
    std::optional<std::string> line;
  };
  // No X server listens at display 977 here; an empty DISPLAY is none.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, {}, "no display to show windows on: tried X11 (DISPLAY is not set)"},
      {std::nullopt, std::nullopt, {{"DISPLAY", ""}}, "no display to show windows on: tried X11 (DISPLAY is not set)"},
      {std::nullopt, std::nullopt, {{"DISPLAY", ":977"}}, "no display to show windows on: tried X11 display :977 (cannot connect)"},
      {std::nullopt, ":978", {{"DISPLAY", ":977"}}, "no display to show windows on: tried X11 display :978 (cannot connect)"},
      {"xcb:nograb", std::nullopt, {}, "no display to show windows on: tried X11 (DISPLAY is not set)"},
      // Wayland: the socket named, in the runtime folder unless it is a path.
      {"wayland", std::nullopt, {{"XDG_RUNTIME_DIR", runtime}, {"WAYLAND_DISPLAY", "wayland-1"}}, std::nullopt},
      {"wayland", std::nullopt, {{"WAYLAND_DISPLAY", runtime + "/wayland-1"}}, std::nullopt},
      {"wayland", std::nullopt, {{"WAYLAND_SOCKET", "5"}}, std::nullopt},
      {"wayland", std::nullopt, {{"XDG_RUNTIME_DIR", runtime}},
       "no display to show windows on: tried Wayland display " + runtime + "/wayland-0 (cannot connect)"},
      {"wayland-egl", std::nullopt, {{"XDG_RUNTIME_DIR", runtime}, {"WAYLAND_DISPLAY", "wayland-2"}},
       "no display to show windows on: tried Wayland display " + runtime + "/wayland-2 (cannot connect)"},
      {"wayland", std::nullopt, {}, "no display to show windows on: tried Wayland display wayland-0 (XDG_RUNTIME_DIR is not set)"},
      // Every candidate is tried, in order; one that answers is enough.
      {std::nullopt, std::nullopt, {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"XDG_RUNTIME_DIR", runtime}},
       "no display to show windows on: tried Wayland display " + runtime + "/wayland-0 (cannot connect), X11 (DISPLAY is not set)"},
      {std::nullopt, std::nullopt, {{"QT_QPA_PLATFORM", "wayland;offscreen"}}, std::nullopt},
      {std::nullopt, std::nullopt, {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", runtime}, {"WAYLAND_DISPLAY", "wayland-1"}},
       std::nullopt},
      // Platforms that need no display, or that are not judged here, are Qt's to start.
      {"offscreen", std::nullopt, {}, std::nullopt},
      {std::nullopt, std::nullopt, {{"QT_QPA_PLATFORM", "minimal"}}, std::nullopt},
      {"vnc:size=800x600", std::nullopt, {}, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(unreachableDisplay({c.platformArgument, c.displayArgument, environmentOf(c.environment)}), c.line)
        << c.platformArgument.value_or("(no argument)");
  ::close(compositor);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace plexa_qt_shared
