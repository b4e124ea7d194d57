#include "records/values/Record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "records/values/PropertyListValue.h"
#include "values/RecordTestLiterals.h"

namespace records {
namespace {

using records_test::arr;
using records_test::dict;

TEST(RecordTests, RecordLiteralLeavesAbsentOptionalsOut) {
  std::optional<std::int64_t> absent;
  std::optional<std::string> present = "t";
  Record record{{"a", 1}, {"b", absent}, {"c", present}, {"d", true}, {"e", "text"}};
  EXPECT_EQ(record.type(), RecordType::dictionary);
  EXPECT_EQ(record, dict({{"a", Record::int_(1)},
                          {"c", Record::string("t")},
                          {"d", Record::bool_(true)},
                          {"e", Record::string("text")}}));
  EXPECT_EQ(record.getIfPresent("b"), nullptr);
}

TEST(RecordTests, KindsNeverCompareEqualAcrossEachOther) {
  EXPECT_NE(Record::int_(2), Record::double_(2.0));
  EXPECT_NE(Record::bool_(true), Record::int_(1));
  EXPECT_NE(Record::string(""), Record::null());
  EXPECT_NE(dict({}), Record::null());
  EXPECT_NE(arr({}), dict({}));
  EXPECT_EQ(Record::double_(0.0), Record::double_(-0.0));
  double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_NE(Record::double_(nan), Record::double_(nan));
  Record nanArray = arr({Record::double_(nan)});
  EXPECT_NE(nanArray, nanArray);
  EXPECT_EQ(Record::null(), Record());
}

TEST(RecordTests, CollectionsCompareByContent) {
  Record first = dict({{"a", Record::int_(1)}, {"b", arr({Record::string("x"), Record::null()})}});
  Record::Dictionary reordered;
  reordered.emplace("b", arr({Record::string("x"), Record::null()}));
  reordered.emplace("a", Record::int_(1));
  EXPECT_EQ(first, dict(reordered));
  EXPECT_NE(first, dict({{"a", Record::int_(1)}}));
  EXPECT_NE(arr({Record::int_(1), Record::int_(2)}), arr({Record::int_(2), Record::int_(1)}));
  EXPECT_NE(arr({Record::int_(1)}), arr({Record::int_(1), Record::int_(1)}));
}

TEST(RecordTests, DebugTextNamesEveryKind) {
  struct Case {
    Record record;
    std::string text;
  };
  const Case cases[] = {
      {Record::null(), "null"},
      {Record::bool_(false), "bool(false)"},
      {Record::int_(-2), "int(-2)"},
      {Record::double_(2.0), "double(2.0)"},
      {Record::double_(0.1), "double(0.1)"},
      {Record::string("a b"), "string(a b)"},
      {Record::string(""), "string()"},
      {arr({}), "[]"},
      {dict({}), "[]"},
      {arr({Record::int_(1), Record::null()}), "[int(1), null]"},
      {dict({{"b", Record::int_(2)}, {"a", arr({})}}), "[a: [], b: int(2)]"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.record.debugDescription(), c.text);
}

TEST(RecordTests, CopiesAreIndependentValues) {
  Record original{{"inner", Record{{"x", 1}}}};
  Record copy = original;
  copy.mutateRecord(RecordPath{"inner"}, [](Record& inner) { inner.updateRecord(Record::int_(2), "x"); });
  EXPECT_EQ(original.get(RecordPath{"inner", "x"}), Record::int_(1));
  EXPECT_EQ(copy.get(RecordPath{"inner", "x"}), Record::int_(2));

  Record moved = std::move(copy);
  EXPECT_TRUE(copy.isNull());  // NOLINT: a moved-from record is null
  EXPECT_EQ(moved.get(RecordPath{"inner", "x"}), Record::int_(2));
}

TEST(RecordTests, PathsAndKeys) {
  EXPECT_TRUE(RecordPath::empty().isEmpty());
  RecordPath path{"diagram", "elements"};
  EXPECT_EQ(path.keys().size(), 2u);
  EXPECT_FALSE(path.isEmpty());
  EXPECT_EQ(path.debugDescription(), "[diagram, elements]");
  EXPECT_EQ(RecordPath(RecordKey("a")), (RecordPath{"a"}));
  EXPECT_NE((RecordPath{"a", "b"}), (RecordPath{"b", "a"}));
  EXPECT_EQ(RecordKey("k").debugDescription(), "k");
  EXPECT_EQ(std::hash<RecordKey>{}(RecordKey("k")), std::hash<RecordKey>{}(RecordKey(std::string("k"))));
}

// ---- Property-list values -------------------------------------------------------------

TEST(RecordPropertyListTests, NumbersBecomeTheKindTheirCodeNames) {
  struct Case {
    PropertyListNumber number;
    Record record;
  };
  const Case cases[] = {
      {PropertyListNumber::boolean(true), Record::bool_(true)},
      {PropertyListNumber::boolean(false, 'B'), Record::bool_(false)},
      {PropertyListNumber::signedInteger(-5, 'q'), Record::int_(-5)},
      {PropertyListNumber::signedInteger(7, 'i'), Record::int_(7)},
      {PropertyListNumber::signedInteger(7, 's'), Record::int_(7)},
      {PropertyListNumber::signedInteger(7, 'l'), Record::int_(7)},
      {PropertyListNumber::real(1.5, 'f'), Record::double_(1.5)},
      {PropertyListNumber::real(3.0, 'd'), Record::double_(3.0)},
  };
  for (const Case& c : cases) {
    Record record = Record::fromPropertyList(c.number);
    EXPECT_EQ(record, c.record) << c.number.typeEncoding();
    EXPECT_EQ(record.type(), c.record.type());
  }
}

TEST(RecordPropertyListTests, UnsignedNumbersAreRefusedWithTheirCode) {
  for (char code : {'Q', 'I', 'C'}) {
    try {
      Record::fromPropertyList(PropertyListNumber::unsignedInteger(1, code));
      ADD_FAILURE() << code;
    } catch (const RecordPropertyListInitError& error) {
      EXPECT_EQ(error, RecordPropertyListInitError::unsupportedNumberTypeEncoding(std::string(1, code)));
    }
  }
}

TEST(RecordPropertyListTests, DatesDataAndAbsentEntriesAtAnyDepthAreMalformed) {
  PropertyListValue::Dictionary inner{{"when", PropertyListValue(PropertyListDate{1})}};
  const PropertyListValue cases[] = {
      PropertyListValue(PropertyListValue::Data{1, 2}),
      PropertyListValue(PropertyListValue::Array{PropertyListValue("a"), PropertyListValue(inner)}),
      PropertyListValue(PropertyListValue::Array{std::nullopt}),
      PropertyListValue(PropertyListValue::Dictionary{{"k", std::nullopt}}),
  };
  for (const PropertyListValue& value : cases)
    EXPECT_THROW(
        {
          try {
            Record::fromPropertyList(value);
          } catch (const RecordPropertyListInitError& error) {
            EXPECT_TRUE(error.is<RecordPropertyListInitError::MalformedPropertyList>());
            throw;
          }
        },
        RecordPropertyListInitError);
}

TEST(RecordPropertyListTests, RecordsRoundTripWithTheirKinds) {
  EXPECT_FALSE(Record::null().propertyList().has_value());
  Record record{{"flag", true}, {"count", std::int64_t{3}}, {"ratio", 3.0}, {"name", "n"},
                {"list", std::vector<std::int64_t>{1, 2}}};
  std::optional<PropertyListValue> value = record.propertyList();
  ASSERT_TRUE(value);
  Record back = Record::fromPropertyList(*value);
  EXPECT_EQ(back, record);
  EXPECT_EQ(back.get("ratio").type(), RecordType::double_);
  EXPECT_EQ(back.get("flag").type(), RecordType::bool_);

  Record withNull = Record::dictionary({{"k", Record::null()}});
  std::optional<PropertyListValue> withNullValue = withNull.propertyList();
  const auto& entries = std::get<PropertyListValue::Dictionary>(withNullValue->value());
  ASSERT_EQ(entries.count("k"), 1u);
  EXPECT_FALSE(entries.at("k").has_value());
}

}  // namespace
}  // namespace records
