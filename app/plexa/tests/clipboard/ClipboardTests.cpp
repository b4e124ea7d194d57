// The core before Qt: Qt's keyword macros would break its declarations.
#include "../documents/DocumentTestSupport.h"
#include "clipboard/ClipboardPayloadCheck.h"
#include "plexa_app/clipboard/ClipboardController.h"
#include "plexa_app/clipboard/PasteboardTypes.h"
#include "plexa_app/window/DocumentWindowController.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/themes/Theme.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QMimeData>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <utility>
#include <vector>

namespace plexa_app_document_test {
namespace {

using plexa_app::SubDiagramMimeData;

// One element of the universal palette's first type at `frame`.
plexa_model::Diagram oneElementDiagram(plexa_model::GridRect frame) {
  plexa_model::Diagram diagram(plexa_model::Palette::universal());
  plexa_model::ObjectsInsertionSpecification insertion;
  insertion.elementSpecifications.emplace_back(
      plexa_model::Diagram::ElementIdentifier("e"), plexa_model::Palette::universal().elementTypes().front().identifier,
      plexa_model::ElementCaption("Copied"), plexa_model::ElementGeometry(frame, plexa_model::SubGridSize(2, 1)),
      plexa_model::InsertionMode::append());
  plexa_model::insertObjects(diagram, insertion);
  return diagram;
}

std::vector<std::uint8_t> bytesOf(const QByteArray& data) {
  return std::vector<std::uint8_t>(data.begin(), data.end());
}

// A binary property list of `depth` arrays, each holding the next.
std::vector<std::uint8_t> nestedArraysPropertyList(std::uint32_t depth) {
  std::vector<std::uint8_t> bytes = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
  std::vector<std::uint32_t> offsets;
  for (std::uint32_t i = 0; i < depth; ++i) {
    offsets.push_back(static_cast<std::uint32_t>(bytes.size()));
    if (i + 1 == depth) {
      bytes.push_back(0xA0);
    } else {
      bytes.push_back(0xA1);
      bytes.push_back(static_cast<std::uint8_t>((i + 1) >> 8));
      bytes.push_back(static_cast<std::uint8_t>(i + 1));
    }
  }
  const auto tableOffset = static_cast<std::uint64_t>(bytes.size());
  for (std::uint32_t offset : offsets)
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(offset >> shift));
  const auto bigEndian64 = [&bytes](std::uint64_t value) {
    for (int shift = 56; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  };
  bytes.insert(bytes.end(), 6, 0);
  bytes.push_back(4);  // offset size
  bytes.push_back(2);  // reference size
  bigEndian64(depth);
  bigEndian64(0);
  bigEndian64(tableOffset);
  return bytes;
}

class ClipboardTest : public DocumentsTest {
 protected:
  void TearDown() override {
    QGuiApplication::clipboard()->clear();
    DocumentsTest::TearDown();
  }

  // The document of one element at (2, 3, 10, 4), the element copied.
  std::shared_ptr<Document> copyOneElement() {
    std::shared_ptr<Document> document =
        controller().openFile(file("copy.plexa", documentFileBytes(24, oneElementDiagram(plexa_model::GridRect(2, 3, 10, 4)))));
    EXPECT_TRUE(document);
    QCoreApplication::processEvents();
    const auto& canvas = document->presenter()->canvasViewPresenter();
    canvas->selectAll();
    std::optional<plexa_core::ClipboardSubDiagramPayload> payload = canvas->copy();
    EXPECT_TRUE(payload.has_value());
    if (payload) document->clipboardController()->writeSubDiagramPayload(*payload);
    return document;
  }
};

TEST_F(ClipboardTest, ACopyPutsOneItemOfThePrivateTypePDFAndPNGAndDrawsOnlyWhenAskedFromWhatWasCopied) {
  std::shared_ptr<Document> document = copyOneElement();
  const auto* item = dynamic_cast<const SubDiagramMimeData*>(QGuiApplication::clipboard()->mimeData());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->formats(), (QStringList{plexa_app::subDiagramPasteboardType(), "application/pdf", "image/png"}));
  EXPECT_EQ(plexa_app::subDiagramPasteboardType(), "application/x-org.plexa.Plexa.pasteboard.subDiagram");
  EXPECT_EQ(item->drawnPictureCount(), 0);

  // The document changes afterwards; the picture shows the copy.
  const auto& canvas = document->presenter()->canvasViewPresenter();
  canvas->selectAll();
  canvas->delete_();
  ASSERT_TRUE(std::ranges::empty(document->presenter()->store()->state().diagram.allElements()));

  const QByteArray png = item->data("image/png");
  EXPECT_EQ(item->drawnPictureCount(), 1);
  QImage image;
  ASSERT_TRUE(image.loadFromData(png, "PNG"));
  EXPECT_EQ(image.size(), QSize(198, 90));
  for (QPoint corner : {QPoint(0, 0), QPoint(197, 0), QPoint(0, 89), QPoint(197, 89)})
    EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
  // The element's fill, a quarter in from its left edge.
  EXPECT_EQ(image.pixelColor(9 + 45, 45).alpha(), 255);
  EXPECT_EQ(item->data("image/png"), png);
  EXPECT_EQ(item->drawnPictureCount(), 1);

  const QByteArray pdf = item->data("application/pdf");
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_EQ(item->drawnPictureCount(), 2);

  // The private bytes read back as the copy.
  const auto payload = plexa_app::subDiagramPayload(*item);
  ASSERT_TRUE(payload.has_value());
  EXPECT_EQ(payload->payloadIdentifier(), item->payload().payloadIdentifier());
  EXPECT_EQ(std::ranges::distance(payload->subDiagram().allElements()), 1);
}

TEST_F(ClipboardTest, AnItemThatIsNotTheClipboardsDrawsNothingAndAPictureTooLargeForPNGIsNotOffered) {
  std::shared_ptr<Document> document = copyOneElement();
  const auto* onClipboard = dynamic_cast<const SubDiagramMimeData*>(QGuiApplication::clipboard()->mimeData());
  ASSERT_NE(onClipboard, nullptr);
  SubDiagramMimeData elsewhere(onClipboard->payload(),
                               std::make_shared<const plexa_app::ClipboardDrawingResources>(document->clipboardController()->resources()));
  EXPECT_TRUE(elsewhere.data("application/pdf").isEmpty());
  EXPECT_TRUE(elsewhere.data("image/png").isEmpty());
  EXPECT_EQ(elsewhere.drawnPictureCount(), 0);
  EXPECT_FALSE(elsewhere.data(plexa_app::subDiagramPasteboardType()).isEmpty());

  // 2000 units of 18 points: wider than any PNG the writer makes.
  plexa_core::ClipboardSubDiagramPayload wide("p", "d", oneElementDiagram(plexa_model::GridRect(0, 0, 2000, 4)),
                                              plexa_model::Theme::default_());
  SubDiagramMimeData wideItem(wide, std::make_shared<const plexa_app::ClipboardDrawingResources>(
                                        document->clipboardController()->resources()));
  EXPECT_EQ(wideItem.formats(), (QStringList{plexa_app::subDiagramPasteboardType(), "application/pdf"}));
  EXPECT_FALSE(wideItem.hasFormat("image/png"));
}

TEST_F(ClipboardTest, BytesThatAreNoPayloadGiveNone) {
  std::shared_ptr<Document> document = copyOneElement();
  const auto* item = dynamic_cast<const SubDiagramMimeData*>(QGuiApplication::clipboard()->mimeData());
  ASSERT_NE(item, nullptr);
  const std::vector<std::uint8_t> valid = bytesOf(item->data(plexa_app::subDiagramPasteboardType()));
  ASSERT_TRUE(plexa_app::subDiagramPayloadFromBytes(valid).has_value());

  std::vector<std::vector<std::uint8_t>> refused = {{}, nestedArraysPropertyList(5000)};
  for (std::size_t length : {std::size_t{1}, std::size_t{8}, valid.size() / 2, valid.size() - 1})
    refused.emplace_back(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length));
  std::mt19937 random(96);
  for (int i = 0; i < 40; ++i) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(random() % 2000));
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
    // Half of them look like a property list at first sight.
    if (i % 2 == 0 && bytes.size() > 8) std::copy_n("bplist00", 8, bytes.begin());
    refused.push_back(std::move(bytes));
  }
  for (std::size_t i = 0; i < refused.size(); ++i)
    EXPECT_FALSE(plexa_app::subDiagramPayloadFromBytes(refused[i]).has_value()) << "case " << i;

  // Too large to be ours: refused before anything is read.
  std::vector<std::uint8_t> huge(plexa_app::maximumSubDiagramPayloadByteCount + 1);
  std::copy(valid.begin(), valid.end(), huge.begin());
  EXPECT_FALSE(plexa_app::subDiagramPayloadFromBytes(huge).has_value());
}

TEST_F(ClipboardTest, TheClipboardIsDecodedOncePerChangeAndActivationReadsIt) {
  std::shared_ptr<Document> document = copyOneElement();
  const auto* item = dynamic_cast<const SubDiagramMimeData*>(QGuiApplication::clipboard()->mimeData());
  ASSERT_NE(item, nullptr);
  const QByteArray valid = item->data(plexa_app::subDiagramPasteboardType());
  const std::string copiedIdentifier = item->payload().payloadIdentifier();
  const std::int64_t decodes = plexa_app::clipboardPayloadDecodeCount();

  // Our own item gives its payload without decoding.
  ASSERT_TRUE(plexa_app::currentClipboardSubDiagramPayload());
  EXPECT_EQ(plexa_app::clipboardPayloadDecodeCount(), decodes);

  // Another program's copy of the same bytes: the document's activation decodes it once, and
  // every later reader shares that.
  QMainWindow* window = document->documentWindow();
  QApplication::setActiveWindow(nullptr);
  QCoreApplication::processEvents();
  auto* foreign = new QMimeData();
  foreign->setData(plexa_app::subDiagramPasteboardType(), valid);
  QGuiApplication::clipboard()->setMimeData(foreign);
  QApplication::setActiveWindow(window);
  QCoreApplication::processEvents();
  EXPECT_EQ(plexa_app::clipboardPayloadDecodeCount(), decodes + 1);
  const auto first = plexa_app::currentClipboardSubDiagramPayload();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->payloadIdentifier(), copiedIdentifier);
  EXPECT_EQ(plexa_app::currentClipboardSubDiagramPayload(), first);
  EXPECT_EQ(plexa_app::clipboardPayloadDecodeCount(), decodes + 1);

  // A change: decoded anew; damaged bytes give none.
  auto* damaged = new QMimeData();
  damaged->setData(plexa_app::subDiagramPasteboardType(), valid.left(valid.size() / 2));
  QGuiApplication::clipboard()->setMimeData(damaged);
  EXPECT_FALSE(plexa_app::currentClipboardSubDiagramPayload());
  EXPECT_FALSE(plexa_app::currentClipboardSubDiagramPayload());
  EXPECT_EQ(plexa_app::clipboardPayloadDecodeCount(), decodes + 2);

  // Plain text is no payload and costs no decoding.
  QGuiApplication::clipboard()->setText("Order received");
  EXPECT_FALSE(plexa_app::currentClipboardSubDiagramPayload());
  EXPECT_EQ(plexa_app::clipboardPayloadDecodeCount(), decodes + 2);
}

}  // namespace
}  // namespace plexa_app_document_test

namespace plexa_test_paths {
extern const char* const clipboardFuzzSeedsFolder;
}

namespace plexa_app_document_test {
namespace {

// The clipboard fuzz target's seeds: payloads copied from the sample (elements, relationships,
// labels), whole and in part. Run with PLEXA_WRITE_CLIPBOARD_FUZZ_SEEDS=<folder> to write them
// there first (fuzz/clipboard/seeds).
TEST_F(ClipboardTest, EveryFuzzSeedReadsAndWritesBackToTheSameBytes) {
  if (const char* folder = std::getenv("PLEXA_WRITE_CLIPBOARD_FUZZ_SEEDS")) {
    std::shared_ptr<Document> document = controller().openFile(sampleCopy());
    ASSERT_TRUE(document);
    QCoreApplication::processEvents();
    const auto& canvas = document->presenter()->canvasViewPresenter();
    canvas->selectAll();
    const auto whole = canvas->copy();
    ASSERT_TRUE(whole.has_value());
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> seeds = {
        {"sample-all.bplist", whole->clipboardBytes()},
        {"one-element.bplist",
         plexa_core::ClipboardSubDiagramPayload("p", "d", oneElementDiagram(plexa_model::GridRect(2, 3, 10, 4)),
                                                plexa_model::Theme::default_())
             .clipboardBytes()},
    };
    for (const auto& [name, bytes] : seeds) {
      std::ofstream stream(std::filesystem::path(folder) / name, std::ios::binary | std::ios::trunc);
      stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      ASSERT_TRUE(stream.good()) << name;
    }
  }
  std::vector<std::filesystem::path> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(plexa_test_paths::clipboardFuzzSeedsFolder))
    if (entry.is_regular_file()) seeds.push_back(entry.path());
  std::ranges::sort(seeds);
  ASSERT_FALSE(seeds.empty()) << plexa_test_paths::clipboardFuzzSeedsFolder;
  for (const std::filesystem::path& seed : seeds) {
    SCOPED_TRACE(seed.filename().string());
    const std::vector<std::uint8_t> bytes = readDocumentFileBytes(seed);
    EXPECT_TRUE(plexa_app::subDiagramPayloadFromBytes(bytes).has_value());
    EXPECT_EQ(clipboardfuzz::checkClipboardPayloadRead(bytes), "");
  }
}

}  // namespace
}  // namespace plexa_app_document_test
