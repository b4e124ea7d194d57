#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "format/MigrationFixtures.h"
#include "plexa_model/format/FormatMigrationTable.h"
#include "records/serializer/RecordTreeSerializationError.h"

namespace plexa_model {
namespace {

using records::Record;
using records::RecordPath;
using records::RecordTreeCustomMigrationError;

Record attachment(const std::string& id, const std::string& relationshipId, std::int64_t kind) {
  return Record{{"id", id}, {"relationshipId", relationshipId}, {"kind", kind}, {"elementId", "e1"}};
}

// Only the parts of a version-6 relationship the step reads.
Record relationship(const std::string& source, const std::string& target, std::int64_t sourceDirection,
                    std::int64_t targetDirection) {
  Record route{{"sourceEndPoint", Record{{"direction", sourceDirection}}},
               {"targetEndPoint", Record{{"direction", targetDirection}}}};
  return Record{{"sourceAttachmentId", source},
                {"targetAttachmentId", target},
                {"geometry", Record{{"route", std::move(route)}}}};
}

Record rootWithAttachments(Record attachments, Record relationships) {
  return Record{{"diagram", Record{{"attachments", std::move(attachments)}, {"relationships", std::move(relationships)}}}};
}

void runStep(Record& root) { formatMigrationTable().at(7)(root); }

const Record& attachmentAt(const Record& root, std::size_t index) {
  return root.get(RecordPath{"diagram", "attachments"}).get("values").arrayValue().at(index);
}

Record fixedKind(std::int64_t edge) { return Record{{"case", "f"}, {"payload", Record{{"edge", edge}}}}; }

TEST(AttachmentKindMigration, FixedAttachmentsAnchorOnTheEdgeFacingTheirRouteEnd) {
  struct Case {
    bool atSource;
    std::int64_t direction;
    std::int64_t edge;
  };
  const std::vector<Case> cases{{true, 0, 2}, {true, 1, 3}, {true, 2, 0}, {true, 3, 1},
                                {false, 0, 2}, {false, 1, 3}, {false, 2, 0}, {false, 3, 1}};
  for (const Case& c : cases) {
    // The other end points the other way, so reading the wrong end shows.
    const std::int64_t other = (c.direction + 1) % 4;
    Record root = rootWithAttachments(keyedCollection({{"a1", attachment("a1", "r1", 0)}, {"a2", attachment("a2", "r1", 1)}}),
                           keyedCollection({{"r1", c.atSource ? relationship("a1", "a2", c.direction, other)
                                                              : relationship("a2", "a1", other, c.direction)}}));
    runStep(root);
    EXPECT_EQ(attachmentAt(root, 0).get("kind"), fixedKind(c.edge)) << c.atSource << " " << c.direction;
    EXPECT_EQ(attachmentAt(root, 1).get("kind"), (Record{{"case", "d"}, {"payload", Record::null()}}));
    // Only "kind" changes.
    EXPECT_EQ(attachmentAt(root, 0).get("elementId"), Record::string("e1"));
    EXPECT_EQ(attachmentAt(root, 0).get("relationshipId"), Record::string("r1"));
  }
}

TEST(AttachmentKindMigration, AnAttachmentAtBothEndsTakesTheSourceEnd) {
  Record root = rootWithAttachments(keyedCollection({{"a1", attachment("a1", "r1", 0)}}),
                         keyedCollection({{"r1", relationship("a1", "a1", 1, 3)}}));
  runStep(root);
  EXPECT_EQ(attachmentAt(root, 0).get("kind"), fixedKind(3));
}

TEST(AttachmentKindMigration, RelationshipsAreFoundByCollectionKeyNotTheirOwnId) {
  Record stray = relationship("a1", "a2", 0, 0);
  stray.updateRecord(Record::string("r1"), "id");
  Record root = rootWithAttachments(keyedCollection({{"a1", attachment("a1", "r1", 0)}}), keyedCollection({{"r9", stray}}));
  const Record before = root;
  try {
    runStep(root);
    FAIL() << "expected a migration error";
  } catch (const RecordTreeCustomMigrationError& error) {
    EXPECT_EQ(error.message, "Could not find relationship for identifier r1");
  }
  EXPECT_EQ(root, before);
}

TEST(AttachmentKindMigration, BadInputFailsWithItsMessageAndLeavesAttachmentsAsTheyWere) {
  struct Case {
    std::string name;
    Record root;
    std::string message;
  };
  const Record goodRelationships = keyedCollection({{"r1", relationship("a1", "a2", 0, 0)}});
  std::vector<Case> cases;
  cases.push_back({"kind 2",
                   rootWithAttachments(keyedCollection({{"a1", attachment("a1", "r1", 0)}, {"a2", attachment("a2", "r1", 2)}}),
                            goodRelationships),
                   "Cannot decode attachment kind for integer value '2'"});
  cases.push_back({"kind -1", rootWithAttachments(keyedCollection({{"a1", attachment("a1", "r1", -1)}}), goodRelationships),
                   "Cannot decode attachment kind for integer value '-1'"});
  // Phase one visits dynamic attachments too.
  cases.push_back({"no end", rootWithAttachments(keyedCollection({{"a3", attachment("a3", "r1", 1)}}), goodRelationships),
                   "Could not associate relationship end for attachment with identifier a3"});
  cases.push_back({"missing relationship",
                   rootWithAttachments(keyedCollection({{"a1", attachment("a1", "r1", 1)}}),
                            keyedCollection({{"r2", relationship("a1", "a2", 0, 0)}})),
                   "Could not find relationship for identifier r1"});
  cases.push_back({"duplicate key",
                   rootWithAttachments(keyedCollection({{"a1", attachment("a1", "r1", 0)}}),
                            keyedCollection({{"r1", relationship("a1", "a2", 0, 0)}, {"r1", relationship("a1", "a2", 1, 1)}})),
                   "Found more than one relationship for identifier r1"});
  for (Case& c : cases) {
    const Record before = c.root;
    try {
      runStep(c.root);
      ADD_FAILURE() << c.name << ": expected a migration error";
    } catch (const RecordTreeCustomMigrationError& error) {
      EXPECT_EQ(error.message, c.message) << c.name;
    }
    EXPECT_EQ(c.root, before) << c.name;
  }
}

TEST(AttachmentKindMigration, ADirectionOutOfRangeIsADecodingErrorNotACrash) {
  const Record root = rootWithAttachments(keyedCollection({{"a1", attachment("a1", "r1", 0)}}),
                               keyedCollection({{"r1", relationship("a1", "a2", 4, 0)}}));
  EXPECT_TRUE(failsWithRecordsError(7, root));
}

TEST(AttachmentKindMigration, NoAttachmentsLeavesTheTreeUnchanged) {
  Record root = rootWithAttachments(keyedCollection({}), keyedCollection({{"r1", relationship("a1", "a2", 0, 0)}}));
  const Record before = root;
  runStep(root);
  EXPECT_EQ(root, before);
  const Record withoutRelationships{{"diagram", Record{{"attachments", keyedCollection({})}}}};
  EXPECT_TRUE(failsWithRecordsError(7, withoutRelationships));
}

}  // namespace
}  // namespace plexa_model
