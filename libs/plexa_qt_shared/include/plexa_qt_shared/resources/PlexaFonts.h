#pragma once

#include <filesystem>

namespace plexa_qt_shared {

// The typefaces the canvas names (Fira Sans, Fira Code), registered for the process from the
// resource folder "Fonts".
class PlexaFonts {
 public:
  // Registers every ".ttf" file of Fonts in the resource folder, in name order; other files
  // are ignored, damaged ones skipped, and files registered before are not added again.
  // Called once from main, right after the QGuiApplication exists; calling it without one
  // stops the program. Returns how many files are registered now.
  static std::size_t register_();
  // The same for a given folder; nothing when it does not exist.
  static std::size_t registerFolder(const std::filesystem::path& fontsFolder);

  // Waits, when it ends, for the registration it stands for.
  class BackgroundRegistration {
   public:
    BackgroundRegistration() = default;
    BackgroundRegistration(const BackgroundRegistration&) = delete;
    BackgroundRegistration& operator=(const BackgroundRegistration&) = delete;
    ~BackgroundRegistration();
  };
  // As register_, on a thread of its own (see FontRegistry::registerFontFilesInBackground): for a
  // tool, whose reading of a document needs no font. Whatever measures or draws text waits for
  // it; the result is kept in main until after the tool's work, so that the registration ends
  // before the QGuiApplication does.
  [[nodiscard]] static BackgroundRegistration registerInBackground();
};

}  // namespace plexa_qt_shared
