#include "plexa_app/documents/DocumentTexts.h"

#include "plexa_qt_shared/resources/StringTable.h"

namespace plexa_app {

panewerk::DocumentTexts localizedDocumentTexts() {
  using plexa_qt_shared::localizedString;
  panewerk::DocumentTexts english;
  panewerk::DocumentTexts texts;
  texts.draftName = localizedString("document.draftName", "Untitled Diagram");
  texts.closeMessage = localizedString("document.closeConfirmation.message", english.closeMessage);
  texts.closeInformativeText = localizedString("document.closeConfirmation.informativeText", english.closeInformativeText);
  texts.closeSaveButton = localizedString("document.closeConfirmation.buttons.save", english.closeSaveButton);
  texts.closeDontSaveButton = localizedString("document.closeConfirmation.buttons.dontSave", english.closeDontSaveButton);
  texts.closeCancelButton = localizedString("document.closeConfirmation.buttons.cancel", english.closeCancelButton);
  texts.revertMessage = localizedString("document.revertConfirmation.message", english.revertMessage);
  texts.revertInformativeText =
      localizedString("document.revertConfirmation.informativeText", english.revertInformativeText);
  texts.revertButton = localizedString("document.revertConfirmation.buttons.revert", english.revertButton);
  texts.revertCancelButton = localizedString("document.revertConfirmation.buttons.cancel", english.revertCancelButton);
  texts.changedOnDiskMessage = localizedString("document.changedOnDisk.message", english.changedOnDiskMessage);
  texts.changedOnDiskInformativeText =
      localizedString("document.changedOnDisk.informativeText", english.changedOnDiskInformativeText);
  texts.changedOnDiskSaveAnywayButton =
      localizedString("document.changedOnDisk.buttons.saveAnyway", english.changedOnDiskSaveAnywayButton);
  texts.changedOnDiskCancelButton =
      localizedString("document.changedOnDisk.buttons.cancel", english.changedOnDiskCancelButton);
  texts.writeProtectedMessage = localizedString("document.writeProtected.message", english.writeProtectedMessage);
  texts.writeProtectedInformativeText =
      localizedString("document.writeProtected.informativeText", english.writeProtectedInformativeText);
  texts.writeProtectedSaveAsButton =
      localizedString("document.writeProtected.buttons.saveAs", english.writeProtectedSaveAsButton);
  texts.writeProtectedCancelButton =
      localizedString("document.writeProtected.buttons.cancel", english.writeProtectedCancelButton);
  texts.replaceMessage = localizedString("document.replaceConfirmation.message", english.replaceMessage);
  texts.replaceInformativeText =
      localizedString("document.replaceConfirmation.informativeText", english.replaceInformativeText);
  texts.replaceButton = localizedString("document.replaceConfirmation.buttons.replace", english.replaceButton);
  texts.replaceCancelButton = localizedString("document.replaceConfirmation.buttons.cancel", english.replaceCancelButton);
  texts.saveErrorMessage = localizedString("document.saveError.message", english.saveErrorMessage);
  texts.journalRefusedMessage = localizedString("document.journalRefused.message", english.journalRefusedMessage);
  texts.journalRefusedInformativeText =
      localizedString("document.journalRefused.informativeText", english.journalRefusedInformativeText);
  texts.journalRefusedSaveWithoutCopyButton =
      localizedString("document.journalRefused.buttons.saveWithoutCopy", english.journalRefusedSaveWithoutCopyButton);
  texts.journalRefusedSaveAsButton =
      localizedString("document.journalRefused.buttons.saveAs", english.journalRefusedSaveAsButton);
  texts.journalRefusedCancelButton =
      localizedString("document.journalRefused.buttons.cancel", english.journalRefusedCancelButton);
  texts.folderRefusesNewFilesText =
      localizedString("document.saveError.folderRefusesNewFiles", english.folderRefusesNewFilesText);
  texts.fileLeftCutText = localizedString("document.saveError.fileLeftCut", english.fileLeftCutText);
  texts.fileLeftCutCopyText = localizedString("document.saveError.fileLeftCutCopy", english.fileLeftCutCopyText);
  texts.ownerNotKeptMessage = localizedString("document.ownerNotKept.message", english.ownerNotKeptMessage);
  texts.ownerNotKeptInformativeText =
      localizedString("document.ownerNotKept.informativeText", english.ownerNotKeptInformativeText);
  texts.ownerNotKeptFileGoneInformativeText =
      localizedString("document.ownerNotKept.fileGoneInformativeText", english.ownerNotKeptFileGoneInformativeText);
  texts.groupNotKeptMessage = localizedString("document.groupNotKept.message", english.groupNotKeptMessage);
  texts.ownerAndGroupNotKeptMessage =
      localizedString("document.ownerAndGroupNotKept.message", english.ownerAndGroupNotKeptMessage);
  texts.groupNotKeptInformativeText =
      localizedString("document.groupNotKept.informativeText", english.groupNotKeptInformativeText);
  texts.groupNotKeptFileGoneInformativeText =
      localizedString("document.groupNotKept.fileGoneInformativeText", english.groupNotKeptFileGoneInformativeText);
  texts.ownershipNotKnownMessage = localizedString("document.ownershipNotKnown.message", english.ownershipNotKnownMessage);
  texts.ownershipNotKnownInformativeText =
      localizedString("document.ownershipNotKnown.informativeText", english.ownershipNotKnownInformativeText);
  texts.recoveryCopyFailedMessage = localizedString("document.recoveryCopyFailed.message", english.recoveryCopyFailedMessage);
  texts.recoveryCopyFailedInformativeText =
      localizedString("document.recoveryCopyFailed.informativeText", english.recoveryCopyFailedInformativeText);
  texts.unrecoveredChangesMessage = localizedString("document.unrecoveredChanges.message", english.unrecoveredChangesMessage);
  texts.unrecoveredChangesInformativeText =
      localizedString("document.unrecoveredChanges.informativeText", english.unrecoveredChangesInformativeText);
  texts.recoveredWithoutFileMessage =
      localizedString("document.recoveredWithoutFile.message", english.recoveredWithoutFileMessage);
  texts.recoveredWithoutFileInformativeText =
      localizedString("document.recoveredWithoutFile.informativeText", english.recoveredWithoutFileInformativeText);
  texts.interruptedSaveMessage = localizedString("document.interruptedSave.message", english.interruptedSaveMessage);
  texts.interruptedSaveRestoredText =
      localizedString("document.interruptedSave.restoredText", english.interruptedSaveRestoredText);
  texts.interruptedSaveChangedSinceText =
      localizedString("document.interruptedSave.changedSinceText", english.interruptedSaveChangedSinceText);
  texts.interruptedSaveNotRestoredText =
      localizedString("document.interruptedSave.notRestoredText", english.interruptedSaveNotRestoredText);
  texts.interruptedSaveOpenCopyText =
      localizedString("document.interruptedSave.openCopyText", english.interruptedSaveOpenCopyText);
  texts.interruptedSaveChangedSinceSavedText =
      localizedString("document.interruptedSave.changedSinceSavedText", english.interruptedSaveChangedSinceSavedText);
  texts.interruptedSaveChangedSinceUntitledText = localizedString("document.interruptedSave.changedSinceUntitledText",
                                                                  english.interruptedSaveChangedSinceUntitledText);
  texts.interruptedSaveNotRestoredUntitledText = localizedString("document.interruptedSave.notRestoredUntitledText",
                                                                 english.interruptedSaveNotRestoredUntitledText);
  texts.readErrorMessage = localizedString("document.readError.message", english.readErrorMessage);
  texts.notAFileMessage = localizedString("document.readError.notAFile", english.notAFileMessage);
  texts.changedWhileOpenedText = localizedString("document.readError.changedWhileOpened", english.changedWhileOpenedText);
  texts.tooLargeMessage = localizedString("document.readError.tooLarge", english.tooLargeMessage);
  texts.tooLargeToSaveText = localizedString("document.saveError.tooLarge", english.tooLargeToSaveText);
  texts.missingFileText = localizedString("document.fileError.missingFile", english.missingFileText);
  texts.missingFolderText = localizedString("document.fileError.missingFolder", english.missingFolderText);
  texts.permissionToOpenText = localizedString("document.fileError.permissionToOpen", english.permissionToOpenText);
  texts.noRoomText = localizedString("document.fileError.noRoom", english.noRoomText);
  texts.noMemoryText = localizedString("document.fileError.noMemory", english.noMemoryText);
  texts.readFailedText = localizedString("document.fileError.readFailed", english.readFailedText);
  texts.writeFailedText = localizedString("document.fileError.writeFailed", english.writeFailedText);
  texts.savePanelTitle = localizedString("document.savePanel.title", english.savePanelTitle);
  texts.moveToPanelTitle = localizedString("document.moveToPanel.title", english.moveToPanelTitle);
  texts.renamePanelTitle = localizedString("document.renamePanel.title", english.renamePanelTitle);
  texts.openPanelNewDocumentButton =
      localizedString("document.openPanel.buttons.newDocument", english.openPanelNewDocumentButton);
  texts.nameFilter = localizedString("document.fileType.name", "Plexa Diagram") + " (*.plexa)";
  texts.fileSuffix = "plexa";
  return texts;
}

}  // namespace plexa_app
