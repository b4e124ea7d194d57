#include "plexa_core/store/DocumentLoadError.h"

#include <type_traits>

#include "plexa_core/services/FormattedString.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_core {

DocumentLoadError DocumentLoadError::fromDeserializationError(const records::RecordTreeDeserializationError& error) {
  using Source = records::RecordTreeDeserializationError;
  return error.visit([](const auto& source) -> DocumentLoadError {
    using Case = std::decay_t<decltype(source)>;
    if constexpr (std::is_same_v<Case, Source::CorruptedData>) {
      return corruptedData();
    } else if constexpr (std::is_same_v<Case, Source::MigrationError>) {
      return upgradeFailed(source.underlyingError);
    } else if constexpr (std::is_same_v<Case, Source::OutdatedSourceSchemaVersion>) {
      return upgradeNotPossible();
    } else if constexpr (std::is_same_v<Case, Source::OutdatedTargetSchemaVersion>) {
      return createdWithNewerAppVersion();
    } else {
      static_assert(std::is_same_v<Case, Source::MigrationCancelled>);
      return upgradeCancelled();
    }
  });
}

std::optional<DocumentLoadErrorTexts> DocumentLoadError::texts() const {
  return visit([](const auto& payload) -> std::optional<DocumentLoadErrorTexts> {
    using Case = std::decay_t<decltype(payload)>;
    if constexpr (std::is_same_v<Case, DocumentLoadErrorUpgradeFailed>) {
      return DocumentLoadErrorTexts{
          {"document.loadError.upgradeFailed.message", "An unexpected error occurred while upgrading the document."},
          {"document.loadError.upgradeFailed.informativeText",
           "The document couldn\u2019t be upgraded. Please contact support for help."}};
    } else if constexpr (std::is_same_v<Case, DocumentLoadErrorCorruptedData>) {
      return DocumentLoadErrorTexts{
          {"document.loadError.corruptedData.message",
           "\u201c%@\u201d couldn\u2019t be opened because it isn\u2019t in the correct format."},
          {"document.loadError.corruptedData.informativeText",
           "The document might be corrupted, truncated, or in an unexpected format."}};
    } else if constexpr (std::is_same_v<Case, DocumentLoadErrorCreatedWithNewerAppVersion>) {
      return DocumentLoadErrorTexts{
          {"document.loadError.createdWithNewerAppVersion.message",
           "\u201c%@\u201d couldn\u2019t be opened because it was saved with a newer version of Plexa."},
          {"document.loadError.createdWithNewerAppVersion.informativeText",
           "Please upgrade to the latest version and try again."}};
    } else if constexpr (std::is_same_v<Case, DocumentLoadErrorUpgradeNotPossible>) {
      return DocumentLoadErrorTexts{
          {"document.loadError.upgradeNotPossible.message",
           "\u201c%@\u201d couldn\u2019t be opened because its format is outdated."},
          {"document.loadError.upgradeNotPossible.informativeText",
           "The document was saved with an older version of Plexa, and it isn\u2019t possible to open it with this "
           "version."}};
    } else {
      return std::nullopt;
    }
  });
}

std::string_view DocumentLoadError::caseName() const {
  return visit([](const auto& payload) -> std::string_view {
    using Case = std::decay_t<decltype(payload)>;
    if constexpr (std::is_same_v<Case, DocumentLoadErrorUpgradeFailed>) return "upgradeFailed";
    else if constexpr (std::is_same_v<Case, DocumentLoadErrorCorruptedData>) return "corruptedData";
    else if constexpr (std::is_same_v<Case, DocumentLoadErrorCreatedWithNewerAppVersion>) return "createdWithNewerAppVersion";
    else if constexpr (std::is_same_v<Case, DocumentLoadErrorUpgradeNotPossible>) return "upgradeNotPossible";
    else return "upgradeCancelled";
  });
}

std::string DocumentLoadError::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("DocumentLoadError").addLabelComponent(caseName());
  if (is<DocumentLoadErrorUpgradeFailed>()) builder.addBodyComponent(as<DocumentLoadErrorUpgradeFailed>().error);
  return builder.build();
}

std::string fillingFileNamePlaceholder(std::string_view format, std::string_view fileName) {
  return fillPlaceholders(format, [&](const FormatPlaceholder& placeholder) -> std::optional<std::string> {
    if (placeholder.kind != FormatPlaceholder::Kind::text) return std::nullopt;
    return std::string(fileName);
  });
}

std::string_view toString(DocumentChange change) {
  switch (change) {
    case DocumentChange::done: return "done";
    case DocumentChange::undone: return "undone";
    case DocumentChange::redone: return "redone";
  }
  return "";
}

}  // namespace plexa_core
