#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAbstractFileIconProvider;
class QWidget;

namespace panewerk {

// A window (a sheet or panel of a document's) holding changes not yet applied sets this property
// to true for as long as it does: a quit or Close All stops there rather than closing them away.
inline constexpr const char* holdsUnkeptChangesProperty = "panewerkHoldsUnkeptChanges";

// A question or message about a document. The button at `defaultButton` (the first unless said
// otherwise) answers Return, the last one answers Escape when `lastButtonCancels` is set.
struct DocumentAlert {
  enum class Style { informational, warning };

  std::string message;
  std::string informativeText;
  std::vector<std::string> buttons;
  Style style = Style::warning;
  bool lastButtonCancels = true;
  std::size_t defaultButton = 0;

  bool operator==(const DocumentAlert&) const = default;
};

// What the Save panel offers: a suggested file name and the file type it writes.
struct DocumentSavePanel {
  std::string title;
  std::filesystem::path directory;
  std::string suggestedFileName;
  // "Plexa Diagram (*.plexa)".
  std::string nameFilter;
  // Appended to a chosen name without it ("plexa").
  std::string defaultSuffix;

  bool operator==(const DocumentSavePanel&) const = default;
};

// The Open panel: one file of the filter, and optionally a button for a new document instead.
struct DocumentOpenPanel {
  std::filesystem::path directory;
  std::string nameFilter;
  std::optional<std::string> newDocumentButtonTitle;

  bool operator==(const DocumentOpenPanel&) const = default;
};

// Every question the document layer asks a person, so that the flows run in tests without one.
// Alerts and the Save panel answer before returning (window-modal on the window when there is
// one); the Open panel stays on screen without blocking and answers through its callbacks.
class DocumentDialogRunner {
 public:
  struct OpenPanelAnswers {
    std::function<void(const std::filesystem::path&)> fileChosen;
    std::function<void()> newDocumentChosen;
    // Also after either answer: the panel is gone.
    std::function<void()> dismissed;
  };

  virtual ~DocumentDialogRunner();

  // The index of the button chosen; Escape or closing the alert gives the last button when it
  // cancels, else the first.
  virtual std::size_t runAlert(const DocumentAlert& alert, QWidget* window) = 0;
  // The file chosen, none when cancelled.
  virtual std::optional<std::filesystem::path> runSavePanel(const DocumentSavePanel& panel, QWidget* window) = 0;
  // Shows the Open panel and returns it (it deletes itself once dismissed).
  virtual QWidget* presentOpenPanel(const DocumentOpenPanel& panel, OpenPanelAnswers answers) = 0;
  // The alert, panel or other modal window of the application's on screen now (over any window),
  // none when there is none: a quit or Close All puts no question over it.
  virtual QWidget* modalWindowOnScreen() const { return nullptr; }
  // Brings the window (an alert, a panel, a sheet) forward, with the window it stands on.
  virtual void bringForward(QWidget& window);
};

// The icons and kinds of files that the file panels show, told by a file's name and kind alone:
// a panel never opens a file of the folder it lists to guess its type, as one that waits for the
// kernel (a link to /proc/kmsg) or a FIFO put there meanwhile would hold the application still.
// Every file panel takes this one; it lasts as long as the application.
QAbstractFileIconProvider* fileIconProviderByName();

// The real dialogs: QMessageBox and Qt's own QFileDialog (not the desktop's, so that the Open
// panel can carry its New Document button).
class QtDocumentDialogRunner final : public DocumentDialogRunner {
 public:
  std::size_t runAlert(const DocumentAlert& alert, QWidget* window) override;
  std::optional<std::filesystem::path> runSavePanel(const DocumentSavePanel& panel, QWidget* window) override;
  QWidget* presentOpenPanel(const DocumentOpenPanel& panel, OpenPanelAnswers answers) override;
  QWidget* modalWindowOnScreen() const override;
  void bringForward(QWidget& window) override;
};

}  // namespace panewerk
