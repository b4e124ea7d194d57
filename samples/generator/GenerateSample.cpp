// Writes the sample document: plexa-sample-generator samples/flowchart.plexa
#include <cstdio>
#include <fstream>

#include "SampleDiagram.h"
#include "plexa_model/format/DocumentSerializer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plexa-sample-generator OUT\n");
    return 2;
  }
  const plexa_model::DocumentSerializer serializer;
  auto bytes = serializer.serialize(plexa_model::DocumentContent(plexa_samples::makeSampleDiagram()));
  if (!bytes) {
    std::fprintf(stderr, "plexa-sample-generator: %s\n", bytes.error().underlyingError.debugDescription().c_str());
    return 1;
  }
  // A sample that does not read back is no sample.
  if (auto check = serializer.deserialize(*bytes, false); !check) {
    std::fprintf(stderr, "plexa-sample-generator: the sample does not read back: %s\n",
                 check.error().underlyingError.debugDescription().c_str());
    return 1;
  }
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  if (!file.good()) {
    std::fprintf(stderr, "plexa-sample-generator: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
