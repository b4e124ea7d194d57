#include "records/serializer/RecordTreeSerializer.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <stdexcept>

namespace records_test {

// A made-up root value: a title and a count, both required.
struct Note {
  static constexpr std::string_view debugTypeName = "Note";
  std::string title;
  std::int64_t count = 0;

  static Note fromRecord(const records::Record& record) {
    return {record.decode<std::string>("title"), record.decode<std::int64_t>("count")};
  }
  records::Record makeRecord() const { return {{"title", title}, {"count", count}}; }
  bool operator==(const Note&) const = default;
};

}  // namespace records_test

namespace records {
namespace {

using records_test::Note;
using Bytes = std::vector<std::uint8_t>;

Bytes treeBytes(std::int64_t version, const Record& root) {
  auto bytes = encodeRecordTree({{version}, root});
  EXPECT_TRUE(bytes);
  return *bytes;
}

// Minimum 1, target 24; migrations for some versions record the order they ran in and leave
// their version number in the tree.
class RecordTreeSerializerTests : public ::testing::Test {
 protected:
  static constexpr std::int64_t migratedVersions[] = {2, 3, 7, 23, 24};

  RecordTreeSerializerTests() : serializer_(configuration()) {}

  RecordTreeSerializerConfiguration configuration() {
    RecordTreeSerializerConfiguration::Migrations migrations;
    for (std::int64_t version : migratedVersions)
      migrations.emplace(version, [this, version](Record& root) {
        if (version == failingVersion_) throw RecordTreeCustomMigrationError{"cannot migrate"};
        ran_.push_back(version);
        root.updateRecord(Record::int_(root.decode<std::int64_t>("count") + 1), "count");
      });
    // Registered outside the window: never run.
    migrations.emplace(1, [this](Record&) { ran_.push_back(1); });
    migrations.emplace(25, [this](Record&) { ran_.push_back(25); });
    return RecordTreeSerializerConfiguration(1, 24, std::move(migrations));
  }

  std::expected<Note, RecordTreeDeserializationError> read(const Bytes& bytes, bool confirm = true) {
    return serializer_.deserialize(bytes, [this, confirm](const RecordTreeMigrationConfirmationInfo& info) {
      confirmations_.push_back(info);
      return confirm;
    });
  }

  RecordTreeSerializer<Note> serializer_;
  std::vector<std::int64_t> ran_;
  std::vector<RecordTreeMigrationConfirmationInfo> confirmations_;
  std::int64_t failingVersion_ = 0;
};

TEST_F(RecordTreeSerializerTests, WritesAtTheTargetVersionAndReadsBackWithoutMigrating) {
  Note note{"n", 5};
  auto bytes = serializer_.serialize(note);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(decodeRecordTree(*bytes)->header.schemaVersion, RecordTreeSchemaVersion(24));
  EXPECT_EQ(read(*bytes), note);
  EXPECT_TRUE(confirmations_.empty());
  EXPECT_TRUE(ran_.empty());
}

TEST_F(RecordTreeSerializerTests, AnUpgradeIsConfirmedOnceAndCanBeDeclined) {
  Bytes bytes = treeBytes(23, Note{"n", 0}.makeRecord());
  auto declined = read(bytes, false);
  ASSERT_FALSE(declined);
  EXPECT_EQ(declined.error(), RecordTreeDeserializationError::migrationCancelled());
  EXPECT_EQ(confirmations_, (std::vector<RecordTreeMigrationConfirmationInfo>{{23, 24}}));
  EXPECT_TRUE(ran_.empty());

  EXPECT_EQ(read(bytes), (Note{"n", 1}));
  EXPECT_EQ(ran_, (std::vector<std::int64_t>{24}));
}

TEST_F(RecordTreeSerializerTests, TheOldestVersionRunsEveryRegisteredMigrationInOrder) {
  EXPECT_EQ(read(treeBytes(1, Note{"n", 0}.makeRecord())), (Note{"n", 5}));
  EXPECT_EQ(ran_, (std::vector<std::int64_t>{2, 3, 7, 23, 24}));
  EXPECT_EQ(confirmations_, (std::vector<RecordTreeMigrationConfirmationInfo>{{1, 24}}));
}

TEST_F(RecordTreeSerializerTests, VersionsOutsideTheWindowAreRefusedWithoutAsking) {
  struct Case {
    std::int64_t version;
    RecordTreeDeserializationError error;
  };
  const Case cases[] = {
      {25, RecordTreeDeserializationError::outdatedTargetSchemaVersion()},
      {0, RecordTreeDeserializationError::outdatedSourceSchemaVersion()},
      {-3, RecordTreeDeserializationError::outdatedSourceSchemaVersion()},
      {std::numeric_limits<std::int64_t>::max(), RecordTreeDeserializationError::outdatedTargetSchemaVersion()},
  };
  for (const Case& c : cases) {
    auto result = read(treeBytes(c.version, Note{"n", 0}.makeRecord()));
    ASSERT_FALSE(result) << c.version;
    EXPECT_EQ(result.error(), c.error) << c.version;
  }
  EXPECT_TRUE(confirmations_.empty());
  EXPECT_TRUE(ran_.empty());

  // The minimum is checked before the target.
  RecordTreeSerializer<Note> inverted(RecordTreeSerializerConfiguration(10, 5));
  auto result = inverted.deserialize(treeBytes(7, Note{"n", 0}.makeRecord()), [](const auto&) { return true; });
  EXPECT_EQ(result.error(), RecordTreeDeserializationError::outdatedSourceSchemaVersion());
}

TEST_F(RecordTreeSerializerTests, UnreadableBytesAreCorruptedBeforeAnyVersionCheck) {
  plist_t top = plist_new_dict();
  plist_t number = plist_new_dict();
  plist_dict_set_item(number, "number", plist_new_uint(99));
  plist_t header = plist_new_dict();
  plist_dict_set_item(header, "schemaVersion", number);
  plist_dict_set_item(top, "header", header);
  char* data = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(top, &data, &length);
  Bytes withoutRoot(data, data + length);
  plist_to_bin_free(data);
  plist_free(top);

  for (const Bytes& bytes : {Bytes{'n', 'o'}, withoutRoot}) {
    auto result = read(bytes);
    ASSERT_FALSE(result);
    ASSERT_TRUE(result.error().is<RecordTreeDeserializationError::CorruptedData>()) << result.error().debugDescription();
    EXPECT_TRUE(result.error().underlyingError()->as<PropertyListError>());
  }
  EXPECT_TRUE(confirmations_.empty());
}

TEST_F(RecordTreeSerializerTests, AFailingMigrationStopsTheChain) {
  failingVersion_ = 7;
  auto result = read(treeBytes(1, Note{"n", 0}.makeRecord()));
  ASSERT_FALSE(result);
  ASSERT_TRUE(result.error().is<RecordTreeDeserializationError::MigrationError>());
  EXPECT_EQ(result.error().underlyingError()->as<RecordTreeCustomMigrationError>(),
            RecordTreeCustomMigrationError{"cannot migrate"});
  EXPECT_EQ(ran_, (std::vector<std::int64_t>{2, 3}));
  EXPECT_EQ(result.error().debugDescription(),
            "RecordTreeDeserializationError.migrationError(RecordTreeCustomMigrationError(message=cannot migrate))");
}

TEST_F(RecordTreeSerializerTests, ARootThatCannotBeMadeIsCorruptedWithTheDecodingError) {
  auto missing = read(treeBytes(24, Record{{"title", "n"}}));
  ASSERT_FALSE(missing);
  ASSERT_TRUE(missing.error().is<RecordTreeDeserializationError::CorruptedData>());
  EXPECT_EQ(missing.error().underlyingError()->as<RecordDecodingError>(), RecordDecodingError::keyNotFound("count"));

  // After migrating too: the migrations' output is what must make the root.
  auto migratedButWrong = read(treeBytes(23, Record{{"title", 1}, {"count", 0}}));
  ASSERT_FALSE(migratedButWrong);
  EXPECT_EQ(migratedButWrong.error().underlyingError()->as<RecordDecodingError>(),
            RecordDecodingError::typeMismatch(RecordType::string, RecordType::int_));
  EXPECT_EQ(ran_, (std::vector<std::int64_t>{24}));
}

TEST_F(RecordTreeSerializerTests, AMigrationThatCannotReadTheTreeReportsItsOwnError) {
  auto result = read(treeBytes(22, Record{{"title", "n"}}));
  ASSERT_FALSE(result);
  ASSERT_TRUE(result.error().is<RecordTreeDeserializationError::MigrationError>());
  EXPECT_EQ(result.error().underlyingError()->as<RecordDecodingError>(), RecordDecodingError::keyNotFound("count"));
}

TEST(RecordTreeSerializerWritingTests, TreesThatCannotBeWrittenAreEncodingErrors) {
  RecordTreeSerializer<Record> serializer(RecordTreeSerializerConfiguration(1, 1));
  Record deep = Record::int_(1);
  for (std::size_t i = 0; i < recordMaximumDepth; ++i) deep = Record::array({deep});
  auto result = serializer.serialize(deep);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().caseName(), "encodingError");
  EXPECT_FALSE(result.error().underlyingError().message.empty());
}

struct AddFlag {
  static void migrate(Record& root) { root.updateRecord(Record::bool_(true), "flag"); }
};

TEST(RecordTreeSerializerWritingTests, MigrationTypesAndRecordRootsRoundTrip) {
  RecordTreeSerializer<Record> serializer(RecordTreeSerializerConfiguration(1, 2, {{2, migrationOf<AddFlag>()}}));
  Record root{{"a", Record::dictionary({{"z", Record::double_(1)}, {"b", Record::null()}})}};
  auto bytes = serializer.serialize(root);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(serializer.deserialize(*bytes, [](const auto&) -> bool { throw std::logic_error("not asked"); }), root);

  RecordTreeSerializer<Record> older(RecordTreeSerializerConfiguration(1, 1));
  auto upgraded = serializer.deserialize(*older.serialize(root), [](const auto&) { return true; });
  Record expected = root;
  expected.updateRecord(Record::bool_(true), "flag");
  EXPECT_EQ(upgraded, expected);
}

}  // namespace
}  // namespace records
