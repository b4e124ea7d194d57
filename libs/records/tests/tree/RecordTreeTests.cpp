#include "records/tree/RecordTree.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "values/RecordTestLiterals.h"

namespace records {
namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- Making property lists by hand ------------------------------------------------------

struct PlistDeleter {
  void operator()(void* node) const { plist_free(node); }
};
using Plist = std::unique_ptr<void, PlistDeleter>;

Bytes binaryOf(plist_t node) {
  char* data = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(node, &data, &length);
  Bytes bytes(data, data + length);
  plist_to_bin_free(data);
  return bytes;
}

std::string xmlOf(plist_t node) {
  char* data = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(node, &data, &length);
  std::string xml(data, length);
  plist_to_xml_free(data);
  return xml;
}

plist_t dictOf(std::initializer_list<std::pair<const char*, plist_t>> entries) {
  plist_t dict = plist_new_dict();
  for (const auto& [key, value] : entries) plist_dict_set_item(dict, key, value);
  return dict;
}

plist_t arrayOf(std::initializer_list<plist_t> elements) {
  plist_t array = plist_new_array();
  for (plist_t element : elements) plist_array_append_item(array, element);
  return array;
}

plist_t header(std::int64_t version) {
  return dictOf({{"schemaVersion", dictOf({{"number", plist_new_uint(static_cast<std::uint64_t>(version))}})}});
}

Bytes treeBytes(plist_t rootRecord) {
  Plist top(dictOf({{"header", header(24)}, {"rootRecord", rootRecord}}));
  return binaryOf(top.get());
}

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A binary property list laid out from raw objects; references are two bytes wide.
Bytes binaryPlist(const std::vector<Bytes>& objects, std::uint64_t top = 0) {
  Bytes bytes = bytesOf("bplist00");
  std::vector<std::uint32_t> offsets;
  for (const Bytes& object : objects) {
    offsets.push_back(static_cast<std::uint32_t>(bytes.size()));
    bytes.insert(bytes.end(), object.begin(), object.end());
  }
  std::uint64_t offsetTable = bytes.size();
  for (std::uint32_t offset : offsets)
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(offset >> shift));
  Bytes trailer(32, 0);
  trailer[6] = 4;
  trailer[7] = 2;
  for (int i = 0; i < 8; ++i) {
    trailer[8 + i] = static_cast<std::uint8_t>(std::uint64_t{objects.size()} >> (56 - 8 * i));
    trailer[16 + i] = static_cast<std::uint8_t>(top >> (56 - 8 * i));
    trailer[24 + i] = static_cast<std::uint8_t>(offsetTable >> (56 - 8 * i));
  }
  bytes.insert(bytes.end(), trailer.begin(), trailer.end());
  return bytes;
}

Bytes arrayObject(std::vector<std::uint16_t> references) {
  Bytes object;
  if (references.size() < 15) {
    object.push_back(static_cast<std::uint8_t>(0xA0 | references.size()));
  } else {
    object = {0xAF, 0x11, static_cast<std::uint8_t>(references.size() >> 8), static_cast<std::uint8_t>(references.size())};
  }
  for (std::uint16_t reference : references) {
    object.push_back(static_cast<std::uint8_t>(reference >> 8));
    object.push_back(static_cast<std::uint8_t>(reference));
  }
  return object;
}

// Records nested `levels` deep as {"array": [next, next, ...]} with `fanOut` references to one
// shared next level; the innermost record is null.
Bytes kindKeyedChain(std::size_t levels, std::size_t fanOut) {
  std::vector<Bytes> objects{bytesOf("\x55" "array")};
  for (std::size_t level = 0; level + 1 < levels; ++level) {
    auto dictionaryIndex = static_cast<std::uint16_t>(objects.size());
    objects.push_back({0xD1, 0x00, 0x00, static_cast<std::uint8_t>((dictionaryIndex + 1) >> 8),
                       static_cast<std::uint8_t>(dictionaryIndex + 1)});
    objects.push_back(arrayObject(std::vector<std::uint16_t>(fanOut, static_cast<std::uint16_t>(dictionaryIndex + 2))));
  }
  objects.push_back({0xD0});
  return binaryPlist(objects, 1);
}

std::string xmlChain(std::size_t levels) {
  std::string xml = "<plist>";
  for (std::size_t i = 1; i < levels; ++i) xml += "<dict><key>array</key><array>";
  xml += "<dict/>";
  for (std::size_t i = 1; i < levels; ++i) xml += "</array></dict>";
  return xml + "</plist>";
}

using records_test::arr;
using records_test::dict;

// A record nested `depth` levels deep: arrays of one element around an integer.
Record nested(std::size_t depth) {
  Record record = Record::int_(1);
  for (std::size_t i = 1; i < depth; ++i) record = arr({record});
  return record;
}

TEST(RecordTreeTests, SchemaVersionsStepLikeIntegers) {
  RecordTreeSchemaVersion version = 23;
  EXPECT_EQ(version.advancedBy(1), RecordTreeSchemaVersion(24));
  EXPECT_EQ(version.advancedBy(-22).number, 1);
  EXPECT_EQ(version.distanceTo(1), -22);
  EXPECT_LT(version, RecordTreeSchemaVersion(24));
  EXPECT_GE(version, RecordTreeSchemaVersion(23));
  EXPECT_EQ(version.description(), "23");
  EXPECT_EQ(RecordTreeSchemaVersion(-4).description(), "-4");
}

// ---- The format ---------------------------------------------------------------------------------

TEST(RecordTreeTests, WorkedExampleHasTheDocumentedShape) {
  Record root{{"diagram", Record{{"elements", arr({})}, {"id", "t"}}}};
  RecordTree tree{{24}, root};
  auto bytes = encodeRecordTree(tree);
  ASSERT_TRUE(bytes) << bytes.error().message;
  ASSERT_GE(bytes->size(), 8u);
  EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 8), "bplist00");

  plist_t parsedNode = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(bytes->data()), static_cast<std::uint32_t>(bytes->size()), &parsedNode);
  Plist parsed(parsedNode);
  Plist expected(dictOf(
      {{"header", header(24)},
       {"rootRecord",
        dictOf({{"dictionary",
                 arrayOf({plist_new_string("diagram"),
                          dictOf({{"dictionary",
                                   arrayOf({plist_new_string("elements"), dictOf({{"array", plist_new_array()}}),
                                            plist_new_string("id"), dictOf({{"string", plist_new_string("t")}})})}})})}})}}));
  EXPECT_EQ(xmlOf(parsed.get()), xmlOf(expected.get()));

  auto back = decodeRecordTree(*bytes);
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_EQ(*back, tree);
}

TEST(RecordTreeTests, EveryKindRoundTripsWithItsKind) {
  Record root{{"flag", true},
              {"off", false},
              {"count", std::int64_t{7}},
              {"ratio", 3.0},
              {"text", "caf\xC3\xA9 \xE2\x86\x92"},
              {"empty", ""},
              {"list", arr({Record::null(), Record::int_(1), dict({})})},
              {"nothing", Record::null()}};
  auto bytes = encodeRecordTree({{3}, root});
  ASSERT_TRUE(bytes);
  auto back = decodeRecordTree(*bytes);
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_EQ(back->header.schemaVersion, RecordTreeSchemaVersion(3));
  EXPECT_EQ(back->rootRecord, root);
  EXPECT_EQ(back->rootRecord.get("ratio").type(), RecordType::double_);
  EXPECT_NE(back->rootRecord.get("ratio"), Record::int_(3));
  EXPECT_EQ(back->rootRecord.get("nothing"), Record::null());

  auto nullRoot = encodeRecordTree({{1}, Record::null()});
  ASSERT_TRUE(nullRoot);
  EXPECT_EQ(decodeRecordTree(*nullRoot)->rootRecord, Record::null());
}

TEST(RecordTreeTests, IntegersSurviveTheBytesAcrossTheSignedRange) {
  for (std::int64_t value : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{-5}, std::int64_t{255}, std::int64_t{256},
                             std::int64_t{65535}, std::int64_t{65536}, std::int64_t{4294967295}, std::int64_t{4294967296},
                             std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
    auto bytes = encodeRecord(Record::int_(value));
    ASSERT_TRUE(bytes);
    auto back = decodeRecord(*bytes);
    ASSERT_TRUE(back) << value;
    EXPECT_EQ(*back, Record::int_(value));
  }
  // A negative number is the 8-byte two's complement integer that conforming readers read as negative.
  auto bytes = encodeRecord(Record::int_(-5));
  const std::uint8_t eightByteMinusFive[] = {0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB};
  EXPECT_NE(std::search(bytes->begin(), bytes->end(), std::begin(eightByteMinusFive), std::end(eightByteMinusFive)),
            bytes->end());
}

TEST(RecordTreeTests, SixteenByteIntegersAreReadOnlyWhenTheyFit) {
  auto kindKeyedInt = [](Bytes integer) {
    // {"int": integer}
    return binaryPlist({{0xD1, 0x00, 0x01, 0x00, 0x02}, bytesOf("\x53int"), integer});
  };
  Bytes small{0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 42};
  Bytes negative{0x14, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE};
  Bytes unsignedLarge{0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(decodeRecord(kindKeyedInt(small)), Record::int_(42));
  EXPECT_EQ(decodeRecord(kindKeyedInt(negative)), Record::int_(-2));
  EXPECT_FALSE(decodeRecord(kindKeyedInt(unsignedLarge)));
}

TEST(RecordTreeTests, KindKeysAreReadInTheirFixedOrder) {
  auto read = [](plist_t rootRecord) { return decodeRecordTree(treeBytes(rootRecord)); };
  auto both = read(dictOf({{"string", plist_new_string("t")}, {"int", plist_new_uint(1)}}));
  ASSERT_TRUE(both);
  EXPECT_EQ(both->rootRecord, Record::int_(1));

  auto unknownOnly = read(dictOf({{"colour", plist_new_string("red")}}));
  ASSERT_TRUE(unknownOnly);
  EXPECT_EQ(unknownOnly->rootRecord, Record::null());

  auto wholeDouble = read(dictOf({{"double", plist_new_uint(2)}}));
  ASSERT_TRUE(wholeDouble);
  EXPECT_EQ(wholeDouble->rootRecord, Record::double_(2.0));

  auto repeated = read(dictOf({{"dictionary", arrayOf({plist_new_string("k"), dictOf({{"int", plist_new_uint(1)}}),
                                                       plist_new_string("k"), dictOf({{"int", plist_new_uint(2)}})})}}));
  ASSERT_TRUE(repeated);
  EXPECT_EQ(repeated->rootRecord, (Record{{"k", 2}}));
}

TEST(RecordTreeTests, MalformedTreesAreUnreadable) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"bool holding a string", treeBytes(dictOf({{"bool", plist_new_string("yes")}}))},
      {"int holding a real", treeBytes(dictOf({{"int", plist_new_real(1.0)}}))},
      {"string holding an integer", treeBytes(dictOf({{"string", plist_new_uint(1)}}))},
      {"array holding a dictionary", treeBytes(dictOf({{"array", plist_new_dict()}}))},
      {"three-element dictionary array",
       treeBytes(dictOf({{"dictionary", arrayOf({plist_new_string("a"), plist_new_dict(), plist_new_string("b")})}}))},
      {"dictionary key not a string",
       treeBytes(dictOf({{"dictionary", arrayOf({plist_new_uint(1), plist_new_dict()})}}))},
      {"array element not a dictionary", treeBytes(dictOf({{"array", arrayOf({plist_new_uint(1)})}}))},
      {"root record not a dictionary", treeBytes(plist_new_string("x"))},
      {"header without schemaVersion", [] {
         Plist top(dictOf({{"header", plist_new_dict()}, {"rootRecord", plist_new_dict()}}));
         return binaryOf(top.get());
       }()},
      {"version not an integer", [] {
         Plist top(dictOf({{"header", dictOf({{"schemaVersion", dictOf({{"number", plist_new_string("24")}})}})},
                           {"rootRecord", plist_new_dict()}}));
         return binaryOf(top.get());
       }()},
      {"no rootRecord", [] {
         Plist top(dictOf({{"header", header(24)}}));
         return binaryOf(top.get());
       }()},
      {"top level an array", [] {
         Plist top(arrayOf({header(24)}));
         return binaryOf(top.get());
       }()},
      {"empty", {}},
      {"not a property list", bytesOf("hello")},
      {"truncated", [] {
         Bytes bytes = *encodeRecordTree({{1}, Record{{"a", 1}}});
         bytes.resize(bytes.size() - 5);
         return bytes;
       }()},
  };
  for (const Case& c : cases) {
    auto result = decodeRecordTree(c.bytes);
    EXPECT_FALSE(result) << c.name;
  }
}

// The header alone tells a record tree from any other property list: read without the records,
// so a fault inside them leaves it readable, while a fault of the container does not.
TEST(RecordTreeTests, TheHeaderIsReadWithoutTheRecords) {
  const Bytes faultyRecord = treeBytes(dictOf({{"bool", plist_new_string("yes")}}));
  ASSERT_FALSE(decodeRecordTree(faultyRecord));
  auto header = decodeRecordTreeHeader(faultyRecord);
  ASSERT_TRUE(header) << header.error().message;
  EXPECT_EQ(header->schemaVersion.number, 24);

  Plist xmlTree(dictOf({{"header", records::header(7)}, {"rootRecord", dictOf({{"int", plist_new_uint(1)}})}}));
  header = decodeRecordTreeHeader(bytesOf(xmlOf(xmlTree.get())));
  ASSERT_TRUE(header) << header.error().message;
  EXPECT_EQ(header->schemaVersion.number, 7);

  const std::pair<const char*, Bytes> notTrees[] = {
      {"root record not a dictionary", treeBytes(plist_new_string("x"))},
      {"no rootRecord", [] {
         Plist top(dictOf({{"header", records::header(24)}}));
         return binaryOf(top.get());
       }()},
      {"another program's property list", [] {
         Plist top(dictOf({{"name", plist_new_string("settings")}, {"rootRecord", plist_new_dict()}}));
         return binaryOf(top.get());
       }()},
      {"text", bytesOf("notes\n")},
      {"empty", {}},
  };
  for (const auto& [name, bytes] : notTrees) EXPECT_FALSE(decodeRecordTreeHeader(bytes)) << name;
}

TEST(RecordTreeTests, ExtraEntriesAreIgnoredAtEveryLevel) {
  Plist top(dictOf({{"header", dictOf({{"schemaVersion", dictOf({{"number", plist_new_uint(5)}, {"x", plist_new_date(1, 0)}})},
                                       {"note", plist_new_data("ab", 2)}})},
                    {"rootRecord", dictOf({{"int", plist_new_uint(9)}, {"bool", plist_new_string("ignored? no")}})},
                    {"extra", plist_new_string("e")}}));
  // "bool" comes first in the fixed order, so this kind dictionary is unreadable...
  EXPECT_FALSE(decodeRecordTree(binaryOf(top.get())));
  // ...while an unknown key beside a kind key is ignored.
  plist_dict_set_item(plist_dict_get_item(top.get(), "rootRecord"), "bool", plist_new_bool(1));
  plist_dict_remove_item(plist_dict_get_item(top.get(), "rootRecord"), "int");
  plist_dict_set_item(plist_dict_get_item(top.get(), "rootRecord"), "other", plist_new_date(0, 0));
  auto tree = decodeRecordTree(binaryOf(top.get()));
  ASSERT_TRUE(tree) << tree.error().message;
  EXPECT_EQ(*tree, (RecordTree{{5}, Record::bool_(true)}));
  // Two readable kind keys: the one first in the fixed order decides, wherever it lies.
  plist_dict_set_item(top.get(), "rootRecord", dictOf({{"string", plist_new_string("s")}, {"int", plist_new_uint(4)}}));
  tree = decodeRecordTree(binaryOf(top.get()));
  ASSERT_TRUE(tree) << tree.error().message;
  EXPECT_EQ(*tree, (RecordTree{{5}, Record::int_(4)}));
}

TEST(RecordTreeTests, TextOfEveryLengthAndScriptRoundTrips) {
  std::string longAscii(300, 'a');
  std::string veryLong(70000, 'b');
  std::string longUnicode;
  for (int i = 0; i < 40; ++i) longUnicode += "\xC3\xA9\xF0\x9F\x98\x80";
  Record root{{"ascii", longAscii}, {"very", veryLong}, {"unicode", longUnicode}, {"emoji", "\xF0\x9F\x98\x80"},
              {"mixed", "a\xE2\x86\x92" "b"}, {RecordKey(longAscii), 1}};
  auto bytes = encodeRecord(root);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(decodeRecord(*bytes), root);
}

TEST(RecordTreeTests, LargeTreesRoundTripWithWideReferences) {
  // More than 65,536 distinct objects: references and offsets take three bytes or more.
  Record::Array elements;
  for (std::int64_t i = 0; i < 15000; ++i) elements.push_back(Record{{"n", i}, {"s", "s" + std::to_string(i)}});
  Record root{{"elements", arr(std::move(elements))}};
  auto bytes = encodeRecordTree({{24}, root});
  ASSERT_TRUE(bytes);
  auto back = decodeRecordTree(*bytes);
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_EQ(back->rootRecord, root);
}

// A long array is read in runs on several threads: a fault in one element, near the start, the
// middle or the end, makes the whole tree unreadable with the message a short array gives.
TEST(RecordTreeTests, AFaultAnywhereInALongArrayMakesTheTreeUnreadable) {
  const auto bytesWithBadText = [](std::int64_t count, std::int64_t bad) {
    Record::Array elements;
    for (std::int64_t i = 0; i < count; ++i) elements.push_back(Record{{"s", "t" + std::to_string(100000 + i)}});
    Bytes bytes = *encodeRecordTree({{24}, Record{{"elements", arr(std::move(elements))}}});
    // The element's text, an ASCII string object: its first byte made the start of a UTF-8
    // sequence that the next byte does not continue.
    const std::string text = "t" + std::to_string(100000 + bad);
    const auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    EXPECT_NE(at, bytes.end());
    if (at != bytes.end()) *at = 0xC3;
    return bytes;
  };
  auto shortArray = decodeRecordTree(bytesWithBadText(3, 1));
  ASSERT_FALSE(shortArray);
  for (std::int64_t bad : {0, 1500, 2999, 4999}) {
    auto longArray = decodeRecordTree(bytesWithBadText(5000, bad));
    ASSERT_FALSE(longArray) << bad;
    EXPECT_EQ(longArray.error().message, shortArray.error().message) << bad;
  }
}

// A long array's items are checked in parts on several threads: the fault reported is the one
// met first in order, and parts that each fit the object budget but overrun it together are
// refused as one walk in order refuses them.
TEST(RecordTreeTests, ALongArrayIsCheckedAsInOrder) {
  constexpr std::uint16_t items = 5000;
  // {"array": [item, …]}; each item its own {"array": []}, or a fault where `faults` says.
  enum class Fault { unsupportedObject, repeatedKey };
  const auto longArray = [&](const std::vector<std::pair<std::uint16_t, Fault>>& faults) {
    std::vector<Bytes> objects{{0xD1, 0x00, 0x01, 0x00, 0x02}, bytesOf("\x55" "array"), {}, {0xA0}};
    std::vector<std::uint16_t> references;
    for (std::uint16_t item = 0; item < items; ++item) {
      references.push_back(static_cast<std::uint16_t>(objects.size()));
      objects.push_back({0xD1, 0x00, 0x01, 0x00, 0x03});
      for (const auto& [at, fault] : faults)
        if (at == item)
          objects.back() = fault == Fault::unsupportedObject ? Bytes{0x70} : Bytes{0xD2, 0x00, 0x01, 0x00, 0x01, 0x00, 0x03, 0x00, 0x03};
    }
    objects[2] = arrayObject(references);
    return binaryPlist(objects);
  };
  struct Case {
    const char* name;
    std::vector<std::pair<std::uint16_t, Fault>> faults;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"late fault", {{4990, Fault::repeatedKey}}, "A dictionary holds a key twice"},
      {"early and late", {{4000, Fault::unsupportedObject}, {100, Fault::repeatedKey}}, "A dictionary holds a key twice"},
      {"early and late, swapped", {{4000, Fault::repeatedKey}, {100, Fault::unsupportedObject}}, "Unsupported object"},
  };
  for (const Case& c : cases) {
    auto read = decodeRecord(longArray(c.faults));
    ASSERT_FALSE(read) << c.name;
    EXPECT_EQ(read.error().message, c.message) << c.name;
  }
  auto whole = decodeRecord(longArray({}));
  ASSERT_TRUE(whole) << whole.error().message;
  EXPECT_EQ(*whole, arr(Record::Array(items, arr({}))));

  // Every item the same two-item array: three objects an item, from a file of two bytes an item.
  std::vector<Bytes> objects{{0xD1, 0x00, 0x01, 0x00, 0x02}, bytesOf("\x55" "array"), {}, {0xA2, 0x00, 0x04, 0x00, 0x04}, {0x08}};
  objects[2] = arrayObject(std::vector<std::uint16_t>(items, 3));
  auto overrun = decodeRecord(binaryPlist(objects));
  ASSERT_FALSE(overrun);
  EXPECT_EQ(overrun.error().message, "Too many objects");
}

TEST(RecordTreeTests, EqualTreesGiveEqualBytes) {
  Record::Dictionary forward, backward;
  for (int i = 0; i < 50; ++i) forward.emplace(RecordKey("k" + std::to_string(i)), Record::int_(i));
  for (int i = 49; i >= 0; --i) backward.emplace(RecordKey("k" + std::to_string(i)), Record::int_(i));
  auto first = encodeRecordTree({{1}, Record{{"map", dict(forward)}}});
  auto second = encodeRecordTree({{1}, Record{{"map", dict(backward)}}});
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, *second);
}

TEST(RecordTreeTests, XmlPropertyListsAreRead) {
  std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>header</key><dict><key>schemaVersion</key><dict><key>number</key><integer>24</integer></dict></dict>
  <!-- a comment -->
  <key>rootRecord</key>
  <dict><key>dictionary</key><array>
    <string>n</string><dict><key>int</key><integer>-9223372036854775808</integer></dict>
    <string>r</string><dict><key>double</key><real>0.5</real></dict>
    <string>b</string><dict><key>bool</key><true/></dict>
  </array></dict>
</dict>
</plist>)";
  auto tree = decodeRecordTree(bytesOf(xml));
  ASSERT_TRUE(tree) << tree.error().message;
  EXPECT_EQ(*tree, (RecordTree{{24}, Record{{"n", std::numeric_limits<std::int64_t>::min()}, {"r", 0.5}, {"b", true}}}));
}

TEST(RecordTreeTests, XmlIntegersOutsideTheSignedRangeAreUnreadable) {
  for (const char* number : {"9223372036854775808", "18446744073709551615", "-9223372036854775809", "0x8000000000000000",
                             "12abc", ""}) {
    std::string xml = std::string("<plist version=\"1.0\"><dict><key>int</key><integer>") + number +
                      "</integer></dict></plist>";
    EXPECT_FALSE(decodeRecord(bytesOf(xml))) << number;
  }
  EXPECT_EQ(decodeRecord(bytesOf("<plist><dict><key>int</key><integer> 0x10 </integer></dict></plist>")), Record::int_(16));
  // Entities declared in the document could expand without bound: never needed, so refused.
  EXPECT_FALSE(decodeRecord(bytesOf(
      "<!DOCTYPE plist [<!ENTITY a \"aaaaaaaa\">]><plist><dict><key>string</key><string>&a;</string></dict></plist>")));
  EXPECT_FALSE(decodeRecord(bytesOf("<plist><dict><key>int</key><integer>1</integer></dict><!-- open")));
}

// ---- Robustness --------------------------------------------------------------------------------

TEST(RecordTreeTests, NestingIsBoundedOnBothSides) {
  auto deepest = encodeRecord(nested(recordMaximumDepth));
  ASSERT_TRUE(deepest);
  auto back = decodeRecord(*deepest);
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_EQ(*back, nested(recordMaximumDepth));

  // Deeper trees are refused when written, since they could not be read back.
  EXPECT_FALSE(encodeRecord(nested(recordMaximumDepth + 1)));
  EXPECT_FALSE(encodeRecordTree({{1}, nested(recordMaximumDepth + 1)}));

  // And a crafted deeper file is unreadable, in binary and in XML, however deep.
  auto deepestCrafted = decodeRecord(kindKeyedChain(recordMaximumDepth, 1));
  ASSERT_TRUE(deepestCrafted) << deepestCrafted.error().message;
  Record expected;
  for (std::size_t level = 1; level < recordMaximumDepth; ++level) expected = arr({expected});
  EXPECT_EQ(*deepestCrafted, expected);
  EXPECT_FALSE(decodeRecord(kindKeyedChain(recordMaximumDepth + 1, 1)));
  auto veryDeep = decodeRecord(kindKeyedChain(20000, 1));
  ASSERT_FALSE(veryDeep);
  EXPECT_EQ(veryDeep.error().message, "Nesting too deep");
  EXPECT_TRUE(decodeRecord(bytesOf(xmlChain(recordMaximumDepth))));
  EXPECT_FALSE(decodeRecord(bytesOf(xmlChain(recordMaximumDepth + 1))));
  EXPECT_FALSE(decodeRecord(bytesOf(xmlChain(300000))));
}

TEST(RecordTreeTests, SharedObjectsCannotMultiplyTheWork) {
  // Each level refers twice to the next: a few hundred bytes that expand to 2^40 records.
  EXPECT_EQ(decodeRecord(kindKeyedChain(3, 2)),
            arr({arr({Record::null(), Record::null()}), arr({Record::null(), Record::null()})}));
  auto bomb = decodeRecord(kindKeyedChain(40, 2));
  ASSERT_FALSE(bomb);
  EXPECT_EQ(bomb.error().message, "Too many objects");
}

TEST(RecordTreeTests, SharedTextCannotMultiplyTheMemory) {
  // One 2,000-byte string under 2,000 kind dictionaries: 4 MB of text from a file of 20 KB.
  std::vector<Bytes> objects{bytesOf("\x55" "array"), bytesOf("\x56" "string"), Bytes{0x5F, 0x11, 0x07, 0xD0}};
  objects[2].resize(4 + 2000, 'x');
  std::vector<std::uint16_t> references;
  for (std::uint16_t i = 0; i < 2000; ++i) {
    references.push_back(static_cast<std::uint16_t>(objects.size()));
    objects.push_back({0xD1, 0x00, 0x01, 0x00, 0x02});
  }
  objects.push_back(arrayObject(references));
  objects.push_back({0xD1, 0x00, 0x00, static_cast<std::uint8_t>((objects.size() - 1) >> 8),
                     static_cast<std::uint8_t>(objects.size() - 1)});
  auto shared = decodeRecord(binaryPlist(objects, objects.size() - 1));
  ASSERT_FALSE(shared);
  EXPECT_EQ(shared.error().message, "Too much text");

  // The same record written here keeps every copy, and reads back.
  Record::Array copies(300, Record::string(std::string(2000, 'x')));
  auto bytes = encodeRecord(arr(copies));
  ASSERT_TRUE(bytes);
  EXPECT_GT(bytes->size(), 300u * 2000u);
  EXPECT_EQ(decodeRecord(*bytes), arr(copies));
}

TEST(RecordTreeTests, ReferencesAndOffsetsAreChecked) {
  Bytes valid = binaryPlist({{0xD1, 0x00, 0x01, 0x00, 0x02}, bytesOf("\x53int"), {0x10, 0x07}});
  ASSERT_EQ(decodeRecord(valid), Record::int_(7));
  struct Case {
    const char* name;
    std::size_t position;
    std::uint8_t value;
  };
  const std::size_t trailer = valid.size() - 32;
  const Case cases[] = {
      {"reference past the objects", 12, 0x09},
      {"string longer than the file", 13, 0x5E},
      {"offset past the table", trailer - 1, 0xF0},
      {"top object out of range", trailer + 23, 0x03},
      {"offset table past the trailer", trailer + 31, 0xF0},
      {"reference size zero", trailer + 7, 0x00},
      {"unsupported object", 17, 0x70},
  };
  for (const Case& c : cases) {
    Bytes bytes = valid;
    bytes[c.position] = c.value;
    EXPECT_FALSE(decodeRecord(bytes)) << c.name;
  }
}

TEST(RecordTreeTests, ObjectsOfOtherWritersAreRead) {
  // {key: value} with the key and value objects given.
  auto kindKeyed = [](Bytes key, Bytes value) { return binaryPlist({{0xD1, 0x00, 0x01, 0x00, 0x02}, key, value}); };
  Bytes utf16Int{0x63, 0x00, 'i', 0x00, 'n', 0x00, 't'};
  Bytes utf16Double{0x66, 0x00, 'd', 0x00, 'o', 0x00, 'u', 0x00, 'b', 0x00, 'l', 0x00, 'e'};
  Bytes stringKey = bytesOf("\x56" "string");
  EXPECT_EQ(decodeRecord(kindKeyed(utf16Int, {0x11, 0x01, 0x00})), Record::int_(256));
  EXPECT_EQ(decodeRecord(kindKeyed(utf16Double, {0x22, 0x3F, 0xC0, 0x00, 0x00})), Record::double_(1.5));
  EXPECT_EQ(decodeRecord(kindKeyed(stringKey, {0x62, 0xD8, 0x3D, 0xDE, 0x00})), Record::string("\xF0\x9F\x98\x80"));

  struct Case {
    const char* name;
    Bytes value;
  };
  const Case unreadable[] = {
      {"lone high surrogate", {0x61, 0xD8, 0x3D}},
      {"lone low surrogate", {0x61, 0xDE, 0x00}},
      {"NUL character", {0x61, 0x00, 0x00}},
      {"ASCII string with a high byte", {0x51, 0xFF}},
      {"a date", {0x33, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"data", {0x41, 0x00}},
  };
  for (const Case& c : unreadable) EXPECT_FALSE(decodeRecord(kindKeyed(stringKey, c.value))) << c.name;
}

TEST(RecordTreeTests, ARepeatedDictionaryKeyIsRefusedInEitherForm) {
  // {key 1: 1, key 2: 2}, or an unrelated second key as the control. A binary reader would take
  // the first entry of a repeated key and libplist the last, so one file would read two ways.
  auto binaryPair = [](Bytes first, Bytes second) {
    return binaryPlist({{0xD2, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04}, first, second, {0x10, 0x01}, {0x10, 0x02}});
  };
  const Bytes asciiInt = bytesOf("Sint");
  const Bytes utf16Int{0x63, 0x00, 'i', 0x00, 'n', 0x00, 't'};
  ASSERT_EQ(decodeRecord(binaryPair(asciiInt, bytesOf("Uother"))), Record::int_(1));
  ASSERT_EQ(decodeRecord(bytesOf("<plist><dict><key>int</key><integer>1</integer>"
                                 "<key>other</key><integer>2</integer></dict></plist>")),
            Record::int_(1));

  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"binary, two ASCII keys", binaryPair(asciiInt, asciiInt)},
      {"binary, an ASCII and a UTF-16 key of one text", binaryPair(asciiInt, utf16Int)},
      {"binary, one key object named twice",
       binaryPlist({{0xD2, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03}, asciiInt, {0x10, 0x01}, {0x10, 0x02}})},
      {"binary, in an entry the reader never looks at",
       binaryPlist({{0xD2, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04}, asciiInt, bytesOf("Uother"), {0x10, 0x01},
                    {0xD2, 0x00, 0x01, 0x00, 0x01, 0x00, 0x03, 0x00, 0x03}})},
      {"binary, a key object first met as a dictionary's only key, then twice in another",
       binaryPlist({{0xD1, 0x00, 0x01, 0x00, 0x02}, asciiInt, {0xD2, 0x00, 0x01, 0x00, 0x01, 0x00, 0x03, 0x00, 0x03},
                    {0x10, 0x01}})},
      {"XML", bytesOf("<plist><dict><key>int</key><integer>1</integer><key>int</key><integer>2</integer></dict></plist>")},
      {"XML, in a nested dictionary",
       bytesOf("<plist><dict><key>dictionary</key><array><string>k</string>"
               "<dict><key>int</key><integer>1</integer><key>int</key><integer>1</integer></dict>"
               "</array></dict></plist>")},
  };
  for (const Case& c : cases) {
    auto record = decodeRecord(c.bytes);
    ASSERT_FALSE(record) << c.name;
    EXPECT_NE(record.error().message.find("key twice"), std::string::npos) << c.name << ": " << record.error().message;
  }

  // A whole tree with the repeat in its header is no document either.
  const std::string tree =
      "<plist><dict><key>header</key><dict><key>schemaVersion</key><dict><key>number</key><integer>24</integer>"
      "</dict></dict><key>rootRecord</key><dict/><key>header</key><dict/></dict></plist>";
  EXPECT_FALSE(decodeRecordTree(bytesOf(tree)));
  // The same key in two dictionaries is no repeat.
  EXPECT_EQ(decodeRecord(bytesOf("<plist><dict><key>dictionary</key><array><string>int</string>"
                                 "<dict><key>int</key><integer>3</integer></dict></array></dict></plist>")),
            (Record{{"int", 3}}));
}

TEST(RecordTreeTests, TextThatCannotBeWrittenFaithfullyIsRefused) {
  EXPECT_FALSE(encodeRecord(Record::string(std::string("a\0b", 3))));
  EXPECT_FALSE(encodeRecord(Record::string("\xFF")));
  EXPECT_FALSE(encodeRecord(Record::string("\xED\xA0\x80")));  // a surrogate
  EXPECT_FALSE(encodeRecord(Record{{"\xC0\xAF", 1}}));         // an overlong key
  EXPECT_TRUE(encodeRecord(Record::string("\xF0\x9F\x98\x80")));
}

}  // namespace
}  // namespace records
