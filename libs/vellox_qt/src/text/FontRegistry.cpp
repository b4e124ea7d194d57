#include "vellox_qt/text/FontRegistry.h"

#include <array>
#include <cstdint>
#include <future>
#include <mutex>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QtDebug>

#include "toolwerk/RawMutex.h"

// QtGui's default resolution (the primary screen's logical one), which text shaping scales
// absolute letter spacing by.
Q_GUI_EXPORT int qt_defaultDpiY();

namespace vellox_qt {

namespace {

constexpr std::string_view fallbackPostScriptName = "FiraSans-Regular";

std::uint16_t readBigEndian16(const QByteArray& data, qsizetype offset) {
  auto byte = [&](qsizetype i) { return static_cast<std::uint16_t>(static_cast<unsigned char>(data[i])); };
  return static_cast<std::uint16_t>(byte(offset) << 8 | byte(offset + 1));
}

std::uint32_t readBigEndian32(const QByteArray& data, qsizetype offset) {
  return static_cast<std::uint32_t>(readBigEndian16(data, offset)) << 16 | readBigEndian16(data, offset + 2);
}

struct FontTableLocation {
  qsizetype offset;
  qsizetype length;
};

std::optional<FontTableLocation> findFontTable(const QByteArray& data, const char (&tag)[5]) {
  if (data.size() < 12) return std::nullopt;
  std::uint32_t version = readBigEndian32(data, 0);
  if (version != 0x00010000 && version != 0x4F54544F /* OTTO */ && version != 0x74727565 /* true */)
    return std::nullopt;
  qsizetype tableCount = readBigEndian16(data, 4);
  if (12 + tableCount * 16 > data.size()) return std::nullopt;
  for (qsizetype i = 0; i < tableCount; ++i) {
    qsizetype record = 12 + i * 16;
    if (data.mid(record, 4) != QByteArray(tag, 4)) continue;
    qsizetype offset = readBigEndian32(data, record + 8);
    qsizetype length = readBigEndian32(data, record + 12);
    if (offset < 0 || length < 0 || offset + length > data.size()) return std::nullopt;
    return FontTableLocation{offset, length};
  }
  return std::nullopt;
}

// Name 6 of the name table: Windows Unicode (UTF-16 big-endian) preferred, else Macintosh Roman.
std::optional<QString> readPostScriptName(const QByteArray& data, FontTableLocation table) {
  if (table.length < 6) return std::nullopt;
  qsizetype count = readBigEndian16(data, table.offset + 2);
  qsizetype stringsOffset = table.offset + readBigEndian16(data, table.offset + 4);
  if (6 + count * 12 > table.length) return std::nullopt;
  std::optional<QString> macintoshName;
  for (qsizetype i = 0; i < count; ++i) {
    qsizetype record = table.offset + 6 + i * 12;
    std::uint16_t platform = readBigEndian16(data, record);
    std::uint16_t nameId = readBigEndian16(data, record + 6);
    qsizetype length = readBigEndian16(data, record + 8);
    qsizetype offset = stringsOffset + readBigEndian16(data, record + 10);
    if (nameId != 6 || offset + length > data.size()) continue;
    if (platform == 3 || platform == 0) {
      QString name;
      for (qsizetype c = 0; c + 1 < length; c += 2) name.append(QChar(readBigEndian16(data, offset + c)));
      if (!name.isEmpty()) return name;
    } else if (platform == 1 && !macintoshName) {
      macintoshName = QString::fromLatin1(data.mid(offset, length));
    }
  }
  if (macintoshName && !macintoshName->isEmpty()) return macintoshName;
  return std::nullopt;
}

struct FontSubstitution {
  const char* name;
  const char* family;
};

// Names of the original platform's faces, mapped to installed fonts of the same metrics where
// one exists (Liberation) and to a close face otherwise.
constexpr std::array<FontSubstitution, 12> fontSubstitutions{{
    {"Helvetica Neue", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Lucida Grande", "Liberation Sans"},
    {"Gill Sans", "Liberation Sans"},
    {"Futura", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Georgia", "Liberation Serif"},
    {"Baskerville", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Menlo", "DejaVu Sans Mono"},
    {"Monaco", "DejaVu Sans Mono"},
    {"Comic Sans MS", "Comic Neue"},
}};

QImage makeReferenceImage() {
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  // 45354 dots per metre round to 1152 (72 x 16) dots per inch.
  static_assert(referenceUnitsPerPoint == 16);
  image.setDotsPerMeterX(45354);
  image.setDotsPerMeterY(45354);
  return image;
}

}  // namespace

std::optional<FontFileInfo> readFontFileInfo(const QByteArray& data) {
  auto nameTable = findFontTable(data, "name");
  if (!nameTable) return std::nullopt;
  auto postScriptName = readPostScriptName(data, *nameTable);
  if (!postScriptName) return std::nullopt;
  FontFileInfo info;
  info.postScriptName = *postScriptName;
  if (auto os2 = findFontTable(data, "OS/2"); os2 && os2->length >= 64) {
    info.weight = readBigEndian16(data, os2->offset + 4);
    info.italic = (readBigEndian16(data, os2->offset + 62) & 1) != 0;
  } else if (auto head = findFontTable(data, "head"); head && head->length >= 46) {
    std::uint16_t macStyle = readBigEndian16(data, head->offset + 44);
    info.weight = (macStyle & 1) ? 700 : 400;
    info.italic = (macStyle & 2) != 0;
  }
  return info;
}

std::optional<QString> postScriptNameFromNameTable(const QByteArray& nameTable) {
  return readPostScriptName(nameTable, FontTableLocation{0, nameTable.size()});
}

std::optional<QString> substituteFontFamily(const QString& name) {
  for (const FontSubstitution& substitution : fontSubstitutions) {
    if (name == QLatin1String(substitution.name)) return QString::fromLatin1(substitution.family);
  }
  return std::nullopt;
}

QStringList stylisticFeatureTags(const vellox::Font& font) {
  QStringList tags;
  for (vellox::FontStylisticAlternate alternate : font.stylisticAlternates()) {
    tags.append(QStringLiteral("ss%1").arg(vellox::rawValue(alternate), 2, 10, QLatin1Char('0')));
  }
  return tags;
}

FontRegistry& FontRegistry::shared() {
  static FontRegistry* registry = new FontRegistry();
  return *registry;
}

QPaintDevice& FontRegistry::referenceDevice() {
  static QImage* image = new QImage(makeReferenceImage());
  return *image;
}

bool FontRegistry::registerFontFile(const QString& path) {
  awaitRegistration();
  return registerFontFileNow(path);
}

void FontRegistry::registerFontFilesInBackground(const QStringList& paths) {
  awaitRegistration();
  const std::lock_guard lock(pendingMutex_);
  registrationPending_ = true;
  pending_ = std::async(std::launch::async, [this, paths] {
               for (const QString& path : paths) registerFontFileNow(path);
               // The last thing the thread does: whoever sees it done finds every face.
               registrationPending_ = false;
             }).share();
}

void FontRegistry::awaitRegistration() const {
  // Read on every resolve: the lock is taken only while a registration is under way.
  if (!registrationPending_) return;
  std::shared_future<void> pending;
  {
    const std::lock_guard lock(pendingMutex_);
    pending = pending_;
  }
  if (pending.valid()) pending.wait();
}

bool FontRegistry::registerFontFileNow(const QString& path) {
  QString canonicalPath = QFileInfo(path).canonicalFilePath();
  if (canonicalPath.isEmpty()) return false;
  return toolwerk::sync(mutex_, [&] {
    if (registeredFiles_.contains(canonicalPath)) return true;
    QFile file(canonicalPath);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Mapped rather than read: the names are a few pages of the file, and the font database
    // opens a face from its file by itself. A copy of every face cost megabytes (and their page
    // faults) at each start of a tool.
    std::optional<FontFileInfo> info;
    int identifier = -1;
    if (uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr) {
      info = readFontFileInfo(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size()));
      file.unmap(mapped);
      if (!info) return false;
      identifier = QFontDatabase::addApplicationFont(canonicalPath);
    } else {
      const QByteArray data = file.readAll();
      info = readFontFileInfo(data);
      if (!info) return false;
      identifier = QFontDatabase::addApplicationFontFromData(data);
    }
    if (identifier < 0) return false;
    QStringList families = QFontDatabase::applicationFontFamilies(identifier);
    if (families.isEmpty()) {
      QFontDatabase::removeApplicationFont(identifier);
      return false;
    }
    registeredFiles_.insert(canonicalPath);
    facesByPostScriptName_[info->postScriptName] =
        RegisteredFontFace{info->postScriptName, families.first(), info->weight, info->italic};
    // A name that fell back before may now have its face.
    resolvedFonts_.clear();
    return true;
  });
}

std::optional<RegisteredFontFace> FontRegistry::registeredFace(const QString& postScriptName) const {
  awaitRegistration();
  return toolwerk::sync(mutex_, [&]() -> std::optional<RegisteredFontFace> {
    auto found = facesByPostScriptName_.find(postScriptName);
    if (found == facesByPostScriptName_.end()) return std::nullopt;
    return found->second;
  });
}

std::size_t FontRegistry::registeredFileCount() const {
  awaitRegistration();
  return toolwerk::sync(mutex_, [&] { return registeredFiles_.size(); });
}

std::shared_ptr<const ResolvedFont> FontRegistry::resolve(const vellox::Font& font) {
  awaitRegistration();
  return toolwerk::sync(mutex_, [&] {
    ThreadFont key{std::this_thread::get_id(), font};
    auto found = resolvedFonts_.find(key);
    if (found != resolvedFonts_.end()) return found->second;
    auto resolved = std::make_shared<ResolvedFont>();
    resolved->font = makeQFont(font);
    resolved->stylisticFeatures = stylisticFeatureTags(font);
    std::shared_ptr<const ResolvedFont> result = resolved;
    resolvedFonts_.emplace(std::move(key), result);
    return result;
  });
}

std::size_t FontRegistry::ThreadFontHash::operator()(const ThreadFont& key) const noexcept {
  return std::hash<vellox::Font>{}(key.font) * 31 + std::hash<std::thread::id>{}(key.thread);
}

// Runs under the mutex.
QFont FontRegistry::makeQFont(const vellox::Font& font) {
  QString name = QString::fromStdString(font.name().rawValue);
  QString family;
  int weight = 400;
  bool italic = false;
  auto face = facesByPostScriptName_.find(name);
  std::optional<QString> substitute = substituteFontFamily(name);
  if (face != facesByPostScriptName_.end()) {
    family = face->second.family;
    weight = face->second.weight;
    italic = face->second.italic;
  } else if (substitute && QFontDatabase::hasFamily(*substitute)) {
    family = *substitute;
  } else {
    if (warnedNames_.insert(font.name().rawValue).second) {
      qWarning().noquote() << QStringLiteral("[VelloxQt] No font named '%1'; drawing it in %2 instead.")
                                  .arg(name, QLatin1String(fallbackPostScriptName.data()));
    }
    auto fallback = facesByPostScriptName_.find(QLatin1String(fallbackPostScriptName.data()));
    if (fallback != facesByPostScriptName_.end()) {
      family = fallback->second.family;
      weight = fallback->second.weight;
      italic = fallback->second.italic;
    }
  }
  QFont result = family.isEmpty() ? QFont() : QFont(family);
  result.setWeight(static_cast<QFont::Weight>(weight));
  result.setItalic(italic);
  result.setPointSizeF(font.size());
  // Qt shapes an absolute spacing scaled by the device's resolution over its default one, so
  // the spacing is given in those default units: letterSpacing points, referenceUnitsPerPoint
  // units each, on the reference device.
  if (font.letterSpacing())
    result.setLetterSpacing(QFont::AbsoluteSpacing, *font.letterSpacing() * referenceUnitsPerPoint *
                                                        qt_defaultDpiY() / referenceDevice().logicalDpiY());
  return QFont(result, &referenceDevice());
}

}  // namespace vellox_qt
