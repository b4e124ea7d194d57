// Writes the measured documents for run-commands and compare-dia:
//   cli_export_documents rows OUT.plexa    the 5,000-object row diagram
//   cli_export_documents wide OUT.plexa    two elements 100,000 grid units apart
//   cli_export_documents chain N OUT.plexa N elements, N - 1 labelled relationships
//   cli_export_documents dia N OUT.dia     the same chain for dia: boxes, lines, label texts
//   cli_export_documents dia-png N OUT.dia the same at the paper scaling that gives dia's PNG
//                                          plexa-cli's pixels: one a point
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>

#include "CliExportDocuments.h"

namespace {

// Grid units as dia's centimetres: 18 points a unit.
double diaCentimetres(std::int64_t gridUnits) { return static_cast<double>(gridUnits) * 18.0 / 72.0 * 2.54; }

std::string diaPoint(double x, double y) { return std::to_string(x) + "," + std::to_string(y); }

// dia's PNG export draws 20 pixels a centimetre times the paper scaling, plexa-cli's one a
// point: at this scaling both draw the chain on as many pixels.
constexpr double diaPointPixelScaling = 72.0 / 2.54 / 20.0;

// The same picture in dia's XML: one "Flowchart - Box" per element with its caption, one
// straight "Standard - Line" with an arrow per relationship, a "Standard - Text" per label.
// `scaling` is the paper's (dia's own default is 1).
std::string diaDocument(std::int64_t elementCount, double scaling) {
  const plexa_model::Diagram diagram = cli_export_bench::chainDiagram(elementCount);
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dia:diagram xmlns:dia=\"http://www.lysator.liu.se/~alla/dia/\">\n";
  if (scaling != 1)
    xml += "<dia:diagramdata><dia:attribute name=\"paper\"><dia:composite type=\"paper\"><dia:attribute name=\"scaling\">"
           "<dia:real val=\"" + std::to_string(scaling) + "\"/></dia:attribute><dia:attribute name=\"fitto\"><dia:boolean "
           "val=\"false\"/></dia:attribute></dia:composite></dia:attribute></dia:diagramdata>\n";
  xml += "<dia:layer name=\"Background\" visible=\"true\" active=\"true\">\n";
  int object = 0;
  const auto attribute = [](const char* name, const std::string& kind, const std::string& value) {
    return std::string("<dia:attribute name=\"") + name + "\"><dia:" + kind + " val=\"" + value + "\"/></dia:attribute>";
  };
  const auto text = [](const std::string& string, double x, double y) {
    return "<dia:attribute name=\"text\"><dia:composite type=\"text\"><dia:attribute name=\"string\"><dia:string>#" + string +
           "#</dia:string></dia:attribute><dia:attribute name=\"font\"><dia:font family=\"sans\" style=\"0\" name=\"Helvetica\"/>"
           "</dia:attribute><dia:attribute name=\"height\"><dia:real val=\"0.46\"/></dia:attribute><dia:attribute name=\"pos\">"
           "<dia:point val=\"" + diaPoint(x, y) + "\"/></dia:attribute><dia:attribute name=\"alignment\"><dia:enum val=\"1\"/>"
           "</dia:attribute></dia:composite></dia:attribute>";
  };
  for (const plexa_model::Element& element : diagram.allElements()) {
    const plexa_model::GridRect& frame = element.geometry.frame;
    const double x = diaCentimetres(frame.minX().value), y = diaCentimetres(frame.minY().value);
    const double width = diaCentimetres(frame.size.width.value), height = diaCentimetres(frame.size.height.value);
    xml += "<dia:object type=\"Flowchart - Box\" version=\"0\" id=\"O" + std::to_string(object++) + "\">" +
           attribute("elem_corner", "point", diaPoint(x, y)) + attribute("elem_width", "real", std::to_string(width)) +
           attribute("elem_height", "real", std::to_string(height)) +
           text(element.caption.string, x + width / 2, y + height / 2) + "</dia:object>\n";
  }
  for (const plexa_model::Relationship& relationship : diagram.allRelationships()) {
    const auto& route = relationship.geometry.route();
    const double x1 = diaCentimetres(route.sourceEndPoint().gridPoint.x.value), y1 = diaCentimetres(route.sourceEndPoint().gridPoint.y.value);
    const double x2 = diaCentimetres(route.targetEndPoint().gridPoint.x.value), y2 = diaCentimetres(route.targetEndPoint().gridPoint.y.value);
    xml += "<dia:object type=\"Standard - Line\" version=\"0\" id=\"O" + std::to_string(object++) + "\">" +
           "<dia:attribute name=\"conn_endpoints\"><dia:point val=\"" + diaPoint(x1, y1) + "\"/><dia:point val=\"" +
           diaPoint(x2, y2) + "\"/></dia:attribute>" + attribute("end_arrow", "enum", "22") + "</dia:object>\n";
  }
  for (const plexa_model::RelationshipLabel& label : diagram.allRelationshipLabels()) {
    const double x = static_cast<double>(label.geometry.center.x.value) / 2 * 18 / 72 * 2.54;
    const double y = static_cast<double>(label.geometry.center.y.value) / 2 * 18 / 72 * 2.54;
    xml += "<dia:object type=\"Standard - Text\" version=\"1\" id=\"O" + std::to_string(object++) + "\">" +
           text(label.caption.string, x, y) + "</dia:object>\n";
  }
  return xml + "</dia:layer>\n</dia:diagram>\n";
}

void writeBytes(std::ofstream& file, const std::vector<std::uint8_t>& bytes) {
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc > 1 ? argv[1] : "";
  const bool counted = kind == "chain" || kind == "dia" || kind == "dia-png";
  std::int64_t count = 0;
  if (counted && argc == 4) {
    const std::string_view text = argv[2];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count < 1) count = 0;
  }
  if (argc != (counted ? 4 : 3) || (counted && count == 0)) {
    std::fprintf(stderr, "usage: cli_export_documents rows|wide OUT | chain|dia|dia-png ELEMENTS OUT\n");
    return 2;
  }
  std::ofstream file(argv[argc - 1], std::ios::binary | std::ios::trunc);
  if (kind == "dia" || kind == "dia-png") {
    file << diaDocument(count, kind == "dia" ? 1.0 : diaPointPixelScaling);
  } else if (kind == "chain") {
    writeBytes(file, cli_export_bench::documentBytes(cli_export_bench::chainDiagram(count)));
  } else if (kind == "rows" || kind == "wide") {
    writeBytes(file, cli_export_bench::documentBytes(kind == "rows" ? cli_export_bench::rowDiagram(5000)
                                                                    : cli_export_bench::wideDiagram()));
  } else {
    std::fprintf(stderr, "cli_export_documents: unknown kind '%s'\n", kind.c_str());
    return 2;
  }
  return file.good() ? 0 : 1;
}
