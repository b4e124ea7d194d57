#include "plexa_core/canvas/ElementTypedPreviewDescriptor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementGeometryProber.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_model/diagram/ElementInitialGeometry.h"

namespace plexa_core {
namespace {

using plexa_model::ElementCaption;
using plexa_model::ElementGeometry;
using plexa_model::GridPoint;
using DescriptorTestTyped = ElementTypedPreviewDescriptor;
using DescriptorTestDuplication = ElementTypedPreviewDuplicationGeometrySpecification;

// Long enough that the element grows past its shape's default size to fit it.
const std::string descriptorTestLongCaption = "A caption long enough to need a larger element than the default one";

plexa_model::ElementTypeAttributes descriptorTestAttributes() {
  plexa_model::ElementTypeAttributes attributes;
  attributes.shape = plexa_model::ElementShape::hexagon;
  attributes.colorScheme = plexa_model::ElementColorScheme::color4;
  return attributes;
}

// The geometry the model gives a new element of the test type.
ElementGeometry descriptorTestInitialGeometry(GridPoint center, const ElementCaption& caption) {
  const test_support::FakeTextMeasurer measurer;
  ElementGeometryProber prober(measurer, CanvasScaleContext::forExport(1));
  return plexa_model::computeInitialElementGeometry(descriptorTestAttributes(), center, caption, prober);
}

// Counts the calls of the prober function it hands out.
struct DescriptorTestProberSource {
  test_support::FakeTextMeasurer measurer;
  int calls = 0;

  ElementGeometry computeGeometry(const DescriptorTestTyped& descriptor) {
    return descriptor.computeGeometry([this] {
      ++calls;
      return ElementGeometryProber(measurer, CanvasScaleContext::forExport(1));
    });
  }
};

TEST(ElementTypedPreviewDescriptor, ComputingCasesAskTheModelOnceForTheirCaption) {
  const GridPoint center(10, 7);
  const GridPoint otherCenter(-4, 3);
  struct Case {
    DescriptorTestTyped descriptor;
    ElementGeometry expected;
  };
  const std::vector<Case> cases = {
      // Placeholders are sized for an empty caption, however long the placeholder.
      {DescriptorTestTyped::canvasDragInsertion(center, descriptorTestAttributes(), descriptorTestLongCaption),
       descriptorTestInitialGeometry(center, ElementCaption::empty())},
      {DescriptorTestTyped::canvasSelectedType(center, descriptorTestAttributes(), descriptorTestLongCaption),
       descriptorTestInitialGeometry(center, ElementCaption::empty())},
      {DescriptorTestTyped::canvasEditedType(center, descriptorTestAttributes(), descriptorTestLongCaption),
       descriptorTestInitialGeometry(center, ElementCaption(descriptorTestLongCaption))},
      {DescriptorTestTyped::typeEditor(center, descriptorTestAttributes(), descriptorTestLongCaption),
       descriptorTestInitialGeometry(center, ElementCaption(descriptorTestLongCaption))},
      // The specification's centre, the duplicated caption, never the placeholder.
      {DescriptorTestTyped::canvasDragDuplication(DescriptorTestDuplication::initial(otherCenter), descriptorTestAttributes(),
                                         ElementCaption(descriptorTestLongCaption), "Placeholder"),
       descriptorTestInitialGeometry(otherCenter, ElementCaption(descriptorTestLongCaption))},
      {DescriptorTestTyped::canvasDragDuplication(DescriptorTestDuplication::initial(otherCenter), descriptorTestAttributes(),
                                         ElementCaption::empty(), descriptorTestLongCaption),
       descriptorTestInitialGeometry(otherCenter, ElementCaption::empty())},
  };
  // The caption does change the geometry, so the table tells the captions apart.
  ASSERT_NE(descriptorTestInitialGeometry(center, ElementCaption::empty()),
            descriptorTestInitialGeometry(center, ElementCaption(descriptorTestLongCaption)));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.descriptor.caseName()));
    DescriptorTestProberSource source;
    EXPECT_EQ(source.computeGeometry(c.descriptor), c.expected);
    EXPECT_EQ(source.calls, 1);
  }
}

TEST(ElementTypedPreviewDescriptor, ADuplicateWithItsGeometryKeepsItAndBuildsNoProber) {
  // Nothing like the initial geometry of the type and caption: neither size nor inset.
  const ElementGeometry existing(plexa_model::GridRect(3, -2, 1, 9), plexa_model::SubGridSize(1, 3));
  const DescriptorTestTyped descriptor = DescriptorTestTyped::canvasDragDuplication(
      DescriptorTestDuplication::existing(existing), descriptorTestAttributes(), ElementCaption(descriptorTestLongCaption), "");
  DescriptorTestProberSource source;
  EXPECT_EQ(source.computeGeometry(descriptor), existing);
  EXPECT_EQ(source.calls, 0);
  EXPECT_TRUE(source.measurer.fitsQuestions().empty());
}

TEST(ElementTypedPreviewDescriptor, AnEditedTypeWithoutSampleIsSizedLikeADragInsertion) {
  const GridPoint center(2, 2);
  DescriptorTestProberSource source;
  EXPECT_EQ(source.computeGeometry(DescriptorTestTyped::canvasEditedType(center, descriptorTestAttributes(), "")),
            source.computeGeometry(DescriptorTestTyped::canvasDragInsertion(center, descriptorTestAttributes(), "Add text")));
}

TEST(ElementTypedPreviewDescriptor, EveryCaseCarriesItsTypeAttributes) {
  plexa_model::ElementTypeAttributes attributes = descriptorTestAttributes();
  attributes.captionStyle.alignment = plexa_model::ElementCaptionAlignment::right;
  const DescriptorTestTyped descriptors[] = {
      DescriptorTestTyped::canvasDragInsertion({}, attributes, ""),
      DescriptorTestTyped::canvasDragDuplication(DescriptorTestDuplication::initial({}), attributes, ElementCaption::empty(), ""),
      DescriptorTestTyped::canvasSelectedType({}, attributes, ""),
      DescriptorTestTyped::canvasEditedType({}, attributes, ""),
      DescriptorTestTyped::typeEditor({}, attributes, ""),
  };
  const char* names[] = {"canvasDragInsertion", "canvasDragDuplication", "canvasSelectedType", "canvasEditedType",
                         "typeEditor"};
  for (std::size_t index = 0; index < std::size(descriptors); ++index) {
    EXPECT_EQ(descriptors[index].caseName(), names[index]);
    EXPECT_EQ(descriptors[index].typeAttributes(), attributes);
  }
}

}  // namespace
}  // namespace plexa_core
