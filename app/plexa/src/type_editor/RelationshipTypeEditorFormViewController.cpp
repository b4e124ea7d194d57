#include "plexa_app/type_editor/RelationshipTypeEditorFormViewController.h"

#include "TypeEditorFormBindings.h"
#include "plexa_app/type_editor/TypeEditorFormControls.h"
#include "streamwerk/controls/SegmentedControlBindings.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>

#include <functional>

#include "panewerk/factories/SegmentedControl.h"

namespace plexa_app {

namespace {

using type_editor_detail::bindPopUpSelection;
using type_editor_detail::bindTitleField;
using type_editor_detail::addFormRow;
using type_editor_detail::addFormSectionHeader;
using type_editor_detail::makeFieldLabel;
using type_editor_detail::makeFormGrid;
using type_editor_detail::makeFormSegmentedControl;

struct HeadKindItemText {
  // The image's word; none for the none image.
  const char* imageWord;
  const char* titleKey;
  const char* englishTitle;
};

HeadKindItemText headKindItemText(plexa_model::RelationshipHeadKind kind) {
  using Kind = plexa_model::RelationshipHeadKind;
  switch (kind) {
    case Kind::none: return {nullptr, "typeEditor.relationshipType.headKind.item.none", "None"};
    case Kind::arrowOpen: return {"ArrowOpen", "typeEditor.relationshipType.headKind.item.arrowOpen", "Open Arrow"};
    case Kind::arrowClosed:
      return {"ArrowClosed", "typeEditor.relationshipType.headKind.item.arrowClosed", "Closed Arrow"};
    case Kind::arrowFilled:
      return {"ArrowFilled", "typeEditor.relationshipType.headKind.item.arrowFilled", "Filled Arrow"};
    case Kind::diamond: return {"Diamond", "typeEditor.relationshipType.headKind.item.diamond", "Diamond"};
    case Kind::diamondFilled:
      return {"DiamondFilled", "typeEditor.relationshipType.headKind.item.diamondFilled", "Filled Diamond"};
    case Kind::circle: return {"Circle", "typeEditor.relationshipType.headKind.item.circle", "Circle"};
    case Kind::circleFilled:
      return {"CircleFilled", "typeEditor.relationshipType.headKind.item.circleFilled", "Filled Circle"};
    case Kind::rect: return {"Rect", "typeEditor.relationshipType.headKind.item.rect", "Rectangle"};
    case Kind::rectFilled:
      return {"RectFilled", "typeEditor.relationshipType.headKind.item.rectFilled", "Filled Rectangle"};
    case Kind::doubleArrow:
      return {"DoubleArrow", "typeEditor.relationshipType.headKind.item.doubleArrow", "Double Arrow"};
    case Kind::halfArrow: return {"HalfArrow", "typeEditor.relationshipType.headKind.item.halfArrow", "Half Arrow"};
    case Kind::bar: return {"Bar", "typeEditor.relationshipType.headKind.item.bar", "Bar"};
    case Kind::halfCircle: return {"HalfCircle", "typeEditor.relationshipType.headKind.item.halfCircle", "Half Circle"};
    case Kind::flippedArrow:
      return {"FlippedArrow", "typeEditor.relationshipType.headKind.item.flippedArrow", "Flipped Arrow"};
  }
  return {nullptr, "", ""};
}

QString lineStyleImageName(plexa_model::RelationshipLineStyle style, RelationshipTypeEditorLineStyleButtonVariant variant) {
  QString name = QStringLiteral("TypeEditorRelationshipLineStyle");
  switch (style) {
    case plexa_model::RelationshipLineStyle::solid: name += QStringLiteral("Solid"); break;
    case plexa_model::RelationshipLineStyle::dashed: name += QStringLiteral("Dashed"); break;
    case plexa_model::RelationshipLineStyle::dotted: name += QStringLiteral("Dotted"); break;
  }
  name += variant == RelationshipTypeEditorLineStyleButtonVariant::short_ ? QStringLiteral("Short")
                                                                         : QStringLiteral("Regular");
  return name;
}

}  // namespace

RelationshipTypeEditorLineStyleButtonVariant lineStyleButtonVariantForLanguages(const QStringList& uiLanguages) {
  if (uiLanguages.isEmpty()) return RelationshipTypeEditorLineStyleButtonVariant::regular;
  const QString& first = uiLanguages.first();
  const bool isGerman = first == QStringLiteral("de") || first.startsWith(QStringLiteral("de-")) ||
                        first.startsWith(QStringLiteral("de_"));
  return isGerman ? RelationshipTypeEditorLineStyleButtonVariant::short_
                  : RelationshipTypeEditorLineStyleButtonVariant::regular;
}

RelationshipTypeEditorLineStyleButtonVariant processLineStyleButtonVariant() {
  static const RelationshipTypeEditorLineStyleButtonVariant variant =
      lineStyleButtonVariantForLanguages(QLocale().uiLanguages());
  return variant;
}

std::size_t RelationshipHeadKindMenuItemKeyHash::operator()(const RelationshipHeadKindMenuItemKey& key) const {
  const std::size_t kind = std::hash<std::int64_t>()(static_cast<std::int64_t>(key.headKind));
  const std::size_t end = std::hash<int>()(static_cast<int>(key.end));
  return kind ^ (end + 0x9e3779b97f4a7c15ULL + (kind << 6) + (kind >> 2));
}

std::optional<qreal> RelationshipTypeEditorFormViewController::preferredMenuWidthForLineStylePopUpButton(
    RelationshipTypeEditorLineStyleButtonVariant variant) {
  if (variant == RelationshipTypeEditorLineStyleButtonVariant::short_) return std::nullopt;
  return 128.0;
}

RelationshipTypeEditorFormViewController::RelationshipTypeEditorFormViewController(
    std::optional<panewerk::UndoContinuationProvider> undoContinuationProvider,
    RelationshipTypeEditorLineStyleButtonVariant variant)
    : undoContinuationProvider_(std::move(undoContinuationProvider)), variant_(variant) {}

RelationshipTypeEditorFormViewController::~RelationshipTypeEditorFormViewController() {
  endBindings();
  type_editor_detail::deleteUnplacedControls({titleTextField_, sourceHeadKindPopUpButton_, lineStylePopUpButton_,
                                              targetHeadKindPopUpButton_, formatSegmentedControl_});
}

QWidget* RelationshipTypeEditorFormViewController::initialFirstResponder() { return &titleTextField(); }

TypeEditorFormTextField& RelationshipTypeEditorFormViewController::titleTextField() {
  if (!titleTextField_) {
    TypeEditorFormTextField* field = TypeEditorFormTextField::makeForTypeTitle(undoContinuationProvider_);
    field->setToolTip(typeEditorText("typeEditor.relationshipType.title.tooltip",
                                     "Optional title of the relationship type shown in the palette"));
    field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    titleTextField_ = field;
  }
  return *titleTextField_;
}

namespace {

TypeEditorFormPopUpButton* makeHeadKindPopUpButton(const QString& toolTip) {
  auto* popUp = new TypeEditorFormPopUpButton;
  popUp->setToolTip(toolTip);
  popUp->setFixedWidth(static_cast<int>(RelationshipTypeEditorFormViewController::headKindPopUpButtonWidth));
  popUp->setIconSize(QSize(22, 14));
  return popUp;
}

}  // namespace

TypeEditorFormPopUpButton& RelationshipTypeEditorFormViewController::sourceHeadKindPopUpButton() {
  if (!sourceHeadKindPopUpButton_)
    sourceHeadKindPopUpButton_ = makeHeadKindPopUpButton(
        typeEditorText("typeEditor.relationshipType.lineHead.source.tooltip", "Source line head selection"));
  return *sourceHeadKindPopUpButton_;
}

TypeEditorFormPopUpButton& RelationshipTypeEditorFormViewController::targetHeadKindPopUpButton() {
  if (!targetHeadKindPopUpButton_)
    targetHeadKindPopUpButton_ = makeHeadKindPopUpButton(
        typeEditorText("typeEditor.relationshipType.lineHead.target.tooltip", "Target line head selection"));
  return *targetHeadKindPopUpButton_;
}

TypeEditorFormPopUpButton& RelationshipTypeEditorFormViewController::lineStylePopUpButton() {
  if (!lineStylePopUpButton_) {
    auto* popUp = new TypeEditorFormPopUpButton;
    popUp->setPreferredMenuWidth(preferredMenuWidthForLineStylePopUpButton(variant_));
    popUp->setToolTip(typeEditorText("typeEditor.relationshipType.lineStyle.tooltip", "Line style selection"));
    popUp->setIconSize(variant_ == RelationshipTypeEditorLineStyleButtonVariant::short_ ? QSize(28, 14) : QSize(56, 14));
    // Takes the width left between the two head buttons.
    popUp->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lineStylePopUpButton_ = popUp;
  }
  return *lineStylePopUpButton_;
}

panewerk::SegmentedControl& RelationshipTypeEditorFormViewController::formatSegmentedControl() {
  if (!formatSegmentedControl_)
    formatSegmentedControl_ = makeFormSegmentedControl(
        panewerk::SegmentTrackingMode::selectAny,
        {{"TypeEditorTextFormatBold", typeEditorText("typeEditor.relationshipType.label.format.bold.tooltip", "Bold")},
         {"TypeEditorTextFormatItalic",
          typeEditorText("typeEditor.relationshipType.label.format.italic.tooltip", "Italic")},
         {"TypeEditorTextFormatCode",
          typeEditorText("typeEditor.relationshipType.label.format.code.tooltip", "Monospaced")}});
  return *formatSegmentedControl_;
}

std::shared_ptr<const TypeEditorMenuItem> RelationshipTypeEditorFormViewController::headKindMenuItem(
    const RelationshipHeadKindMenuItemKey& key) {
  std::shared_ptr<const TypeEditorMenuItem>& item = headKindKeysToMenuItems_[key];
  if (!item) {
    const HeadKindItemText text = headKindItemText(key.headKind);
    const QString image =
        text.imageWord == nullptr
            ? QStringLiteral("TypeEditorRelationshipHeadKindNone")
            : QStringLiteral("TypeEditorRelationshipHeadKind") + QString::fromLatin1(text.imageWord) +
                  (key.end == plexa_model::RelationshipEnd::source ? QStringLiteral("Left") : QStringLiteral("Right"));
    item = std::make_shared<const TypeEditorMenuItem>(
        TypeEditorMenuItem{typeEditorImage(image), typeEditorText(text.titleKey, text.englishTitle)});
  }
  return item;
}

std::shared_ptr<const TypeEditorMenuItem> RelationshipTypeEditorFormViewController::lineStyleMenuItem(
    plexa_model::RelationshipLineStyle style) {
  std::shared_ptr<const TypeEditorMenuItem>& item = lineStylesToMenuItems_[style];
  if (!item)
    item = std::make_shared<const TypeEditorMenuItem>(
        TypeEditorMenuItem{typeEditorImage(lineStyleImageName(style, variant_)), QString()});
  return item;
}

void RelationshipTypeEditorFormViewController::loadView(QWidget& view) {
  QGridLayout* grid =
      makeFormGrid(view, padding, rowSpacing, columnSpacing,
                   typeEditorText("typeEditor.relationshipType.title.fieldLabel", "Title:"), titleTextField());
  grid->addWidget(makeFieldLabel(typeEditorText("typeEditor.relationshipType.line.fieldLabel", "Line:")), 1, 0);
  grid->addWidget(&sourceHeadKindPopUpButton(), 1, 1);
  grid->addWidget(&lineStylePopUpButton(), 1, 2);
  grid->addWidget(&targetHeadKindPopUpButton(), 1, 3);
  grid->setColumnStretch(2, 1);
  addFormSectionHeader(*grid, 2, typeEditorText("typeEditor.relationshipType.label.sectionTitle", "Label"),
                       sectionHeaderRowTopPadding);
  addFormRow(*grid, 3, typeEditorText("typeEditor.relationshipType.label.format.fieldLabel", "Format:"),
             formatSegmentedControl());
}

void RelationshipTypeEditorFormViewController::bindActive(
    const std::shared_ptr<plexa_core::RelationshipTypeEditorActiveFormPresenter>& form,
    reactive::CompositeDisposable bindings) {
  bindTitleField(titleTextField(), form, bindings);

  const auto fillHeadKinds = [&](TypeEditorFormPopUpButton& popUp, plexa_model::RelationshipEnd end) {
    for (const plexa_core::TypeEditorMenuEntry<plexa_model::RelationshipHeadKind>& entry : form->headKindMenuEntries()) {
      if (entry.isSeparator())
        popUp.addSeparatorItem();
      else
        popUp.addMenuItem(headKindMenuItem({*entry.valueIfAny(), end}));
    }
  };
  fillHeadKinds(sourceHeadKindPopUpButton(), plexa_model::RelationshipEnd::source);
  fillHeadKinds(targetHeadKindPopUpButton(), plexa_model::RelationshipEnd::target);
  bindPopUpSelection(sourceHeadKindPopUpButton(), form->sourceHeadIndexProperty(),
                     [form](std::int64_t index) { form->setSourceHeadKindIndex(index); }, bindings);
  bindPopUpSelection(targetHeadKindPopUpButton(), form->targetHeadIndexProperty(),
                     [form](std::int64_t index) { form->setTargetHeadKindIndex(index); }, bindings);

  for (plexa_model::RelationshipLineStyle style : form->lineStyleTitles())
    lineStylePopUpButton().addMenuItem(lineStyleMenuItem(style));
  bindPopUpSelection(lineStylePopUpButton(), form->lineStyleIndexProperty(),
                     [form](std::int64_t index) { form->setLineStyleIndex(index); }, bindings);

  type_editor_detail::bindFormatSegments(formatSegmentedControl(),
                                         {{&form->isBoldProperty(), [form](bool isOn) { form->setBold(isOn); }},
                                          {&form->isItalicProperty(), [form](bool isOn) { form->setItalic(isOn); }},
                                          {&form->isCodeProperty(), [form](bool isOn) { form->setCode(isOn); }}},
                                         bindings);
}

void RelationshipTypeEditorFormViewController::showInactive() {
  titleTextField().setEnabled(false);
  sourceHeadKindPopUpButton().setEnabled(false);
  lineStylePopUpButton().setEnabled(false);
  targetHeadKindPopUpButton().setEnabled(false);
  formatSegmentedControl().setEnabled(false);
  formatSegmentedControl().setSelectedSegment(-1);
}

void RelationshipTypeEditorFormViewController::resetControls() {
  type_editor_detail::resetTitleField(titleTextField());
  type_editor_detail::resetPopUp(sourceHeadKindPopUpButton());
  type_editor_detail::resetPopUp(lineStylePopUpButton());
  type_editor_detail::resetPopUp(targetHeadKindPopUpButton());
  formatSegmentedControl().setEnabled(true);
}

}  // namespace plexa_app
