#include "records/decoding/RecordRepresentable.h"

#include <gtest/gtest.h>

#include <map>
#include <unordered_set>

#include "values/RecordTestLiterals.h"

namespace records_test {

// A made-up enumeration stored by raw value.
enum class Shade { light, medium, dark, black };
constexpr std::int64_t recordEnumCaseCount(Shade) { return 4; }

// A made-up value with a required, an optional and a list field.
struct Marker {
  static constexpr std::string_view debugTypeName = "Marker";
  std::int64_t position = 0;
  std::optional<std::string> caption;
  std::vector<Shade> shades;

  static Marker fromRecord(const records::Record& record) {
    return {record.decode<std::int64_t>("position"), record.decodeIfPresent<std::string>("caption"),
            record.decode<std::vector<Shade>>("shades")};
  }
  records::Record makeRecord() const { return {{"position", position}, {"caption", caption}, {"shades", shades}}; }
  bool operator==(const Marker&) const = default;
};

// A made-up enumeration with payloads.
class Anchor {
 public:
  static constexpr std::string_view debugTypeName = "Anchor";
  static Anchor free() { return Anchor(std::nullopt); }
  static Anchor fixed(Marker marker) { return Anchor(std::move(marker)); }

  static std::optional<Anchor> fromEnumCase(const records::RecordEnumCase& enumCase) {
    if (enumCase.label() == "free") return free();
    if (enumCase.label() == "fixed") return fixed(enumCase.payload<Marker>());
    return std::nullopt;
  }
  records::RecordEnumCase makeEnumCase() const {
    return marker_ ? records::RecordEnumCase("fixed", *marker_) : records::RecordEnumCase("free");
  }
  bool operator==(const Anchor&) const = default;

 private:
  explicit Anchor(std::optional<Marker> marker) : marker_(std::move(marker)) {}
  std::optional<Marker> marker_;
};

}  // namespace records_test

namespace records {
namespace {

using records_test::Anchor;
using records_test::Marker;
using records_test::Shade;

using records_test::arr;

template <class F>
RecordDecodingError decodingErrorOf(F&& f) {
  try {
    f();
  } catch (const RecordDecodingError& error) {
    return error;
  }
  ADD_FAILURE() << "nothing was thrown";
  return RecordDecodingError::custom("nothing was thrown");
}

TEST(RecordRepresentableTests, StandardValuesReadOnlyFromTheirOwnKind) {
  using T = RecordType;
  struct Case {
    std::function<void()> read;
    RecordDecodingError error;
  };
  const Case cases[] = {
      {[] { fromRecord<std::int64_t>(Record::double_(1.0)); }, RecordDecodingError::typeMismatch(T::int_, T::double_)},
      {[] { fromRecord<double>(Record::int_(1)); }, RecordDecodingError::typeMismatch(T::double_, T::int_)},
      {[] { fromRecord<bool>(Record::int_(1)); }, RecordDecodingError::typeMismatch(T::bool_, T::int_)},
      {[] { fromRecord<std::string>(Record::null()); }, RecordDecodingError::typeMismatch(T::string, T::null)},
      {[] { fromRecord<std::vector<std::int64_t>>(arr({Record::int_(1), Record::string("a"), Record::int_(3)})); },
       RecordDecodingError::typeMismatch(T::int_, T::string)},
      {[] { fromRecord<std::vector<std::int64_t>>(Record::int_(1)); }, RecordDecodingError::typeMismatch(T::array, T::int_)},
      {[] { fromRecord<std::unordered_map<RecordKey, bool>>(arr({})); },
       RecordDecodingError::typeMismatch(T::dictionary, T::array)},
      {[] { fromRecord<RecordEnumCaseLabel>(Record::int_(1)); }, RecordDecodingError::typeMismatch(T::string, T::int_)},
  };
  for (const Case& c : cases) EXPECT_EQ(decodingErrorOf(c.read), c.error) << c.error.debugDescription();
}

TEST(RecordRepresentableTests, StandardValuesRoundTrip) {
  EXPECT_EQ(makeRecord(true), Record::bool_(true));
  EXPECT_EQ(fromRecord<std::int64_t>(makeRecord(std::numeric_limits<std::int64_t>::min())),
            std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(fromRecord<double>(makeRecord(2.5)), 2.5);
  EXPECT_EQ(fromRecord<std::string>(makeRecord(std::string())), "");
  std::unordered_map<RecordKey, std::vector<std::string>> map{{"a", {"x", "y"}}, {"b", {}}};
  EXPECT_EQ(makeRecord(map).type(), RecordType::dictionary);
  EXPECT_EQ((fromRecord<std::unordered_map<RecordKey, std::vector<std::string>>>(makeRecord(map))), map);
  EXPECT_EQ(fromRecord<Record>(Record::int_(1)), Record::int_(1));
}

TEST(RecordRepresentableTests, SetsAreArraysAndCollapseEqualElements) {
  Record record = makeRecord(std::set<std::int64_t>{3, 1, 2});
  EXPECT_EQ(record.arrayValue().size(), 3u);
  EXPECT_EQ(fromRecord<std::set<std::int64_t>>(arr({Record::int_(1), Record::int_(1), Record::int_(2)})),
            (std::set<std::int64_t>{1, 2}));
  EXPECT_EQ(fromRecord<std::unordered_set<std::string>>(makeRecord(std::unordered_set<std::string>{"a", "b"})),
            (std::unordered_set<std::string>{"a", "b"}));
}

TEST(RecordRepresentableTests, HashedSetsOfOrderedValuesWriteInOneOrder) {
  // The same elements inserted in another order and with another bucket count iterate
  // differently; the records must not.
  std::unordered_set<std::int64_t> first;
  for (std::int64_t value = 0; value < 40; ++value) first.insert(value * 7919 % 1009);
  std::unordered_set<std::int64_t> second(512);
  for (std::int64_t value = 39; value >= 0; --value) second.insert(value * 7919 % 1009);
  Record record = makeRecord(first);
  EXPECT_EQ(record, makeRecord(second));
  const Record::Array& elements = record.arrayValue();
  ASSERT_EQ(elements.size(), 40u);
  for (std::size_t i = 1; i < elements.size(); ++i)
    EXPECT_LT(fromRecord<std::int64_t>(elements[i - 1]), fromRecord<std::int64_t>(elements[i]));
}

TEST(RecordRepresentableTests, ModelValuesAreTwoShortFunctions) {
  Marker marker{3, "c", {Shade::dark, Shade::light}};
  Record record = makeRecord(marker);
  EXPECT_EQ(record, (Record{{"position", 3}, {"caption", "c"}, {"shades", arr({Record::int_(2), Record::int_(0)})}}));
  EXPECT_EQ(fromRecord<Marker>(record), marker);

  Marker bare{5, std::nullopt, {}};
  EXPECT_EQ(makeRecord(bare).getIfPresent("caption"), nullptr);
  EXPECT_EQ(fromRecord<Marker>(makeRecord(bare)), bare);

  EXPECT_EQ(decodingErrorOf([] { fromRecord<Marker>(Record{{"shades", arr({})}}); }),
            RecordDecodingError::keyNotFound("position"));
}

TEST(RecordRepresentableTests, RawValueEnumerationsRefuseUnknownValues) {
  EXPECT_EQ(makeRecord(Shade::black), Record::int_(3));
  EXPECT_EQ(fromRecord<Shade>(Record::int_(1)), Shade::medium);
  for (std::int64_t raw : {std::int64_t{7}, std::int64_t{-1}, std::int64_t{4}}) {
    RecordDecodingError error = decodingErrorOf([&] { fromRecord<Shade>(Record::int_(raw)); });
    ASSERT_TRUE(error.is<RecordDecodingError::InvalidRawValue>());
    const auto& descriptor = error.as<RecordDecodingError::InvalidRawValue>().descriptor;
    EXPECT_EQ(descriptor, RecordDecodingInvalidRawValueDescriptor::forType<Shade>(raw));
    EXPECT_NE(descriptor, RecordDecodingInvalidRawValueDescriptor::forType<Shade>(raw + 1));
    EXPECT_NE(descriptor, RecordDecodingInvalidRawValueDescriptor::forType<Marker>(raw));
    EXPECT_NE(descriptor, RecordDecodingInvalidRawValueDescriptor::forType<Shade>(std::string("7")));
    if (raw == 7) {
      EXPECT_EQ(descriptor.debugDescription(), "RecordDecodingInvalidRawValueDescriptor(type=Shade, value=7)");
    }
  }
  EXPECT_EQ(decodingErrorOf([] { fromRecord<Shade>(Record::double_(1)); }),
            RecordDecodingError::typeMismatch(RecordType::int_, RecordType::double_));
}

TEST(RecordRepresentableTests, EnumerationCasesAlwaysWriteTheirPayload) {
  EXPECT_EQ(makeRecord(Anchor::free()), (Record{{"case", "free"}, {"payload", Record::null()}}));
  Anchor fixed = Anchor::fixed(Marker{1, std::nullopt, {}});
  EXPECT_EQ(makeRecord(fixed), (Record{{"case", "fixed"}, {"payload", Marker{1, std::nullopt, {}}}}));
  EXPECT_EQ(fromRecord<Anchor>(makeRecord(fixed)), fixed);
  EXPECT_EQ(fromRecord<Anchor>(makeRecord(Anchor::free())), Anchor::free());
}

TEST(RecordRepresentableTests, EnumerationCaseReadingErrors) {
  EXPECT_EQ(decodingErrorOf([] { fromRecord<Anchor>(Record{{"case", "free"}}); }),
            RecordDecodingError::keyNotFound("payload"));
  EXPECT_EQ(decodingErrorOf([] { fromRecord<Anchor>(Record{{"payload", 1}}); }), RecordDecodingError::keyNotFound("case"));
  EXPECT_EQ(decodingErrorOf([] { fromRecord<Anchor>(Record::string("free")); }),
            RecordDecodingError::typeMismatch(RecordType::dictionary, RecordType::string));
  EXPECT_EQ(decodingErrorOf([] { fromRecord<Anchor>(Record{{"case", 1}, {"payload", 1}}); }),
            RecordDecodingError::typeMismatch(RecordType::string, RecordType::int_));

  RecordDecodingError unknown =
      decodingErrorOf([] { fromRecord<Anchor>(Record{{"case", "orbit"}, {"payload", Record::null()}}); });
  EXPECT_EQ(unknown, RecordDecodingError::invalidEnumCaseLabel(
                         RecordDecodingInvalidEnumCaseLabelDescriptor::forType<Anchor>("orbit")));
  EXPECT_NE(unknown, RecordDecodingError::invalidEnumCaseLabel(
                         RecordDecodingInvalidEnumCaseLabelDescriptor::forType<Marker>("orbit")));
  EXPECT_EQ(unknown.as<RecordDecodingError::InvalidEnumCaseLabel>().descriptor.debugDescription(),
            "RecordDecodingInvalidEnumCaseLabelDescriptor(type=Anchor, label=orbit)");

  // A payload that cannot be read passes its error through.
  EXPECT_EQ(decodingErrorOf([] { fromRecord<Anchor>(Record{{"case", "fixed"}, {"payload", Record::null()}}); }),
            RecordDecodingError::typeMismatch(RecordType::dictionary, RecordType::null));
}

TEST(RecordRepresentableTests, KeyValueCollections) {
  Record collection{{"keys", std::vector<std::int64_t>{1, 2}}, {"values", std::vector<std::string>{"x"}}};
  EXPECT_EQ((fromRecord<std::unordered_map<std::int64_t, std::string>>(collection)),
            (std::unordered_map<std::int64_t, std::string>{{1, "x"}}));

  std::unordered_map<std::int64_t, bool> map{{3, true}, {1, false}, {2, true}};
  Record sorted = makeKeyValueCollectionRecord(map, std::less<>());
  EXPECT_EQ(sorted, (Record{{"keys", std::vector<std::int64_t>{1, 2, 3}}, {"values", std::vector<bool>{false, true, true}}}));
  EXPECT_EQ((fromRecord<std::unordered_map<std::int64_t, bool>>(makeRecord(map))), map);

  Record repeated{{"keys", std::vector<std::int64_t>{1, 1}}, {"values", std::vector<std::string>{"a", "b"}}};
  EXPECT_EQ((fromRecord<std::unordered_map<std::int64_t, std::string>>(repeated)),
            (std::unordered_map<std::int64_t, std::string>{{1, "b"}}));

  EXPECT_EQ(decodingErrorOf([] { fromRecord<std::unordered_map<std::int64_t, bool>>(Record{{"values", arr({})}}); }),
            RecordDecodingError::keyNotFound("keys"));
  EXPECT_EQ(decodingErrorOf([] {
              fromRecord<std::unordered_map<std::int64_t, bool>>(
                  Record{{"keys", std::vector<std::int64_t>{1}}, {"values", std::vector<std::int64_t>{1}}});
            }),
            RecordDecodingError::typeMismatch(RecordType::bool_, RecordType::int_));
}

TEST(RecordRepresentableTests, DecodingErrorsDescribeThemselves) {
  EXPECT_EQ(RecordDecodingError::keyNotFound("x").debugDescription(), "RecordDecodingError.keyNotFound(x)");
  EXPECT_EQ(RecordDecodingError::custom("bad").debugDescription(), "RecordDecodingError.custom(message=bad)");
  EXPECT_EQ(RecordDecodingError::typeMismatch(RecordType::int_, RecordType::string).debugDescription(),
            "RecordDecodingError.typeMismatch(RecordDecodingTypeMismatch(expectedType=int, actualType=string))");
  EXPECT_NE(RecordDecodingError::custom("a"), RecordDecodingError::custom("b"));
}

}  // namespace
}  // namespace records
