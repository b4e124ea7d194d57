#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "panewerk/document/DocumentWithInitHooks.h"

namespace panewerk_document_tests {

using panewerk::DocumentError;
using panewerk::DocumentWithInitHooks;

// Records what ran; its read and preparation fail when told to.
class RecordingDocument : public DocumentWithInitHooks {
 public:
  std::optional<DocumentError> failure;
  std::vector<std::string> calls;

 protected:
  Result prepareNewDocument(const std::string& typeName) override {
    calls.push_back("prepare " + typeName);
    return outcome();
  }
  Result readFromUrl(const std::filesystem::path& contentsUrl, const std::string& typeName) override {
    calls.push_back("read " + contentsUrl.string() + " " + typeName);
    return outcome();
  }
  void didInitWithType(const std::string& typeName) override { calls.push_back("didInitWithType " + typeName); }
  void didInitWithContents(const std::filesystem::path& contentsUrl, const std::string& typeName) override {
    calls.push_back("didInitWithContents " + contentsUrl.string() + " " + typeName);
  }
  void didInitFor(const std::optional<std::filesystem::path>& documentUrl, const std::filesystem::path& contentsUrl,
                  const std::string& typeName) override {
    calls.push_back("didInitFor " + (documentUrl ? documentUrl->string() : std::string("none")) + " " +
                    contentsUrl.string() + " " + typeName);
  }

 private:
  Result outcome() const {
    if (failure) return std::unexpected(*failure);
    return {};
  }
};

const std::string diagramType = "com.example.plexa.diagram";

TEST(DocumentWithInitHooks, EachInitializerRunsItsWorkThenOnlyItsOwnHook) {
  RecordingDocument newDocument;
  ASSERT_TRUE(newDocument.initWithType(diagramType));
  EXPECT_EQ(newDocument.calls, (std::vector<std::string>{"prepare " + diagramType, "didInitWithType " + diagramType}));
  EXPECT_EQ(newDocument.fileUrl(), std::nullopt);
  EXPECT_EQ(newDocument.fileType(), diagramType);

  RecordingDocument opened;
  ASSERT_TRUE(opened.initWithContents("/tmp/a.plexa", diagramType));
  EXPECT_EQ(opened.calls, (std::vector<std::string>{"read /tmp/a.plexa " + diagramType,
                                                    "didInitWithContents /tmp/a.plexa " + diagramType}));
  EXPECT_EQ(opened.fileUrl(), std::filesystem::path("/tmp/a.plexa"));

  RecordingDocument restored;
  ASSERT_TRUE(restored.initFor(std::filesystem::path("/tmp/a.plexa"), "/tmp/autosave.plexa", diagramType));
  EXPECT_EQ(restored.calls, (std::vector<std::string>{"read /tmp/autosave.plexa " + diagramType,
                                                      "didInitFor /tmp/a.plexa /tmp/autosave.plexa " + diagramType}));
  EXPECT_EQ(restored.fileUrl(), std::filesystem::path("/tmp/a.plexa"));

  RecordingDocument untitledRestored;
  ASSERT_TRUE(untitledRestored.initFor(std::nullopt, "/tmp/autosave.plexa", diagramType));
  EXPECT_EQ(untitledRestored.calls.back(), "didInitFor none /tmp/autosave.plexa " + diagramType);
  EXPECT_EQ(untitledRestored.fileUrl(), std::nullopt);
}

TEST(DocumentWithInitHooks, AFailingReadReturnsItsErrorUnchangedAndNoHookRuns) {
  const DocumentError readError{"plexa.document", 3, "The file is damaged."};
  RecordingDocument opened;
  opened.failure = readError;
  const DocumentWithInitHooks::Result result = opened.initWithContents("/tmp/broken.plexa", diagramType);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), readError);
  EXPECT_EQ(opened.calls, (std::vector<std::string>{"read /tmp/broken.plexa " + diagramType}));
  EXPECT_EQ(opened.fileUrl(), std::nullopt);
  EXPECT_EQ(opened.fileType(), "");

  RecordingDocument restored;
  restored.failure = readError;
  ASSERT_FALSE(restored.initFor(std::filesystem::path("/tmp/a.plexa"), "/tmp/broken.plexa", diagramType));
  EXPECT_EQ(restored.calls.size(), 1u);

  RecordingDocument newDocument;
  newDocument.failure = readError;
  const DocumentWithInitHooks::Result created = newDocument.initWithType(diagramType);
  ASSERT_FALSE(created);
  EXPECT_EQ(created.error(), readError);
  EXPECT_EQ(newDocument.calls, (std::vector<std::string>{"prepare " + diagramType}));
}

}  // namespace panewerk_document_tests
