#include "plexa_model/format/TypeMigrations.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "records/serializer/RecordTreeSerializationError.h"

namespace plexa_model {

namespace {

using records::Record;
using records::RecordKeyValuePair;
using records::RecordPath;
using Configuration = V11_ElementTypesMigrationPaletteConfiguration;

struct StoredElementTypeRow {
  const char* id;
  std::int64_t shape, captionStyle, colorScheme;
};

struct StoredRelationshipTypeRow {
  const char* id;
  std::int64_t lineStyle, sourceHeadKind, targetHeadKind;
};

Configuration elementConfiguration(std::initializer_list<std::pair<const char*, const char*>> mapping,
                                   std::initializer_list<StoredElementTypeRow> rows) {
  Configuration configuration;
  for (const auto& [key, id] : mapping) configuration.mapping.emplace(key, id);
  for (const StoredElementTypeRow& row : rows)
    configuration.orderedElementTypeRecords.push_back(Record{
        {"id", row.id}, {"shape", row.shape}, {"captionStyle", row.captionStyle}, {"colorScheme", row.colorScheme}});
  return configuration;
}

std::vector<std::string> oldTypeKeys(const Record& rootRecord, const char* collection) {
  std::vector<std::string> keys;
  for (const RecordKeyValuePair& pair : rootRecord.getDictionary(RecordPath{"diagram", collection}))
    keys.push_back(pair.key.stringValue());
  return keys;
}

bool covers(const Configuration& configuration, const std::vector<std::string>& keys) {
  for (const std::string& key : keys)
    if (!configuration.mapping.contains(key)) return false;
  return true;
}

// Leaving old keys behind would load types that name nothing, so an uncovered set is an error
// naming a key no configuration knows, or else the first one the first configuration lacks.
[[noreturn]] void failUncovered(const std::vector<const Configuration*>& candidates,
                                const std::vector<std::string>& keys, const char* what) {
  const std::string* named = nullptr;
  for (const std::string& key : keys) {
    bool known = false;
    for (const Configuration* candidate : candidates) known = known || candidate->mapping.contains(key);
    if (!known) {
      named = &key;
      break;
    }
  }
  if (named == nullptr)
    for (const std::string& key : keys)
      if (!candidates.front()->mapping.contains(key)) {
        named = &key;
        break;
      }
  throw records::RecordTreeCustomMigrationError{std::string("Could not find a preset ") + what + " for " + *named +
                                                "."};
}

void migrateTypes(Record& rootRecord, const char* typeCollection, const char* objectCollection,
                  const std::vector<const Configuration*>& candidates, const char* what) {
  const std::vector<std::string> keys = oldTypeKeys(rootRecord, typeCollection);
  const Configuration* chosen = nullptr;
  for (const Configuration* candidate : candidates)
    if (covers(*candidate, keys)) {
      chosen = candidate;
      break;
    }
  if (chosen == nullptr) failUncovered(candidates, keys, what);

  // Objects first: a failure then leaves the types as they were too.
  rootRecord.mutateDictionary(RecordPath{"diagram", objectCollection}, [&](std::vector<RecordKeyValuePair>& pairs) {
    for (RecordKeyValuePair& pair : pairs) {
      const std::string typeId = pair.value.decode<std::string>("typeId");
      const auto found = chosen->mapping.find(typeId);
      if (found == chosen->mapping.end())
        throw records::RecordTreeCustomMigrationError{std::string("Could not find the mapped ") + what +
                                                      " identifier for " + typeId + "."};
      pair.value.updateRecord(Record::string(found->second), "typeId");
    }
  });

  Record::Array newKeys, newValues;
  for (const Record& type : chosen->orderedElementTypeRecords) {
    newKeys.push_back(type.get("id"));
    newValues.push_back(type);
  }
  rootRecord.mutateRecord(RecordPath{"diagram", typeCollection}, [&](Record& types) {
    types = Record{{"keys", Record::array(std::move(newKeys))}, {"values", Record::array(std::move(newValues))}};
  });
}

}  // namespace

const Configuration& Configuration::defaultConfiguration() {
  static const Configuration configuration = elementConfiguration(
      {{"default-et-01", "84FF3C50-18B3-4689-BF1F-87A0E5830709"},
       {"default-et-02", "E2B6AEC1-78B2-4D99-A1EE-12D2D322E3F1"},
       {"default-et-03", "83B20263-3E23-428F-A282-7CFCEA2EB408"},
       {"default-et-04", "EBB3AC53-F115-4FBB-A473-9D9C19435FC1"},
       {"default-et-05", "EBB3AC53-F115-4FBB-A473-9D9C19435FC1"},
       {"default-et-06", "83B20263-3E23-428F-A282-7CFCEA2EB408"},
       {"default-et-07", "78878326-0B6A-43AB-B73F-EFDB6B62528C"},
       {"default-et-08", "990CD808-E4AD-48A4-AE89-83B0E58F0E7E"},
       {"default-et-09", "D29C0B1E-6605-45E5-BDF7-E4C438C19320"}},
      {{"83B20263-3E23-428F-A282-7CFCEA2EB408", 0, 0, 2},
       {"E2B6AEC1-78B2-4D99-A1EE-12D2D322E3F1", 0, 0, 1},
       {"EBB3AC53-F115-4FBB-A473-9D9C19435FC1", 0, 0, 4},
       {"84FF3C50-18B3-4689-BF1F-87A0E5830709", 0, 0, 0},
       {"78747190-86FB-43CB-9D09-9D69832D28C5", 1, 0, 2},
       {"413AA143-E82E-4853-BB7C-ADBF6C32B12A", 1, 0, 1},
       {"78878326-0B6A-43AB-B73F-EFDB6B62528C", 1, 0, 4},
       {"D9A73BE7-53E8-4C50-A46C-52A9B5E5E94B", 1, 0, 0},
       {"1A9FB68B-5F23-40BF-B1FA-99791F6D9915", 2, 0, 2},
       {"4F033DA8-DBD3-479A-BEAA-EEF46319640C", 2, 0, 1},
       {"990CD808-E4AD-48A4-AE89-83B0E58F0E7E", 2, 0, 4},
       {"AA701FD8-C768-4A61-8115-A5332E164CA5", 2, 0, 0},
       {"3375F967-AE62-4F8B-9771-552093A9DC56", 3, 0, 2},
       {"47DCF45C-14F3-4016-A332-43AD4BD32037", 3, 0, 1},
       {"D29C0B1E-6605-45E5-BDF7-E4C438C19320", 3, 0, 4},
       {"708645D7-DE1E-4732-9098-56C9B4B1890F", 3, 0, 0}});
  return configuration;
}

const Configuration& Configuration::captionStyleConfiguration() {
  static const Configuration configuration = elementConfiguration(
      {{"caption-style-et-01", "CBBECCAA-15A7-4B54-97F8-D9DCD8042016"},
       {"caption-style-et-02", "5F132C41-3300-4F2E-9A72-8DA3DBDEDE5E"},
       {"caption-style-et-03", "FDC8765A-8C69-41D8-8414-C349908CBD4D"},
       {"caption-style-et-04", "E0886D6F-8C91-4933-ABEB-DE5E30718821"}},
      {{"CBBECCAA-15A7-4B54-97F8-D9DCD8042016", 0, 0, 4},
       {"5F132C41-3300-4F2E-9A72-8DA3DBDEDE5E", 0, 1, 4},
       {"FDC8765A-8C69-41D8-8414-C349908CBD4D", 0, 2, 4},
       {"E0886D6F-8C91-4933-ABEB-DE5E30718821", 0, 3, 4},
       {"2DF538FA-2E03-4070-9081-40973D34FB71", 2, 1, 1},
       {"04161A1C-24DA-4362-A967-A55FABD2DDE2", 3, 1, 1},
       {"C56D6954-C3BE-4C47-A344-DBD856DDD81A", 2, 3, 0},
       {"09D462EA-6E07-4C41-ADED-A2360B80ED45", 3, 3, 0},
       {"0B293D3D-62E9-4265-85D8-B6D204D10244", 0, 0, 3},
       {"A1140CDC-3EA3-41B2-B46E-E385B8AC73AE", 1, 0, 3},
       {"67B84B42-104B-43CC-81AE-E80DA28E85E5", 2, 0, 3},
       {"D6F66238-43DC-499A-B3BC-5DF50D7AECFF", 3, 0, 3},
       {"C7E18D1F-7607-4F34-B110-0FBA39A465C5", 0, 0, 5},
       {"BE9DD4B0-F5C8-4912-B8B0-803459F844B1", 1, 0, 5},
       {"398E8C07-423D-4755-9334-04844D3A9141", 2, 0, 5},
       {"8797EA56-A685-4A3D-9711-0A2DF5CED16F", 3, 0, 5}});
  return configuration;
}

const Configuration& Configuration::relationshipTypeConfiguration() {
  static const Configuration configuration = [] {
    Configuration result;
    for (const auto& [key, id] : std::initializer_list<std::pair<const char*, const char*>>{
             {"default-rt-01", "145EEB16-130F-43CA-AD54-728FA3A35975"},
             {"default-rt-02", "E09EF3EA-F6A1-44A1-B78E-56F88B7F75CC"},
             {"default-rt-03", "518581A9-966E-4DC1-96B7-F56B5F4E75A7"},
             {"default-rt-04", "7DA64BEF-E252-4025-B160-4D4E21411CE8"},
             {"default-rt-05", "3375B274-E57E-4E9E-95AC-65099D345898"},
             {"default-rt-06", "2A3AD6B9-3817-4061-B66A-EE4CFC576129"}})
      result.mapping.emplace(key, id);
    for (const StoredRelationshipTypeRow& row : std::initializer_list<StoredRelationshipTypeRow>{
             {"145EEB16-130F-43CA-AD54-728FA3A35975", 0, 0, 0},
             {"E09EF3EA-F6A1-44A1-B78E-56F88B7F75CC", 0, 0, 1},
             {"7ADCAB40-F0F9-4E2C-8B0E-9FAAA044445A", 0, 1, 1},
             {"518581A9-966E-4DC1-96B7-F56B5F4E75A7", 0, 0, 2},
             {"7DA64BEF-E252-4025-B160-4D4E21411CE8", 1, 0, 0},
             {"3375B274-E57E-4E9E-95AC-65099D345898", 1, 0, 1},
             {"EE5E0EA2-1282-4F27-B4ED-ADF262088CC0", 1, 1, 1},
             {"C9B983C5-6168-4E5A-BA34-AA4D1FB1B23B", 1, 0, 2},
             {"2A3AD6B9-3817-4061-B66A-EE4CFC576129", 2, 0, 0},
             {"04BA68CF-23E7-4C57-B17F-1119D80FD01E", 2, 0, 1},
             {"226A4A8E-9128-405F-B7D0-7519DF00C786", 2, 1, 1},
             {"129F5688-66B7-404D-999A-FE2947A17CFD", 2, 0, 2}})
      result.orderedElementTypeRecords.push_back(Record{{"id", row.id},
                                                        {"lineStyle", row.lineStyle},
                                                        {"sourceHeadKind", row.sourceHeadKind},
                                                        {"targetHeadKind", row.targetHeadKind}});
    return result;
  }();
  return configuration;
}

void V11_ElementTypesMigration::migrate(Record& rootRecord) {
  migrateTypes(rootRecord, "elementTypes", "elements",
               {&Configuration::defaultConfiguration(), &Configuration::captionStyleConfiguration()}, "element type");
}

void V12_RelationshipTypesMigration::migrate(Record& rootRecord) {
  migrateTypes(rootRecord, "relationshipTypes", "relationships", {&Configuration::relationshipTypeConfiguration()},
               "relationship type");
}

void V13_RelationshipLabelsMigration::migrate(Record& rootRecord) {
  rootRecord.mutateRecord(RecordPath{"diagram"}, [](Record& diagram) {
    diagram.updateRecord(Record{{"keys", Record::array({})}, {"values", Record::array({})}}, "relationshipLabels");
  });
}

}  // namespace plexa_model
