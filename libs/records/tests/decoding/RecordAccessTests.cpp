#include <gtest/gtest.h>

#include <functional>

#include "records/decoding/RecordAccessError.h"
#include "records/values/Record.h"
#include "values/RecordTestLiterals.h"

namespace records {
namespace {

using records_test::arr;
using records_test::dict;

template <class Error, class F>
Error thrownBy(F&& f) {
  try {
    f();
  } catch (const Error& error) {
    return error;
  } catch (...) {
    ADD_FAILURE() << "another error type was thrown";
    throw;
  }
  ADD_FAILURE() << "nothing was thrown";
  throw std::logic_error("nothing was thrown");
}

RecordAccessError dictionaryMismatch(RecordType actual) {
  return RecordAccessError::containerTypeMismatch({RecordContainerType::containerDictionary, actual},
                                                  RecordDecodingError::typeMismatch(RecordType::dictionary, actual));
}

TEST(RecordAccessTests, GetReportsTheFirstMissingKeyOrNonDictionary) {
  struct Case {
    Record record;
    RecordAccessError error;
  };
  const Case cases[] = {
      {Record{{"a", Record{{"c", 1}}}}, RecordAccessError::keyNotFound("b")},
      {dict({}), RecordAccessError::keyNotFound("a")},
      {Record{{"a", 5}}, dictionaryMismatch(RecordType::int_)},
      {arr({}), dictionaryMismatch(RecordType::array)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(thrownBy<RecordAccessError>([&] { c.record.get(RecordPath{"a", "b"}); }), c.error)
        << c.record.debugDescription();
  }
  Record nested{{"a", Record{{"b", Record::null()}}}};
  EXPECT_EQ(nested.get(RecordPath{"a", "b"}), Record::null());
  EXPECT_EQ(&nested.get(RecordPath::empty()), &nested);
  EXPECT_EQ(nested.get("a"), (Record{{"b", Record::null()}}));
}

TEST(RecordAccessTests, GetIfPresentIsAbsentOnlyForMissingKeys) {
  EXPECT_EQ((Record{{"a", dict({})}}).getIfPresent(RecordPath{"a", "b"}), nullptr);
  EXPECT_EQ(dict({}).getIfPresent("a"), nullptr);
  Record withNull{{"a", Record::null()}};
  ASSERT_NE(withNull.getIfPresent("a"), nullptr);
  EXPECT_TRUE(withNull.getIfPresent("a")->isNull());
  EXPECT_EQ(thrownBy<RecordAccessError>([] { (Record{{"a", 5}}).getIfPresent(RecordPath{"a", "b"}); }),
            dictionaryMismatch(RecordType::int_));
}

TEST(RecordAccessTests, DecodeSeesOnlyDecodingErrors) {
  struct Case {
    Record record;
    RecordDecodingError error;
  };
  const Case cases[] = {
      {dict({}), RecordDecodingError::keyNotFound("x")},
      {Record::int_(3), RecordDecodingError::typeMismatch(RecordType::dictionary, RecordType::int_)},
      {Record{{"x", "text"}}, RecordDecodingError::typeMismatch(RecordType::int_, RecordType::string)},
      {Record{{"x", Record::null()}}, RecordDecodingError::typeMismatch(RecordType::int_, RecordType::null)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(thrownBy<RecordDecodingError>([&] { c.record.decode<std::int64_t>("x"); }), c.error)
        << c.record.debugDescription();

  EXPECT_EQ(dict({}).decodeIfPresent<std::int64_t>("x"), std::nullopt);
  EXPECT_EQ((Record{{"x", 4}}).decodeIfPresent<std::int64_t>("x"), 4);
  EXPECT_EQ(thrownBy<RecordDecodingError>([] { (Record{{"x", Record::null()}}).decodeIfPresent<std::int64_t>("x"); }),
            RecordDecodingError::typeMismatch(RecordType::int_, RecordType::null));
  EXPECT_EQ(thrownBy<RecordDecodingError>([] { Record::string("s").decodeIfPresent<std::int64_t>("x"); }),
            RecordDecodingError::typeMismatch(RecordType::dictionary, RecordType::string));
}

TEST(RecordAccessTests, UpdateAndRemoveReturnThePreviousEntry) {
  Record record{{"k", 1}};
  EXPECT_EQ(record.updateRecord(Record::string("s"), "k"), Record::int_(1));
  EXPECT_EQ(record.updateRecord(Record::bool_(true), "n"), std::nullopt);
  EXPECT_EQ(record, (Record{{"k", "s"}, {"n", true}}));
  EXPECT_EQ(record.removeRecord("k"), Record::string("s"));
  EXPECT_EQ(record.removeRecord("k"), std::nullopt);
  EXPECT_EQ(record, (Record{{"n", true}}));

  Record array = arr({Record::int_(1)});
  EXPECT_EQ(thrownBy<RecordAccessError>([&] { array.updateRecord(Record::int_(2), "k"); }),
            dictionaryMismatch(RecordType::array));
  EXPECT_EQ(thrownBy<RecordAccessError>([&] { array.removeRecord("k"); }), dictionaryMismatch(RecordType::array));
  EXPECT_EQ(array, arr({Record::int_(1)}));
}

TEST(RecordAccessTests, MutateRecordNavigatesWithoutCreating) {
  Record record{{"a", dict({})}};
  EXPECT_EQ(thrownBy<RecordAccessError>(
                [&] { record.mutateRecord(RecordPath{"a", "b"}, [](Record&) { FAIL() << "must not run"; }); }),
            RecordAccessError::keyNotFound("b"));
  record.mutateRecordIfPresent(RecordPath{"a", "b"}, [](Record&) { FAIL() << "must not run"; });
  EXPECT_EQ(record, (Record{{"a", dict({})}}));
  EXPECT_EQ(thrownBy<RecordAccessError>([] {
              Record scalar{{"a", 5}};
              scalar.mutateRecordIfPresent(RecordPath{"a", "b"}, [](Record&) {});
            }),
            dictionaryMismatch(RecordType::int_));

  record.mutateRecord(RecordPath{"a"}, [](Record& a) { a.updateRecord(Record::int_(1), "b"); });
  record.mutateRecordIfPresent(RecordPath{"a", "b"}, [](Record& b) { b = Record::int_(b.intValue() + 1); });
  EXPECT_EQ(record, (Record{{"a", Record{{"b", 2}}}}));
}

TEST(RecordAccessTests, FailedMutationLeavesTheRecordAsItWas) {
  Record original{{"a", Record{{"b", Record{{"c", 1}}}}}};
  Record record = original;
  struct Stop {};
  EXPECT_THROW(record.mutateRecord(RecordPath{"a", "b"},
                                   [](Record& b) {
                                     b.updateRecord(Record::int_(9), "c");
                                     throw Stop{};
                                   }),
               Stop);
  EXPECT_EQ(record, original);

  // On the record itself, what the function changed before throwing stays.
  EXPECT_THROW(record.mutateRecord(RecordPath::empty(),
                                   [](Record& self) {
                                     self.updateRecord(Record::int_(9), "z");
                                     throw Stop{};
                                   }),
               Stop);
  EXPECT_EQ(record.get("z"), Record::int_(9));
}

TEST(RecordAccessTests, ArraysAtAPath) {
  Record record{{"a", Record{{"list", std::vector<std::int64_t>{1, 2}}}}, {"s", 3}};
  EXPECT_EQ(record.getArray(RecordPath{"a", "list"}).size(), 2u);
  record.mutateArray(RecordPath{"a", "list"}, [](Record::Array& elements) { elements.push_back(Record::int_(3)); });
  EXPECT_EQ(record.get(RecordPath{"a", "list"}), arr({Record::int_(1), Record::int_(2), Record::int_(3)}));

  RecordAccessError notArray = RecordAccessError::containerTypeMismatch(
      {RecordContainerType::array, RecordType::int_}, RecordDecodingError::typeMismatch(RecordType::array, RecordType::int_));
  EXPECT_EQ(thrownBy<RecordAccessError>([&] { record.getArray("s"); }), notArray);
  EXPECT_EQ(thrownBy<RecordAccessError>([&] { record.mutateArray("s", [](Record::Array&) {}); }), notArray);
  EXPECT_EQ(thrownBy<RecordAccessError>([&] { record.getArray(RecordPath{"a", "missing"}); }),
            RecordAccessError::keyNotFound("missing"));
}

TEST(RecordAccessTests, KeyValueCollectionsPairUpToTheShorterArray) {
  Record record{{"map", dict({{"keys", arr({Record::int_(1), Record::int_(2), Record::int_(3)})},
                              {"values", arr({Record::string("x"), Record::string("y")})}})}};
  std::vector<RecordKeyValuePair> pairs = record.getDictionary("map");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[1], (RecordKeyValuePair{Record::int_(2), Record::string("y")}));

  record.mutateDictionary("map", [](std::vector<RecordKeyValuePair>&) {});
  EXPECT_EQ(record.get("map"), dict({{"keys", arr({Record::int_(1), Record::int_(2)})},
                                     {"values", arr({Record::string("x"), Record::string("y")})}}));

  record.mutateDictionary("map", [](std::vector<RecordKeyValuePair>& p) { p.erase(p.begin()); });
  EXPECT_EQ(record.getDictionary("map"), (std::vector<RecordKeyValuePair>{{Record::int_(2), Record::string("y")}}));
}

TEST(RecordAccessTests, KeyValueCollectionErrorsAreWrappedOnlyWhenReading) {
  Record record{{"map", Record{{"keys", std::vector<std::int64_t>{1}}}}};
  EXPECT_EQ(thrownBy<RecordAccessError>([&] { record.getDictionary("map"); }),
            RecordAccessError::containerTypeMismatch({RecordContainerType::regularDictionary, RecordType::dictionary},
                                                     RecordDecodingError::keyNotFound("values")));
  EXPECT_EQ(thrownBy<RecordDecodingError>(
                [&] { record.mutateDictionary("map", [](std::vector<RecordKeyValuePair>&) {}); }),
            RecordDecodingError::keyNotFound("values"));
  EXPECT_EQ(thrownBy<RecordAccessError>([] { (Record{{"map", 1}}).getDictionary("map"); }),
            RecordAccessError::containerTypeMismatch(
                {RecordContainerType::regularDictionary, RecordType::int_},
                RecordDecodingError::typeMismatch(RecordType::dictionary, RecordType::int_)));
}

TEST(RecordAccessTests, EnumCasesAtAPath) {
  Record record{{"end", RecordEnumCase("fixed", std::int64_t{4})}, {"bad", Record{{"case", "x"}}}};
  EXPECT_EQ(record.getEnumCase("end"), RecordEnumCase("fixed", std::int64_t{4}));
  record.mutateEnumCase("end", [](RecordEnumCase& c) {
    c.mutatePayload([](Record& payload) { payload = Record::int_(payload.intValue() * 2); });
  });
  EXPECT_EQ(record.getEnumCase("end").payload<std::int64_t>(), 8);
  EXPECT_EQ(thrownBy<RecordAccessError>([&] { record.getEnumCase("bad"); }),
            RecordAccessError::containerTypeMismatch({RecordContainerType::enum_, RecordType::dictionary},
                                                     RecordDecodingError::keyNotFound("payload")));
  EXPECT_EQ(thrownBy<RecordAccessError>([&] { record.mutateEnumCase("bad", [](RecordEnumCase&) {}); }),
            RecordAccessError::containerTypeMismatch({RecordContainerType::enum_, RecordType::dictionary},
                                                     RecordDecodingError::keyNotFound("payload")));
}

TEST(RecordAccessTests, ErrorsDescribeThemselves) {
  EXPECT_EQ(RecordAccessError::keyNotFound("b").debugDescription(), "RecordAccessError.keyNotFound(b)");
  EXPECT_EQ(dictionaryMismatch(RecordType::int_).debugDescription(),
            "RecordAccessError.containerTypeMismatch(RecordAccessContainerTypeMismatch(expectedType=containerDictionary, "
            "actualType=int), underlyingError=RecordDecodingError.typeMismatch(RecordDecodingTypeMismatch("
            "expectedType=dictionary, actualType=int)))");
}

}  // namespace
}  // namespace records
