#include "plexa_app/type_editor/ElementTypeEditorFormViewController.h"

#include "TypeEditorFormBindings.h"
#include "plexa_app/type_editor/TypeEditorFormControls.h"
#include "streamwerk/controls/SegmentedControlBindings.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include <array>

#include "color_picker/button/ColorPickerButton.h"
#include "color_picker/menu/ColorPickerMenuView.h"
#include "panewerk/factories/SegmentedControl.h"
#include "vellox_qt/conversions/QtConversions.h"

namespace plexa_app {

namespace {

using type_editor_detail::bindPopUpSelection;
using type_editor_detail::bindTitleField;
using type_editor_detail::bindToWidget;
using type_editor_detail::makeFieldLabel;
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
  if (bindingsDisposable_) bindingsDisposable_->dispose();
  // Controls never laid out belong to no view.
  for (QWidget* control : std::initializer_list<QWidget*>{titleTextField_, shapePopUpButton_, colorSchemePickerButton_,
                                                          formatSegmentedControl_, alignmentSegmentedControl_})
    if (control != nullptr && control->parentWidget() == nullptr) delete control;
}

void ElementTypeEditorFormViewController::setPresenter(plexa_core::ElementTypeEditorFormPresenter presenter) {
  if (isViewLoaded()) unbindFromPresenter();
  presenter_ = std::move(presenter);
  if (isViewLoaded()) bindToPresenter();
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
  auto* grid = new QGridLayout(&view);
  grid->setContentsMargins(static_cast<int>(padding), static_cast<int>(padding), static_cast<int>(padding),
                           static_cast<int>(padding));
  grid->setHorizontalSpacing(static_cast<int>(columnSpacing));
  grid->setVerticalSpacing(static_cast<int>(rowSpacing));
  grid->addWidget(makeFieldLabel(typeEditorText("typeEditor.elementType.title.fieldLabel", "Title:")), 0, 0);
  grid->addWidget(&titleTextField(), 0, 1, 1, 3);
  grid->addWidget(makeFieldLabel(typeEditorText("typeEditor.elementType.shape.fieldLabel", "Shape:")), 1, 0);
  grid->addWidget(&shapePopUpButton(), 1, 1, Qt::AlignLeft);
  QLabel* colorLabel = makeFieldLabel(typeEditorText("typeEditor.elementType.color.fieldLabel", "Color:"));
  colorLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  grid->addWidget(colorLabel, 1, 2);
  grid->addWidget(&colorSchemePickerButton(), 1, 3, Qt::AlignLeft);
  auto* header = new TypeEditorFormSectionHeaderView(
      typeEditorText("typeEditor.elementType.caption.sectionTitle", "Caption"), nullptr);
  header->setContentsMargins(0, static_cast<int>(sectionHeaderRowTopPadding), 0, 0);
  grid->addWidget(header, 2, 0, 1, 4);
  grid->addWidget(
      makeFieldLabel(typeEditorText("typeEditor.elementType.caption.format.fieldLabel", "Format:")), 3, 0);
  grid->addWidget(&formatSegmentedControl(), 3, 1, 1, 3);
  grid->addWidget(
      makeFieldLabel(typeEditorText("typeEditor.elementType.caption.alignment.fieldLabel", "Alignment:")), 4, 0);
  grid->addWidget(&alignmentSegmentedControl(), 4, 1, 1, 3);
}

void ElementTypeEditorFormViewController::viewDidLoad() { bindToPresenter(); }

void ElementTypeEditorFormViewController::viewWillBeDestroyed() {
  if (bindingsDisposable_) std::exchange(bindingsDisposable_, std::nullopt)->dispose();
}

void ElementTypeEditorFormViewController::bindToPresenter() {
  if (!presenter_.isActive()) {
    showInactive();
    return;
  }
  reactive::CompositeDisposable bindings;
  bindingsDisposable_ = bindings;
  bindActive(presenter_.activeForm(), bindings);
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

  panewerk::SegmentedControl& format = formatSegmentedControl();
  const std::array<const reactive::Property<bool>*, 4> formatFlags{&form->isBoldProperty(), &form->isItalicProperty(),
                                                                   &form->isUnderlineProperty(), &form->isCodeProperty()};
  for (int segment = 0; segment < 4; ++segment)
    bindings += reactive::bind(streamwerk::isSelected(format, segment), *formatFlags[static_cast<std::size_t>(segment)]);
  // Every click sends all four states, in segment order; the presenter's rule that italic and
  // code exclude each other then shows through the bindings above.
  bindings += streamwerk::isSelectedValues(format, 0).observe([form](bool isOn) { form->setBold(isOn); });
  bindings += streamwerk::isSelectedValues(format, 1).observe([form](bool isOn) { form->setItalic(isOn); });
  bindings += streamwerk::isSelectedValues(format, 2).observe([form](bool isOn) { form->setUnderline(isOn); });
  bindings += streamwerk::isSelectedValues(format, 3).observe([form](bool isOn) { form->setCode(isOn); });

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

void ElementTypeEditorFormViewController::unbindFromPresenter() {
  resignFirstResponderInView();
  if (bindingsDisposable_) std::exchange(bindingsDisposable_, std::nullopt)->dispose();
  type_editor_detail::resetTitleField(titleTextField());
  type_editor_detail::resetPopUp(shapePopUpButton());
  colorSchemePickerButton().removeAllItems();
  colorSchemePickerButton().setEnabled(true);
  formatSegmentedControl().setEnabled(true);
  alignmentSegmentedControl().setEnabled(true);
}

}  // namespace plexa_app
