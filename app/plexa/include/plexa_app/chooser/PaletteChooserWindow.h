#pragma once

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/palette/PaletteChooserPresenter.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>

#include "plexa_app/application/PaletteChooser.h"
#include "plexa_app/documents/DocumentLoadUserError.h"
#include "plexa_app/version/UIStyle.h"

class QFrame;
class QMessageBox;

namespace plexa_app {

class ApplicationController;
class PaletteChooserCollectionView;

// The bar under the grid: Cancel and Create at its trailing side, a separator along its top.
class PaletteChooserBottomBarView final : public QWidget {
 public:
  static constexpr int padding = 16;
  static constexpr int buttonSpacing = 10;
  static constexpr int buttonMinWidth = 70;

  explicit PaletteChooserBottomBarView(std::shared_ptr<plexa_core::PaletteChooserPresenter> presenter,
                                       QWidget* parent = nullptr);

  QPushButton& cancelButton() const { return *cancelButton_; }
  QPushButton& createButton() const { return *createButton_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPushButton* cancelButton_;
  QPushButton* createButton_;
  QFrame* separator_;
};

// "Choose Palette": the grid above the bottom bar, fixed in size. Escape and Cancel go through the
// presenter; the close box only hides the window. The grid has the keyboard focus when it shows.
class PaletteChooserWindow final : public QDialog {
 public:
  PaletteChooserWindow(UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteChooserPresenter> presenter);

  PaletteChooserCollectionView& collectionView() const { return *collectionView_; }
  PaletteChooserBottomBarView& bottomBarView() const { return *bottomBarView_; }

  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  std::shared_ptr<plexa_core::PaletteChooserPresenter> presenter_;
  PaletteChooserCollectionView* collectionView_;
  PaletteChooserBottomBarView* bottomBarView_;
};

// The chooser for the application controller: carries out the presenter's requests (create a
// document, the file dialog of Load, an error alert, close).
class PaletteChooserWindowController final : public PaletteChooser {
 public:
  struct Services {
    // Makes and shows a new untitled document with the palette.
    std::function<void(const plexa_model::Palette&)> createDocument;
    // "Contact Support" of a failed upgrade.
    UserErrorMailReporter mailReporter;
  };

  PaletteChooserWindowController(UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteChooserPresenter> presenter,
                                 Services services);
  ~PaletteChooserWindowController() override;

  // The chooser of the running application: its preferences, type titles, documents and mail.
  static std::unique_ptr<PaletteChooserWindowController> make(ApplicationController& applicationController);

  // The file's bytes, or its read error naming the file.
  static plexa_core::PaletteChooserPresenter::FileReadResult readPaletteFile(const std::filesystem::path& path);

  void show() override;
  void endSheetsAndHide() override;

  PaletteChooserWindow& window() const { return *window_; }
  const std::shared_ptr<plexa_core::PaletteChooserPresenter>& presenter() const { return presenter_; }

 private:
  void presentOpenPanel(const plexa_core::PaletteChooserPresenter::FileReadCompletion& completion);
  void presentError(const plexa_core::PaletteChooserError& error);

  std::shared_ptr<plexa_core::PaletteChooserPresenter> presenter_;
  Services services_;
  std::unique_ptr<PaletteChooserWindow> window_;
};

}  // namespace plexa_app
