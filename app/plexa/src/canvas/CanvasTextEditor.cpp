#include "plexa_app/canvas/CanvasTextEditor.h"

#include "plexa_app/canvas/CanvasView.h"
#include "plexa_app/strings/CommandTitleStrings.h"
#include "plexa_app/strings/LocalizedStringEntry.h"
#include "plexa_core/events/TextEditEvents.h"
#include "plexa_qt_shared/resources/StringTable.h"
#include "vellox_qt/conversions/QtConversions.h"
#include "vellox_qt/text/TextAttributes.h"
#include "vellox_qt/text/TextLayoutEngine.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QIcon>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace plexa_app {

namespace {

// The editor's fixed light look, whatever the appearance.
const QColor& editorCaretColor() {
  static const QColor color(Qt::black);
  return color;
}
QColor editorSelectionColor(bool focused) { return focused ? QColor(179, 215, 255) : QColor(220, 220, 220); }

constexpr qsizetype noTextPosition = -1;

// What paste and typing keep of a text: every character but the control characters, with line
// breaks (CR LF, CR and LF alike) kept as LF.
QString plainEditorText(const QString& text) {
  QString kept;
  kept.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r') {
      kept.append(u'\n');
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else if (c == u'\n' || c.category() != QChar::Other_Control) {
      kept.append(c);
    }
  }
  return kept;
}

// The word, or the run of spaces or punctuation, holding the character at `index`.
vellox_qt::TextRange wordRangeAt(const QString& string, qsizetype index) {
  if (string.isEmpty()) return {0, 0};
  index = std::clamp<qsizetype>(index, 0, string.size() - 1);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Word, string);
  finder.setPosition(index);
  qsizetype start = finder.isAtBoundary() ? index : finder.toPreviousBoundary();
  if (start == noTextPosition) start = 0;
  finder.setPosition(index);
  qsizetype end = finder.toNextBoundary();
  if (end == noTextPosition) end = string.size();
  return {start, end - start};
}

// Where a move by word lands: the start of the word before, or the end of the word after.
qsizetype wordBoundaryFrom(const QString& string, qsizetype position, int direction) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Word, string);
  finder.setPosition(position);
  while (true) {
    const qsizetype next = direction < 0 ? finder.toPreviousBoundary() : finder.toNextBoundary();
    if (next == noTextPosition) return direction < 0 ? 0 : string.size();
    const QTextBoundaryFinder::BoundaryReasons reasons = finder.boundaryReasons();
    if (direction < 0 && reasons.testFlag(QTextBoundaryFinder::StartOfItem)) return next;
    if (direction > 0 && reasons.testFlag(QTextBoundaryFinder::EndOfItem)) return next;
  }
}

std::string editorMenuTitle(const char* key, std::string_view english) {
  return lookUp(LocalizedStringEntry{key, english, {}}, plexa_qt_shared::mainStringTable());
}

bool isEditorCommitKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape; }

}  // namespace

// One run of typing per step: insertions at one caret, or deletions at one caret, until the
// caret moves, something is cut or pasted, or a step is undone or redone.
class CanvasTextEditor::TypingHistory final : public panewerk::OwnUndoHistory {
 public:
  explicit TypingHistory(CanvasTextEditor& editor) : editor_(editor) {}

  struct Step {
    qsizetype location;
    QString removed;
    QString inserted;
    EditKind kind;
  };

  bool canUndo() const override { return !undoSteps_.empty(); }
  bool canRedo() const override { return !redoSteps_.empty(); }
  void undo() override {
    Step step = std::move(undoSteps_.back());
    undoSteps_.pop_back();
    replay(step.location, step.inserted.size(), step.removed);
    redoSteps_.push_back(std::move(step));
    open_ = false;
  }
  void redo() override {
    Step step = std::move(redoSteps_.back());
    redoSteps_.pop_back();
    replay(step.location, step.removed.size(), step.inserted);
    undoSteps_.push_back(std::move(step));
    open_ = false;
  }
  void removeAllActions() override {
    undoSteps_.clear();
    redoSteps_.clear();
    open_ = false;
  }

  bool isReplaying() const { return replaying_; }
  void seal() { open_ = false; }

  // A change about to be made: it joins the open run when it continues it at its caret.
  void record(vellox_qt::TextRange range, const QString& removed, const QString& inserted, EditKind kind) {
    redoSteps_.clear();
    if (open_ && !undoSteps_.empty() && undoSteps_.back().kind == kind) {
      Step& top = undoSteps_.back();
      if (kind == EditKind::insertion && range.length == 0 && range.location == top.location + top.inserted.size()) {
        top.inserted += inserted;
        return;
      }
      if (kind == EditKind::backwardDeletion && range.end() == top.location) {
        top.removed.prepend(removed);
        top.location = range.location;
        return;
      }
      if (kind == EditKind::forwardDeletion && range.location == top.location) {
        top.removed.append(removed);
        return;
      }
    }
    undoSteps_.push_back(Step{range.location, removed, inserted, kind});
    open_ = kind != EditKind::other;
  }

 private:
  void replay(qsizetype location, qsizetype length, const QString& replacement) {
    replaying_ = true;
    editor_.replaceText({location, length}, replacement, EditKind::other);
    replaying_ = false;
    // Undone typing comes back selected, as the text it brings back.
    editor_.setSelection(location, location + replacement.size());
  }

  CanvasTextEditor& editor_;
  std::vector<Step> undoSteps_;
  std::vector<Step> redoSteps_;
  bool open_ = false;
  bool replaying_ = false;
};

CanvasTextEditor::CanvasTextEditor(const plexa_core::TextEditorInitialConfiguration& configuration,
                                   plexa_core::CanvasUndoContinuation undoContinuation,
                                   ContinuedUndoHandler handleContinuedUndo, EventConsumer consumeEvent,
                                   CursorUpdateTrigger triggerCursorUpdate, QWidget* parent)
    : QWidget(parent),
      undoContinuation_(std::move(undoContinuation)),
      handleContinuedUndo_(std::move(handleContinuedUndo)),
      consumeEvent_(std::move(consumeEvent)),
      triggerCursorUpdate_(std::move(triggerCursorUpdate)),
      stack_(vellox_qt::TextLayoutStack::createForTextView(configuration.text())),
      typingAttributes_(vellox_qt::createAttributes(configuration.text().style())),
      history_(std::make_unique<TypingHistory>(*this)) {
  // No background: the canvas below shows through.
  setAutoFillBackground(false);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_KeyCompression, false);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  caret_ = anchor_ = stack_->textStorage().length();

  panewerk::OwnUndoTitles titles;
  titles.undo = lookUp(undoMenuItemEntry(UndoMenuItemKind::undo, false), plexa_qt_shared::mainStringTable());
  titles.redo = lookUp(undoMenuItemEntry(UndoMenuItemKind::redo, false), plexa_qt_shared::mainStringTable());
  // Redo never continues into the document: after typing, its redo no longer follows the text.
  undoController_ = std::make_unique<panewerk::UndoContinuationController>(
      *history_,
      [this]() -> std::optional<panewerk::UndoContinuationProvider> {
        panewerk::UndoContinuationProvider provider;
        provider.provideUndoContinuation = [this]() -> std::optional<panewerk::UndoContinuation> {
          if (!undoContinuation_.canUndo()) return std::nullopt;
          return panewerk::UndoContinuation{
              localizedUndoMenuItemTitle(UndoMenuItemKind::undo, undoContinuation_.menuItemTitle()),
              [this] {
                if (handleContinuedUndo_ && !detached_) handleContinuedUndo_();
              }};
        };
        return provider;
      },
      std::move(titles));

  applyGeometry(configuration.geometry());
}

CanvasTextEditor::~CanvasTextEditor() = default;

// --- Values from the core

void CanvasTextEditor::applyGeometry(const plexa_core::TextEditorGeometry& geometry) {
  const plexa_core::TextEditorGeometry integral = geometry.makeIntegral();
  // A scale that is no number lays out at zoom 1.
  const float scale = std::isfinite(integral.scaleFactor) && integral.scaleFactor > 0 ? integral.scaleFactor : 1.0F;
  const vellox::TextContainer::Standardized standardized = integral.baseContainer.standardized();
  // The core places the editor in the frame's coordinates.
  const QRect frame =
      vellox_qt::toQt(integral.scaledFrame).translated(-CanvasView::documentOriginOf(parentWidget())).toAlignedRect();
  // The core sends a geometry with every change of the text: an unchanged one repaints nothing.
  const bool drawsAlike = scale == scaleFactor_ && textOrigin_ == vellox_qt::toQtOffset(standardized.delta) &&
                          standardized.container == layoutContainer_ && frame.size() == size();
  scaleFactor_ = scale;
  textOrigin_ = vellox_qt::toQtOffset(standardized.delta);
  baseContainer_ = integral.baseContainer;
  // Every change of the text brings a geometry: the layout is kept while the box stays.
  if (standardized.container != layoutContainer_) {
    layoutContainer_ = standardized.container;
    stack_->textContainer().configure(standardized.container);
    stack_->layoutEngine().invalidateLayout();
  }
  QWidget::setGeometry(frame);
  if (!drawsAlike) update();
}

void CanvasTextEditor::applyTextStyle(const vellox::TextStyle& style) {
  const qsizetype anchor = anchor_;
  const qsizetype caret = caret_;
  vellox_qt::QtTextStorage& storage = stack_->textStorage();
  storage.setTextStyle(style);
  typingAttributes_ = vellox_qt::createAttributes(style);
  if (preeditLength_ > 0) {
    QTextCharFormat composing = typingAttributes_;
    composing.setFontUnderline(true);
    storage.setAttributes(composing, {preeditStart_, preeditLength_});
  }
  anchor_ = anchor;
  caret_ = caret;
  update();
}

QPointF CanvasTextEditor::documentTopLeft() const {
  return QPointF(pos()) + CanvasView::documentOriginOf(parentWidget());
}

void CanvasTextEditor::applySelectionRequest(const plexa_core::TextEditorSelectionRequest& request) {
  using Request = plexa_core::TextEditorSelectionRequest;
  sealTyping();
  if (const auto* caret = request.getIf<Request::PutCaretAtPosition>()) {
    if (parentWidget() == nullptr) return;
    const qsizetype position = caretPositionAtEditorPoint(vellox_qt::toQt(caret->position) - documentTopLeft());
    setSelection(position, position);
  } else if (const auto* word = request.getIf<Request::SelectWordAtPosition>()) {
    qsizetype position = caret_;
    if (parentWidget() != nullptr)
      position = caretPositionAtEditorPoint(vellox_qt::toQt(word->position) - documentTopLeft());
    const vellox_qt::TextRange range = wordRangeAt(committedString(), position);
    setSelection(range.location, range.end());
  } else if (request.is<Request::SelectAll>()) {
    selectAll();
  }
}

void CanvasTextEditor::detach() {
  // Only marked: the request to leave may come from inside one of these closures.
  detached_ = true;
}

// --- State

QString CanvasTextEditor::committedString() const {
  QString string = stack_->textStorage().string();
  if (preeditLength_ > 0) string.remove(preeditStart_, preeditLength_);
  return string;
}

vellox::Text CanvasTextEditor::text() const {
  return vellox::Text(committedString().toStdString(), stack_->textStorage().textStyle());
}

vellox_qt::TextRange CanvasTextEditor::selectedRange() const {
  return {std::min(anchor_, caret_), std::abs(caret_ - anchor_)};
}

QString CanvasTextEditor::preeditString() const {
  return stack_->textStorage().string().mid(preeditStart_, preeditLength_);
}

bool CanvasTextEditor::containerContainsPoint(QPointF point) const {
  if (!baseContainer_) return true;
  return baseContainer_->contains(vellox_qt::pointFromQt(point / scaleFactor_));
}

qsizetype CanvasTextEditor::caretPositionAtEditorPoint(QPointF point) {
  return stack_->layoutEngine().caretPositionAt(point / scaleFactor_ - textOrigin_);
}

QRectF CanvasTextEditor::caretRectInEditor() {
  vellox_qt::TextLayoutEngine& engine = stack_->layoutEngine();
  const vellox_qt::TextLayoutLine& line = engine.lines()[engine.lineIndexForCaret(caret_)];
  const QPointF top = (QPointF(engine.caretX(caret_), line.fragmentRect.top()) + textOrigin_) * scaleFactor_;
  return QRectF(top, QSizeF(1, line.fragmentRect.height() * scaleFactor_));
}

// --- Editing

void CanvasTextEditor::replaceText(vellox_qt::TextRange range, const QString& replacement, EditKind kind) {
  vellox_qt::QtTextStorage& storage = stack_->textStorage();
  const bool hadSelection = anchor_ != caret_ || preeditLength_ > 0;
  const vellox_qt::TextLayoutLook before = stack_->layoutEngine().look();
  const QRectF caretBefore = caretRectInEditor();
  if (!history_->isReplaying())
    history_->record(range, storage.string().mid(range.location, range.length), replacement, kind);
  storage.replaceCharacters(range, replacement);
  // Typed characters take the text's style, also in an empty text.
  if (!replacement.isEmpty()) storage.setAttributes(typingAttributes_, {range.location, replacement.size()});
  caret_ = anchor_ = range.location + replacement.size();
  restartCaretBlink();
  updateChangedText(before, caretBefore, hadSelection);
  reportTextChange();
}

void CanvasTextEditor::updateChangedText(const vellox_qt::TextLayoutLook& before, QRectF caretBefore,
                                         bool hadSelection) {
  // The editor draws no background: what it repaints, the canvas below repaints too.
  const std::optional<QRectF> band =
      hadSelection || preeditLength_ > 0 ? std::nullopt
                                         : vellox_qt::TextLayoutLook::changedBand(before, stack_->layoutEngine().look());
  if (!band) {
    update();
    return;
  }
  QRegion region(caretBefore.toAlignedRect().adjusted(-1, -1, 1, 1));
  region += caretRectInEditor().toAlignedRect().adjusted(-1, -1, 1, 1);
  if (!band->isNull()) {
    const qreal top = (band->top() + textOrigin_.y()) * scaleFactor_;
    const qreal bottom = (band->bottom() + textOrigin_.y()) * scaleFactor_;
    region += QRectF(0, top, width(), bottom - top).toAlignedRect().adjusted(0, -1, 0, 1);
  }
  update(region);
}

void CanvasTextEditor::reportTextChange() {
  const vellox::Text current = text();
  if (!consumeEvent_ || detached_) return;
  // The core may hide and release the editor while it handles either event.
  const QPointer<CanvasTextEditor> self(this);
  consumeEvent_(plexa_core::EventPointer(std::make_shared<const plexa_core::TextEditWillChangeEvent>(current)));
  if (!self || detached_) return;
  consumeEvent_(plexa_core::EventPointer(std::make_shared<const plexa_core::TextEditDidChangeEvent>(current)));
}

void CanvasTextEditor::insertTypedText(const QString& typed) {
  const QString kept = plainEditorText(typed);
  if (kept.isEmpty()) return;
  replaceText(selectedRange(), kept, EditKind::insertion);
}

void CanvasTextEditor::deleteBackward(bool byWord) {
  vellox_qt::TextRange range = selectedRange();
  const bool deletesSelection = range.length > 0;
  if (!deletesSelection) {
    if (caret_ == 0) return;
    const QString string = committedString();
    qsizetype from = caret_ - 1;
    if (byWord) {
      from = wordBoundaryFrom(string, caret_, -1);
    } else if (from > 0 && string[from].isLowSurrogate() && string[from - 1].isHighSurrogate()) {
      --from;
    }
    range = {from, caret_ - from};
  }
  replaceText(range, QString(), deletesSelection ? EditKind::other : EditKind::backwardDeletion);
}

void CanvasTextEditor::deleteForward(bool byWord) {
  vellox_qt::TextRange range = selectedRange();
  const bool deletesSelection = range.length > 0;
  if (!deletesSelection) {
    const QString string = committedString();
    if (caret_ >= string.size()) return;
    qsizetype to = caret_ + 1;
    if (byWord) {
      to = wordBoundaryFrom(string, caret_, 1);
    } else if (to < string.size() && string[caret_].isHighSurrogate() && string[to].isLowSurrogate()) {
      ++to;
    }
    range = {caret_, to - caret_};
  }
  replaceText(range, QString(), deletesSelection ? EditKind::other : EditKind::forwardDeletion);
}

void CanvasTextEditor::setSelection(qsizetype anchor, qsizetype position) {
  const qsizetype length = stack_->textStorage().length();
  anchor_ = std::clamp<qsizetype>(anchor, 0, length);
  caret_ = std::clamp<qsizetype>(position, 0, length);
  restartCaretBlink();
  update();
}

void CanvasTextEditor::moveCaret(qsizetype position, bool extending) {
  sealTyping();
  setSelection(extending ? anchor_ : position, position);
}

void CanvasTextEditor::sealTyping() { history_->seal(); }

void CanvasTextEditor::sendCommit() {
  commitComposition();
  if (consumeEvent_ && !detached_)
    consumeEvent_(plexa_core::EventPointer(std::make_shared<const plexa_core::TextEditCommitEvent>()));
}

qsizetype CanvasTextEditor::lineStart(qsizetype position) {
  vellox_qt::TextLayoutEngine& engine = stack_->layoutEngine();
  return engine.lines()[engine.lineIndexForCaret(position)].characterRange.location;
}

qsizetype CanvasTextEditor::lineEnd(qsizetype position) {
  vellox_qt::TextLayoutEngine& engine = stack_->layoutEngine();
  const vellox_qt::TextLayoutLine& line = engine.lines()[engine.lineIndexForCaret(position)];
  return engine.caretPositionAt(QPointF(line.fragmentRect.right() + 1.0e6, line.fragmentRect.center().y()));
}

qsizetype CanvasTextEditor::verticalNeighbour(qsizetype position, int direction) {
  vellox_qt::TextLayoutEngine& engine = stack_->layoutEngine();
  const auto& lines = engine.lines();
  const std::size_t lineIndex = engine.lineIndexForCaret(position);
  if (direction < 0 && lineIndex == 0) return 0;
  if (direction > 0 && lineIndex + 1 >= lines.size()) return stack_->textStorage().length();
  const vellox_qt::TextLayoutLine& target = lines[direction < 0 ? lineIndex - 1 : lineIndex + 1];
  return engine.caretPositionAt(QPointF(engine.caretX(position), target.fragmentRect.center().y()));
}

// --- Commands

void CanvasTextEditor::undo() {
  commitComposition();
  undoController_->undo();
}

void CanvasTextEditor::redo() {
  commitComposition();
  undoController_->redo();
}

panewerk::UndoMenuItemState CanvasTextEditor::undoMenuItemState() const { return undoController_->undoMenuItemState(); }
panewerk::UndoMenuItemState CanvasTextEditor::redoMenuItemState() const { return undoController_->redoMenuItemState(); }

void CanvasTextEditor::copy() {
  const vellox_qt::TextRange range = selectedRange();
  if (range.length == 0) return;
  QGuiApplication::clipboard()->setText(committedString().mid(range.location, range.length));
}

void CanvasTextEditor::cut() {
  commitComposition();
  if (selectedRange().length == 0) return;
  copy();
  sealTyping();
  replaceText(selectedRange(), QString(), EditKind::other);
}

void CanvasTextEditor::paste() {
  commitComposition();
  const QString pasted = plainEditorText(QGuiApplication::clipboard()->text());
  if (pasted.isEmpty()) return;
  sealTyping();
  replaceText(selectedRange(), pasted, EditKind::other);
  sealTyping();
}

void CanvasTextEditor::deleteSelection() {
  commitComposition();
  if (selectedRange().length == 0) return;
  sealTyping();
  replaceText(selectedRange(), QString(), EditKind::other);
}

void CanvasTextEditor::selectAll() {
  sealTyping();
  setSelection(0, stack_->textStorage().length());
}

bool CanvasTextEditor::answersCommand(const std::string& name) const {
  // Zoom and the rest are the canvas view's.
  static const std::vector<std::string> names = {"undo:",  "redo:",   "cut:",       "copy:",
                                                 "paste:", "delete:", "selectAll:", "duplicate:",
                                                 "selectConnectedObjects:"};
  return std::ranges::find(names, name) != names.end();
}

void CanvasTextEditor::performCommand(const Command& command) {
  const std::string& name = command.name;
  if (name == "undo:") undo();
  if (name == "redo:") redo();
  if (name == "cut:") cut();
  if (name == "copy:") copy();
  if (name == "paste:") paste();
  if (name == "delete:") deleteSelection();
  if (name == "selectAll:") selectAll();
  // Duplicate and Select Connected Objects do nothing while a text is edited.
}

bool CanvasTextEditor::validateCommand(const Command& command, QAction& action) {
  const std::string& name = command.name;
  if (name == "undo:" || name == "redo:") {
    const panewerk::UndoMenuItemState state = name == "undo:" ? undoMenuItemState() : redoMenuItemState();
    action.setText(QString::fromStdString(state.title));
    return state.enabled;
  }
  if (name == "duplicate:" || name == "selectConnectedObjects:") return false;
  if (name == "cut:" || name == "copy:" || name == "delete:") return selectedRange().length > 0;
  if (name == "paste:") return !plainEditorText(QGuiApplication::clipboard()->text()).isEmpty();
  if (name == "selectAll:") return stack_->textStorage().length() > 0;
  return true;
}

// --- Input methods

void CanvasTextEditor::removePreedit() {
  if (preeditLength_ == 0) return;
  stack_->textStorage().replaceCharacters({preeditStart_, preeditLength_}, QString());
  caret_ = anchor_ = preeditStart_;
  preeditLength_ = 0;
}

void CanvasTextEditor::commitComposition() {
  if (preeditLength_ == 0) return;
  const QString composed = preeditString();
  removePreedit();
  if (QInputMethod* inputMethod = QGuiApplication::inputMethod()) inputMethod->reset();
  insertTypedText(composed);
}

void CanvasTextEditor::inputMethodEvent(QInputMethodEvent* event) {
  removePreedit();
  if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
    if (event->replacementLength() > 0) {
      const qsizetype from = std::clamp<qsizetype>(caret_ + event->replacementStart(), 0, stack_->textStorage().length());
      const qsizetype to = std::clamp<qsizetype>(from + event->replacementLength(), from, stack_->textStorage().length());
      setSelection(from, to);
    }
    insertTypedText(event->commitString());
  }
  const QString preedit = event->preeditString();
  if (!preedit.isEmpty()) {
    // A composition replaces the selection: that much the core learns at once.
    if (selectedRange().length > 0) replaceText(selectedRange(), QString(), EditKind::other);
    vellox_qt::QtTextStorage& storage = stack_->textStorage();
    preeditStart_ = caret_;
    preeditLength_ = preedit.size();
    storage.replaceCharacters({preeditStart_, 0}, preedit);
    QTextCharFormat composing = typingAttributes_;
    composing.setFontUnderline(true);
    storage.setAttributes(composing, {preeditStart_, preeditLength_});
    qsizetype cursorInPreedit = preeditLength_;
    for (const QInputMethodEvent::Attribute& attribute : event->attributes())
      if (attribute.type == QInputMethodEvent::Cursor) cursorInPreedit = std::clamp<qsizetype>(attribute.start, 0, preeditLength_);
    caret_ = anchor_ = preeditStart_ + cursorInPreedit;
  }
  event->accept();
  restartCaretBlink();
  update();
}

QVariant CanvasTextEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
  auto* self = const_cast<CanvasTextEditor*>(this);
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: return self->caretRectInEditor();
    case Qt::ImFont: return QVariant(typingAttributes_.font());
    case Qt::ImCursorPosition: return QVariant(static_cast<int>(preeditLength_ > 0 ? preeditStart_ : caret_));
    case Qt::ImAnchorPosition: return QVariant(static_cast<int>(preeditLength_ > 0 ? preeditStart_ : anchor_));
    case Qt::ImSurroundingText: return committedString();
    case Qt::ImCurrentSelection: {
      const vellox_qt::TextRange range = selectedRange();
      return preeditLength_ > 0 ? QString() : committedString().mid(range.location, range.length);
    }
    case Qt::ImHints: return QVariant(static_cast<int>(Qt::ImhMultiLine | Qt::ImhNoPredictiveText));
    default: return QWidget::inputMethodQuery(query);
  }
}

// --- Keys

bool CanvasTextEditor::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Keys this editor edits with are never a menu's shortcut while it has the focus.
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const bool withCommand = modifiers.testAnyFlags(Qt::ControlModifier | Qt::MetaModifier);
    switch (key->key()) {
      // Ctrl+Return stays the menu's (a new element), as do Ctrl+Tab and the like.
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        if (!withCommand) event->accept();
        return true;
      // By word with Ctrl.
      case Qt::Key_Backspace:
      case Qt::Key_Delete:
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Home:
      case Qt::Key_End:
        if (!modifiers.testFlag(Qt::MetaModifier)) event->accept();
        return true;
      default:
        if (!withCommand && !plainEditorText(key->text()).isEmpty()) event->accept();
        return true;
    }
  }
  return QWidget::event(event);
}

void CanvasTextEditor::keyPressEvent(QKeyEvent* event) {
  event->accept();
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  const bool extending = modifiers.testFlag(Qt::ShiftModifier);
  const bool byWord = modifiers.testFlag(Qt::ControlModifier);
  const int key = event->key();
  if (key == Qt::Key_Shift && underMouse()) {
    // The pointer stays out of the way of a selection made with the keys.
    cursorHiddenUntilMouseMoves_ = true;
    setCursor(Qt::BlankCursor);
  }
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers.testFlag(Qt::AltModifier)) {
    commitComposition();
    insertTypedText(QStringLiteral("\n"));
    return;
  }
  if (isEditorCommitKey(key)) {
    sendCommit();
    return;
  }
  // Everything else edits the committed text: a composition ends first.
  if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta) commitComposition();
  if (event->matches(QKeySequence::Undo)) return undo();
  if (event->matches(QKeySequence::Redo)) return redo();
  if (event->matches(QKeySequence::Cut)) return cut();
  if (event->matches(QKeySequence::Copy)) return copy();
  if (event->matches(QKeySequence::Paste)) return paste();
  if (event->matches(QKeySequence::SelectAll)) return selectAll();
  const vellox_qt::TextRange selection = selectedRange();
  const QString string = committedString();
  switch (key) {
    // Typed, a tab stays (pasted, it is dropped with the other control characters).
    case Qt::Key_Tab: replaceText(selection, QStringLiteral("\t"), EditKind::insertion); return;
    case Qt::Key_Backtab: return;
    case Qt::Key_Backspace: deleteBackward(byWord); return;
    case Qt::Key_Delete: deleteForward(byWord); return;
    case Qt::Key_Left:
      if (!extending && selection.length > 0 && !byWord) return moveCaret(selection.location, false);
      return moveCaret(byWord ? wordBoundaryFrom(string, caret_, -1) : std::max<qsizetype>(caret_ - 1, 0), extending);
    case Qt::Key_Right:
      if (!extending && selection.length > 0 && !byWord) return moveCaret(selection.end(), false);
      return moveCaret(byWord ? wordBoundaryFrom(string, caret_, 1) : std::min<qsizetype>(caret_ + 1, string.size()),
                       extending);
    case Qt::Key_Up: return moveCaret(byWord ? 0 : verticalNeighbour(caret_, -1), extending);
    case Qt::Key_Down: return moveCaret(byWord ? string.size() : verticalNeighbour(caret_, 1), extending);
    case Qt::Key_Home: return moveCaret(byWord ? 0 : lineStart(caret_), extending);
    case Qt::Key_End: return moveCaret(byWord ? string.size() : lineEnd(caret_), extending);
    default: break;
  }
  if (!modifiers.testAnyFlags(Qt::ControlModifier | Qt::MetaModifier) && !event->text().isEmpty()) {
    insertTypedText(event->text());
    return;
  }
  event->ignore();
}

bool CanvasTextEditor::focusNextPrevChild(bool) { return false; }

void CanvasTextEditor::giveCursorToCanvas() {
  if (triggerCursorUpdate_ && !detached_) triggerCursorUpdate_();
}

// --- Pointer

void CanvasTextEditor::mousePressEvent(QMouseEvent* event) {
  const QPointF point = event->position();
  if (!containerContainsPoint(point)) {
    // The canvas takes it, and the rest of its sequence.
    pointerSequenceLeftToCanvas_ = true;
    event->ignore();
    return;
  }
  pointerSequenceLeftToCanvas_ = false;
  commitComposition();
  sealTyping();
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  const std::int64_t clicks = clickCounter_.press(event->button(), event->globalPosition(), event->timestamp());
  const qsizetype position = caretPositionAtEditorPoint(point);
  if (clicks >= 3) {
    selectAll();
  } else if (clicks == 2) {
    const vellox_qt::TextRange word = wordRangeAt(committedString(), position);
    setSelection(word.location, word.end());
  } else {
    setSelection(event->modifiers().testFlag(Qt::ShiftModifier) ? anchor_ : position, position);
    selectingWithPointer_ = true;
  }
  event->accept();
}

void CanvasTextEditor::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CanvasTextEditor::mouseMoveEvent(QMouseEvent* event) {
  if (cursorHiddenUntilMouseMoves_) {
    cursorHiddenUntilMouseMoves_ = false;
    unsetCursor();
  }
  if (selectingWithPointer_ && event->buttons().testFlag(Qt::LeftButton)) {
    setSelection(anchor_, caretPositionAtEditorPoint(event->position()));
    event->accept();
    return;
  }
  if (pointerSequenceLeftToCanvas_ && event->buttons() != Qt::NoButton) {
    event->ignore();
    return;
  }
  if (containerContainsPoint(event->position())) {
    setCursor(Qt::IBeamCursor);
    event->accept();
    return;
  }
  // Hover outside the text area belongs to the canvas, and so does the cursor there.
  giveCursorToCanvas();
  event->ignore();
}

void CanvasTextEditor::mouseReleaseEvent(QMouseEvent* event) {
  if (selectingWithPointer_ && event->button() == Qt::LeftButton) {
    selectingWithPointer_ = false;
    // A selection dragged out of the editor gives the canvas its cursor back.
    if (!rect().contains(event->position().toPoint())) giveCursorToCanvas();
    event->accept();
    return;
  }
  if (pointerSequenceLeftToCanvas_) {
    if (event->buttons() == Qt::NoButton) pointerSequenceLeftToCanvas_ = false;
    event->ignore();
    return;
  }
  event->accept();
}

void CanvasTextEditor::contextMenuEvent(QContextMenuEvent* event) {
  if (!containerContainsPoint(event->pos())) {
    event->ignore();
    return;
  }
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const QPointer<CanvasTextEditor> self(this);
  struct Item {
    const char* key;
    std::string_view english;
    const char* icon;
    void (CanvasTextEditor::*run)();
    const char* command;
  };
  for (const Item& item : {Item{"mainMenu.edit.cut", "Cut", "edit-cut", &CanvasTextEditor::cut, "cut:"},
                           Item{"mainMenu.edit.copy", "Copy", "edit-copy", &CanvasTextEditor::copy, "copy:"},
                           Item{"mainMenu.edit.paste", "Paste", "edit-paste", &CanvasTextEditor::paste, "paste:"}}) {
    QAction* action = menu->addAction(QIcon::fromTheme(QString::fromLatin1(item.icon)),
                                      QString::fromStdString(editorMenuTitle(item.key, item.english)));
    action->setEnabled(validateCommand(Command{item.command, 0, {}}, *action));
    QObject::connect(action, &QAction::triggered, this, [self, run = item.run] {
      if (self) (self.data()->*run)();
    });
  }
  menu->popup(event->globalPos());
  event->accept();
}

// --- Focus and painting

void CanvasTextEditor::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  restartCaretBlink();
  update();
}

void CanvasTextEditor::focusOutEvent(QFocusEvent* event) {
  // A pop-up (the context menu) keeps the composition; anything else commits it.
  if (event->reason() != Qt::PopupFocusReason) commitComposition();
  QWidget::focusOutEvent(event);
  caretBlinkTimer_.stop();
  update();
}

void CanvasTextEditor::restartCaretBlink() {
  caretShown_ = true;
  const int interval = QGuiApplication::styleHints()->cursorFlashTime() / 2;
  if (hasFocus() && interval > 0)
    caretBlinkTimer_.start(interval, this);
  else
    caretBlinkTimer_.stop();
}

void CanvasTextEditor::timerEvent(QTimerEvent* event) {
  if (event->timerId() != caretBlinkTimer_.timerId()) return QWidget::timerEvent(event);
  caretShown_ = !caretShown_;
  update(caretRectInEditor().toAlignedRect().adjusted(-1, -1, 1, 1));
}

void CanvasTextEditor::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Laid out at zoom 1, as the canvas lays captions out, and magnified as it magnifies them.
  painter.scale(scaleFactor_, scaleFactor_);
  painter.translate(textOrigin_);
  vellox_qt::TextLayoutEngine& engine = stack_->layoutEngine();
  const vellox_qt::TextRange selection = selectedRange();
  for (const QRectF& band : engine.selectionRects(selection)) painter.fillRect(band, editorSelectionColor(hasFocus()));
  engine.draw(painter, QPointF(0, 0));
  if (selection.length == 0 && hasFocus() && caretShown_) {
    const vellox_qt::TextLayoutLine& line = engine.lines()[engine.lineIndexForCaret(caret_)];
    // One device-independent pixel wide at every zoom.
    painter.fillRect(QRectF(engine.caretX(caret_), line.fragmentRect.top(), 1 / scaleFactor_, line.fragmentRect.height()),
                     editorCaretColor());
  }
}

}  // namespace plexa_app
