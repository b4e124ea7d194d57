#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "diagram/DiagramRecordTestSupport.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/RawValueEnum.h"

namespace plexa_model {
namespace {

using records::Record;
using records::RecordDecodingError;

Record numbers(std::vector<double> values) { return records::makeRecord(values); }

TEST(ThemeColor, RecordIsTheFourComponentsInOrder) {
  ThemeColor color(0.4, 0.43, 0.5, 0.2);
  EXPECT_EQ(color.makeRecord(), numbers({0.4, 0.43, 0.5, 0.2}));
  ThemeColor read = ThemeColor::fromRecord(numbers({0.4, 0.43, 0.5, 0.2}));
  EXPECT_EQ(read.red(), 0.4);
  EXPECT_EQ(read.green(), 0.43);
  EXPECT_EQ(read.blue(), 0.5);
  EXPECT_EQ(read.alpha(), 0.2);
  EXPECT_EQ(ThemeColor::fromRecord(ThemeColor(0, 1, 0, 1).makeRecord()), ThemeColor(0, 1, 0, 1));
}

TEST(ThemeColor, RecordsThatAreNoColourFailToDecodeWithoutStopping) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::string name;
    Record record;
  };
  const std::vector<Case> wrongColours = {
      {"three numbers", numbers({0.1, 0.2, 0.3})},
      {"five numbers", numbers({0.1, 0.2, 0.3, 0.4, 0.5})},
      {"empty", numbers({})},
      {"component above one", numbers({0.1, 1.0000001, 0.3, 1})},
      {"negative component", numbers({0.1, 0.2, -0.0001, 1})},
      {"NaN", numbers({0.1, 0.2, 0.3, nan})},
      {"infinity", numbers({std::numeric_limits<double>::infinity(), 0, 0, 1})},
  };
  for (const Case& c : wrongColours) {
    SCOPED_TRACE(c.name);
    std::optional<RecordDecodingError> error = decodingErrorReading<ThemeColor>(c.record);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, RecordDecodingError::custom("Invalid record encountered while decoding a theme color"));
  }

  // Not an array of doubles: the array reading's own errors.
  for (const Record& record : {Record::string("red"), Record::array({Record::int_(0), Record::int_(0), Record::int_(0),
                                                                      Record::int_(1)})}) {
    std::optional<RecordDecodingError> error = decodingErrorReading<ThemeColor>(record);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->is<RecordDecodingError::TypeMismatch>()) << error->debugDescription();
  }
}

TEST(ThemeColor, AcceptsTheClosedUnitRange) {
  ThemeColor color(0, 1, 0, 1);
  EXPECT_EQ(color.red(), 0);
  EXPECT_EQ(color.green(), 1);
  EXPECT_TRUE(ThemeColor::isValid(0, 0, 1, 1));
  EXPECT_FALSE(ThemeColor::isValid(0, 0, 1, std::nan("")));
}

TEST(ThemeColorDeathTest, ComponentOutOfRangeStops) {
  EXPECT_DEATH(ThemeColor(1.0000001, 0, 0, 1), "out of range");
  EXPECT_DEATH(ThemeColor(0, -0.0001, 0, 1), "out of range");
  EXPECT_DEATH(ThemeColor(0, 0, 0, std::nan("")), "out of range");
}

TEST(ThemeKind, RawValuesAndRecord) {
  EXPECT_EQ(enumFromRawValue<ThemeKind>(0), ThemeKind::light);
  EXPECT_EQ(enumFromRawValue<ThemeKind>(1), ThemeKind::dark);
  EXPECT_EQ(enumFromRawValue<ThemeKind>(2), std::nullopt);
  EXPECT_EQ(records::makeRecord(ThemeKind::dark), Record::int_(1));
  std::optional<RecordDecodingError> error = decodingErrorReading<ThemeKind>(Record::int_(2));
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(error->is<RecordDecodingError::InvalidRawValue>());
}

TEST(ThemeValues, EachColourSchemeHasItsOwnGroup) {
  const ThemeValues& values = DefaultBuiltinTheme::shared()->values();
  const std::vector<const ElementThemeValues*> groups = {
      &values.elementValuesSet.valuesForColorScheme0, &values.elementValuesSet.valuesForColorScheme1,
      &values.elementValuesSet.valuesForColorScheme2, &values.elementValuesSet.valuesForColorScheme3,
      &values.elementValuesSet.valuesForColorScheme4, &values.elementValuesSet.valuesForColorScheme5,
      &values.elementValuesSet.valuesForColorScheme6, &values.elementValuesSet.valuesForColorScheme7,
      &values.elementValuesSet.valuesForColorScheme8,
  };
  for (ElementColorScheme scheme : allEnumCases<ElementColorScheme>) {
    SCOPED_TRACE(toString(scheme));
    EXPECT_EQ(&values.elementValues(scheme), groups[static_cast<std::size_t>(scheme)]);
    EXPECT_EQ(&values.elementValuesSet.values(scheme), groups[static_cast<std::size_t>(scheme)]);
  }
  // The default table's nine groups all differ, so a lookup that fell back would show.
  std::set<std::vector<double>> distinct;
  for (ElementColorScheme scheme : allEnumCases<ElementColorScheme>) {
    const ThemeColor& background = values.elementValues(scheme).backgroundColor;
    distinct.insert({background.red(), background.green(), background.blue()});
  }
  EXPECT_EQ(distinct.size(), allEnumCases<ElementColorScheme>.size());
}

TEST(ThemeValuesDeathTest, WritingTheTableIsNotImplemented) {
  EXPECT_DEATH((void)DefaultBuiltinTheme::shared()->values().makeRecord(), "This part was not yet implemented.");
}

}  // namespace
}  // namespace plexa_model
