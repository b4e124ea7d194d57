#pragma once

#include <QApplication>
#include <QString>

#include "vellox_qt/text/FontRegistry.h"

namespace plexa_test_paths {
extern const char* const bundledFontsFolder;
}  // namespace plexa_test_paths

namespace vellox_qt_test {

// One offscreen application for the whole test process (fonts need it, widgets need a full
// QApplication); never destroyed, so that no test pays for a second one.
inline void ensureQtApplication() {
  static int argc = 1;
  static char programName[] = "vellox_qt_tests";
  static char* argv[] = {programName, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

inline const char* const bundledFontFiles[] = {
    "FiraSans-Regular.ttf", "FiraSans-Bold.ttf",    "FiraSans-Italic.ttf",
    "FiraSans-BoldItalic.ttf", "FiraCode-Regular.ttf", "FiraCode-Bold.ttf",
};

inline QString bundledFontPath(const char* file) {
  return QString::fromUtf8(plexa_test_paths::bundledFontsFolder) + u'/' + QString::fromLatin1(file);
}

// The application with the six bundled faces registered.
inline void ensureBundledFonts() {
  ensureQtApplication();
  static bool registered = [] {
    for (const char* file : bundledFontFiles) vellox_qt::FontRegistry::shared().registerFontFile(bundledFontPath(file));
    return true;
  }();
  (void)registered;
}

}  // namespace vellox_qt_test
