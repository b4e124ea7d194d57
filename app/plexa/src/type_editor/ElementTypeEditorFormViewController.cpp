#include "plexa_app/type_editor/ElementTypeEditorFormViewController.h"

#include "TypeEditorFormBindings.h"
#include "plexa_app/type_editor/TypeEditorFormControls.h"
#include "streamwerk/controls/SegmentedControlBindings.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>


#include "color_picker/button/ColorPickerButton.h"
#include "color_picker/menu/ColorPickerMenuView.h"
#include "panewerk/factories/SegmentedControl.h"
#include "vellox_qt/conversions/QtConversions.h"

namespace plexa_app {

namespace {

using type_editor_detail::bindPopUpSelection;
using type_editor_detail::bindTitleField;
using type_editor_detail::bindToWidget;
using type_editor_detail::addFormRow;
using type_editor_detail::addFormSectionHeader;
using type_editor_detail::makeFieldLabel;
using type_editor_detail::makeFormGrid;
using type_editor_detail::makeFormSegmentedControl;

struct ElementShapeItemText {
  const char* image;
  const char* titleKey;
  const char* englishTitle;
};

ElementShapeItemText elementShapeItemText(plexa_model::ElementShape shape) {
  using Shape = plexa_model::ElementShape;
  switch (shape) {
    case Shape::rect: return {"TypeEditorElementShapeRect", "typeEditor.elementType.shape.item.rectangle", "Rectangle"};
    case Shape::rounded: return {"TypeEditorElementShapeRounded", "typeEditor.elementType.shape.item.rounded", "Rounded"};
    case Shape::pill: return {"TypeEditorElementShapePill", "typeEditor.elementType.shape.item.pill", "Pill"};
    case Shape::ellipse: return {"TypeEditorElementShapeEllipse", "typeEditor.elementType.shape.item.ellipse", "Ellipse"};
    case Shape::diamond: return {"TypeEditorElementShapeDiamond", "typeEditor.elementType.shape.item.diamond", "Diamond"};
    case Shape::hexagon: return {"TypeEditorElementShapeHexagon", "typeEditor.elementType.shape.item.hexagon", "Hexagon"};
    case Shape::octagon: return {"TypeEditorElementShapeOctagon", "typeEditor.elementType.shape.item.octagon", "Octagon"};
    case Shape::parallelogram:
      return {"TypeEditorElementShapeParallelogram", "typeEditor.elementType.shape.item.parallelogram", "Parallelogram"};
    case Shape::doubled: return {"TypeEditorElementShapeDoubled", "typeEditor.elementType.shape.item.doubled", "Doubled"};
    case Shape::sheet: return {"TypeEditorElementShapeSheet", "typeEditor.elementType.shape.item.sheet", "Sheet"};
    case Shape::stack: return {"TypeEditorElementShapeStack", "typeEditor.elementType.shape.item.stack", "Stack"};
    case Shape::block: return {"TypeEditorElementShapeBlock", "typeEditor.elementType.shape.item.block", "Block"};
  }
  return {"", "", ""};
}

}  // namespace

ElementTypeEditorFormViewController::ElementTypeEditorFormViewController(
    std::optional<panewerk::UndoContinuationProvider> undoContinuationProvider)
    : undoContinuationProvider_(std::move(undoContinuationProvider)) {}

ElementTypeEditorFormViewController::~ElementTypeEditorFormViewController() {
  endBindings();
  type_editor_detail::deleteUnplacedControls(
      {titleTextField_, shapePopUpButton_, colorSchemePickerButton_, formatSegmentedControl_, alignmentSegmentedControl_});
}

QWidget* ElementTypeEditorFormViewController::initialFirstResponder() { return &titleTextField(); }

TypeEditorFormTextField& ElementTypeEditorFormViewController::titleTextField() {
  if (!titleTextField_) {
    TypeEditorFormTextField* field = TypeEditorFormTextField::makeForTypeTitle(undoContinuationProvider_);
    field->setToolTip(
        typeEditorText("typeEditor.elementType.title.tooltip", "Optional title of the element type shown in the palette"));
    field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    titleTextField_ = field;
  }
  return *titleTextField_;
}

TypeEditorFormPopUpButton& ElementTypeEditorFormViewController::shapePopUpButton() {
  if (!shapePopUpButton_) {
    auto* popUp = new TypeEditorFormPopUpButton;
    popUp->setToolTip(typeEditorText("typeEditor.elementType.shape.tooltip", "Shape selection"));
    popUp->setFixedWidth(static_cast<int>(shapeButtonWidth));
    popUp->setIconSize(QSize(18, 18));
    shapePopUpButton_ = popUp;
  }
  return *shapePopUpButton_;
}

color_picker::ColorPickerButton& ElementTypeEditorFormViewController::colorSchemePickerButton() {
  if (!colorSchemePickerButton_) {
    auto* picker = new color_picker::ColorPickerButton(3);
    picker->setToolTip(typeEditorText("typeEditor.elementType.color.tooltip", "Preset color selection"));
    picker->setFixedWidth(static_cast<int>(colorButtonWidth));
    colorSchemePickerButton_ = picker;
  }
  return *colorSchemePickerButton_;
}

panewerk::SegmentedControl& ElementTypeEditorFormViewController::formatSegmentedControl() {
  if (!formatSegmentedControl_)
    formatSegmentedControl_ = makeFormSegmentedControl(
        panewerk::SegmentTrackingMode::selectAny,
        {{"TypeEditorTextFormatBold", typeEditorText("typeEditor.elementType.caption.format.bold.tooltip", "Bold")},
         {"TypeEditorTextFormatItalic", typeEditorText("typeEditor.elementType.caption.format.italic.tooltip", "Italic")},
         {"TypeEditorTextFormatUnderline",
          typeEditorText("typeEditor.elementType.caption.format.underline.tooltip", "Underlined")},
         {"TypeEditorTextFormatCode", typeEditorText("typeEditor.elementType.caption.format.code.tooltip", "Monospaced")}});
  return *formatSegmentedControl_;
}

panewerk::SegmentedControl& ElementTypeEditorFormViewController::alignmentSegmentedControl() {
  if (!alignmentSegmentedControl_)
    alignmentSegmentedControl_ = makeFormSegmentedControl(
        panewerk::SegmentTrackingMode::selectOne,
        {{"TypeEditorTextFormatAlignLeft",
          typeEditorText("typeEditor.elementType.caption.alignment.left.tooltip", "Left aligned")},
         {"TypeEditorTextFormatAlignCenter",
          typeEditorText("typeEditor.elementType.caption.alignment.center.tooltip", "Centered")},
         {"TypeEditorTextFormatAlignRight",
          typeEditorText("typeEditor.elementType.caption.alignment.right.tooltip", "Right aligned")}});
  return *alignmentSegmentedControl_;
}

std::shared_ptr<const TypeEditorMenuItem> ElementTypeEditorFormViewController::shapeMenuItem(
    plexa_model::ElementShape shape) {
  std::shared_ptr<const TypeEditorMenuItem>& item = shapesToMenuItems_[shape];
  if (!item) {
    const ElementShapeItemText text = elementShapeItemText(shape);
    item = std::make_shared<const TypeEditorMenuItem>(
        TypeEditorMenuItem{typeEditorImage(QString::fromLatin1(text.image)), typeEditorText(text.titleKey, text.englishTitle)});
  }
  return item;
}

void ElementTypeEditorFormViewController::loadView(QWidget& view) {
  QGridLayout* grid =
      makeFormGrid(view, padding, rowSpacing, columnSpacing,
                   typeEditorText("typeEditor.elementType.title.fieldLabel", "Title:"), titleTextField());
  grid->addWidget(makeFieldLabel(typeEditorText("typeEditor.elementType.shape.fieldLabel", "Shape:")), 1, 0);
  grid->addWidget(&shapePopUpButton(), 1, 1, Qt::AlignLeft);
  QLabel* colorLabel = makeFieldLabel(typeEditorText("typeEditor.elementType.color.fieldLabel", "Color:"));
  colorLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  grid->addWidget(colorLabel, 1, 2);
  grid->addWidget(&colorSchemePickerButton(), 1, 3, Qt::AlignLeft);
  addFormSectionHeader(*grid, 2, typeEditorText("typeEditor.elementType.caption.sectionTitle", "Caption"),
                       sectionHeaderRowTopPadding);
  addFormRow(*grid, 3, typeEditorText("typeEditor.elementType.caption.format.fieldLabel", "Format:"),
             formatSegmentedControl());
  addFormRow(*grid, 4, typeEditorText("typeEditor.elementType.caption.alignment.fieldLabel", "Alignment:"),
             alignmentSegmentedControl());
}

void ElementTypeEditorFormViewController::bindActive(
    const std::shared_ptr<plexa_core::ElementTypeEditorActiveFormPresenter>& form,
    reactive::CompositeDisposable bindings) {
  bindTitleField(titleTextField(), form, bindings);

  TypeEditorFormPopUpButton& shapes = shapePopUpButton();
  for (plexa_model::ElementShape shape : form->shapes()) shapes.addMenuItem(shapeMenuItem(shape));
  bindPopUpSelection(shapes, form->shapeIndexProperty(), [form](std::int64_t index) { form->setShapeIndex(index); },
                     bindings);

  color_picker::ColorPickerButton& picker = colorSchemePickerButton();
  std::vector<color_picker::ColorPickerItem> swatches;
  for (const plexa_core::ElementTypeEditorColorSchemeEntry& entry : form->colorSchemeEntries())
    swatches.push_back({{vellox_qt::toQt(entry.primaryColor), vellox_qt::toQt(entry.secondaryColor)}});
  picker.setItems(std::move(swatches));
  bindings += bindToWidget(picker, form->colorSchemeIndexProperty().producer(),
                           [this](color_picker::ColorPickerButton& target, std::int64_t index) {
                             if (index < 0 || index >= static_cast<std::int64_t>(target.items().size())) return;
                             isShowingPresenterColorScheme_ = true;
                             target.selectItem(index);
                             isShowingPresenterColorScheme_ = false;
                           });
  picker.setSelectionDidChangeCallback([this, form](std::int64_t index) {
    if (!isShowingPresenterColorScheme_) form->setColorSchemeIndex(index);
  });
  bindings += reactive::Disposable([picker = QPointer<color_picker::ColorPickerButton>(&picker)] {
    if (picker) picker->setSelectionDidChangeCallback(nullptr);
  });

  type_editor_detail::bindFormatSegments(formatSegmentedControl(),
                                         {{&form->isBoldProperty(), [form](bool isOn) { form->setBold(isOn); }},
                                          {&form->isItalicProperty(), [form](bool isOn) { form->setItalic(isOn); }},
                                          {&form->isUnderlineProperty(), [form](bool isOn) { form->setUnderline(isOn); }},
                                          {&form->isCodeProperty(), [form](bool isOn) { form->setCode(isOn); }}},
                                         bindings);

  panewerk::SegmentedControl& alignment = alignmentSegmentedControl();
  bindings += reactive::bind(
      streamwerk::selectedSegment(alignment),
      form->alignmentIndexProperty().producer().map([](std::int64_t index) { return static_cast<int>(index); }));
  bindings += bindToWidget(alignment, form->isAlignmentControlEnabledProperty().producer(),
                           [](panewerk::SegmentedControl& target, bool enabled) { target.setEnabled(enabled); });
  bindings += streamwerk::selectedSegmentValues(alignment).observe([form](int segment) {
    if (segment >= 0) form->setAlignmentIndex(segment);
  });
}

void ElementTypeEditorFormViewController::showInactive() {
  titleTextField().setEnabled(false);
  shapePopUpButton().setEnabled(false);
  colorSchemePickerButton().setEnabled(false);
  formatSegmentedControl().setEnabled(false);
  formatSegmentedControl().setSelectedSegment(-1);
  alignmentSegmentedControl().setEnabled(false);
  alignmentSegmentedControl().setSelectedSegment(-1);
}

void ElementTypeEditorFormViewController::resetControls() {
  type_editor_detail::resetTitleField(titleTextField());
  type_editor_detail::resetPopUp(shapePopUpButton());
  colorSchemePickerButton().removeAllItems();
  colorSchemePickerButton().setEnabled(true);
  formatSegmentedControl().setEnabled(true);
  alignmentSegmentedControl().setEnabled(true);
}

}  // namespace plexa_app
