#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace panewerk {

// Why a document could not be made or read, as the document layer reports and presents it.
struct DocumentError {
  std::string domain;
  std::int64_t code = 0;
  std::string localizedDescription;

  bool operator==(const DocumentError&) const = default;
};

// The base of the application's document class. Each of its three ways of making a document
// first does the document's own work (a subclass's read or preparation); only when that
// succeeds does it record the document's location and type and send the matching hook, so that
// a subclass finishes its set-up knowing the document is complete. A failure is returned as the
// subclass reported it, and no hook runs.
//
// The hooks have distinct names: overloaded virtual functions would hide each other in
// subclasses that override only one.
class DocumentWithInitHooks {
 public:
  using Result = std::expected<void, DocumentError>;

  virtual ~DocumentWithInitHooks();

  // A new, untitled document of a type.
  Result initWithType(const std::string& typeName);
  // A document read from a file, which becomes its location.
  Result initWithContents(const std::filesystem::path& contentsUrl, const std::string& typeName);
  // A document for one location (none for an untitled one) with the contents of another file,
  // as when an autosaved copy is restored.
  Result initFor(const std::optional<std::filesystem::path>& documentUrl,
                 const std::filesystem::path& contentsUrl, const std::string& typeName);

  const std::optional<std::filesystem::path>& fileUrl() const { return fileUrl_; }
  const std::string& fileType() const { return fileType_; }

 protected:
  // Makes the empty content of a new document; succeeds unless overridden.
  virtual Result prepareNewDocument(const std::string& typeName);
  // Reads the document's content from a file.
  virtual Result readFromUrl(const std::filesystem::path& contentsUrl, const std::string& typeName) = 0;

  virtual void didInitWithType(const std::string& typeName) {}
  virtual void didInitWithContents(const std::filesystem::path& contentsUrl, const std::string& typeName) {}
  virtual void didInitFor(const std::optional<std::filesystem::path>& documentUrl,
                          const std::filesystem::path& contentsUrl, const std::string& typeName) {}

 private:
  std::optional<std::filesystem::path> fileUrl_;
  std::string fileType_;
};

}  // namespace panewerk
