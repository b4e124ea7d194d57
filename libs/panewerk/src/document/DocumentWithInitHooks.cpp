#include "panewerk/document/DocumentWithInitHooks.h"

namespace panewerk {

DocumentWithInitHooks::~DocumentWithInitHooks() = default;

DocumentWithInitHooks::Result DocumentWithInitHooks::prepareNewDocument(const std::string&) { return {}; }

DocumentWithInitHooks::Result DocumentWithInitHooks::initWithType(const std::string& typeName) {
  if (Result prepared = prepareNewDocument(typeName); !prepared) return prepared;
  fileUrl_.reset();
  fileType_ = typeName;
  didInitWithType(typeName);
  return {};
}

DocumentWithInitHooks::Result DocumentWithInitHooks::initWithContents(const std::filesystem::path& contentsUrl,
                                                                      const std::string& typeName) {
  if (Result read = readFromUrl(contentsUrl, typeName); !read) return read;
  fileUrl_ = contentsUrl;
  fileType_ = typeName;
  didInitWithContents(contentsUrl, typeName);
  return {};
}

DocumentWithInitHooks::Result DocumentWithInitHooks::initFor(const std::optional<std::filesystem::path>& documentUrl,
                                                             const std::filesystem::path& contentsUrl,
                                                             const std::string& typeName) {
  if (Result read = readFromUrl(contentsUrl, typeName); !read) return read;
  fileUrl_ = documentUrl;
  fileType_ = typeName;
  didInitFor(documentUrl, contentsUrl, typeName);
  return {};
}

}  // namespace panewerk
