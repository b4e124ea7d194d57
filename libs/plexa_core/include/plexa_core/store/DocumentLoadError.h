#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "plexa_model/format/DocumentSerializer.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "records/serializer/RecordTreeSerializationError.h"

namespace plexa_core {

// A user-visible text: its key in the string tables and the English text beside it.
struct LocalizedTextKey {
  std::string_view key;
  std::string_view englishText;

  bool operator==(const LocalizedTextKey&) const = default;
};

// What the application's alert for a load error says; "%@" in the message stands for the
// document's file name.
struct DocumentLoadErrorTexts {
  LocalizedTextKey message;
  LocalizedTextKey informativeText;

  bool operator==(const DocumentLoadErrorTexts&) const = default;
};

struct DocumentLoadErrorUpgradeFailed {
  // The failing migration step's own error.
  records::RecordTreeUnderlyingError error;
  bool operator==(const DocumentLoadErrorUpgradeFailed&) const = default;
};
struct DocumentLoadErrorCorruptedData {
  bool operator==(const DocumentLoadErrorCorruptedData&) const = default;
};
struct DocumentLoadErrorCreatedWithNewerAppVersion {
  bool operator==(const DocumentLoadErrorCreatedWithNewerAppVersion&) const = default;
};
struct DocumentLoadErrorUpgradeNotPossible {
  bool operator==(const DocumentLoadErrorUpgradeNotPossible&) const = default;
};
struct DocumentLoadErrorUpgradeCancelled {
  bool operator==(const DocumentLoadErrorUpgradeCancelled&) const = default;
};

// Why a document file did not open.
class DocumentLoadError
    : public plexa_model::TaggedUnion<DocumentLoadErrorUpgradeFailed, DocumentLoadErrorCorruptedData,
                                      DocumentLoadErrorCreatedWithNewerAppVersion, DocumentLoadErrorUpgradeNotPossible,
                                      DocumentLoadErrorUpgradeCancelled> {
 public:
  static constexpr std::string_view debugTypeName = "DocumentLoadError";

  // An older document the user agreed to upgrade, whose migration failed.
  static DocumentLoadError upgradeFailed(records::RecordTreeUnderlyingError error) {
    return DocumentLoadError(DocumentLoadErrorUpgradeFailed{std::move(error)});
  }
  // The bytes are no document.
  static DocumentLoadError corruptedData() { return DocumentLoadError(DocumentLoadErrorCorruptedData{}); }
  // Written by a newer format version than this application writes.
  static DocumentLoadError createdWithNewerAppVersion() {
    return DocumentLoadError(DocumentLoadErrorCreatedWithNewerAppVersion{});
  }
  // Older than the oldest version the application can upgrade.
  static DocumentLoadError upgradeNotPossible() { return DocumentLoadError(DocumentLoadErrorUpgradeNotPossible{}); }
  // The user declined the upgrade.
  static DocumentLoadError upgradeCancelled() { return DocumentLoadError(DocumentLoadErrorUpgradeCancelled{}); }

  static DocumentLoadError fromDeserializationError(const records::RecordTreeDeserializationError& error);
  static DocumentLoadError fromDeserializationError(const plexa_model::DocumentDeserializationError& error) {
    return fromDeserializationError(error.underlyingError);
  }

  // The alert's texts; none for a declined upgrade, which closes the document silently.
  std::optional<DocumentLoadErrorTexts> texts() const;
  // Only a failed upgrade offers recovery: writing to support, or closing the document.
  bool offersRecovery() const { return is<DocumentLoadErrorUpgradeFailed>(); }

  bool operator==(const DocumentLoadError& other) const { return sameCaseAndPayload(other); }
  std::string_view caseName() const;
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

// The recovery buttons of a failed upgrade, in this order.
inline constexpr LocalizedTextKey documentLoadErrorContactSupportButton{
    "document.loadError.upgradeFailed.buttons.contactSupport", "Contact Support"};
inline constexpr LocalizedTextKey documentLoadErrorCloseDocumentButton{
    "document.loadError.upgradeFailed.buttons.closeDocument", "Close Document"};

// `format` with every "%@" replaced by `fileName`, in one pass (the shared placeholder filler, so
// "%%" reads "%"): a name that itself holds "%@" stays as it is.
std::string fillingFileNamePlaceholder(std::string_view format, std::string_view fileName);

// What a dispatched action did to the document's edit history; a regular action does nothing.
enum class DocumentChange { done, undone, redone };

std::string_view toString(DocumentChange change);

}  // namespace plexa_core
