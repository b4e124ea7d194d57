#include "plexa_core/presenters/type_editor/BaseTypeEditorActiveFormPresenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plexa_core/presenters/type_editor/ElementTypeEditorActiveFormPresenter.h"
#include "plexa_model/themes/Theme.h"

// The shared behaviour of the forms, through the element form: title drafts, commits with and
// without a handler, resets, and the order of what observers see.

namespace plexa_core {
namespace base_type_editor_form_tests {

using plexa_model::ElementShape;
using plexa_model::ElementTypeAttributes;
using plexa_model::ElementTypeValues;

using Title = std::optional<std::string>;

ElementTypeAttributes attributesWithShapeForFormTests(ElementShape shape) {
  ElementTypeAttributes attributes;
  attributes.shape = shape;
  return attributes;
}

// Everything the form tells, in one log, so the order across properties and signals shows.
class FormFixture : public testing::Test {
 protected:
  explicit FormFixture(ElementTypeValues initial = ElementTypeValues(Title("Task"), ElementTypeAttributes{}))
      : form(std::make_unique<ElementTypeEditorActiveFormPresenter>(std::move(initial),
                                                                    plexa_model::Theme::default_().values())) {
    form->didUpdateTitleSignal().observe([this](const Title& title) {
      log.push_back("title signal " + title.value_or("<none>") + " (committed " + form->values().title.value_or("<none>") + ")");
    });
    form->didUpdateAttributesSignal().observe([this](const ElementTypeAttributes& attributes) {
      log.push_back("attributes signal " + std::string(plexa_model::toString(attributes.shape)));
    });
    form->hasDraftProperty().signal().observe(
        [this](const bool& hasDraft) { log.push_back(hasDraft ? "draft on" : "draft off"); });
    form->titleProperty().signal().observe(
        [this](const Title& title) { log.push_back("title " + title.value_or("<none>")); });
  }

  std::unique_ptr<ElementTypeEditorActiveFormPresenter> form;
  std::vector<std::string> log;
};

TEST_F(FormFixture, TypedTitleStaysADraftUntilEditingEnds) {
  form->updateTitleString("A");
  EXPECT_TRUE(form->hasDraftProperty().value());
  EXPECT_EQ(form->titleProperty().value(), Title("Task"));
  EXPECT_EQ(form->titleStringProperty().value(), "Task");
  EXPECT_EQ(form->draftValues()->title, Title("A"));
  form->updateTitleString("AB");

  form->commitDraft();

  EXPECT_EQ(log, (std::vector<std::string>{"draft on", "draft off", "title AB", "title signal AB (committed AB)"}));
  EXPECT_EQ(form->values().title, Title("AB"));
  EXPECT_FALSE(form->draftValues().has_value());
}

TEST_F(FormFixture, ClearedTitleCommitsNoTitleShownAsEmptyText) {
  form->updateTitleString("");
  form->commitDraft();

  EXPECT_EQ(form->titleProperty().value(), std::nullopt);
  EXPECT_EQ(form->titleStringProperty().value(), "");
  EXPECT_EQ(log.back(), "title signal <none> (committed <none>)");
}

TEST_F(FormFixture, TitleEqualToTheCommittedOneIsADraftButNoChange) {
  form->updateTitleString("Task");
  form->commitDraft();

  EXPECT_EQ(log, (std::vector<std::string>{"draft on", "draft off"}));
}

TEST_F(FormFixture, DiscardDropsTheDraftWithoutASignal) {
  form->updateTitleString("Other");
  form->discardDraft();
  form->commitDraft();  // nothing left to commit

  EXPECT_EQ(log, (std::vector<std::string>{"draft on", "draft off"}));
  EXPECT_EQ(form->values().title, Title("Task"));
}

TEST_F(FormFixture, AnAttributeChangeCommitsAPendingTitleFirst) {
  form->updateTitleString("Step");
  form->setShapeIndex(1);

  EXPECT_EQ(log, (std::vector<std::string>{"draft on", "draft off", "title Step", "title signal Step (committed Step)",
                                           "attributes signal rounded"}));
  EXPECT_EQ(form->values(), ElementTypeValues(Title("Step"), attributesWithShapeForFormTests(ElementShape::rounded)));
}

TEST_F(FormFixture, ARegularTitleUpdateCommitsAtOnce) {
  form->updateTitle(TypeEditorActiveFormUpdateMode::regular, [](Title& title) { title->append("s"); });
  EXPECT_EQ(log, (std::vector<std::string>{"title Tasks", "title signal Tasks (committed Tasks)"}));
}

TEST_F(FormFixture, ADraftStartsFromTheCommittedTitleWhenTheDraftHasNone) {
  // The field was cleared, then text appended by an edit that reads the current title.
  form->updateTitleString("");
  form->updateTitle(TypeEditorActiveFormUpdateMode::draft, [](Title& title) { title = title.value_or("") + "!"; });
  EXPECT_EQ(form->draftValues()->title, Title("Task!"));
}

TEST_F(FormFixture, CommitHandlerCallbacksDecideWhetherTheSignalIsSent) {
  struct Case {
    const char* name;
    bool answer;
    std::vector<std::string> expectedLog;
  };
  const std::vector<Case> cases{
      {"handled", true, {"draft on", "draft off", "title New", "callback New (committed New)"}},
      {"not handled",
       false,
       {"draft on", "draft off", "title New", "callback New (committed New)", "title signal New (committed New)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    form->resetValues(ElementTypeValues(Title("Task"), ElementTypeAttributes{}));
    log.clear();
    TypeEditorActiveFormCommitHandler<ElementTypeAttributes> handler;
    handler.didUpdateTitleCallback = [this, &c](const Title& title) {
      log.push_back("callback " + title.value_or("<none>") + " (committed " + form->values().title.value_or("<none>") + ")");
      return c.answer;
    };
    form->updateTitleString("New");
    form->commitDraft(handler);
    EXPECT_EQ(log, c.expectedLog);
    EXPECT_EQ(form->titleProperty().value(), Title("New"));
  }
}

TEST_F(FormFixture, AHandlerWithoutTheMatchingCallbackLeavesTheSignalToTheForm) {
  TypeEditorActiveFormCommitHandler<ElementTypeAttributes> handler;
  handler.didUpdateAttributesCallback = [](const ElementTypeAttributes&) { return true; };
  form->updateTitleString("New");
  form->commitDraft(handler);
  EXPECT_EQ(log.back(), "title signal New (committed New)");
}

TEST_F(FormFixture, ResetCommitsThePendingDraftThenTakesTheValuesSilently) {
  std::vector<ElementTypeValues> values;
  form->valuesProperty().signal().observe([&values](const ElementTypeValues& v) { values.push_back(v); });
  form->updateTitleString("Draft");

  const ElementTypeValues reset(Title("Reset"), attributesWithShapeForFormTests(ElementShape::pill));
  form->resetValues(reset);

  EXPECT_EQ(log, (std::vector<std::string>{"draft on", "draft off", "title Draft", "title signal Draft (committed Draft)",
                                           "title Reset"}));
  EXPECT_EQ(form->values(), reset);
  EXPECT_EQ(values.size(), 2u);
  EXPECT_EQ(form->shapeIndexProperty().value(), 2);

  // Equal values change nothing.
  form->resetValues(reset);
  EXPECT_EQ(values.size(), 2u);
}

TEST_F(FormFixture, ObserversReadTheNewValuesFromInsideTheSignal) {
  std::vector<std::int64_t> shapeIndicesSeen;
  form->didUpdateAttributesSignal().observe(
      [this, &shapeIndicesSeen](const ElementTypeAttributes&) { shapeIndicesSeen.push_back(form->shapeIndexProperty().value()); });
  form->setShapeIndex(5);
  EXPECT_EQ(shapeIndicesSeen, std::vector<std::int64_t>{5});
}

TEST_F(FormFixture, TitleChangesDoNotRepeatTheAttributesAndTheReverse) {
  std::vector<ElementTypeAttributes> attributes;
  form->attributesProperty().signal().observe([&attributes](const ElementTypeAttributes& a) { attributes.push_back(a); });
  form->updateTitleString("Other");
  form->commitDraft();
  EXPECT_TRUE(attributes.empty());

  log.clear();
  form->setShapeIndex(6);
  EXPECT_EQ(log, std::vector<std::string>{"attributes signal octagon"});
  EXPECT_EQ(attributes.size(), 1u);
}

TEST_F(FormFixture, DraftAttributesUpdateStaysPendingAndLandsBeforeATitleDraft) {
  form->updateAttributes(TypeEditorActiveFormUpdateMode::draft,
                         [](ElementTypeAttributes& attributes) { attributes.shape = ElementShape::diamond; });
  EXPECT_TRUE(form->hasDraftProperty().value());
  EXPECT_EQ(form->values().attributes.shape, ElementShape::rect);
  // Validated like a committed change: a diamond is centred.
  EXPECT_EQ(form->draftValues()->attributes.captionStyle.alignment, plexa_model::ElementCaptionAlignment::center);

  form->updateTitleString("T");

  EXPECT_EQ(log, (std::vector<std::string>{"draft on", "draft off", "attributes signal diamond", "draft on"}));
  EXPECT_EQ(form->values().attributes.shape, ElementShape::diamond);
  EXPECT_EQ(form->draftValues()->title, Title("T"));
}

TEST(TypeEditorMenuEntryTests, SeparatorsFollowOnlyTheNamedCases) {
  const std::vector<int> cases{1, 2, 3, 4};
  using Entry = TypeEditorMenuEntry<int>;
  EXPECT_EQ(Entry::makeEntries(cases, {2, 4}),
            (std::vector<Entry>{Entry::value(1), Entry::value(2), Entry::separator(), Entry::value(3), Entry::value(4),
                                Entry::separator()}));
  EXPECT_EQ(Entry::makeEntries(cases, {}), (std::vector<Entry>{Entry::value(1), Entry::value(2), Entry::value(3),
                                                                Entry::value(4)}));
}

}  // namespace base_type_editor_form_tests
}  // namespace plexa_core
