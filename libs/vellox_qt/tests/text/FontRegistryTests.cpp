#include "vellox_qt/text/FontRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <QTemporaryDir>

#include "QtTestEnvironment.h"

namespace {

vellox::Font font(const char* name, float size = 13) { return vellox::Font(vellox::FontName(name), size, std::nullopt, {}); }

QString postScriptNameOf(const QFont& qtFont) {
  QRawFont raw = QRawFont::fromFont(qtFont);
  return vellox_qt::postScriptNameFromNameTable(raw.fontTable("name")).value_or(QString());
}

class FontRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { vellox_qt_test::ensureBundledFonts(); }
  vellox_qt::FontRegistry& registry = vellox_qt::FontRegistry::shared();
};

TEST_F(FontRegistryTest, BundledFacesResolveByPostScriptName) {
  for (const char* name : {"FiraSans-Regular", "FiraSans-Bold", "FiraSans-Italic", "FiraSans-BoldItalic",
                           "FiraCode-Regular", "FiraCode-Bold"}) {
    auto face = registry.registeredFace(QString::fromLatin1(name));
    ASSERT_TRUE(face.has_value()) << name;
    EXPECT_EQ(postScriptNameOf(registry.resolve(font(name))->font), QString::fromLatin1(name));
  }
  auto boldItalic = registry.registeredFace(QStringLiteral("FiraSans-BoldItalic"));
  EXPECT_EQ(boldItalic->family, QStringLiteral("Fira Sans"));
  EXPECT_EQ(boldItalic->weight, 700);
  EXPECT_TRUE(boldItalic->italic);
}

TEST_F(FontRegistryTest, OtherPlatformNamesResolveToTheirSubstitutes) {
  struct Case {
    const char* name;
    const char* family;
  };
  for (const Case& c : {Case{"Helvetica Neue", "Liberation Sans"}, Case{"Arial", "Liberation Sans"},
                        Case{"Times New Roman", "Liberation Serif"}, Case{"Courier New", "Liberation Mono"},
                        Case{"Menlo", "DejaVu Sans Mono"}, Case{"Comic Sans MS", "Comic Neue"}}) {
    EXPECT_EQ(QFontInfo(registry.resolve(font(c.name))->font).family(), QString::fromLatin1(c.family)) << c.name;
  }
}

int unknownFaceWarnings = 0;

void countUnknownFaceWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtWarningMsg && message.contains(QStringLiteral("'No Such Face'"))) ++unknownFaceWarnings;
}

TEST_F(FontRegistryTest, UnknownNamesFallBackToFiraSansWithOneWarning) {
  unknownFaceWarnings = 0;
  QtMessageHandler previous = qInstallMessageHandler(countUnknownFaceWarnings);
  QFont first = registry.resolve(font("No Such Face", 12))->font;
  registry.resolve(font("No Such Face", 13));
  registry.resolve(font("No Such Face", 14));
  qInstallMessageHandler(previous);
  EXPECT_EQ(unknownFaceWarnings, 1);
  EXPECT_EQ(postScriptNameOf(first), QStringLiteral("FiraSans-Regular"));
}

TEST_F(FontRegistryTest, RegisteringAgainAddsNothing) {
  std::size_t files = registry.registeredFileCount();
  int families = QFontDatabase::families().size();
  EXPECT_TRUE(registry.registerFontFile(vellox_qt_test::bundledFontPath("FiraSans-Regular.ttf")));
  EXPECT_EQ(registry.registeredFileCount(), files);
  EXPECT_EQ(QFontDatabase::families().size(), families);
}

// Registering in the background returns at once; the next call of the registry, whatever it is,
// finds every face of the files there, and files that are not fonts are skipped as one by one.
TEST_F(FontRegistryTest, FacesRegisteredInTheBackgroundAreThereForTheNextCall) {
  // The copy is a file of its own, not registered before; Qt keeps reading it, so its folder
  // stays until the tests end.
  static QTemporaryDir folder;
  const QString copy = folder.filePath(QStringLiteral("BackgroundCopy.ttf"));
  ASSERT_TRUE(QFile::copy(vellox_qt_test::bundledFontPath("FiraCode-Bold.ttf"), copy));
  const QString damaged = folder.filePath(QStringLiteral("BackgroundDamaged.ttf"));
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a font");
  file.close();
  const std::size_t files = registry.registeredFileCount();

  registry.registerFontFilesInBackground({damaged, copy, folder.filePath(QStringLiteral("Missing.ttf"))});
  EXPECT_EQ(registry.registeredFileCount(), files + 1);
  const auto face = registry.registeredFace(QStringLiteral("FiraCode-Bold"));
  ASSERT_TRUE(face.has_value());
  EXPECT_EQ(face->family, QStringLiteral("Fira Code"));
  EXPECT_EQ(postScriptNameOf(registry.resolve(font("FiraCode-Bold"))->font), QStringLiteral("FiraCode-Bold"));
  registry.awaitRegistration();
  // Once registered, the same file is not added again.
  EXPECT_TRUE(registry.registerFontFile(copy));
  EXPECT_EQ(registry.registeredFileCount(), files + 1);
}

TEST_F(FontRegistryTest, DamagedAndMissingFilesAreSkipped) {
  QTemporaryDir folder;
  QString damaged = folder.filePath(QStringLiteral("Damaged.ttf"));
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  static const char notAFont[] = "\x00\x01\x00\x00 not really a font";
  file.write(notAFont, sizeof notAFont - 1);
  file.close();
  std::size_t files = registry.registeredFileCount();
  EXPECT_FALSE(registry.registerFontFile(damaged));
  EXPECT_FALSE(registry.registerFontFile(folder.filePath(QStringLiteral("Missing.ttf"))));
  EXPECT_EQ(registry.registeredFileCount(), files);
  EXPECT_FALSE(vellox_qt::readFontFileInfo(QByteArray()).has_value());
}

TEST_F(FontRegistryTest, SizesArePointsOfTheReferenceKeptWithFractions) {
  auto regular = registry.resolve(font("FiraSans-Regular", 14.5f));
  EXPECT_EQ(regular->font.pointSizeF(), 14.5);
  EXPECT_DOUBLE_EQ(QRawFont::fromFont(regular->font).pixelSize() / vellox_qt::referenceUnitsPerPoint, 14.5);
  // Twice the size, twice the advance: no size is rounded to whole points.
  auto doubled = registry.resolve(font("FiraSans-Regular", 29));
  QString caption = QStringLiteral("Untitled Element");
  EXPECT_NEAR(QFontMetricsF(doubled->font).horizontalAdvance(caption) / 2,
              QFontMetricsF(regular->font).horizontalAdvance(caption), 0.05 * vellox_qt::referenceUnitsPerPoint);

  // A 13-point caption has one advance through the reference, with or without naming it.
  QFont captionFont = registry.resolve(font("FiraSans-Regular", 13))->font;
  qreal reference = QFontMetricsF(captionFont, &vellox_qt::FontRegistry::referenceDevice()).horizontalAdvance(caption) /
                    vellox_qt::referenceUnitsPerPoint;
  EXPECT_NEAR(QFontMetricsF(captionFont).horizontalAdvance(caption) / vellox_qt::referenceUnitsPerPoint, reference,
              0.01);
  EXPECT_GT(reference, 13 * 5);
  EXPECT_LT(reference, 13 * 10);
}

TEST_F(FontRegistryTest, ResolvedFontsAreMadeOncePerValue) {
  auto first = registry.resolve(font("FiraCode-Regular", 11));
  EXPECT_EQ(registry.resolve(font("FiraCode-Regular", 11)).get(), first.get());
  EXPECT_NE(registry.resolve(font("FiraCode-Regular", 12)).get(), first.get());
}

// Threads that lay out texts at once each get a font of their own, made once per thread and
// sharing no data with another thread's: Qt keeps a font's engines for one thread at a time.
TEST_F(FontRegistryTest, EachThreadResolvesFontsOfItsOwn) {
  const vellox::Font caption = font("FiraSans-Regular", 13);
  auto here = registry.resolve(caption);
  std::shared_ptr<const vellox_qt::ResolvedFont> there;
  std::shared_ptr<const vellox_qt::ResolvedFont> thereAgain;
  std::thread helper([&] {
    there = registry.resolve(caption);
    thereAgain = registry.resolve(caption);
  });
  helper.join();
  ASSERT_TRUE(there && thereAgain);
  EXPECT_EQ(thereAgain.get(), there.get());
  EXPECT_NE(there.get(), here.get());
  EXPECT_FALSE(there->font.isCopyOf(here->font));
  // The same font all the same.
  EXPECT_EQ(there->font, here->font);
  EXPECT_EQ(postScriptNameOf(there->font), QStringLiteral("FiraSans-Regular"));
  EXPECT_EQ(registry.resolve(caption).get(), here.get());
}

TEST(StylisticFeatureTags, FollowTheAlternatesInOrder) {
  using vellox::FontStylisticAlternate;
  vellox::Font alternates(vellox::FontName("FiraCode-Regular"), 12, std::nullopt,
                          {FontStylisticAlternate::three, FontStylisticAlternate::one, FontStylisticAlternate::three,
                           FontStylisticAlternate::twenty});
  EXPECT_EQ(vellox_qt::stylisticFeatureTags(alternates),
            (QStringList{QStringLiteral("ss03"), QStringLiteral("ss01"), QStringLiteral("ss03"), QStringLiteral("ss20")}));
  EXPECT_TRUE(vellox_qt::stylisticFeatureTags(font("FiraCode-Regular")).isEmpty());
}

}  // namespace
