#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "diagram/DiagramRecordTestSupport.h"
#include "format/FormatTestSupport.h"
#include "plexa_model/diagram/IdentifierRecordForm.h"
#include "plexa_model/format/FormatMigrationTable.h"
#include "records/decoding/RecordAccessError.h"
#include "records/decoding/RecordDecodingError.h"
#include "records/tree/RecordTree.h"
#include "records/values/Record.h"

namespace records {
// Failure messages show a record's debug text rather than its bytes.
inline void PrintTo(const Record& record, std::ostream* stream) { *stream << record.debugDescription(); }
}  // namespace records

namespace plexa_model {

// Record trees of older format versions, built by hand: no document of an older release may be
// fetched. The newer layouts are made from current objects so a test can check that the upgrade
// gives those objects back; the version-1 document is written out with the diagram it must become.

// A keyed collection {"keys", "values"} of the entries, in their order.
inline records::Record keyedCollection(std::vector<std::pair<std::string, records::Record>> entries) {
  records::Record::Array keys, values;
  for (auto& [key, value] : entries) {
    keys.push_back(records::Record::string(key));
    values.push_back(std::move(value));
  }
  return records::Record{{"keys", records::Record::array(std::move(keys))},
                         {"values", records::Record::array(std::move(values))}};
}

// The bytes of a file of the given format version holding the root record.
inline std::vector<std::uint8_t> fileBytes(std::int64_t version, const records::Record& rootRecord) {
  auto bytes = records::encodeRecordTree({{version}, rootRecord});
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<std::uint8_t>{});
}

inline void runMigrationStep(std::int64_t version, records::Record& root) { formatMigrationTable().at(version)(root); }

// The object at the index of the diagram's keyed collection.
inline const records::Record& keyedObjectAt(const records::Record& root, const char* collection, std::size_t index) {
  return root.get(records::RecordPath{"diagram", collection}).get("values").arrayValue().at(index);
}

// Malformed input makes a step throw the records error of the read that failed (not a custom
// error, and never a stop), and leaves the tree as it was.
inline testing::AssertionResult failsWithRecordsError(std::int64_t version, const records::Record& original) {
  records::Record root = original;
  std::string failure;
  try {
    runMigrationStep(version, root);
    return testing::AssertionFailure() << "version " << version << " accepted the tree";
  } catch (const records::RecordDecodingError& error) {
    failure = error.debugDescription();
  } catch (const records::RecordAccessError& error) {
    failure = error.debugDescription();
  } catch (...) {
    return testing::AssertionFailure() << "version " << version << " failed with another error";
  }
  if (!(root == original)) return testing::AssertionFailure() << "version " << version << " changed the tree: " << failure;
  return testing::AssertionSuccess() << failure;
}

namespace migration_fixtures {

// Today's values under the numbers that versions before 20 and 23 used for them; the tables are
// the inverses of the upgrade's renumberings.
inline std::int64_t oldShapeNumber(ElementShape shape) {
  switch (shape) {
    case ElementShape::pill: return 4;
    case ElementShape::ellipse: return 2;
    case ElementShape::diamond: return 3;
    default: return static_cast<std::int64_t>(shape);
  }
}

inline std::int64_t oldColorSchemeNumber(ElementColorScheme colorScheme) {
  static constexpr std::int64_t numbers[] = {4, 3, 0, 6, 5, 2, 1, 7, 8};
  return numbers[static_cast<std::size_t>(colorScheme)];
}

// Before version 18 a caption had one style at most, and was always centred.
inline std::int64_t oldCaptionStyleNumber(const ElementCaptionStyle& style) {
  EXPECT_EQ(style.alignment, ElementCaptionAlignment::center) << "not representable before version 19";
  if (style.fontOptions == ObjectFontOptions::italic) return 1;
  if (style.fontOptions == ObjectFontOptions::bold) return 2;
  if (style.fontOptions == ObjectFontOptions::code) return 3;
  EXPECT_TRUE(style.fontOptions.isEmpty()) << "not representable before version 18";
  return 0;
}

template <class Object>
records::Record keyedById(const std::vector<Object>& objects) {
  std::vector<std::pair<std::string, records::Record>> entries;
  for (const Object& object : objects) entries.emplace_back(object.identifier.rawIdentifier(), object.makeRecord());
  return keyedCollection(std::move(entries));
}

template <class Object>
records::Record arrayOf(const std::vector<Object>& objects) {
  records::Record::Array records;
  for (const Object& object : objects) records.push_back(object.makeRecord());
  return records::Record::array(std::move(records));
}

inline records::Record version21ElementType(const ElementType& type) {
  records::Record record = type.makeRecord();
  record.mutateRecord(records::RecordPath{"attributes"}, [&](records::Record& attributes) {
    attributes.updateRecord(records::Record::int_(oldShapeNumber(type.values.attributes.shape)), "shape");
  });
  return record;
}

}  // namespace migration_fixtures

// The parts in the layout of version 21: collections are arrays, and element shapes carry the
// numbers from before the pill moved.
inline records::Record version21Root(const DiagramParts& parts) {
  using namespace migration_fixtures;
  records::Record::Array elementTypes;
  for (const ElementType& type : parts.elementTypes) elementTypes.push_back(version21ElementType(type));
  return records::Record{{"diagram", records::Record{{"elementTypes", records::Record::array(std::move(elementTypes))},
                                                     {"relationshipTypes", arrayOf(parts.relationshipTypes)},
                                                     {"elements", arrayOf(parts.elements)},
                                                     {"relationships", arrayOf(parts.relationships)},
                                                     {"attachments", arrayOf(parts.attachments)},
                                                     {"relationshipLabels", arrayOf(parts.relationshipLabels)}}}};
}

// The parts in the layout of version 13: keyed collections, type attributes straight in the type
// record under their old numbers, labels with the adjustment state of before version 15. Labels
// must be adjusted and relationship types without label font options, as version 21 makes them.
inline records::Record version13Root(const DiagramParts& parts) {
  using namespace migration_fixtures;
  std::vector<std::pair<std::string, records::Record>> elementTypes, relationshipTypes, labels;
  for (const ElementType& type : parts.elementTypes) {
    const ElementTypeAttributes& attributes = type.values.attributes;
    elementTypes.emplace_back(type.identifier.rawIdentifier(),
                              records::Record{{"id", type.identifier},
                                              {"title", type.values.title},
                                              {"shape", oldShapeNumber(attributes.shape)},
                                              {"colorScheme", oldColorSchemeNumber(attributes.colorScheme)},
                                              {"captionStyle", oldCaptionStyleNumber(attributes.captionStyle)}});
  }
  for (const RelationshipType& type : parts.relationshipTypes) {
    const RelationshipTypeAttributes& attributes = type.values.attributes;
    EXPECT_TRUE(attributes.labelStyle.fontOptions.isEmpty()) << "not representable before version 21";
    relationshipTypes.emplace_back(type.identifier.rawIdentifier(),
                                   records::Record{{"id", type.identifier},
                                                   {"title", type.values.title},
                                                   {"lineStyle", attributes.lineStyle},
                                                   {"sourceHeadKind", attributes.sourceHeadKind},
                                                   {"targetHeadKind", attributes.targetHeadKind}});
  }
  for (const RelationshipLabel& label : parts.relationshipLabels) {
    EXPECT_EQ(label.adjustmentState, RelationshipLabelAdjustmentState::adjusted) << "version 15 marks every label";
    // Written as default: version 15 must overwrite what is there.
    labels.emplace_back(label.identifier.rawIdentifier(),
                        withEntry(label.makeRecord(), "adjustmentState", records::Record::int_(0)));
  }
  return records::Record{{"diagram", records::Record{{"elementTypes", keyedCollection(std::move(elementTypes))},
                                                     {"relationshipTypes", keyedCollection(std::move(relationshipTypes))},
                                                     {"elements", keyedById(parts.elements)},
                                                     {"relationships", keyedById(parts.relationships)},
                                                     {"attachments", keyedById(parts.attachments)},
                                                     {"relationshipLabels", keyedCollection(std::move(labels))}}}};
}

// A route as version 1 stored it: mid points are enum cases and there is no adjustment state.
// `extra` is stored under a key no version knows.
inline records::Record version1Route(const RouteData& data, const std::optional<records::Record>& extra = std::nullopt) {
  records::Record route = data.makeRecord();
  route.removeRecord("adjustmentState");
  records::Record::Array midPoints;
  for (const RouteMidPoint& midPoint : data.midPoints)
    midPoints.push_back(records::Record{{"case", "bend"}, {"payload", midPoint}});
  route.updateRecord(records::Record::array(std::move(midPoints)), "midPoints");
  if (extra) route.updateRecord(*extra, "legacy");
  return route;
}

// A version-1 document, and the diagram the upgrade must make of it:
//
//   a (0,0 6x4) --r1--> b (10,6 6x7)   r1 fixed at a's right edge, dynamic at b's top, one bend;
//   ^                                  r2 dynamic at c's top, fixed at a's bottom, straight up.
//   r2                                 The caption heights the frames imply are 2, 5 and 1: b's
//   c (0,12 4x3)                       odd one above 1 costs it two rows at version 6.
//
// Types are the built-in default sets; there are no labels.
struct Version1Document {
  static RouteData r1Route() {
    return {{GridPoint(6, 2), GridDirection::left},
            {GridPoint(12, 6), GridDirection::down},
            {RouteMidPoint{GridPoint(12, 2), GridDirectionChange::rightDown}},
            RouteSourceTargetOrdering::sourceAboveTarget,
            RouteAdjustmentState::default_};
  }
  static RouteData r2Route() {
    return {{GridPoint(2, 12), GridDirection::down},
            {GridPoint(2, 4), GridDirection::up},
            {},
            RouteSourceTargetOrdering::same,
            RouteAdjustmentState::default_};
  }

  static records::Record root() {
    using records::Record;
    auto element = [](const char* id, const char* typeId, std::vector<std::string> attachmentIds, GridRect frame,
                      const char* caption) {
      return Record{{"id", id}, {"typeId", typeId}, {"attachmentIds", attachmentIds}, {"frame", frame}, {"caption", caption}};
    };
    auto relationship = [](const char* id, const char* typeId, const char* source, const char* target,
                           const RouteData& route) {
      return Record{{"id", id}, {"typeId", typeId}, {"sourceAttachmentId", source}, {"targetAttachmentId", target},
                    {"route", version1Route(route)}};
    };
    auto attachment = [](const char* id, const char* relationshipId, const char* elementId, std::int64_t kind) {
      return Record{{"id", id}, {"relationshipId", relationshipId}, {"elementId", elementId}, {"kind", kind}};
    };
    // The old type records are never read: the presets replace them.
    const Record oldType{{"name", "old"}};
    return Record{
        {"diagram",
         Record{{"elementTypes", keyedCollection({{"default-et-04", oldType}, {"default-et-05", oldType},
                                                  {"default-et-08", oldType}})},
                {"relationshipTypes", keyedCollection({{"default-rt-03", oldType}, {"default-rt-06", oldType}})},
                {"elements", keyedCollection({{"a", element("a", "default-et-04", {"s1", "t2"}, GridRect(0, 0, 6, 4), "Start")},
                                              {"b", element("b", "default-et-08", {"t1"}, GridRect(10, 6, 6, 7), "End")},
                                              {"c", element("c", "default-et-05", {"s2"}, GridRect(0, 12, 4, 3), "")}})},
                {"relationships", keyedCollection({{"r1", relationship("r1", "default-rt-03", "s1", "t1", r1Route())},
                                                   {"r2", relationship("r2", "default-rt-06", "s2", "t2", r2Route())}})},
                {"attachments", keyedCollection({{"s1", attachment("s1", "r1", "a", 0)},
                                                 {"t1", attachment("t1", "r1", "b", 1)},
                                                 {"s2", attachment("s2", "r2", "c", 1)},
                                                 {"t2", attachment("t2", "r2", "a", 0)}})}}}};
  }

  // What every step must have produced, written out rather than derived.
  static DiagramParts upgraded() {
    using Shape = ElementShape;
    using Color = ElementColorScheme;
    DiagramParts parts;
    // The default preset set: shapes 2 and 3 were the ellipse and the diamond; colour schemes
    // 0, 1, 2 and 4 are today's 2, 6, 5 and 0; every caption plain and centred.
    const std::vector<std::tuple<const char*, Shape, Color>> elementTypes = {
        {"83B20263-3E23-428F-A282-7CFCEA2EB408", Shape::rect, Color::color5},
        {"E2B6AEC1-78B2-4D99-A1EE-12D2D322E3F1", Shape::rect, Color::color6},
        {"EBB3AC53-F115-4FBB-A473-9D9C19435FC1", Shape::rect, Color::color0},
        {"84FF3C50-18B3-4689-BF1F-87A0E5830709", Shape::rect, Color::color2},
        {"78747190-86FB-43CB-9D09-9D69832D28C5", Shape::rounded, Color::color5},
        {"413AA143-E82E-4853-BB7C-ADBF6C32B12A", Shape::rounded, Color::color6},
        {"78878326-0B6A-43AB-B73F-EFDB6B62528C", Shape::rounded, Color::color0},
        {"D9A73BE7-53E8-4C50-A46C-52A9B5E5E94B", Shape::rounded, Color::color2},
        {"1A9FB68B-5F23-40BF-B1FA-99791F6D9915", Shape::ellipse, Color::color5},
        {"4F033DA8-DBD3-479A-BEAA-EEF46319640C", Shape::ellipse, Color::color6},
        {"990CD808-E4AD-48A4-AE89-83B0E58F0E7E", Shape::ellipse, Color::color0},
        {"AA701FD8-C768-4A61-8115-A5332E164CA5", Shape::ellipse, Color::color2},
        {"3375F967-AE62-4F8B-9771-552093A9DC56", Shape::diamond, Color::color5},
        {"47DCF45C-14F3-4016-A332-43AD4BD32037", Shape::diamond, Color::color6},
        {"D29C0B1E-6605-45E5-BDF7-E4C438C19320", Shape::diamond, Color::color0},
        {"708645D7-DE1E-4732-9098-56C9B4B1890F", Shape::diamond, Color::color2}};
    for (const auto& [id, shape, color] : elementTypes)
      parts.elementTypes.emplace_back(toolwerk::IdentifierOf<ElementType>(id), std::nullopt,
                                      ElementTypeAttributes{shape, color, ElementCaptionStyle::default_});

    using Line = RelationshipLineStyle;
    using Head = RelationshipHeadKind;
    const std::vector<std::tuple<const char*, Line, Head, Head>> relationshipTypes = {
        {"145EEB16-130F-43CA-AD54-728FA3A35975", Line::solid, Head::none, Head::none},
        {"E09EF3EA-F6A1-44A1-B78E-56F88B7F75CC", Line::solid, Head::none, Head::arrowOpen},
        {"7ADCAB40-F0F9-4E2C-8B0E-9FAAA044445A", Line::solid, Head::arrowOpen, Head::arrowOpen},
        {"518581A9-966E-4DC1-96B7-F56B5F4E75A7", Line::solid, Head::none, Head::arrowClosed},
        {"7DA64BEF-E252-4025-B160-4D4E21411CE8", Line::dashed, Head::none, Head::none},
        {"3375B274-E57E-4E9E-95AC-65099D345898", Line::dashed, Head::none, Head::arrowOpen},
        {"EE5E0EA2-1282-4F27-B4ED-ADF262088CC0", Line::dashed, Head::arrowOpen, Head::arrowOpen},
        {"C9B983C5-6168-4E5A-BA34-AA4D1FB1B23B", Line::dashed, Head::none, Head::arrowClosed},
        {"2A3AD6B9-3817-4061-B66A-EE4CFC576129", Line::dotted, Head::none, Head::none},
        {"04BA68CF-23E7-4C57-B17F-1119D80FD01E", Line::dotted, Head::none, Head::arrowOpen},
        {"226A4A8E-9128-405F-B7D0-7519DF00C786", Line::dotted, Head::arrowOpen, Head::arrowOpen},
        {"129F5688-66B7-404D-999A-FE2947A17CFD", Line::dotted, Head::none, Head::arrowClosed}};
    for (const auto& [id, line, source, target] : relationshipTypes)
      parts.relationshipTypes.emplace_back(toolwerk::IdentifierOf<RelationshipType>(id), std::nullopt,
                                           RelationshipTypeAttributes{line, source, target, RelationshipLabelStyle::default_});

    // Caption heights 2 and 1 keep the frame with insets {2, 2}; 5 loses two rows, inset {2, 0}.
    parts.elements.emplace_back("a", "EBB3AC53-F115-4FBB-A473-9D9C19435FC1", Element::AttachmentIdentifierSet{"s1", "t2"},
                                ElementGeometry(GridRect(0, 0, 6, 4), SubGridSize(2, 2)), ElementCaption("Start"));
    parts.elements.emplace_back("b", "990CD808-E4AD-48A4-AE89-83B0E58F0E7E", Element::AttachmentIdentifierSet{"t1"},
                                ElementGeometry(GridRect(10, 6, 6, 5), SubGridSize(2, 0)), ElementCaption("End"));
    parts.elements.emplace_back("c", "EBB3AC53-F115-4FBB-A473-9D9C19435FC1", Element::AttachmentIdentifierSet{"s2"},
                                ElementGeometry(GridRect(0, 12, 4, 3), SubGridSize(2, 2)), ElementCaption(""));
    // Every old route counts as placed by hand.
    RouteData r1 = r1Route(), r2 = r2Route();
    r1.adjustmentState = r2.adjustmentState = RouteAdjustmentState::adjusted;
    parts.relationships.emplace_back("r1", "518581A9-966E-4DC1-96B7-F56B5F4E75A7", "s1", "t1",
                                     RelationshipGeometry(Route(r1)), RelationshipLabelIdentifiersByPosition{});
    parts.relationships.emplace_back("r2", "2A3AD6B9-3817-4061-B66A-EE4CFC576129", "s2", "t2",
                                     RelationshipGeometry(Route(r2)), RelationshipLabelIdentifiersByPosition{});
    // Fixed ends sit on the edge their route end enters through: r1's source leaves leftwards
    // into a's right edge, r2's target points up into a's bottom edge.
    parts.attachments.emplace_back("s1", "r1", "a", AttachmentKind::fixed(ElementAnchor(GridRectEdge::right)));
    parts.attachments.emplace_back("t1", "r1", "b", AttachmentKind::dynamic());
    parts.attachments.emplace_back("s2", "r2", "c", AttachmentKind::dynamic());
    parts.attachments.emplace_back("t2", "r2", "a", AttachmentKind::fixed(ElementAnchor(GridRectEdge::bottom)));
    return parts;
  }
};

// The version-1 document brought to version 5 by its own migrations, with b's caption height 3 (a
// frame 5 high, which version 6 cuts to 3) and r1 entering b from below, as a user could have
// drawn it: from a's right edge right, down past b, right and up into b's bottom edge at y = 11.
struct BottomEntryDocument {
  static RouteData detachedRoute() {
    return {{GridPoint(6, 2), GridDirection::left},
            {GridPoint(12, 11), GridDirection::up},
            {RouteMidPoint{GridPoint(8, 2), GridDirectionChange::rightDown},
             RouteMidPoint{GridPoint(8, 14), GridDirectionChange::downRight},
             RouteMidPoint{GridPoint(12, 14), GridDirectionChange::rightUp}},
            RouteSourceTargetOrdering::sourceAboveTarget,
            RouteAdjustmentState::adjusted};
  }

  static records::Record version5Root() {
    records::Record root = Version1Document::root();
    for (std::int64_t version = 2; version <= 5; ++version) runMigrationStep(version, root);
    root.mutateArray(records::RecordPath{"diagram", "elements", "values"}, [](records::Record::Array& elements) {
      elements.at(1).updateRecord(records::Record{{"frame", GridRect(10, 6, 6, 5)}, {"captionHeight", 3}}, "geometry");
    });
    root.mutateArray(records::RecordPath{"diagram", "relationships", "values"}, [](records::Record::Array& relationships) {
      relationships.at(0).updateRecord(records::Record{{"route", detachedRoute()}}, "geometry");
    });
    return root;
  }
};

}  // namespace plexa_model
