#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/presenters/ExportSheetBarItem.h"
#include "plexa_core/presenters/ExportSheetPanePresenters.h"
#include "plexa_core/presenters/ExportSheetPaneState.h"
#include "signalwerk/SanitizingMutableProperty.h"

namespace plexa_core {

// The presenter of a pane as the application's pane views see it.
class ExportSheetPanePresenter {
 public:
  using PDF = std::shared_ptr<ExportSheetPDFPanePresenter>;
  using Image = std::shared_ptr<ExportSheetImagePanePresenter>;

  static ExportSheetPanePresenter pdf(PDF presenter) { return ExportSheetPanePresenter(std::move(presenter)); }
  static ExportSheetPanePresenter image(Image presenter) { return ExportSheetPanePresenter(std::move(presenter)); }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(case_);
  }
  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&case_);
  }

  bool operator==(const ExportSheetPanePresenter&) const = default;

 private:
  using Case = std::variant<PDF, Image>;
  explicit ExportSheetPanePresenter(Case value) : case_(std::move(value)) {}
  Case case_;
};

// One pane of the sheet.
class ExportSheetPane {
 public:
  struct PDF {
    std::shared_ptr<ExportSheetPDFPanePresenter> presenter;
    bool operator==(const PDF&) const = default;
  };
  struct Image {
    std::shared_ptr<ExportSheetImagePanePresenter> presenter;
    ExportSheetImageBarItemVariant variant;
    bool operator==(const Image&) const = default;
  };

  static ExportSheetPane pdf(std::shared_ptr<ExportSheetPDFPanePresenter> presenter) {
    return ExportSheetPane(PDF{std::move(presenter)});
  }
  static ExportSheetPane image(std::shared_ptr<ExportSheetImagePanePresenter> presenter,
                               ExportSheetImageBarItemVariant variant) {
    return ExportSheetPane(Image{std::move(presenter), variant});
  }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(case_);
  }
  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&case_);
  }

  ExportSheetBarItem barItem() const;
  ExportSheetPanePresenter presenter() const;
  ExportSheetFormat format() const;

  bool operator==(const ExportSheetPane&) const = default;

 private:
  using Case = std::variant<PDF, Image>;
  explicit ExportSheetPane(Case value) : case_(std::move(value)) {}
  Case case_;
};

// The options of the chosen pane when the sheet was committed.
class ExportSheetPaneSnapshot {
 public:
  static ExportSheetPaneSnapshot pdf(ExportSheetPDFPaneState state) { return ExportSheetPaneSnapshot(state); }
  static ExportSheetPaneSnapshot image(ExportSheetImagePaneState state) { return ExportSheetPaneSnapshot(state); }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(case_);
  }
  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&case_);
  }

  bool operator==(const ExportSheetPaneSnapshot&) const = default;

 private:
  using Case = std::variant<ExportSheetPDFPaneState, ExportSheetImagePaneState>;
  explicit ExportSheetPaneSnapshot(Case value) : case_(value) {}
  Case case_;
};

// How the sheet ended.
class ExportSheetCommand {
 public:
  struct Commit {
    ExportSheetPaneSnapshot snapshot;
    bool operator==(const Commit&) const = default;
  };
  struct Cancel {
    bool operator==(const Cancel&) const = default;
  };

  static ExportSheetCommand commit(ExportSheetPaneSnapshot snapshot) { return ExportSheetCommand(Commit{snapshot}); }
  static ExportSheetCommand cancel() { return ExportSheetCommand(Cancel{}); }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(case_);
  }
  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&case_);
  }

  bool operator==(const ExportSheetCommand&) const = default;

 private:
  using Case = std::variant<Commit, Cancel>;
  explicit ExportSheetCommand(Case value) : case_(std::move(value)) {}
  Case case_;
};

// The export sheet's model: one pane per format, in the order given, and the selected pane, both
// remembered in the preferences so the next sheet opens on the pane and with the options chosen
// last, committed or not. Main thread only.
class ExportSheetPresenter {
 public:
  // `orderedFormats` must not be empty. A stored pane index outside the panes selects the first
  // pane and stays stored until the user picks one.
  ExportSheetPresenter(const std::vector<ExportSheetFormat>& orderedFormats, std::string_view systemVersionString,
                       std::shared_ptr<PreferencesRepository> preferencesRepository);
  ExportSheetPresenter(const ExportSheetPresenter&) = delete;
  ExportSheetPresenter& operator=(const ExportSheetPresenter&) = delete;

  // Set by the export flow.
  std::function<void(const ExportSheetCommand&)> didPerformCommandCallback;

  const std::vector<ExportSheetPane>& panes() const { return panes_; }
  // The pane bar shows the pane at this index and sets it when the user picks a pane; every later
  // value is stored. Any value outside the panes becomes 0.
  signalwerk::SanitizingMutableProperty<std::int64_t>& selectedPaneIndexProperty() { return selectedPaneIndexProperty_; }

  const ExportSheetPane& selectedPane() const;
  std::vector<ExportSheetBarItem> barItems() const;
  std::vector<ExportSheetPanePresenter> panePresenters() const;

  void cancel();
  // Hands on the selected pane's stored options.
  void commit();

 private:
  std::vector<ExportSheetPane> panes_;
  signalwerk::SanitizingMutableProperty<std::int64_t> selectedPaneIndexProperty_;
};

}  // namespace plexa_core
