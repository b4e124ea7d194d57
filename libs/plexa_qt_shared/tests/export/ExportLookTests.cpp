#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "ExportTestSupport.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/DiagramCanvasContent.h"
#include "plexa_core/presenters/Exporter.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_model/types/Palette.h"
#include "plexa_qt_shared/export/PDFExportWriter.h"
#include "plexa_qt_shared/export/PNGExportWriter.h"
#include "plexa_qt_shared/resources/LocalizedObjectStrings.h"
#include "plexa_qt_shared/resources/PlexaFonts.h"
#include "vellox/scene/CanvasBackground.h"
#include "vellox/scene/ContentRenderOperations.h"
#include "vellox_qt/text/QtTextMeasurer.h"

namespace plexa_test_paths {
extern const char* const exportLooksFolder;
}

// Exports must keep their look whatever the writers and the renderer do to be faster: a diagram
// with every element shape, every relationship head, every line style, labels, caption styles
// and the elements' shadows is exported and compared with the pictures the same exports gave
// when these references were made. `PLEXA_WRITE_EXPORT_LOOKS=1` writes the references anew
// (only after checking by eye that the pictures are right).
namespace {
// Named, so that its using-directives stay out of the other tests of a unity batch.
namespace export_look {

namespace fs = std::filesystem;
using namespace plexa_model;
using namespace plexa_qt_shared_test;

constexpr ElementShape lookShapes[] = {ElementShape::rect,    ElementShape::rounded, ElementShape::pill,
                                       ElementShape::ellipse, ElementShape::diamond, ElementShape::hexagon,
                                       ElementShape::octagon, ElementShape::parallelogram, ElementShape::doubled,
                                       ElementShape::sheet,   ElementShape::stack,   ElementShape::block};
constexpr std::int64_t lookColumns = 4;
constexpr std::int64_t lookHeadKindCount = 15;

// Twelve elements, one of each shape, in rows of four; eight relationship types that between
// them put every head at a source and at a target, in the three line styles; a label on each
// relationship; caption and label fonts in every option.
Diagram everyShapeAndHeadDiagram() {
  const ObjectFontOptions fonts[] = {{}, ObjectFontOptions::bold, ObjectFontOptions::italic, ObjectFontOptions::underline,
                                     ObjectFontOptions::code};
  const ElementCaptionAlignment alignments[] = {ElementCaptionAlignment::center, ElementCaptionAlignment::left,
                                                ElementCaptionAlignment::right};
  std::vector<ElementType> elementTypes;
  for (std::size_t i = 0; i < std::size(lookShapes); ++i) {
    ElementTypeAttributes attributes{lookShapes[i], static_cast<ElementColorScheme>(i % 9),
                                     {fonts[i % std::size(fonts)], alignments[i % std::size(alignments)]}};
    attributes.validate(attributes);
    elementTypes.emplace_back(ElementType::Identifier("element-" + std::to_string(i)), std::nullopt, attributes);
  }
  std::vector<RelationshipType> relationshipTypes;
  for (std::int64_t i = 0; i < 8; ++i)
    relationshipTypes.emplace_back(
        RelationshipType::Identifier("relationship-" + std::to_string(i)), std::nullopt,
        RelationshipTypeAttributes{static_cast<RelationshipLineStyle>(i % 3), static_cast<RelationshipHeadKind>((2 * i) % lookHeadKindCount),
                                   static_cast<RelationshipHeadKind>((2 * i + 1) % lookHeadKindCount),
                                   {fonts[static_cast<std::size_t>(i) % std::size(fonts)]}});
  const Palette palette(elementTypes, relationshipTypes);

  ObjectsInsertionSpecification insertion;
  const auto frame = [](std::int64_t i) { return GridRect((i % lookColumns) * 12, (i / lookColumns) * 10, 6, 4); };
  for (std::size_t i = 0; i < std::size(lookShapes); ++i)
    insertion.elementSpecifications.emplace_back(
        Diagram::ElementIdentifier("e" + std::to_string(i)), elementTypes[i].identifier,
        ElementCaption(std::string(toString(lookShapes[i])) + " shape"),
        ElementGeometry(frame(static_cast<std::int64_t>(i)), SubGridSize(2, 1)), InsertionMode::append());
  // Along each row, then down from each element of the first two rows to the one below and to
  // the right (a route with bends).
  struct Link {
    std::int64_t from, to;
    GridRectEdge exit, entry;
  };
  std::vector<Link> links;
  for (std::int64_t i = 0; i < static_cast<std::int64_t>(std::size(lookShapes)); ++i)
    if ((i + 1) % lookColumns != 0) links.push_back({i, i + 1, GridRectEdge::right, GridRectEdge::left});
  links.push_back({0, 5, GridRectEdge::bottom, GridRectEdge::top});
  links.push_back({6, 11, GridRectEdge::bottom, GridRectEdge::top});
  links.push_back({7, 3, GridRectEdge::top, GridRectEdge::bottom});
  for (std::size_t k = 0; k < links.size(); ++k) {
    const Link& link = links[k];
    const std::string name = std::to_string(k);
    const ElementGeometry& source = insertion.elementSpecifications[static_cast<std::size_t>(link.from)].geometry;
    const ElementGeometry& target = insertion.elementSpecifications[static_cast<std::size_t>(link.to)].geometry;
    Diagram::RelationshipIdentifier relationship("r" + name);
    insertion.relationshipSpecifications.emplace_back(
        relationship, relationshipTypes[k % relationshipTypes.size()].identifier,
        AttachmentSpecification(Diagram::AttachmentIdentifier("s" + name), Diagram::ElementIdentifier("e" + std::to_string(link.from)),
                                AttachmentKind::fixed(ElementAnchor(link.exit))),
        AttachmentSpecification(Diagram::AttachmentIdentifier("t" + name), Diagram::ElementIdentifier("e" + std::to_string(link.to)),
                                AttachmentKind::fixed(ElementAnchor(link.entry))),
        RelationshipGeometry(source.portForAnchor(ElementAnchor(link.exit), GridRectEdgeDirection::outwards),
                             target.portForAnchor(ElementAnchor(link.entry), GridRectEdgeDirection::outwards)),
        InsertionMode::append());
    if (link.exit == GridRectEdge::right)
      insertion.relationshipLabelSpecifications.emplace_back(
          Diagram::RelationshipLabelIdentifier("l" + name), relationship, RelationshipLabelPosition::body,
          RelationshipLabelGeometry(SubGridPoint(source.frame.maxX().value + target.frame.minX().value,
                                                 source.frame.minY().value * 2 + 4),
                                    GridSize(4, 1)),
          RelationshipLabelCaption("label " + name), RelationshipLabelAdjustmentState::default_, InsertionMode::append());
  }
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

template <class Writer>
std::vector<std::uint8_t> exportedLookDiagram(const plexa_core::ExportOptions& options,
                                              Writer writer = Writer(std::make_shared<vellox_qt::QtRenderer>())) {
  plexa_core::Exporter<Writer> exporter(std::move(writer), std::make_shared<vellox_qt::QtTextMeasurer>());
  auto bytes = exporter.export_(everyShapeAndHeadDiagram(), plexa_qt_shared::localizedObjectStrings(),
                                plexa_model::Theme::default_().values(), options);
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<std::uint8_t>{});
}

// The PDF's page as pdftoppm draws it at 144 pixels per inch.
QImage pdfPageImage(const std::vector<std::uint8_t>& pdf) {
  const fs::path folder = fs::temp_directory_path() / ("plexa_export_look_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  writeExportBytes(folder / "page.pdf", pdf);
  runMachineTool("pdftoppm", {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                              QString::fromStdString((folder / "page.pdf").string()),
                              QString::fromStdString((folder / "page").string())});
  QImage image = QImage(QString::fromStdString((folder / "page.png").string())).convertToFormat(QImage::Format_ARGB32);
  fs::remove_all(folder);
  return image;
}

// Anti-aliasing may differ, nothing else: a pixel matches when each channel is within
// `exactTolerance` of the reference's; otherwise it must lie, channel by channel, within
// `edgeTolerance` of the range the reference spans over the pixel and its eight neighbours (an
// edge moved by less than a pixel, or blended otherwise), and such pixels may be at most
// `edgeShare` of the picture. Anything else (a shape, a glyph, a colour missing or moved) fails.
struct LookTolerance {
  int exactTolerance = 2;
  int edgeTolerance = 24;
  double edgeShare = 0.01;
};

struct LookComparison {
  std::int64_t edgePixels = 0;
  std::int64_t foreignPixels = 0;
  QPoint firstForeign{-1, -1};
};

LookComparison compareLooks(const QImage& picture, const QImage& reference, const LookTolerance& tolerance) {
  LookComparison comparison;
  const auto channels = [](QRgb pixel) { return std::array<int, 4>{qRed(pixel), qGreen(pixel), qBlue(pixel), qAlpha(pixel)}; };
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const auto got = channels(picture.pixel(x, y));
      const auto want = channels(reference.pixel(x, y));
      bool exact = true;
      for (int c = 0; c < 4; ++c) exact = exact && std::abs(got[c] - want[c]) <= tolerance.exactTolerance;
      if (exact) continue;
      std::array<int, 4> low{255, 255, 255, 255}, high{0, 0, 0, 0};
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= reference.width() || ny >= reference.height()) continue;
          const auto around = channels(reference.pixel(nx, ny));
          for (int c = 0; c < 4; ++c) {
            low[c] = std::min(low[c], around[c]);
            high[c] = std::max(high[c], around[c]);
          }
        }
      bool edge = true;
      for (int c = 0; c < 4; ++c)
        edge = edge && got[c] >= low[c] - tolerance.edgeTolerance && got[c] <= high[c] + tolerance.edgeTolerance;
      if (edge) {
        ++comparison.edgePixels;
      } else {
        if (comparison.foreignPixels == 0) comparison.firstForeign = QPoint(x, y);
        ++comparison.foreignPixels;
      }
    }
  }
  return comparison;
}

void expectLookKept(const QImage& picture, const std::string& referenceName) {
  ASSERT_FALSE(picture.isNull());
  const fs::path reference = fs::path(plexa_test_paths::exportLooksFolder) / referenceName;
  if (std::getenv("PLEXA_WRITE_EXPORT_LOOKS") != nullptr) {
    ASSERT_TRUE(picture.save(QString::fromStdString(reference.string()), "PNG"));
    GTEST_SKIP() << "wrote " << reference;
  }
  const QImage expected = QImage(QString::fromStdString(reference.string())).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(expected.isNull()) << reference;
  ASSERT_EQ(picture.size(), expected.size());
  const LookTolerance tolerance;
  const LookComparison comparison = compareLooks(picture, expected, tolerance);
  const double pixels = static_cast<double>(picture.width()) * picture.height();
  EXPECT_EQ(comparison.foreignPixels, 0) << referenceName << ": first at (" << comparison.firstForeign.x() << ", "
                                         << comparison.firstForeign.y() << ")";
  EXPECT_LE(static_cast<double>(comparison.edgePixels), tolerance.edgeShare * pixels) << referenceName;
}

TEST(ExportLookTests, ThePngExportsLookAsTheyDid) {
  ensureExportTestApplication();
  struct Case {
    const char* reference;
    bool showGrid;
    bool transparent;
  };
  for (const Case& c : {Case{"every-shape-grid.png", true, false}, Case{"every-shape-transparent.png", false, true}}) {
    SCOPED_TRACE(c.reference);
    expectLookKept(decodedExportPng(exportedLookDiagram<plexa_qt_shared::PNGExportWriter>(
                       plexa_core::ExportOptions::forExport(c.showGrid, c.transparent))),
                   c.reference);
  }
}

// However many threads draw the page (each several parts of it), and with each shadow's picture
// written once.
TEST(ExportLookTests, ThePdfExportLooksAsItDid) {
  ensureExportTestApplication();
  std::optional<std::ptrdiff_t> onePartImages;
  for (std::size_t threads : {1u, 3u, 8u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    const std::vector<std::uint8_t> pdf = exportedLookDiagram<plexa_qt_shared::PDFExportWriter>(
        plexa_core::ExportOptions::forExport(true, false),
        plexa_qt_shared::PDFExportWriter(std::make_shared<vellox_qt::QtRenderer>(), threads));
    expectLookKept(pdfPageImage(pdf), "every-shape-pdf.png");
    const std::string document(pdf.begin(), pdf.end());
    static const std::regex imageObject("/Subtype /Image");
    const std::ptrdiff_t images =
        std::distance(std::sregex_iterator(document.begin(), document.end(), imageObject), std::sregex_iterator());
    if (!onePartImages) onePartImages = images;
    EXPECT_EQ(images, *onePartImages);
  }
}

// A large content's scene is built on several threads, each object asking the one text measurer:
// every shape, head, label and caption style gives the same operations in the same order as on
// one thread.
TEST(ExportLookTests, TheSceneSharedAmongThreadsIsTheSceneOfOneThread) {
  ensureExportTestApplication();
  const Diagram diagram = everyShapeAndHeadDiagram();
  const vellox::CanvasContent content = plexa_core::canvas_content::makeCanvasContent(
      diagram, plexa_qt_shared::localizedObjectStrings(),
      std::make_shared<const ThemeValues>(plexa_model::Theme::default_().values()),
      std::make_shared<const plexa_core::DynamicColorSet>(plexa_core::DynamicColorSet::initial),
      plexa_core::CanvasScaleContext::forExport(1), std::make_shared<vellox_qt::QtTextMeasurer>());
  const vellox::CanvasBackground background(vellox::Color::clear, std::nullopt);
  const std::vector<vellox::Rect> everywhere{vellox::Rect(-1e5F, -1e5F, 2e5F, 2e5F)};
  const std::vector<vellox::RenderOperation> oneThread =
      vellox::generateContentRenderOperations(background, content, everywhere, 1);
  ASSERT_GT(oneThread.size(), std::size(lookShapes));
  for (unsigned threads : {2u, 5u, 8u})
    EXPECT_EQ(vellox::generateContentRenderOperations(background, content, everywhere, threads), oneThread)
        << threads << " threads";
}

// The comparison itself: a moved edge passes, a missing shape does not.
TEST(ExportLookTests, TheComparisonTellsAntiAliasingFromAChangedPicture) {
  QImage reference(40, 20, QImage::Format_ARGB32);
  reference.fill(Qt::white);
  for (int y = 5; y < 15; ++y)
    for (int x = 10; x < 30; ++x) reference.setPixel(x, y, qRgb(20, 40, 200));
  QImage softened = reference;
  for (int y = 5; y < 15; ++y) softened.setPixel(9, y, qRgb(137, 147, 227));
  QImage missing = reference;
  for (int y = 8; y < 12; ++y)
    for (int x = 14; x < 20; ++x) missing.setPixel(x, y, qRgb(255, 255, 255));
  const LookTolerance tolerance;
  const LookComparison same = compareLooks(reference, reference, tolerance);
  EXPECT_EQ(same.edgePixels + same.foreignPixels, 0);
  const LookComparison edge = compareLooks(softened, reference, tolerance);
  EXPECT_EQ(edge.edgePixels, 10);
  EXPECT_EQ(edge.foreignPixels, 0);
  const LookComparison changed = compareLooks(missing, reference, tolerance);
  EXPECT_GT(changed.foreignPixels, 0);
  EXPECT_EQ(changed.firstForeign, QPoint(14, 8));
}

}  // namespace export_look
}  // namespace
