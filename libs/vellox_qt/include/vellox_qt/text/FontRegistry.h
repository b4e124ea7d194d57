#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>

#include "basewerk/Mutex.h"
#include "vellox/scene/Font.h"

class QPaintDevice;

namespace vellox_qt {

// What a font file says about its face, read from its own tables.
struct FontFileInfo {
  QString postScriptName;
  // The OpenType weight class (400 regular, 700 bold).
  int weight = 400;
  bool italic = false;
};

// Absent when the data is not a single-face TrueType or OpenType font with a PostScript name.
std::optional<FontFileInfo> readFontFileInfo(const QByteArray& data);
// Name 6 of a font's name table alone (as QRawFont::fontTable("name") gives it).
std::optional<QString> postScriptNameFromNameTable(const QByteArray& nameTable);

// A face registered for the process, found by its PostScript name.
struct RegisteredFontFace {
  QString postScriptName;
  QString family;
  int weight = 400;
  bool italic = false;
};

// How many reference pixels make one canvas unit (one point). Qt's font engines round pixel
// sizes to whole pixels, so fonts are resolved on a reference of 72 x 16 dpi: sizes keep
// sixteenths of a point, and everything laid out against the reference is divided by 16.
inline constexpr qreal referenceUnitsPerPoint = 16;

// A canvas font as Qt draws it, resolved against the reference device (see
// referenceUnitsPerPoint), so one point is one canvas unit on every device, fractions kept.
// Its metrics and letter spacing are in reference pixels.
struct ResolvedFont {
  QFont font;
  // OpenType features "ss01" ... "ss20" for the font's stylistic alternates, in order,
  // duplicates kept; Qt cannot apply them, the text engine shapes them with HarfBuzz.
  QStringList stylisticFeatures;
};

// The family that stands in for a face name of the original platform, or absent.
std::optional<QString> substituteFontFamily(const QString& name);

// "ss03" for the third alternate, and so on.
QStringList stylisticFeatureTags(const vellox::Font& font);

// The process's font faces: files registered by the application (Fira Sans, Fira Code), named
// by PostScript name, and the fixed substitutes for other names. Thread-safe.
class FontRegistry {
 public:
  static FontRegistry& shared();

  // Registers the face of a font file for the process. False, with nothing registered, when
  // the file cannot be read or is not a font; a file registered before is not added again.
  bool registerFontFile(const QString& path);
  // Registers the files, in order, as registerFontFile does, on a thread of its own, and returns
  // at once: reading the files and the system's font configuration then overlaps other work
  // that needs no font (a tool reading its document). Until all are registered, every other
  // call of the registry waits for them, so no text is measured against part of them. Once the
  // Qt application is there; the registration must be awaited before it ends.
  void registerFontFilesInBackground(const QStringList& paths);
  // Returns once no registration in the background is under way.
  void awaitRegistration() const;

  std::optional<RegisteredFontFace> registeredFace(const QString& postScriptName) const;
  std::size_t registeredFileCount() const;

  // A registered PostScript name; else the substitute family when it is installed; else
  // FiraSans-Regular, with one warning per name. Made once per font value and thread: Qt keeps
  // each thread's font engines apart, and a QFont's shared data holds one thread's at a time, so
  // a font that threads drawing at once shared would be thrown from one thread's engines to
  // another's, and looked up again under Qt's one font database lock, each time another thread
  // laid out a text in it.
  std::shared_ptr<const ResolvedFont> resolve(const vellox::Font& font);

  // The device that fonts are resolved and texts laid out against: 72 x referenceUnitsPerPoint
  // dpi, the same for every target (screen, image, PDF).
  static QPaintDevice& referenceDevice();

 private:
  FontRegistry() = default;
  QFont makeQFont(const vellox::Font& font);
  bool registerFontFileNow(const QString& path);

  // The registration in the background, while one is under way.
  std::atomic<bool> registrationPending_{false};
  mutable std::mutex pendingMutex_;
  std::shared_future<void> pending_;

  mutable basewerk::Mutex mutex_;
  std::unordered_set<QString> registeredFiles_;
  std::unordered_map<QString, RegisteredFontFace> facesByPostScriptName_;
  struct ThreadFont {
    std::thread::id thread;
    vellox::Font font;

    bool operator==(const ThreadFont&) const = default;
  };
  struct ThreadFontHash {
    std::size_t operator()(const ThreadFont& key) const noexcept;
  };
  std::unordered_map<ThreadFont, std::shared_ptr<const ResolvedFont>, ThreadFontHash> resolvedFonts_;
  std::unordered_set<std::string> warnedNames_;
};

}  // namespace vellox_qt
