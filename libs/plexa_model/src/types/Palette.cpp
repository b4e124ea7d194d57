#include "plexa_model/types/Palette.h"

#include <utility>

#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

namespace {

using Shape = ElementShape;
using Scheme = ElementColorScheme;
using Line = RelationshipLineStyle;
using Head = RelationshipHeadKind;
using Font = ObjectFontOptions;

struct ElementTypeRow {
  const char* identifier;
  Shape shape;
  Scheme colorScheme;
  Font fontOptions = {};
  ElementCaptionAlignment alignment = ElementCaptionAlignment::center;
};

struct RelationshipTypeRow {
  const char* identifier;
  Line lineStyle;
  Head sourceHeadKind;
  Head targetHeadKind;
  Font labelFontOptions = {};
};

ElementType makeElementType(const ElementTypeRow& row, std::optional<std::string> title = std::nullopt) {
  return ElementType(ElementType::Identifier(row.identifier), std::move(title),
                     ElementTypeAttributes{row.shape, row.colorScheme, {row.fontOptions, row.alignment}});
}

RelationshipType makeRelationshipType(const RelationshipTypeRow& row, std::optional<std::string> title = std::nullopt) {
  return RelationshipType(RelationshipType::Identifier(row.identifier), std::move(title),
                          RelationshipTypeAttributes{row.lineStyle, row.sourceHeadKind, row.targetHeadKind,
                                                     {row.labelFontOptions}});
}

// A preset whose types have no titles.
template <std::size_t E, std::size_t R>
Palette makeUntitledPalette(const ElementTypeRow (&elementRows)[E], const RelationshipTypeRow (&relationshipRows)[R]) {
  std::vector<ElementType> elementTypes;
  elementTypes.reserve(E);
  for (const ElementTypeRow& row : elementRows) elementTypes.push_back(makeElementType(row));
  std::vector<RelationshipType> relationshipTypes;
  relationshipTypes.reserve(R);
  for (const RelationshipTypeRow& row : relationshipRows) relationshipTypes.push_back(makeRelationshipType(row));
  return Palette(std::move(elementTypes), std::move(relationshipTypes));
}

Palette makeUniversal() {
  static constexpr ElementTypeRow elementRows[] = {
      {"1BF5581C-1BAB-4AC8-BA07-2BF368A6526D", Shape::rect, Scheme::color0},
      {"9F5FD384-D334-4C56-9700-91F376142B01", Shape::rect, Scheme::color1},
      {"BA286A08-EFB9-439C-AA9C-8ADB4621C515", Shape::rect, Scheme::color2},
      {"27C4EE42-30AC-45B2-A8B0-37627ABDFD8A", Shape::rect, Scheme::color3},
      {"16A9C1C1-2320-493C-B42F-9C7F1860D692", Shape::rect, Scheme::color4},
      {"F2AB848F-554E-4B1A-92BF-A415AF9E7C6A", Shape::rect, Scheme::color5},
      {"3DE602AC-918C-4803-8E5E-AFD6DD1CDE9F", Shape::rect, Scheme::color6},
      {"150C87E9-CCEA-46D0-9DEC-FBE033246E64", Shape::rect, Scheme::color7},
      {"C08E0666-EAD7-40D1-90D7-3134C534E27B", Shape::rect, Scheme::color8},
      {"2A08C814-7DB8-4954-979F-03877A1F2D2A", Shape::rounded, Scheme::color8},
      {"7A00AF72-C44A-4C0D-9AE6-6CCDF68DCA48", Shape::pill, Scheme::color8},
      {"5CB8BDF7-110B-4AFD-9E70-E3765BD8B0D1", Shape::ellipse, Scheme::color8},
      {"558E2631-30D0-4331-AB6E-E22179028ED5", Shape::diamond, Scheme::color8},
      {"A5315CD4-42C8-4CF7-A084-29AB8BB657D3", Shape::hexagon, Scheme::color8},
      {"FFF65C7F-FA06-4722-BAF1-9DCA6E42AC8C", Shape::octagon, Scheme::color8},
      {"79625777-B595-41CD-8680-6972997D6A7B", Shape::parallelogram, Scheme::color8},
      {"AD9C500A-99CB-4AA1-B4DF-66F8F8E29A64", Shape::doubled, Scheme::color8},
      {"0F2FD874-5A86-433A-8271-8E99B5454C38", Shape::sheet, Scheme::color8},
      {"6F357E91-3518-43D9-A173-C870F153706A", Shape::stack, Scheme::color8},
      {"E1651BB3-091F-44F0-9F6C-63BAD00B4AB4", Shape::block, Scheme::color8},
  };
  static constexpr RelationshipTypeRow relationshipRows[] = {
      {"1ACBF5AA-3A83-4B29-8585-3C9ABD3D160F", Line::solid, Head::none, Head::none},
      {"80A6FA2B-C9E1-4CB8-947F-EEA5E2E142E0", Line::solid, Head::none, Head::arrowOpen},
      {"3D4F2C69-5E6F-4B22-8D80-0461FE0B34AE", Line::solid, Head::none, Head::arrowClosed},
      {"AADD654C-1E81-4114-BA9E-40E254E6EA6B", Line::solid, Head::doubleArrow, Head::doubleArrow},
      {"C3999944-15D8-4F78-8FF9-CF5E08B43705", Line::dashed, Head::none, Head::arrowOpen},
      {"D16EFDC9-9EFA-4E5F-A09C-680F04AB1199", Line::dashed, Head::circleFilled, Head::arrowFilled, Font::bold},
      {"2BD45271-416D-4266-A1BD-1CA15C8B519E", Line::dotted, Head::rect, Head::rect},
      {"971564D5-F9EF-4AE3-92D7-1654D427C736", Line::dotted, Head::none, Head::none, Font::italic},
  };
  return makeUntitledPalette(elementRows, relationshipRows);
}

Palette makeGrayscale() {
  static constexpr ElementTypeRow elementRows[] = {
      {"16FB22CC-9D01-4EB9-AE7F-17EDCF5E1295", Shape::rect, Scheme::color7},
      {"BB5271BA-1603-42AF-84D3-F7DD9C7AC093", Shape::rect, Scheme::color8},
      {"B2906CA7-9C9A-4786-8908-13C81DE30F0A", Shape::rounded, Scheme::color7},
      {"6DEF2047-9611-456A-BDB6-B05A3EF41497", Shape::rounded, Scheme::color8},
      {"F2349931-635E-4BEF-BC92-AFD8FF43C391", Shape::pill, Scheme::color7},
      {"6CDA5435-BECF-4CAC-99BF-46CD83751F19", Shape::pill, Scheme::color8},
      {"66F197D0-5E01-4ED7-9C4C-A8A7D19E7FFD", Shape::diamond, Scheme::color7},
      {"5B0CD9A9-74C0-4739-A3A3-EF169E48281B", Shape::diamond, Scheme::color8},
      {"FC0BBEA1-F7F7-4261-AE2B-47511872B29E", Shape::parallelogram, Scheme::color7},
      {"0E496723-2EFC-4831-A30D-720B33BDB8F6", Shape::parallelogram, Scheme::color8},
      {"44E6F085-0AE1-4408-A703-DD97E4C05ADE", Shape::sheet, Scheme::color7},
      {"6F2AFBBE-067E-430B-AF28-3AF80EF1D2DF", Shape::sheet, Scheme::color8},
  };
  static constexpr RelationshipTypeRow relationshipRows[] = {
      {"351CE6BA-D721-411F-9C2C-DB76B4E993C9", Line::solid, Head::none, Head::none},
      {"A9436407-8E83-4058-8B49-5C82DCAD56FF", Line::solid, Head::none, Head::arrowOpen},
      {"7469F046-07A1-4BAD-BE1A-74A77AC63C7F", Line::solid, Head::arrowFilled, Head::arrowFilled, Font::bold},
      {"708DB953-83F8-4594-9A47-3B7F693CF0F2", Line::dashed, Head::circle, Head::arrowClosed},
      {"ED0AE122-C6A1-4BD2-894B-DD7E1CAB1848", Line::dashed, Head::halfCircle, Head::halfCircle},
      {"015FDB4F-73D0-481F-8169-DD1BC2159227", Line::dotted, Head::bar, Head::doubleArrow},
      {"C62E2037-78C2-4032-846D-AB1D52D8B19D", Line::dotted, Head::none, Head::none, Font::italic},
  };
  return makeUntitledPalette(elementRows, relationshipRows);
}

}  // namespace

// Function-local statics: built once, thread-safely, on first use.
const Palette& Palette::empty() {
  static const Palette palette({}, {});
  return palette;
}

const Palette& Palette::universal() {
  static const Palette palette = makeUniversal();
  return palette;
}

const Palette& Palette::grayscale() {
  static const Palette palette = makeGrayscale();
  return palette;
}

Palette Palette::flowchart(const FlowchartTypeTitles& typeTitles) {
  const FlowchartElementTypeTitles& elementTitles = typeTitles.elementTypeTitles;
  const FlowchartRelationshipTypeTitles& relationshipTitles = typeTitles.relationshipTypeTitles;
  // The process type comes first, start and end only fifth and sixth: the palette's order, not
  // the order of the title fields.
  std::vector<ElementType> elementTypes = {
      makeElementType({"7CA5F636-5491-4442-955F-40872DB80203", Shape::rect, Scheme::color7}, elementTitles.process),
      makeElementType({"215CA224-B36F-4722-8DE2-520CA863FC0A", Shape::diamond, Scheme::color8}, elementTitles.decision),
      makeElementType({"8381BDE8-BC1F-413A-A539-07C6CCB9DB4B", Shape::doubled, Scheme::color7}, elementTitles.subprocess),
      makeElementType({"2B46F634-9AB5-4B95-B014-3052AB7BA1B1", Shape::parallelogram, Scheme::color8},
                      elementTitles.inputOutput),
      makeElementType({"0040F167-50C0-414B-893C-D828B22470BC", Shape::pill, Scheme::color6, Font::bold}, elementTitles.start),
      makeElementType({"E28146EC-C95C-4B08-B4B1-0CECB817687E", Shape::pill, Scheme::color2, Font::bold}, elementTitles.end),
      makeElementType({"4BA906E5-43D2-4AD5-AC97-68ABD83B5BF1", Shape::sheet, Scheme::color0, Font::italic,
                       ElementCaptionAlignment::left},
                      elementTitles.note),
  };
  std::vector<RelationshipType> relationshipTypes = {
      makeRelationshipType({"80199DFB-96C5-420B-A907-C66B9FC05568", Line::solid, Head::none, Head::arrowOpen},
                           relationshipTitles.flow),
      makeRelationshipType({"73D6EADB-F623-4486-A090-D475421D911A", Line::dotted, Head::none, Head::none},
                           relationshipTitles.noteLink),
  };
  return Palette(std::move(elementTypes), std::move(relationshipTypes));
}

Palette Palette::forPreset(PalettePreset preset, const PalettePresetTypeTitles& typeTitles) {
  switch (preset) {
    case PalettePreset::universal: return universal();
    case PalettePreset::grayscale: return grayscale();
    case PalettePreset::flowchart: return flowchart(typeTitles.flowchartTypeTitles);
  }
  toolwerk::fatalError__impossibleCase();
}

std::string Palette::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("Palette")
      .addBodyComponent("elementTypes", elementTypes_)
      .addBodyComponent("relationshipTypes", relationshipTypes_)
      .build();
}

}  // namespace plexa_model
