// The core before any Qt header: Qt's keyword macros would break its declarations.
#include "plexa_app/handoff/NewDocumentActivity.h"

#include "plexa_app/documents/DocumentController.h"
#include "plexa_app/strings/LocalizedRecords.h"
#include "plexa_qt_shared/resources/StringTable.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace plexa_app {

namespace {

template <class Value>
const Value* userActivityEntry(const std::optional<UserActivityInfo>& userInfo, const std::string& key) {
  if (!userInfo) return nullptr;
  auto found = userInfo->find(key);
  if (found == userInfo->end()) return nullptr;
  return std::get_if<Value>(&found->second);
}

}  // namespace

std::optional<plexa_core::NewDocumentActivityPaletteSource> newDocumentActivitySource(
    std::string_view activityType, const std::optional<UserActivityInfo>& userInfo) {
  using plexa_core::NewDocumentActivityPaletteSource;
  if (activityType == newDocumentWithPalettePresetActivityType) {
    if (const auto* name = userActivityEntry<std::string>(userInfo, std::string(plexa_qt_shared::presetStringUserInfoKey)))
      return NewDocumentActivityPaletteSource::preset(*name);
  } else if (activityType == newDocumentWithExistingPaletteActivityType) {
    if (const auto* bytes = userActivityEntry<std::vector<std::uint8_t>>(userInfo, std::string(plexa_qt_shared::templateDocumentDataUserInfoKey)))
      return NewDocumentActivityPaletteSource::templateDocument(*bytes);
  }
  return std::nullopt;
}

std::string NewDocumentActivityUserError::errorDescription() const {
  using plexa_qt_shared::localizedString;
  if (error_.is<plexa_core::NewDocumentActivityError::InvalidPalettePreset>())
    return localizedString("userActivity.newDocument.error.invalidPalettePreset.message",
                           "Couldn\u2019t create a new document with the provided palette preset.");
  return localizedString("userActivity.newDocument.error.templateDocumentLoadFailure.message",
                         "Couldn\u2019t create a new document with the palette from the provided template document.");
}

std::string NewDocumentActivityUserError::recoverySuggestion() const {
  using plexa_qt_shared::localizedString;
  if (error_.is<plexa_core::NewDocumentActivityError::InvalidPalettePreset>())
    return localizedString("userActivity.newDocument.error.invalidPalettePreset.informativeText",
                           "The preset value wasn\u2019t specified or is invalid.");
  return localizedString("userActivity.newDocument.error.templateDocumentLoadFailure.informativeText",
                         "The template document might be corrupted or in an incompatible format.");
}

void presentNewDocumentActivityError(const NewDocumentActivityUserError& error) {
  auto* alert = new QMessageBox(QMessageBox::Warning, QString(), QString::fromStdString(error.errorDescription()),
                                QMessageBox::Ok, QApplication::activeWindow());
  alert->setInformativeText(QString::fromStdString(error.recoverySuggestion()));
  alert->setWindowModality(Qt::ApplicationModal);
  alert->setAttribute(Qt::WA_DeleteOnClose);
  // Shown without waiting for the answer (open() would make it modal to one window only).
  alert->show();
}

NewDocumentActivityContinuation::NewDocumentActivityContinuation(DocumentController& documentController,
                                                                 ErrorPresenter presentError)
    : documentController_(documentController),
      presentError_(presentError ? std::move(presentError) : ErrorPresenter(presentNewDocumentActivityError)) {}

NewDocumentActivityContinuation::~NewDocumentActivityContinuation() = default;

plexa_core::NewDocumentActivityFlowPresenter& NewDocumentActivityContinuation::flowPresenter() {
  if (!flowPresenter_) {
    flowPresenter_ = std::make_unique<plexa_core::NewDocumentActivityFlowPresenter>(localizedPalettePresetTypeTitles());
    flowPresenter_->wantsCloseOpenPanel = [this] {
      if (QWidget* panel = documentController_.presentedOpenPanel()) panel->close();
    };
    flowPresenter_->wantsCreateDocumentCallback = [this](const plexa_model::Palette& palette) {
      documentController_.createNewDocument(palette);
    };
    flowPresenter_->wantsPresentErrorCallback = [this](const plexa_core::NewDocumentActivityError& error) {
      presentError_(NewDocumentActivityUserError(error));
    };
  }
  return *flowPresenter_;
}

bool NewDocumentActivityContinuation::continueUserActivity(std::string_view activityType,
                                                           const std::optional<UserActivityInfo>& userInfo) {
  std::optional<PreparedNewDocumentActivity> prepared = prepareUserActivity(activityType, userInfo);
  if (!prepared) return false;
  prepared->run();
  return true;
}

std::optional<PreparedNewDocumentActivity> NewDocumentActivityContinuation::prepareUserActivity(
    std::string_view activityType, const std::optional<UserActivityInfo>& userInfo) {
  std::optional<plexa_core::NewDocumentActivityPaletteSource> source = newDocumentActivitySource(activityType, userInfo);
  if (!source) return std::nullopt;
  return PreparedNewDocumentActivity(*this, flowPresenter().makePalette(*source));
}

bool PreparedNewDocumentActivity::opensDocument() const {
  return std::holds_alternative<plexa_model::Palette>(outcome_);
}

std::string PreparedNewDocumentActivity::failureReason() const {
  const auto* error = std::get_if<plexa_core::NewDocumentActivityError>(&outcome_);
  if (error == nullptr) return {};
  const NewDocumentActivityUserError userError(*error);
  return userError.errorDescription() + " " + userError.recoverySuggestion();
}

void PreparedNewDocumentActivity::run() const { continuation_->flowPresenter().finish(outcome_); }

}  // namespace plexa_app
