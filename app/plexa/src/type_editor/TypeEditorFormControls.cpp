#include "plexa_app/type_editor/TypeEditorFormControls.h"

#include "TypeEditorFormBindings.h"
#include "plexa_app/menus/MainMenu.h"
#include "plexa_qt_shared/resources/StringTable.h"

#include <QAbstractItemView>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QLocale>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "panewerk/factories/SegmentedControl.h"
#include "streamwerk/controls/SegmentedControlBindings.h"
#include "panewerk/views/ViewHelpers.h"

namespace plexa_app {

QString typeEditorText(const char* key, const char* englishDefault) {
  return QString::fromStdString(plexa_qt_shared::localizedString(key, englishDefault));
}

QIcon typeEditorImage(const QString& name) {
  // Every form of every editor shows the same few dozen images.
  static QHash<QString, QIcon> loaded;
  auto found = loaded.constFind(name);
  if (found != loaded.constEnd()) return *found;
  const QIcon icon = menuItemIcon(name.toStdString());
  loaded.insert(name, icon);
  return icon;
}

// --- Title field

TypeEditorFormTextField* TypeEditorFormTextField::makeForTypeTitle(
    std::optional<panewerk::UndoContinuationProvider> provider) {
  auto* field = new TypeEditorFormTextField(std::move(provider));
  field->setPlaceholderText(typeEditorText("typeEditor.titlePlaceholder", "Untitled"));
  return field;
}

TypeEditorFormTextField::TypeEditorFormTextField(std::optional<panewerk::UndoContinuationProvider> provider)
    : provider_(std::move(provider)) {
  setReadOnly(false);
  QObject::connect(this, &QLineEdit::textEdited, this, [this] { isEditing_ = true; });
  QObject::connect(this, &QLineEdit::editingFinished, this, [this] { isEditing_ = false; });
}

void TypeEditorFormTextField::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const bool isNewline = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
  const bool isCancel = event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier;
  if (!isNewline && !isCancel) {
    UndoContinuableLineEdit::keyPressEvent(event);
    return;
  }
  if (willHandleCommand_) {
    const CommandHook hook = willHandleCommand_;
    hook(isNewline ? TypeEditorTextFieldCommand::insertNewline : TypeEditorTextFieldCommand::cancelOperation);
  }
  if (isNewline && isEditing_) {
    // The line edit ends the editing (which commits the title) and leaves the focus here.
    UndoContinuableLineEdit::keyPressEvent(event);
    event->accept();
    return;
  }
  // For the host: its default action, or its Escape.
  event->ignore();
}

// --- Pop-up button

int TypeEditorFormPopUpButton::menuHorizontalOffset(qreal buttonWidth, qreal preferredMenuWidth) {
  return static_cast<int>(std::lround((buttonWidth - preferredMenuWidth) / 2));
}

TypeEditorFormPopUpButton::TypeEditorFormPopUpButton(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void TypeEditorFormPopUpButton::addMenuItem(std::shared_ptr<const TypeEditorMenuItem> item) {
  addItem(item->image, item->title);
  menuItems_.resize(static_cast<std::size_t>(count()) - 1);
  menuItems_.push_back(std::move(item));
}

void TypeEditorFormPopUpButton::addSeparatorItem() {
  insertSeparator(count());
  menuItems_.resize(static_cast<std::size_t>(count()));
}

void TypeEditorFormPopUpButton::removeAllMenuItems() {
  clear();
  menuItems_.clear();
}

const TypeEditorMenuItem* TypeEditorFormPopUpButton::menuItem(int index) const {
  if (index < 0 || index >= count() || static_cast<std::size_t>(index) >= menuItems_.size()) return nullptr;
  return menuItems_[static_cast<std::size_t>(index)].get();
}

void TypeEditorFormPopUpButton::showPopup() {
  if (!preferredMenuWidth_) {
    QComboBox::showPopup();
    return;
  }
  const int preferred = static_cast<int>(std::ceil(*preferredMenuWidth_));
  view()->setMinimumWidth(preferred);
  QComboBox::showPopup();
  // The list's frame is the view's window while it shows.
  QWidget* list = view()->window();
  if (list == window()) return;
  if (list->width() < preferred) list->resize(preferred, list->height());
  const QPoint origin = mapToGlobal(QPoint(menuHorizontalOffset(width(), *preferredMenuWidth_), 0));
  list->move(origin.x(), list->y());
}

QSize TypeEditorFormPopUpButton::sizeHint() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QSize content(iconSize().width() + 4, std::max(iconSize().height(), fontMetrics().height()));
  return style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, this);
}

QSize TypeEditorFormPopUpButton::minimumSizeHint() const { return sizeHint(); }

void TypeEditorFormPopUpButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText.clear();
  option.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QIcon icon = currentIndex() >= 0 ? itemIcon(currentIndex()) : QIcon();
  if (icon.isNull()) return;
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  QRect target(QPoint(), iconSize().boundedTo(field.size()));
  target.moveCenter(field.center());
  icon.paint(&painter, target, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

// --- Field label

TypeEditorFieldLabel::TypeEditorFieldLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Its full width when there is room, less (down to a few letters) when there is not.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

QString TypeEditorFieldLabel::shownText() const {
  const QRect area = contentsRect();
  return fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width());
}

QSize TypeEditorFieldLabel::minimumSizeHint() const {
  const QSize full = QLabel::minimumSizeHint();
  const QString shortest = text().left(1) + QChar(0x2026) + text().right(1);
  const QMargins margins = contentsMargins();
  return {std::min(full.width(), fontMetrics().horizontalAdvance(shortest) + margins.left() + margins.right()),
          full.height()};
}

void TypeEditorFieldLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), option.palette, isEnabled(),
                        shownText(), foregroundRole());
}

// --- Section header

TypeEditorFormSectionHeaderView::TypeEditorFormSectionHeaderView(const QString& string, QWidget* leadingView,
                                                                 QWidget* parent)
    : QWidget(parent), titleLabel_(new QLabel) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(static_cast<int>(verticalSpacing));
  column->addWidget(panewerk::makeSeparator().release());
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(static_cast<int>(leadingViewSpacing));
  if (leadingView != nullptr) row->addWidget(leadingView, 0, Qt::AlignBottom);
  QFont font = titleLabel_->font();
  font.setPointSizeF(fontSize);
  font.setWeight(QFont::DemiBold);
  titleLabel_->setFont(font);
  titleLabel_->setText(QLocale().toUpper(string));
  row->addWidget(titleLabel_, 0, Qt::AlignBottom);
  row->addStretch(1);
  column->addLayout(row);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

namespace type_editor_detail {

QGridLayout* makeFormGrid(QWidget& view, qreal padding, qreal rowSpacing, qreal columnSpacing,
                          const QString& titleFieldLabel, QWidget& titleField) {
  auto* grid = new QGridLayout(&view);
  const int margin = static_cast<int>(padding);
  grid->setContentsMargins(margin, margin, margin, margin);
  grid->setHorizontalSpacing(static_cast<int>(columnSpacing));
  grid->setVerticalSpacing(static_cast<int>(rowSpacing));
  addFormRow(*grid, 0, titleFieldLabel, titleField);
  return grid;
}

void addFormSectionHeader(QGridLayout& grid, int row, const QString& title, qreal topPadding) {
  auto* header = new TypeEditorFormSectionHeaderView(title, nullptr);
  header->setContentsMargins(0, static_cast<int>(topPadding), 0, 0);
  grid.addWidget(header, row, 0, 1, 4);
}

void addFormRow(QGridLayout& grid, int row, const QString& fieldLabel, QWidget& control) {
  grid.addWidget(makeFieldLabel(fieldLabel), row, 0);
  grid.addWidget(&control, row, 1, 1, 3);
}

void bindFormatSegments(panewerk::SegmentedControl& control, const std::vector<FormatSegmentBinding>& segments,
                        reactive::CompositeDisposable bindings) {
  for (std::size_t index = 0; index < segments.size(); ++index)
    bindings += reactive::bind(streamwerk::isSelected(control, static_cast<int>(index)), *segments[index].flag);
  for (std::size_t index = 0; index < segments.size(); ++index)
    bindings += streamwerk::isSelectedValues(control, static_cast<int>(index)).observe(segments[index].set);
}

void deleteUnplacedControls(std::initializer_list<QWidget*> controls) {
  for (QWidget* control : controls)
    if (control != nullptr && control->parentWidget() == nullptr) delete control;
}

// A right-aligned field label of a type editor form.
QLabel* makeFieldLabel(const QString& text) { return new TypeEditorFieldLabel(text); }

// A segmented control of the forms: its segments share its width and show the named images.
panewerk::SegmentedControl* makeFormSegmentedControl(
    panewerk::SegmentTrackingMode mode, const std::vector<std::pair<const char*, QString>>& imagesAndToolTips) {
  std::vector<panewerk::ToolbarSegment> segments;
  for (const auto& [image, toolTip] : imagesAndToolTips) segments.push_back({QString::fromLatin1(image), toolTip});
  auto* control = new panewerk::SegmentedControl(segments, mode, panewerk::SegmentDistribution::fillEqually);
  for (std::size_t index = 0; index < imagesAndToolTips.size(); ++index)
    control->segmentButton(static_cast<int>(index))
        ->setIcon(typeEditorImage(QString::fromLatin1(imagesAndToolTips[index].first)));
  control->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return control;
}

}  // namespace type_editor_detail

}  // namespace plexa_app
