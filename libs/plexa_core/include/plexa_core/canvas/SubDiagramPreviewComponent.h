#pragma once

#include <string_view>

#include "plexa_model/themes/ThemeValues.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

class SubDiagramPreviewComponentLayout;
struct SubDiagramPreviewDescriptor;

// Every element preview under every relationship preview: a composite of the layout's size
// holding the element group, then the relationship group, each in the layout's order. A layout
// entry whose identifier has no descriptor is left out. Element previews get the whole theme,
// relationship previews its relationship values. Keeps only the tree it built.
class SubDiagramPreviewComponent : public vellox::CustomComponentOf<SubDiagramPreviewComponent> {
 public:
  static constexpr std::string_view debugTypeName = "SubDiagramPreviewComponent";

  SubDiagramPreviewComponent(const SubDiagramPreviewComponentLayout& layout,
                             const SubDiagramPreviewDescriptor& previewDescriptor,
                             const plexa_model::ThemeValues& themeValues);
  // The same from a layout made for this component alone: its entries are moved into the
  // previews.
  SubDiagramPreviewComponent(SubDiagramPreviewComponentLayout&& layout,
                             const SubDiagramPreviewDescriptor& previewDescriptor,
                             const plexa_model::ThemeValues& themeValues);
};

}  // namespace plexa_core
