#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_cli/documents/DocumentFile.h"
#include "plexa_model/format/DocumentSerializer.h"

namespace plexa_thumbnailer {

// Why a preview or a thumbnail could not be made, with its code (1 to 4) in the domain of its
// kind. A writing failure is the PDF writer's for a preview and the fitting PNG writer's for a
// thumbnail; an image failure is an image that cannot be made of the written data.
template <class Domain>
class QuickLookError {
 public:
  struct DataLoadingFailure {
    std::string reason;
    bool operator==(const DataLoadingFailure&) const = default;
  };
  struct DeserializationFailure {
    plexa_model::DocumentDeserializationError error;
    bool operator==(const DeserializationFailure&) const = default;
  };
  struct WritingFailure {
    std::string reason;
    bool operator==(const WritingFailure&) const = default;
  };
  struct ImageInitFailure {
    std::string reason;
    bool operator==(const ImageInitFailure&) const = default;
  };

  static constexpr std::string_view errorDomain = Domain::errorDomain;

  static QuickLookError dataLoadingFailure(std::string reason) { return QuickLookError(DataLoadingFailure{std::move(reason)}); }
  static QuickLookError deserializationFailure(plexa_model::DocumentDeserializationError error) {
    return QuickLookError(DeserializationFailure{std::move(error)});
  }
  static QuickLookError writingFailure(std::string reason) { return QuickLookError(WritingFailure{std::move(reason)}); }
  static QuickLookError imageInitFailure(std::string reason) { return QuickLookError(ImageInitFailure{std::move(reason)}); }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(case_);
  }
  template <class Case>
  const Case& as() const {
    return std::get<Case>(case_);
  }

  // The case's position plus 1.
  int errorCode() const { return static_cast<int>(case_.index()) + 1; }

  bool operator==(const QuickLookError&) const = default;

 private:
  explicit QuickLookError(std::variant<DataLoadingFailure, DeserializationFailure, WritingFailure, ImageInitFailure> value)
      : case_(std::move(value)) {}

  std::variant<DataLoadingFailure, DeserializationFailure, WritingFailure, ImageInitFailure> case_;
};

struct QuickLookPreviewErrorDomain {
  static constexpr std::string_view errorDomain = "org.plexa.Plexa.QuickLookPreviewError";
};
struct QuickLookThumbnailErrorDomain {
  static constexpr std::string_view errorDomain = "org.plexa.Plexa.QuickLookThumbnailError";
};

using QuickLookPreviewError = QuickLookError<QuickLookPreviewErrorDomain>;
using QuickLookThumbnailError = QuickLookError<QuickLookThumbnailErrorDomain>;

// The error in a few words, for a message line.
template <class Domain>
std::string describe(const QuickLookError<Domain>& error) {
  using Error = QuickLookError<Domain>;
  if (error.template is<typename Error::DataLoadingFailure>())
    return "cannot read: " + error.template as<typename Error::DataLoadingFailure>().reason;
  if (error.template is<typename Error::DeserializationFailure>())
    return plexa_cli::describeDocumentReadFailure(error.template as<typename Error::DeserializationFailure>().error);
  if (error.template is<typename Error::WritingFailure>()) return error.template as<typename Error::WritingFailure>().reason;
  return error.template as<typename Error::ImageInitFailure>().reason;
}

}  // namespace plexa_thumbnailer
