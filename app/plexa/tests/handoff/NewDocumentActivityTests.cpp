// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_app/handoff/NewDocumentActivity.h"
#include "plexa_app/strings/LocalizedRecords.h"

#include "../documents/DocumentTestSupport.h"

#include <QApplication>
#include <QMessageBox>

#include <optional>
#include <string>
#include <vector>

namespace plexa_app_document_test {
namespace {

using plexa_app::NewDocumentActivityContinuation;
using plexa_app::NewDocumentActivityUserError;
using plexa_app::UserActivityInfo;
using plexa_core::NewDocumentActivityPaletteSource;

const std::string presetType = "NewDocumentWithPalettePresetIntent";
const std::string templateType = "NewDocumentWithExistingPaletteIntent";

TEST(NewDocumentActivitySourceTest, OnlyWellFormedRequestsGiveASource) {
  const std::vector<std::uint8_t> bytes{1, 2, 3};
  struct Case {
    std::string name;
    std::string type;
    std::optional<UserActivityInfo> userInfo;
    std::optional<std::string> preset;
    std::optional<std::vector<std::uint8_t>> templateBytes;
  };
  const std::vector<Case> cases{
      {"preset", presetType, UserActivityInfo{{"presetString", std::string("flowchart")}}, "flowchart", std::nullopt},
      {"unknown preset name is the flow's to judge", presetType,
       UserActivityInfo{{"presetString", std::string("sepia")}}, "sepia", std::nullopt},
      {"template", templateType, UserActivityInfo{{"templateDocumentData", bytes}}, std::nullopt, bytes},
      {"preset as a number", presetType, UserActivityInfo{{"presetString", std::int64_t{2}}}, std::nullopt,
       std::nullopt},
      {"template as text", templateType, UserActivityInfo{{"templateDocumentData", std::string("abc")}}, std::nullopt,
       std::nullopt},
      {"no user info", presetType, std::nullopt, std::nullopt, std::nullopt},
      {"empty user info", templateType, UserActivityInfo{}, std::nullopt, std::nullopt},
      {"the other type's key", templateType, UserActivityInfo{{"presetString", std::string("flowchart")}},
       std::nullopt, std::nullopt},
      {"unknown type", "NSUserActivityTypeBrowsingWeb", UserActivityInfo{{"presetString", std::string("flowchart")}},
       std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<NewDocumentActivityPaletteSource> source = plexa_app::newDocumentActivitySource(c.type, c.userInfo);
    EXPECT_EQ(source.has_value(), c.preset.has_value() || c.templateBytes.has_value()) << c.name;
    if (!source) continue;
    const auto* preset = source->getIf<NewDocumentActivityPaletteSource::Preset>();
    const auto* templateDocument = source->getIf<NewDocumentActivityPaletteSource::TemplateDocument>();
    EXPECT_EQ(preset ? std::optional<std::string>(preset->name) : std::nullopt, c.preset) << c.name;
    EXPECT_EQ(templateDocument ? std::optional(templateDocument->bytes) : std::nullopt, c.templateBytes) << c.name;
  }
}

class NewDocumentActivityContinuationTest : public DocumentsTest {
 protected:
  NewDocumentActivityContinuation& continuation() {
    if (!continuation_)
      continuation_ = std::make_unique<NewDocumentActivityContinuation>(
          controller(), [this](const NewDocumentActivityUserError& error) {
            presentedErrors.push_back({error.errorDescription(), error.recoverySuggestion()});
          });
    return *continuation_;
  }
  QWidget* showOpenPanel() {
    controller().openDocument();
    QWidget* panel = controller().presentedOpenPanel();
    if (panel != nullptr) panel->show();
    return panel;
  }
  void TearDown() override {
    continuation_.reset();
    DocumentsTest::TearDown();
  }

  std::vector<std::pair<std::string, std::string>> presentedErrors;

 private:
  std::unique_ptr<NewDocumentActivityContinuation> continuation_;
};

TEST_F(NewDocumentActivityContinuationTest, PresetRequestClosesTheOpenDialogAndOpensAFlowchartDocument) {
  QWidget* panel = showOpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->isVisible());
  EXPECT_TRUE(
      continuation().continueUserActivity(presetType, UserActivityInfo{{"presetString", std::string("flowchart")}}));
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(presentedErrors.empty());
  ASSERT_EQ(controller().documents().size(), 1u);
  auto document = std::dynamic_pointer_cast<Document>(controller().documents().front());
  ASSERT_NE(document, nullptr);
  const plexa_model::Palette flowchart = plexa_model::Palette::forPreset(plexa_model::PalettePreset::flowchart,
                                                                         plexa_app::localizedPalettePresetTypeTitles());
  EXPECT_EQ(elementTypeIdentifiers(document->presenter()->store()->state().diagram),
            elementTypeIdentifiers(plexa_model::Diagram(flowchart)));
  EXPECT_NE(elementTypeIdentifiers(plexa_model::Diagram(flowchart)),
            elementTypeIdentifiers(plexa_model::Diagram(plexa_model::Palette::universal())));
}

TEST_F(NewDocumentActivityContinuationTest, TemplateRequestReusesTheTemplatesPalette) {
  const plexa_model::Diagram templateDiagram(plexa_model::Palette::grayscale());
  EXPECT_TRUE(continuation().continueUserActivity(
      templateType, UserActivityInfo{{"templateDocumentData", documentFileBytes(23, templateDiagram)}}));
  ASSERT_EQ(controller().documents().size(), 1u);
  auto document = std::dynamic_pointer_cast<Document>(controller().documents().front());
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(elementTypeIdentifiers(document->presenter()->store()->state().diagram),
            elementTypeIdentifiers(templateDiagram));
}

TEST_F(NewDocumentActivityContinuationTest, UnreadableRequestsAreTakenAndExplained) {
  struct Case {
    std::string type;
    UserActivityInfo userInfo;
    std::string message;
    std::string informativeText;
  };
  const std::vector<Case> cases{
      {templateType, UserActivityInfo{{"templateDocumentData", std::vector<std::uint8_t>{'n', 'o', 't'}}},
       "Couldn\u2019t create a new document with the palette from the provided template document.",
       "The template document might be corrupted or in an incompatible format."},
      {presetType, UserActivityInfo{{"presetString", std::string("Flowchart")}},
       "Couldn\u2019t create a new document with the provided palette preset.",
       "The preset value wasn\u2019t specified or is invalid."},
  };
  for (const Case& c : cases) {
    presentedErrors.clear();
    QWidget* panel = showOpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(continuation().continueUserActivity(c.type, c.userInfo)) << c.message;
    EXPECT_FALSE(panel->isVisible()) << c.message;
    EXPECT_EQ(presentedErrors, (std::vector<std::pair<std::string, std::string>>{{c.message, c.informativeText}}));
    EXPECT_TRUE(controller().documents().empty());
  }
}

TEST_F(NewDocumentActivityContinuationTest, DeclinedRequestsChangeNothing) {
  QWidget* panel = showOpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(continuation().continueUserActivity("SomeOtherIntent", UserActivityInfo{{"presetString", std::string("flowchart")}}));
  EXPECT_FALSE(continuation().continueUserActivity(presetType, std::nullopt));
  EXPECT_FALSE(continuation().continueUserActivity(presetType, UserActivityInfo{{"presetString", 3.0}}));
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(presentedErrors.empty());
  EXPECT_TRUE(controller().documents().empty());
}

TEST_F(NewDocumentActivityContinuationTest, EveryRequestUsesTheOneFlowPresenter) {
  EXPECT_TRUE(
      continuation().continueUserActivity(presetType, UserActivityInfo{{"presetString", std::string("universal")}}));
  plexa_core::NewDocumentActivityFlowPresenter* first = &continuation().flowPresenter();
  EXPECT_TRUE(
      continuation().continueUserActivity(presetType, UserActivityInfo{{"presetString", std::string("grayscale")}}));
  EXPECT_EQ(&continuation().flowPresenter(), first);
  EXPECT_EQ(controller().documents().size(), 2u);
}

TEST_F(NewDocumentActivityContinuationTest, DefaultErrorPresenterShowsAnApplicationModalAlert) {
  NewDocumentActivityContinuation withAlerts(controller());
  EXPECT_TRUE(withAlerts.continueUserActivity(presetType, UserActivityInfo{{"presetString", std::string("none")}}));
  QMessageBox* shown = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) shown = box;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(shown->text().toStdString(), "Couldn\u2019t create a new document with the provided palette preset.");
  EXPECT_EQ(shown->informativeText().toStdString(), "The preset value wasn\u2019t specified or is invalid.");
  shown->close();
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace plexa_app_document_test
