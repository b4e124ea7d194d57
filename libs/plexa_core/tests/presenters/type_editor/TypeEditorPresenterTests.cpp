#include "plexa_core/presenters/type_editor/TypeEditorPresenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_model/themes/Theme.h"

namespace plexa_core {
namespace type_editor_shell_tests {

using plexa_model::ElementShape;
using plexa_model::ElementTypeAttributes;
using plexa_model::ElementTypeValues;
using plexa_model::RelationshipLineStyle;
using plexa_model::RelationshipTypeAttributes;
using plexa_model::RelationshipTypeValues;

ElementTypeAttributes attributesWithShapeForShellTests(ElementShape shape) {
  ElementTypeAttributes attributes;
  attributes.shape = shape;
  return attributes;
}

std::string describePreviewContent(const std::optional<TypeEditorPreviewContent>& content) {
  if (!content) return "none";
  if (const auto* element = content->getIf<TypeEditorPreviewContent::ElementType>())
    return "element " + std::string(plexa_model::toString(element->attributes.shape));
  if (const auto* relationship = content->getIf<TypeEditorPreviewContent::RelationshipType>())
    return "relationship " + std::string(plexa_model::toString(relationship->attributes.lineStyle));
  return "multiple selection";
}

// A shell over a form property the test switches, with one form of each kind at hand.
class TypeEditorShellFixture : public testing::Test {
 protected:
  std::unique_ptr<TypeEditorPresenter> makeShell(bool showPreview, bool showDebugRects = false) {
    return std::make_unique<TypeEditorPresenter>(
        reactive::Property<TypeEditorFormPresenter>(forms), showPreview,
        TypeEditorStrings{TypeEditorPreviewStrings{ObjectStrings{"Placeholder", "Sample", "label"},
                                                   TypeEditorPreviewLabelStrings{"Several types"}}},
        theme, showDebugRects, measurer);
  }

  TypeEditorFormPresenter activeElement() const {
    return TypeEditorFormPresenter::elementType(ElementTypeEditorFormPresenter::active(elementForm));
  }
  TypeEditorFormPresenter activeRelationship() const {
    return TypeEditorFormPresenter::relationshipType(RelationshipTypeEditorFormPresenter::active(relationshipForm));
  }

  plexa_model::ThemeValues theme = plexa_model::Theme::default_().values();
  std::shared_ptr<test_support::FakeTextMeasurer> measurer = std::make_shared<test_support::FakeTextMeasurer>();
  std::shared_ptr<ElementTypeEditorActiveFormPresenter> elementForm =
      std::make_shared<ElementTypeEditorActiveFormPresenter>(
          ElementTypeValues(std::optional<std::string>("Box"), ElementTypeAttributes{}), theme);
  std::shared_ptr<RelationshipTypeEditorActiveFormPresenter> relationshipForm =
      std::make_shared<RelationshipTypeEditorActiveFormPresenter>(
          RelationshipTypeValues(std::nullopt, RelationshipTypeAttributes{}), theme);
  reactive::MutableProperty<TypeEditorFormPresenter> forms{TypeEditorFormPresenter::empty()};
};

TEST_F(TypeEditorShellFixture, PreviewContentFollowsTheLatestForm) {
  forms.setValue(activeElement());
  const std::unique_ptr<TypeEditorPresenter> shell = makeShell(true);
  std::vector<std::string> contents;
  shell->previewPresenter()->contentProperty().producer().start(
      [&contents](const std::optional<TypeEditorPreviewContent>& content) {
        contents.push_back(describePreviewContent(content));
      });

  elementForm->setShapeIndex(3);
  forms.setValue(activeRelationship());
  relationshipForm->setLineStyleIndex(2);
  forms.setValue(TypeEditorFormPresenter::elementType(ElementTypeEditorFormPresenter::inactive()));
  forms.setValue(TypeEditorFormPresenter::relationshipType(RelationshipTypeEditorFormPresenter::inactive()));
  forms.setValue(TypeEditorFormPresenter::empty());
  // Forms switched away from no longer reach the preview.
  elementForm->setShapeIndex(4);
  relationshipForm->setLineStyleIndex(1);

  EXPECT_EQ(contents, (std::vector<std::string>{"element rect", "element ellipse", "relationship solid",
                                                "relationship dotted", "multiple selection", "multiple selection",
                                                "none"}));
  EXPECT_EQ(describePreviewContent(shell->previewPresenter()->contentProperty().value()), "none");
}

TEST_F(TypeEditorShellFixture, ContentComponentIsMadeForContentAndNoneForAnEmptyForm) {
  forms.setValue(activeElement());
  const std::unique_ptr<TypeEditorPresenter> shell = makeShell(true, true);
  const std::shared_ptr<TypeEditorPreviewContentViewPresenter>& content = shell->previewPresenter()->contentViewPresenter();
  EXPECT_EQ(content, shell->previewPresenter()->contentViewPresenter());

  const std::optional<vellox::RelativeComponent> component = content->componentProperty().value();
  ASSERT_TRUE(component.has_value());
  ASSERT_TRUE(component->isCustom());
  const auto* previewComponent = dynamic_cast<const TypeEditorPreviewContentComponent*>(&component->customComponent());
  ASSERT_NE(previewComponent, nullptr);
  EXPECT_TRUE(previewComponent->showDebugRects());
  EXPECT_EQ(previewComponent->maxHeight(), TypeEditorPreviewDimensions::standard().height);

  std::vector<bool> hasComponent;
  content->componentProperty().signal().observe(
      [&hasComponent](const std::optional<vellox::RelativeComponent>& c) { hasComponent.push_back(c.has_value()); });
  forms.setValue(TypeEditorFormPresenter::empty());
  elementForm->setShapeIndex(1);
  EXPECT_EQ(hasComponent, std::vector<bool>{false});
}

TEST_F(TypeEditorShellFixture, ContentComponentIsNoneOnceItsPresenterIsGone) {
  forms.setValue(activeElement());
  std::unique_ptr<TypeEditorPresenter> shell = makeShell(true);
  const reactive::Property<std::optional<vellox::RelativeComponent>> component =
      shell->previewPresenter()->contentViewPresenter()->componentProperty();
  EXPECT_TRUE(component.value().has_value());
  shell.reset();
  EXPECT_FALSE(component.value().has_value());
}

TEST_F(TypeEditorShellFixture, BackgroundSpansTheLatestWidthFromZero) {
  const std::unique_ptr<TypeEditorPresenter> shell = makeShell(true, true);
  const std::shared_ptr<TypeEditorPreviewBackgroundViewPresenter>& background =
      shell->previewPresenter()->backgroundViewPresenter();
  EXPECT_EQ(background, shell->previewPresenter()->backgroundViewPresenter());
  EXPECT_EQ(background->componentProperty().value().width(), 0.0f);

  std::vector<float> widths;
  background->componentProperty().signal().observe(
      [&widths](const TypeEditorPreviewBackgroundComponent& c) { widths.push_back(c.width()); });
  background->updateComponent(320);
  background->updateComponent(240.5f);

  EXPECT_EQ(widths, (std::vector<float>{320, 240.5f}));
  const TypeEditorPreviewBackgroundComponent latest = background->componentProperty().value();
  EXPECT_EQ(latest.dimensions(), TypeEditorPreviewDimensions::standard());
  EXPECT_TRUE(latest.showDebugRects());
}

TEST_F(TypeEditorShellFixture, WithoutAPreviewThereIsNoPreviewPresenter) {
  forms.setValue(activeElement());
  EXPECT_EQ(makeShell(false)->previewPresenter(), nullptr);
}

TEST_F(TypeEditorShellFixture, DraftFlagFollowsTheActiveFormOnly) {
  const std::unique_ptr<TypeEditorPresenter> shell = makeShell(false);
  const reactive::Property<bool> hasDraft = shell->makeFormHasDraftProperty();
  std::vector<bool> flags;
  hasDraft.producer().start([&flags](const bool& flag) { flags.push_back(flag); });

  elementForm->updateTitleString("Bo");
  forms.setValue(activeElement());  // a pending draft shows at once
  EXPECT_TRUE(hasDraft.value());
  elementForm->commitDraft();
  relationshipForm->updateTitleString("Link");
  forms.setValue(TypeEditorFormPresenter::relationshipType(RelationshipTypeEditorFormPresenter::inactive()));
  forms.setValue(activeRelationship());
  forms.setValue(TypeEditorFormPresenter::empty());
  relationshipForm->discardDraft();  // no longer followed

  EXPECT_EQ(flags, (std::vector<bool>{false, true, false, false, true, false}));
}

TEST(TypeEditorActiveFormPresenterTests, ValuesAndAttributesAreWrappedInTheFormsKind) {
  const plexa_model::ThemeValues theme = plexa_model::Theme::default_().values();
  auto elementForm = std::make_shared<ElementTypeEditorActiveFormPresenter>(
      ElementTypeValues(std::optional<std::string>("Box"), ElementTypeAttributes{}), theme);
  auto relationshipForm = std::make_shared<RelationshipTypeEditorActiveFormPresenter>(
      RelationshipTypeValues(std::nullopt, RelationshipTypeAttributes{}), theme);
  const TypeEditorActiveFormPresenter element = TypeEditorActiveFormPresenter::elementType(elementForm);
  const TypeEditorActiveFormPresenter relationship = TypeEditorActiveFormPresenter::relationshipType(relationshipForm);

  const reactive::Property<plexa_model::ObjectTypeAttributes> elementAttributes = element.makeAttributesProperty();
  elementForm->setShapeIndex(2);
  EXPECT_EQ(elementAttributes.value(), plexa_model::ObjectTypeAttributes(plexa_model::ObjectTypeAttributes::Scoped::elementType(
                                           attributesWithShapeForShellTests(ElementShape::pill))));
  EXPECT_EQ(element.makeValuesProperty().value(),
            plexa_model::ObjectTypeValues(plexa_model::ObjectTypeValues::Scoped::elementType(
                ElementTypeValues(std::optional<std::string>("Box"), attributesWithShapeForShellTests(ElementShape::pill)))));
  EXPECT_EQ(relationship.makeValuesProperty().value(),
            plexa_model::ObjectTypeValues(plexa_model::ObjectTypeValues::Scoped::relationshipType(
                RelationshipTypeValues(std::nullopt, RelationshipTypeAttributes{}))));
  EXPECT_EQ(relationship.elementTypeForm(), nullptr);
  EXPECT_EQ(relationship.relationshipTypeForm(), relationshipForm);
}

}  // namespace type_editor_shell_tests
}  // namespace plexa_core
