#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace panewerk {

// Why a document could not be made, read or written, as the document layer reports and presents
// it: the alert's message and informative text, and the buttons that offer recovery (none: the
// alert has only OK). The attempter is given the index of the button chosen and answers whether
// it recovered; it takes no part in equality.
struct DocumentError {
  std::string domain;
  std::int64_t code = 0;
  std::string localizedDescription;
  std::string recoverySuggestion = {};
  std::vector<std::string> recoveryOptions = {};
  std::function<bool(std::size_t optionIndex)> recoveryAttempter = {};

  bool operator==(const DocumentError& other) const {
    return domain == other.domain && code == other.code && localizedDescription == other.localizedDescription &&
           recoverySuggestion == other.recoverySuggestion && recoveryOptions == other.recoveryOptions;
  }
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
  // A save under another name, a move or a rename gives the document its new location.
  void setFileUrl(std::optional<std::filesystem::path> url) { fileUrl_ = std::move(url); }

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
