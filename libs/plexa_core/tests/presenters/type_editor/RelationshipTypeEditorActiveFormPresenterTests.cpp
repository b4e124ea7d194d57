#include "plexa_core/presenters/type_editor/RelationshipTypeEditorActiveFormPresenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plexa_model/themes/Theme.h"

namespace plexa_core {
namespace relationship_type_editor_form_tests {

using plexa_model::ObjectFontOptions;
using plexa_model::RelationshipHeadKind;
using plexa_model::RelationshipLabelStyle;
using plexa_model::RelationshipLineStyle;
using plexa_model::RelationshipTypeAttributes;
using plexa_model::RelationshipTypeValues;

using HeadEntry = TypeEditorMenuEntry<RelationshipHeadKind>;

// A form over a dashed relationship from `none` to `bar` whose labels are bold, recording the
// title and attributes signals in one log.
struct RelationshipFormFixture {
  explicit RelationshipFormFixture(ObjectFontOptions labelOptions = ObjectFontOptions::bold)
      : form(RelationshipTypeValues(std::optional<std::string>("Flow"),
                                    RelationshipTypeAttributes{RelationshipLineStyle::dashed, RelationshipHeadKind::none,
                                                               RelationshipHeadKind::bar,
                                                               RelationshipLabelStyle{labelOptions}}),
             plexa_model::Theme::default_().values()) {
    form.didUpdateTitleSignal().observe(
        [this](const std::optional<std::string>& title) { log.push_back("title " + title.value_or("<none>")); });
    form.didUpdateAttributesSignal().observe([this](const RelationshipTypeAttributes& attributes) {
      log.push_back("attributes");
      signals.push_back(attributes);
    });
  }

  RelationshipTypeEditorActiveFormPresenter form;
  std::vector<std::string> log;
  std::vector<RelationshipTypeAttributes> signals;
};

TEST(RelationshipTypeEditorFormHeads, TheMenuHoldsEveryHeadWithThreeSeparators) {
  RelationshipFormFixture fixture;
  const std::vector<HeadEntry>& entries = fixture.form.headKindMenuEntries();
  ASSERT_EQ(entries.size(), 18u);
  std::vector<std::size_t> separators;
  for (std::size_t index = 0; index < entries.size(); ++index)
    if (entries[index].isSeparator()) separators.push_back(index);
  EXPECT_EQ(separators, (std::vector<std::size_t>{4, 11, 14}));
  EXPECT_EQ(entries[0], HeadEntry::value(RelationshipHeadKind::none));
  EXPECT_EQ(entries[3], HeadEntry::value(RelationshipHeadKind::arrowFilled));
  EXPECT_EQ(entries[5], HeadEntry::value(RelationshipHeadKind::diamond));
  EXPECT_EQ(entries[13], HeadEntry::value(RelationshipHeadKind::halfArrow));
  EXPECT_EQ(entries[17], HeadEntry::value(RelationshipHeadKind::flippedArrow));
}

TEST(RelationshipTypeEditorFormHeads, IndicesAreMenuPositionsCountingSeparators) {
  RelationshipFormFixture fixture;
  EXPECT_EQ(fixture.form.sourceHeadIndexProperty().value(), 0);
  EXPECT_EQ(fixture.form.targetHeadIndexProperty().value(), 15);

  fixture.form.setTargetHeadKindIndex(5);

  ASSERT_EQ(fixture.signals.size(), 1u);
  EXPECT_EQ(fixture.signals[0].targetHeadKind, RelationshipHeadKind::diamond);
  EXPECT_EQ(fixture.signals[0].sourceHeadKind, RelationshipHeadKind::none);
  EXPECT_EQ(fixture.form.targetHeadIndexProperty().value(), 5);

  fixture.form.setSourceHeadKindIndex(16);
  EXPECT_EQ(fixture.form.values().attributes.sourceHeadKind, RelationshipHeadKind::halfCircle);
  EXPECT_EQ(fixture.form.sourceHeadIndexProperty().value(), 16);
}

TEST(RelationshipTypeEditorFormHeads, SeparatorsAndPositionsOutsideTheMenuAreIgnored) {
  RelationshipFormFixture fixture;
  const RelationshipTypeValues before = fixture.form.values();
  for (std::int64_t index : {4, 11, 14, 18, -1}) {
    fixture.form.setSourceHeadKindIndex(index);
    fixture.form.setTargetHeadKindIndex(index);
  }
  EXPECT_EQ(fixture.form.values(), before);
  EXPECT_TRUE(fixture.log.empty());
}

TEST(RelationshipTypeEditorFormHeads, AHeadChosenDuringATitleDraftLandsAfterTheTitle) {
  RelationshipFormFixture fixture;
  fixture.form.updateTitleString("Data");
  fixture.form.setSourceHeadKindIndex(1);
  EXPECT_EQ(fixture.log, (std::vector<std::string>{"title Data", "attributes"}));
  EXPECT_EQ(fixture.form.values().title, std::optional<std::string>("Data"));
  EXPECT_EQ(fixture.form.values().attributes.sourceHeadKind, RelationshipHeadKind::arrowOpen);
}

TEST(RelationshipTypeEditorFormLineStyle, IndexInOrderSolidDashedDotted) {
  RelationshipFormFixture fixture;
  EXPECT_EQ(fixture.form.lineStyleTitles(),
            (std::vector<RelationshipLineStyle>{RelationshipLineStyle::solid, RelationshipLineStyle::dashed,
                                                RelationshipLineStyle::dotted}));
  EXPECT_EQ(fixture.form.lineStyleIndexProperty().value(), 1);

  fixture.form.setLineStyleIndex(2);
  fixture.form.setLineStyleIndex(3);
  fixture.form.setLineStyleIndex(2);  // unchanged: no signal

  EXPECT_EQ(fixture.form.values().attributes.lineStyle, RelationshipLineStyle::dotted);
  EXPECT_EQ(fixture.form.lineStyleIndexProperty().value(), 2);
  EXPECT_EQ(fixture.signals.size(), 1u);
}

TEST(RelationshipTypeEditorFormLabels, FormatTogglesFollowTheOptionRules) {
  struct Case {
    const char* name;
    ObjectFontOptions before;
    void (RelationshipTypeEditorActiveFormPresenter::*setter)(bool);
    bool isOn;
    ObjectFontOptions after;
  };
  const std::vector<Case> cases{
      {"code replaces italic", {ObjectFontOptions::bold, ObjectFontOptions::italic},
       &RelationshipTypeEditorActiveFormPresenter::setCode, true, ObjectFontOptions(9)},
      {"italic replaces code", ObjectFontOptions::code, &RelationshipTypeEditorActiveFormPresenter::setItalic, true,
       ObjectFontOptions::italic},
      {"bold off", ObjectFontOptions::bold, &RelationshipTypeEditorActiveFormPresenter::setBold, false,
       ObjectFontOptions()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelationshipFormFixture fixture(c.before);
    std::vector<bool> bold;
    fixture.form.isBoldProperty().producer().start([&bold](const bool& on) { bold.push_back(on); });
    (fixture.form.*c.setter)(c.isOn);
    EXPECT_EQ(fixture.form.values().attributes.labelStyle.fontOptions, c.after);
    EXPECT_EQ(fixture.form.isItalicProperty().value(), c.after.contains(ObjectFontOptions::italic));
    EXPECT_EQ(fixture.form.isCodeProperty().value(), c.after.contains(ObjectFontOptions::code));
    EXPECT_EQ(fixture.signals.size(), 1u);
    // Bold is reported again only when it changed.
    EXPECT_EQ(bold.size(), c.before.contains(ObjectFontOptions::bold) == c.after.contains(ObjectFontOptions::bold) ? 1u : 2u);
  }
}

}  // namespace relationship_type_editor_form_tests
}  // namespace plexa_core
