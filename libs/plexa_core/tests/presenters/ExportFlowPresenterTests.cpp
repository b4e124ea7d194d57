#include "plexa_core/presenters/ExportFlowPresenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "../store/LoadedDocumentFixture.h"
#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferenceKeys.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_model/format/DocumentContent.h"

namespace plexa_core {
namespace {

namespace keys = preference_keys;

// An export flow over the store of the small loaded document, recording every signal in order.
class ExportFlowFixture : public ::testing::Test {
 protected:
  // A new flow, subscribed and started; its sheet is the last one presented.
  std::shared_ptr<ExportFlowPresenter> startFlow(std::string systemVersion = "14.2") {
    auto flow = std::make_shared<ExportFlowPresenter>(std::vector{ExportSheetFormat::pdf, ExportSheetFormat::image},
                                                      std::move(systemVersion), store, repository);
    flow->wantsPresentSheetSignal().observe([this](const std::shared_ptr<ExportSheetPresenter>& sheet) {
      events.push_back("present sheet");
      this->sheet = sheet;
    });
    flow->wantsDismissSheetSignal().observe([this](const std::monostate&) { events.push_back("dismiss sheet"); });
    flow->wantsPresentSavePanelSignal().observe([this](const ExportSaveRequest& request) {
      events.push_back("present save panel");
      requests.push_back(request);
    });
    flow->didEndExportFlowSignal().observe([this](const std::monostate&) { events.push_back("end of flow"); });
    flow->start();
    return flow;
  }

  ExportSheetImagePanePresenter& imagePane() const {
    return *sheet->panes().at(1).getIf<ExportSheetPane::Image>()->presenter;
  }
  ExportSheetPDFPanePresenter& pdfPane() const { return *sheet->panes().at(0).getIf<ExportSheetPane::PDF>()->presenter; }

  store_test_support::LoadedDocumentFixture document;
  std::shared_ptr<DocumentStore> store{std::move(document.store)};
  std::shared_ptr<DictionaryPreferencesStore> preferences = std::make_shared<DictionaryPreferencesStore>();
  std::shared_ptr<PreferencesRepository> repository = std::make_shared<PreferencesRepository>(preferences);
  std::shared_ptr<ExportSheetPresenter> sheet;
  std::vector<std::string> events;
  std::vector<ExportSaveRequest> requests;
};

TEST_F(ExportFlowFixture, TheFirstSheetOpensOnThePDFPaneWithTheDefaults) {
  auto flow = startFlow();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(events, std::vector<std::string>{"present sheet"});
  EXPECT_EQ(sheet->selectedPaneIndexProperty().value(), 0);
  EXPECT_EQ(sheet->selectedPane().format(), ExportSheetFormat::pdf);
  EXPECT_EQ(sheet->barItems(), (std::vector{ExportSheetBarItem::pdf(),
                                            ExportSheetBarItem::image(ExportSheetImageBarItemVariant::monterey)}));
  std::vector<ExportSheetPanePresenter> presenters = sheet->panePresenters();
  ASSERT_EQ(presenters.size(), 2u);
  EXPECT_TRUE(presenters[0].is<ExportSheetPanePresenter::PDF>());
  EXPECT_TRUE(presenters[1].is<ExportSheetPanePresenter::Image>());
  EXPECT_FALSE(pdfPane().showGridProperty().value());
  EXPECT_FALSE(imagePane().showGridProperty().value());
  EXPECT_TRUE(imagePane().transparentBackgroundProperty().value());
}

TEST_F(ExportFlowFixture, CommittingTheImagePaneHandsOverACompleteRequest) {
  auto flow = startFlow();
  sheet->selectedPaneIndexProperty().setValue(1);
  imagePane().showGridProperty().setValue(true);
  imagePane().transparentBackgroundProperty().setValue(false);
  sheet->commit();
  EXPECT_EQ(events, (std::vector<std::string>{"present sheet", "dismiss sheet", "present save panel", "end of flow"}));
  ASSERT_EQ(requests.size(), 1u);
  const ExportSaveRequest& request = requests[0];
  EXPECT_EQ(request.format, ExportFormat::png);
  EXPECT_EQ(request.options, ExportOptions::forExport(true, false));
  EXPECT_EQ(request.options.margin(), plexa_model::SubGridScalar{5});
  EXPECT_EQ(request.options.scaleFactor(), 1.0f);
  EXPECT_EQ(request.theme.identifier(), store->state().theme.identifier());
  const plexa_model::GridRect extent = store_test_support::loadedDocumentDiagram().boundingRect();
  EXPECT_EQ(request.diagram.boundingRect(), extent);
  // A later edit of the document leaves the request as it was.
  store->dispatch(DocumentLoadAction{
      plexa_model::DocumentContent(plexa_model::Diagram(store_test_support::loadedDocumentPalette()))});
  EXPECT_NE(store->state().diagram.boundingRect(), extent);
  EXPECT_EQ(request.diagram.boundingRect(), extent);
}

TEST_F(ExportFlowFixture, APDFIsNeverTransparent) {
  repository->setValue(keys::exportSheetImagePaneState(), ExportSheetImagePaneState{false, true});
  repository->setValue(keys::exportSheetPDFPaneState(), ExportSheetPDFPaneState{true});
  auto flow = startFlow();
  sheet->commit();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].format, ExportFormat::pdf);
  EXPECT_EQ(requests[0].options, ExportOptions::forExport(true, false));
}

TEST_F(ExportFlowFixture, CancelDismissesAndEndsWithoutASaveRequest) {
  auto flow = startFlow();
  sheet->cancel();
  EXPECT_EQ(events, (std::vector<std::string>{"present sheet", "dismiss sheet", "end of flow"}));
  EXPECT_TRUE(requests.empty());
}

TEST_F(ExportFlowFixture, TheNextSheetOpensOnThePaneAndOptionsChosenLast) {
  {
    auto flow = startFlow();
    sheet->selectedPaneIndexProperty().setValue(1);
    imagePane().showGridProperty().setValue(true);
    sheet->cancel();
  }
  auto flow = startFlow();
  EXPECT_EQ(sheet->selectedPaneIndexProperty().value(), 1);
  EXPECT_EQ(sheet->selectedPane().format(), ExportSheetFormat::image);
  EXPECT_TRUE(imagePane().showGridProperty().value());
  EXPECT_EQ(imagePane().state(), (ExportSheetImagePaneState{true, true}));
}

TEST_F(ExportFlowFixture, AStoredIndexOutsideThePanesOpensTheFirstAndStaysUntilAPick) {
  for (std::int64_t stored : {2, -1}) {
    repository->setValue(keys::exportSheetSelectedPaneIndex(), stored);
    auto flow = startFlow();
    EXPECT_EQ(sheet->selectedPaneIndexProperty().value(), 0);
    EXPECT_EQ(repository->value(keys::exportSheetSelectedPaneIndex()), stored);
    sheet->selectedPaneIndexProperty().setValue(5);  // sanitized, then stored
    EXPECT_EQ(sheet->selectedPaneIndexProperty().value(), 0);
    EXPECT_EQ(repository->value(keys::exportSheetSelectedPaneIndex()), 0);
  }
}

TEST_F(ExportFlowFixture, ACommandAfterTheFlowIsGoneIsIgnored) {
  auto flow = startFlow();
  flow.reset();
  sheet->commit();
  EXPECT_EQ(events, std::vector<std::string>{"present sheet"});
}

TEST(ExportSheetImageBarItemVariantTests, TheVersionsPrefixChoosesTheArtwork) {
  struct Case {
    std::string version;
    ExportSheetImageBarItemVariant expected;
  };
  const std::vector<Case> cases = {
      {"10.15", ExportSheetImageBarItemVariant::catalina}, {"10.15.7", ExportSheetImageBarItemVariant::catalina},
      {"10.16", ExportSheetImageBarItemVariant::bigSur},   {"11", ExportSheetImageBarItemVariant::bigSur},
      {"11.6.1", ExportSheetImageBarItemVariant::bigSur},  {"110.0", ExportSheetImageBarItemVariant::bigSur},
      {"12.0", ExportSheetImageBarItemVariant::monterey},  {"9.3", ExportSheetImageBarItemVariant::monterey},
      {"14.2", ExportSheetImageBarItemVariant::monterey},  {"", ExportSheetImageBarItemVariant::monterey},
  };
  for (const Case& testCase : cases)
    EXPECT_EQ(exportSheetImageBarItemVariant(testCase.version), testCase.expected) << testCase.version;
}

}  // namespace
}  // namespace plexa_core
