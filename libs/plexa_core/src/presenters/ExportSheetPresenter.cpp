#include "plexa_core/presenters/ExportSheetPresenter.h"

#include <utility>

#include "plexa_core/preferences/PreferenceKeys.h"
#include "toolwerk/FatalError.h"

namespace plexa_core {

namespace {

std::vector<ExportSheetPane> makeExportSheetPanes(const std::vector<ExportSheetFormat>& orderedFormats,
                                                  std::string_view systemVersionString,
                                                  const std::shared_ptr<PreferencesRepository>& repository) {
  toolwerk::precondition(!orderedFormats.empty(), "An export sheet needs at least one pane");
  std::vector<ExportSheetPane> panes;
  panes.reserve(orderedFormats.size());
  for (ExportSheetFormat format : orderedFormats) {
    if (format == ExportSheetFormat::pdf)
      panes.push_back(ExportSheetPane::pdf(std::make_shared<ExportSheetPDFPanePresenter>(repository)));
    else
      panes.push_back(ExportSheetPane::image(std::make_shared<ExportSheetImagePanePresenter>(repository),
                                             exportSheetImageBarItemVariant(systemVersionString)));
  }
  return panes;
}

}  // namespace

ExportSheetBarItem ExportSheetPane::barItem() const {
  if (const Image* image = getIf<Image>()) return ExportSheetBarItem::image(image->variant);
  return ExportSheetBarItem::pdf();
}

ExportSheetPanePresenter ExportSheetPane::presenter() const {
  if (const Image* image = getIf<Image>()) return ExportSheetPanePresenter::image(image->presenter);
  return ExportSheetPanePresenter::pdf(getIf<PDF>()->presenter);
}

ExportSheetFormat ExportSheetPane::format() const {
  return is<Image>() ? ExportSheetFormat::image : ExportSheetFormat::pdf;
}

ExportSheetPresenter::ExportSheetPresenter(const std::vector<ExportSheetFormat>& orderedFormats,
                                           std::string_view systemVersionString,
                                           std::shared_ptr<PreferencesRepository> preferencesRepository)
    : panes_(makeExportSheetPanes(orderedFormats, systemVersionString, preferencesRepository)),
      selectedPaneIndexProperty_(preferencesRepository->value(preference_keys::exportSheetSelectedPaneIndex()),
                                 [paneCount = static_cast<std::int64_t>(panes_.size())](std::int64_t index) {
                                   return index >= 0 && index < paneCount ? index : std::int64_t{0};
                                 }) {
  // Only the user's later picks are stored: an out-of-range stored index stays as it was until then.
  selectedPaneIndexProperty_.signal().observe(
      [repository = std::move(preferencesRepository)](const std::int64_t& index) {
        repository->setValue(preference_keys::exportSheetSelectedPaneIndex(), index);
      });
}

const ExportSheetPane& ExportSheetPresenter::selectedPane() const {
  return panes_[static_cast<std::size_t>(selectedPaneIndexProperty_.value())];
}

std::vector<ExportSheetBarItem> ExportSheetPresenter::barItems() const {
  std::vector<ExportSheetBarItem> items;
  items.reserve(panes_.size());
  for (const ExportSheetPane& pane : panes_) items.push_back(pane.barItem());
  return items;
}

std::vector<ExportSheetPanePresenter> ExportSheetPresenter::panePresenters() const {
  std::vector<ExportSheetPanePresenter> presenters;
  presenters.reserve(panes_.size());
  for (const ExportSheetPane& pane : panes_) presenters.push_back(pane.presenter());
  return presenters;
}

void ExportSheetPresenter::cancel() {
  if (!didPerformCommandCallback) return;
  auto callback = didPerformCommandCallback;
  callback(ExportSheetCommand::cancel());
}

void ExportSheetPresenter::commit() {
  if (!didPerformCommandCallback) return;
  const ExportSheetPane& pane = selectedPane();
  ExportSheetPaneSnapshot snapshot = pane.is<ExportSheetPane::Image>()
                                         ? ExportSheetPaneSnapshot::image(pane.getIf<ExportSheetPane::Image>()->presenter->state())
                                         : ExportSheetPaneSnapshot::pdf(pane.getIf<ExportSheetPane::PDF>()->presenter->state());
  // Held locally: the callback may release this presenter.
  auto callback = didPerformCommandCallback;
  callback(ExportSheetCommand::commit(snapshot));
}

}  // namespace plexa_core
