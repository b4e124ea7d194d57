#pragma once

// The type editor's form of a relationship type: title, the heads at both ends and the line
// style between them, and the format of its labels. It mirrors the element form. Main thread
// only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_app/type_editor/TypeEditorViewController.h"
#include "plexa_core/presenters/type_editor/TypeEditorFormPresenter.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include <QPointer>
#include <QStringList>

#include "plexa_app/type_editor/TypeEditorMenuItem.h"

namespace panewerk {
class SegmentedControl;
}

namespace plexa_app {

class TypeEditorFormPopUpButton;
class TypeEditorFormTextField;

// Which line-style images the form shows: German titles need the short ones.
enum class RelationshipTypeEditorLineStyleButtonVariant { regular, short_ };

// Short exactly when the first language is German ("de" or "de-…"); regular for none.
RelationshipTypeEditorLineStyleButtonVariant lineStyleButtonVariantForLanguages(const QStringList& uiLanguages);
// For the user's languages (`QLocale().uiLanguages()`), decided once per process.
RelationshipTypeEditorLineStyleButtonVariant processLineStyleButtonVariant();

// A head kind at one end: each end has its own items, whose images point the other way.
struct RelationshipHeadKindMenuItemKey {
  plexa_model::RelationshipHeadKind headKind;
  plexa_model::RelationshipEnd end;

  bool operator==(const RelationshipHeadKindMenuItemKey&) const = default;
};

struct RelationshipHeadKindMenuItemKeyHash {
  std::size_t operator()(const RelationshipHeadKindMenuItemKey& key) const;
};

class RelationshipTypeEditorFormViewController final
    : public TypeEditorKindFormViewController<plexa_core::RelationshipTypeEditorActiveFormPresenter> {
 public:
  static constexpr qreal padding = 15;
  static constexpr qreal rowSpacing = 12;
  static constexpr qreal columnSpacing = 6;
  static constexpr qreal sectionHeaderRowTopPadding = 4;
  static constexpr qreal headKindPopUpButtonWidth = 52;
  // None for the short variant, which opens at the button's own width.
  static std::optional<qreal> preferredMenuWidthForLineStylePopUpButton(RelationshipTypeEditorLineStyleButtonVariant variant);

  explicit RelationshipTypeEditorFormViewController(
      std::optional<panewerk::UndoContinuationProvider> undoContinuationProvider,
      RelationshipTypeEditorLineStyleButtonVariant variant = processLineStyleButtonVariant());
  ~RelationshipTypeEditorFormViewController() override;

  RelationshipTypeEditorLineStyleButtonVariant lineStyleButtonVariant() const { return variant_; }
  QWidget* initialFirstResponder() override;

  // Each made on first use and kept for the form's life.
  TypeEditorFormTextField& titleTextField();
  TypeEditorFormPopUpButton& sourceHeadKindPopUpButton();
  TypeEditorFormPopUpButton& lineStylePopUpButton();
  TypeEditorFormPopUpButton& targetHeadKindPopUpButton();
  panewerk::SegmentedControl& formatSegmentedControl();

  // Items made on first use and kept.
  std::shared_ptr<const TypeEditorMenuItem> headKindMenuItem(const RelationshipHeadKindMenuItemKey& key);
  std::shared_ptr<const TypeEditorMenuItem> lineStyleMenuItem(plexa_model::RelationshipLineStyle style);

 protected:
  void loadView(QWidget& view) override;
  void bindActive(const std::shared_ptr<plexa_core::RelationshipTypeEditorActiveFormPresenter>& form,
                  reactive::CompositeDisposable bindings) override;
  void showInactive() override;
  void resetControls() override;

 private:

  std::optional<panewerk::UndoContinuationProvider> undoContinuationProvider_;
  RelationshipTypeEditorLineStyleButtonVariant variant_;
  QPointer<TypeEditorFormTextField> titleTextField_;
  QPointer<TypeEditorFormPopUpButton> sourceHeadKindPopUpButton_;
  QPointer<TypeEditorFormPopUpButton> lineStylePopUpButton_;
  QPointer<TypeEditorFormPopUpButton> targetHeadKindPopUpButton_;
  QPointer<panewerk::SegmentedControl> formatSegmentedControl_;
  std::unordered_map<RelationshipHeadKindMenuItemKey, std::shared_ptr<const TypeEditorMenuItem>,
                     RelationshipHeadKindMenuItemKeyHash>
      headKindKeysToMenuItems_;
  std::unordered_map<plexa_model::RelationshipLineStyle, std::shared_ptr<const TypeEditorMenuItem>>
      lineStylesToMenuItems_;
};

}  // namespace plexa_app
