#pragma once

// The controls that the element and relationship forms of the type editor share: the title
// field, the image-only pop-up button and the section header. Main thread only.

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "panewerk/undo/UndoContinuableLineEdit.h"
#include "plexa_app/type_editor/TypeEditorMenuItem.h"
#include "panewerk/undo/UndoContinuation.h"


namespace plexa_app {

// The text of a type editor key, with its English default.
QString typeEditorText(const char* key, const char* englishDefault);
// An image of the type editor by its name, loaded once per process and shared afterwards; a null
// icon for a name without an image.
QIcon typeEditorImage(const QString& name);

// The editing commands the title field hands to its form before acting on them itself.
enum class TypeEditorTextFieldCommand { insertNewline, cancelOperation };

// A form's field label: right-aligned, and cut in the middle ("Conn…ction:") when its column is
// narrower than the text, so that both its start and its colon stay in sight.
class TypeEditorFieldLabel final : public QLabel {
 public:
  explicit TypeEditorFieldLabel(const QString& text, QWidget* parent = nullptr);

  // The text as drawn in the label's width now.
  QString shownText() const;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The title field of a type. Return or Enter after a change since editing began ends the editing
// (so the title is committed) and keeps the focus; otherwise it is left to the field's ancestors
// (a host's default action). Escape runs the form's hook, then goes on to the ancestors, so the
// host's Escape runs once. Undo and Redo continue into the provider's steps once the typing
// history is exhausted.
class TypeEditorFormTextField final : public panewerk::UndoContinuableLineEdit {
 public:
  using CommandHook = std::function<void(TypeEditorTextFieldCommand)>;

  // A new field without a parent: single line, placeholder "Untitled".
  static TypeEditorFormTextField* makeForTypeTitle(std::optional<panewerk::UndoContinuationProvider> provider);

  std::optional<panewerk::UndoContinuationProvider> undoContinuationProvider() const override { return provider_; }

  // Whether the text changed since editing began; editing ends with Return, Enter or the focus
  // leaving after a change.
  bool isEditing() const { return isEditing_; }
  void setWillHandleCommand(CommandHook hook) { willHandleCommand_ = std::move(hook); }
  bool hasCommandHook() const { return static_cast<bool>(willHandleCommand_); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  explicit TypeEditorFormTextField(std::optional<panewerk::UndoContinuationProvider> provider);

  std::optional<panewerk::UndoContinuationProvider> provider_;
  CommandHook willHandleCommand_;
  bool isEditing_ = false;
};

// A pop-up button that shows only the selected item's image; its list shows image and title.
// Separators are items, so the positions of a presenter's menu entries are the button's indexes.
// A preferred list width makes the open list at least that wide, centred on the button.
class TypeEditorFormPopUpButton final : public QComboBox {
 public:
  // Lines the button up with the first-baseline rows of the forms.
  static constexpr qreal baselineOffsetFromBottom = 5.0;

  // The horizontal offset of a list of the preferred width from the button's leading edge, so
  // that it is centred on the button (halves rounded away from zero).
  static int menuHorizontalOffset(qreal buttonWidth, qreal preferredMenuWidth);

  explicit TypeEditorFormPopUpButton(QWidget* parent = nullptr);

  // The button keeps the items it shows; separators are items without one.
  void addMenuItem(std::shared_ptr<const TypeEditorMenuItem> item);
  void addSeparatorItem();
  void removeAllMenuItems();
  // None for a separator or an index without an item.
  const TypeEditorMenuItem* menuItem(int index) const;

  std::optional<qreal> preferredMenuWidth() const { return preferredMenuWidth_; }
  void setPreferredMenuWidth(std::optional<qreal> width) { preferredMenuWidth_ = width; }

  void showPopup() override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<qreal> preferredMenuWidth_;
  std::vector<std::shared_ptr<const TypeEditorMenuItem>> menuItems_;
};

// A separator line above a section's title, shown in the upper case of the user's locale, with
// an optional view before the title.
class TypeEditorFormSectionHeaderView final : public QWidget {
 public:
  static constexpr qreal fontSize = 12;
  static constexpr qreal verticalSpacing = 8;
  static constexpr qreal leadingViewSpacing = 2;

  TypeEditorFormSectionHeaderView(const QString& string, QWidget* leadingView, QWidget* parent = nullptr);

  QLabel& titleLabel() const { return *titleLabel_; }

 private:
  QLabel* titleLabel_;
};

}  // namespace plexa_app
