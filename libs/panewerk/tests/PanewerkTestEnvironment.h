#pragma once

#include <QApplication>

namespace panewerk_test {

// One offscreen application for the whole test process (widgets need a full QApplication);
// never destroyed, so that no test pays for a second one.
inline void ensureQtApplication() {
  static int argc = 1;
  static char programName[] = "panewerk_tests";
  static char* argv[] = {programName, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

// A fixture base for tests that make widgets.
class QtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensureQtApplication(); }
};

}  // namespace panewerk_test
