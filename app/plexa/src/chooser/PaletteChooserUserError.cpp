#include "plexa_app/chooser/PaletteChooserUserError.h"

#include <exception>
#include <utility>

#include "plexa_qt_shared/resources/StringTable.h"
#include "reactive/Scheduler.h"

namespace plexa_app {

namespace {

using ChooserDeserializationError = records::RecordTreeDeserializationError;

std::string chooserReadErrorDescription(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return {};
  }
}

}  // namespace

PaletteChooserUserError::PaletteChooserUserError(plexa_core::PaletteChooserError error,
                                                 UserErrorMailReporter mailReporter)
    : error_(std::move(error)), mailReporter_(std::move(mailReporter)) {}

const records::RecordTreeDeserializationError* PaletteChooserUserError::deserializationError() const {
  const auto* failed = error_.loadPalette.getIf<plexa_core::PaletteChooserLoadPaletteError::DeserializationFailed>();
  return failed ? &failed->error.underlyingError : nullptr;
}

bool PaletteChooserUserError::offersRecovery() const {
  const ChooserDeserializationError* error = deserializationError();
  return error && (error->is<ChooserDeserializationError::MigrationError>() ||
                   error->is<ChooserDeserializationError::MigrationCancelled>());
}

std::string PaletteChooserUserError::errorDescription() const {
  using plexa_qt_shared::localizedString;
  if (const auto* read = error_.loadPalette.getIf<plexa_core::PaletteChooserLoadPaletteError::FileReadFailed>())
    return chooserReadErrorDescription(read->error);
  const ChooserDeserializationError* error = deserializationError();
  if (error->is<ChooserDeserializationError::CorruptedData>())
    return localizedString("paletteChooser.error.corruptedData.message",
                           "Couldn’t load a palette from the selected document because it isn’t in the correct format.");
  if (offersRecovery())
    return localizedString("paletteChooser.error.migrationFailure.message",
                           "An unexpected error occurred while loading the palette.");
  return localizedString("paletteChooser.error.mismatchedFormat.message",
                         "Couldn’t load a palette from the selected document because it has an incompatible format.");
}

std::string PaletteChooserUserError::recoverySuggestion() const {
  using plexa_qt_shared::localizedString;
  const ChooserDeserializationError* error = deserializationError();
  if (!error) return {};
  if (error->is<ChooserDeserializationError::CorruptedData>())
    return localizedString("paletteChooser.error.corruptedData.informativeText",
                           "The document might be corrupted, truncated, or in an unexpected format.");
  if (offersRecovery())
    return localizedString("paletteChooser.error.migrationFailure.informativeText", "Please contact support for help.");
  if (error->is<ChooserDeserializationError::OutdatedTargetSchemaVersion>())
    return localizedString("paletteChooser.error.mismatchedFormat.advancedFormat.informativeText",
                           "The document was created with a newer version of Plexa. Please upgrade to the latest "
                           "version and try again.");
  return localizedString("paletteChooser.error.mismatchedFormat.unsupportedFormat.informativeText",
                         "The document was saved with an older version of Plexa, and it isn’t possible to use it "
                         "with this version.");
}

std::vector<std::string> PaletteChooserUserError::recoveryOptions() const {
  using plexa_qt_shared::localizedString;
  if (!offersRecovery()) return {};
  return {localizedString("paletteChooser.error.migrationFailure.buttons.contactSupport", "Contact Support"),
          localizedString("paletteChooser.error.migrationFailure.buttons.cancel", "Cancel")};
}

bool PaletteChooserUserError::attemptRecovery(std::size_t optionIndex) const {
  if (!offersRecovery()) return false;
  if (optionIndex == 0 && mailReporter_)
    reactive::mainQueueScheduler()->schedule(
        [reporter = mailReporter_, details = debugDescription()] { reporter(details); });
  return true;
}

std::string PaletteChooserUserError::debugDescription() const {
  if (const ChooserDeserializationError* error = deserializationError())
    return "PaletteChooserError.loadPalette(deserializationFailed(" + error->debugDescription() + "))";
  return "PaletteChooserError.loadPalette(fileReadFailed(" + errorDescription() + "))";
}

}  // namespace plexa_app
