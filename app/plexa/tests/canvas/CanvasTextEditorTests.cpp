// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_app/canvas/CanvasScrollView.h"
#include "plexa_app/canvas/CanvasTextEditor.h"
#include "plexa_app/canvas/CanvasTextEditorHost.h"
#include "plexa_app/canvas/CanvasView.h"
#include "plexa_app/canvas/CanvasViewController.h"
#include "plexa_app/clipboard/ClipboardController.h"
#include "plexa_app/strings/LocalizedRecords.h"
#include "plexa_core/canvas/EditableTextInstance.h"
#include "plexa_core/canvas/TextEditorParametersVisitor.h"
#include "plexa_core/events/TextEditEvents.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/preferences/ReviewDialogTriggerer.h"
#include "plexa_core/presenters/DocumentPresenter.h"
#include "plexa_core/store/DocumentUndoableActionTitle.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/types/Palette.h"
#include "plexa_qt_shared/resources/LocalizedObjectStrings.h"
#include "plexa_qt_shared/resources/PlexaFonts.h"
#include "vellox_qt/conversions/QtConversions.h"
#include "vellox_qt/rendering/QtRenderer.h"
#include "vellox_qt/text/QtTextMeasurer.h"
#include "vellox_qt/text/TextLayoutEngine.h"
#include "vellox_qt/text/TextLayoutStack.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../AppQtTestSupport.h"

namespace plexa_app_text_editor_test {
namespace {

using plexa_app::CanvasTextEditor;

vellox::TextStyle editorTestStyle(float size = 13) {
  return vellox::TextStyle{vellox::Font(vellox::FontName("FiraSans-Regular"), size, std::nullopt, {}),
                           vellox::TextAlignment::left,
                           vellox::Color::black,
                           std::nullopt,
                           vellox::UnderlineStyle::none,
                           std::nullopt,
                           vellox::TextLineHeight::automatic()};
}

void sendEditorKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(&widget, &release);
}

void typeIntoEditor(QWidget& widget, const QString& text) {
  for (QChar c : text) sendEditorKey(widget, c.unicode() == ' ' ? Qt::Key_Space : Qt::Key_A, {}, QString(c));
}

bool shortcutOverrideAccepted(QWidget& widget, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
  QKeyEvent event(QEvent::ShortcutOverride, key, modifiers, text);
  event.ignore();
  QApplication::sendEvent(&widget, &event);
  return event.isAccepted();
}

// Sent straight to the widget at a point of its own, with a timestamp for the click counters.
bool sendEditorMouse(QWidget& widget, QEvent::Type type, QPointF position, std::uint64_t timestamp,
                     Qt::MouseButton button = Qt::LeftButton) {
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, position, widget.mapToGlobal(position), type == QEvent::MouseMove ? Qt::NoButton : button,
                    buttons, Qt::NoModifier);
  event.setTimestamp(timestamp);
  event.ignore();
  QApplication::sendEvent(&widget, &event);
  return event.isAccepted();
}

// --- The editor on its own, its events recorded ---------------------------------------------

class StandaloneTextEditorTest : public plexa_app_test::QtEventLoopTest {
 protected:
  void SetUp() override {
    QtEventLoopTest::SetUp();
    plexa_qt_shared::PlexaFonts::register_();
    host = std::make_unique<QWidget>();
    host->resize(400, 300);
    host->show();
  }
  void TearDown() override {
    delete editor;
    host.reset();
    QtEventLoopTest::TearDown();
  }

  // A 200 × 60 container (or one of the size given) at (20, 30) of the host; its hit area an
  // ellipse when asked.
  CanvasTextEditor& open(const std::string& text, float scale = 1,
                         plexa_core::CanvasUndoContinuation continuation = plexa_core::CanvasUndoContinuation::none(),
                         bool ellipse = false, vellox::Size size = vellox::Size(200, 60)) {
    std::optional<vellox::Shape> hitShape;
    if (ellipse) hitShape = vellox::Shape::ellipse(vellox::Ellipse(vellox::Rect(0, 0, size.width, size.height)));
    vellox::TextContainer container(size, vellox::Size::zero, hitShape, std::nullopt,
                                    vellox::TextContainerTruncationMode::atWordBoundary);
    plexa_core::TextEditorGeometry geometry(vellox::Rect(20, 30, size.width * scale, size.height * scale), container,
                                            scale);
    plexa_core::TextEditorInitialConfiguration configuration(vellox::Text(text, editorTestStyle()), geometry,
                                                             plexa_core::TextEditorSelectionRequest::none());
    editor = new CanvasTextEditor(
        configuration, std::move(continuation), [this] { ++continuedUndos; },
        [this](const plexa_core::EventPointer& event) {
          std::string entry(event->typeName());
          if (const auto* will = plexa_core::eventAs<plexa_core::TextEditWillChangeEvent>(*event))
            entry += " " + will->newText().string();
          if (const auto* did = plexa_core::eventAs<plexa_core::TextEditDidChangeEvent>(*event))
            entry += " " + did->newText().string();
          events.push_back(entry);
        },
        [this] { ++cursorUpdates; }, host.get());
    editor->show();
    editor->setFocus();
    return *editor;
  }

  std::string text() const { return editor->text().string(); }
  std::vector<std::string> changeEvents(const std::string& text) const {
    return {"TextEditWillChangeEvent " + text, "TextEditDidChangeEvent " + text};
  }

  std::unique_ptr<QWidget> host;
  CanvasTextEditor* editor = nullptr;
  std::vector<std::string> events;
  int continuedUndos = 0;
  int cursorUpdates = 0;
};

TEST_F(StandaloneTextEditorTest, EachEditSendsWillChangeThenDidChangeWithTheWholeText) {
  struct Case {
    const char* name;
    std::function<void(CanvasTextEditor&)> edit;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"typed at the end", [](CanvasTextEditor& e) { sendEditorKey(e, Qt::Key_X, {}, "x"); }, "one twox"},
      {"backspace", [](CanvasTextEditor& e) { sendEditorKey(e, Qt::Key_Backspace); }, "one tw"},
      {"backspace by word", [](CanvasTextEditor& e) { sendEditorKey(e, Qt::Key_Backspace, Qt::ControlModifier); },
       "one "},
      {"delete at the start",
       [](CanvasTextEditor& e) {
         sendEditorKey(e, Qt::Key_Home);
         sendEditorKey(e, Qt::Key_Delete);
       },
       "ne two"},
      {"delete by word",
       [](CanvasTextEditor& e) {
         sendEditorKey(e, Qt::Key_Home);
         sendEditorKey(e, Qt::Key_Delete, Qt::ControlModifier);
       },
       " two"},
      {"Alt+Return breaks the line", [](CanvasTextEditor& e) { sendEditorKey(e, Qt::Key_Return, Qt::AltModifier); },
       "one two\n"},
      {"tab", [](CanvasTextEditor& e) { sendEditorKey(e, Qt::Key_Tab); }, "one two\t"},
      {"typing over a selection",
       [](CanvasTextEditor& e) {
         sendEditorKey(e, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
         sendEditorKey(e, Qt::Key_Z, {}, "Z");
       },
       "one Z"},
      {"a control character typed is dropped, the rest kept",
       [](CanvasTextEditor& e) { sendEditorKey(e, Qt::Key_A, {}, QString::fromUtf16(u"\u0007é")); }, "one twoé"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    open("one two");
    events.clear();
    each.edit(*editor);
    EXPECT_EQ(events, changeEvents(each.expected));
    EXPECT_EQ(text(), each.expected);
    delete editor;
    editor = nullptr;
  }
}

// Gathers the regions the filtered widget paints.
class PaintedRegionRecorder final : public QObject {
 public:
  QRegion painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return QObject::eventFilter(watched, event);
  }
};

void paintPendingUpdates() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  QCoreApplication::processEvents();
}

TEST_F(StandaloneTextEditorTest, AnEditRepaintsWhatItChangesAndLittleMore) {
  struct Case {
    const char* name;
    std::function<void(CanvasTextEditor&)> edit;
    // At most this share of the editor's height is repainted.
    double mostRepainted;
  };
  const std::string editorTestParagraphs =
      "Lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut labore et dolore "
      "magna aliqua. Ut enim ad minim veniam quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea commodo "
      "consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu fugiat nulla "
      "pariatur. Excepteur sint occaecat cupidatat non proident sunt in culpa qui officia deserunt mollit.";
  const std::vector<Case> cases = {
      {"typed at the end", [](CanvasTextEditor& e) { sendEditorKey(e, Qt::Key_X, {}, "x"); }, 0.3},
      {"backspace at the end", [](CanvasTextEditor& e) { sendEditorKey(e, Qt::Key_Backspace); }, 0.3},
      {"typed at the start",
       [](CanvasTextEditor& e) {
         sendEditorKey(e, Qt::Key_Home, Qt::ControlModifier);
         sendEditorKey(e, Qt::Key_Up);
         sendEditorKey(e, Qt::Key_Up);
         sendEditorKey(e, Qt::Key_Up);
         sendEditorKey(e, Qt::Key_Home);
         sendEditorKey(e, Qt::Key_W, {}, "wide words ");
       },
       1},
      {"line break typed in the middle", [](CanvasTextEditor& e) {
         sendEditorKey(e, Qt::Key_Up);
         sendEditorKey(e, Qt::Key_Return, Qt::AltModifier);
       }, 1},
      {"selection replaced", [](CanvasTextEditor& e) {
         sendEditorKey(e, Qt::Key_Left, Qt::ShiftModifier);
         sendEditorKey(e, Qt::Key_Left, Qt::ShiftModifier);
         sendEditorKey(e, Qt::Key_Y, {}, "y");
       }, 1},
  };
  for (const Case& edit : cases) {
    SCOPED_TRACE(edit.name);
    delete editor;
    // Inside the host, so that every pixel of the editor is painted; about ten lines.
    CanvasTextEditor& e = open(editorTestParagraphs, 1, plexa_core::CanvasUndoContinuation::none(), false,
                               vellox::Size(300, 240));
    paintPendingUpdates();
    paintPendingUpdates();
    const QImage before = e.grab().toImage();
    PaintedRegionRecorder recorder;
    e.installEventFilter(&recorder);
    edit.edit(e);
    paintPendingUpdates();
    e.removeEventFilter(&recorder);
    const QImage after = e.grab().toImage();
    ASSERT_EQ(before.size(), after.size());

    int differing = 0;
    for (int y = 0; y < after.height(); ++y) {
      for (int x = 0; x < after.width(); ++x) {
        if (before.pixel(x, y) == after.pixel(x, y)) continue;
        ++differing;
        ASSERT_TRUE(recorder.painted.contains(QPoint(x, y))) << "changed but not repainted: " << x << ", " << y;
      }
    }
    EXPECT_GT(differing, 0);
    EXPECT_LE(recorder.painted.boundingRect().height(), edit.mostRepainted * e.height());
  }
}

TEST_F(StandaloneTextEditorTest, ReturnEnterAndEscapeEachSendOneCommitAndNothingElse) {
  for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    open("caption");
    events.clear();
    sendEditorKey(*editor, key);
    EXPECT_EQ(events, std::vector<std::string>{"TextEditCommitEvent"}) << key;
    EXPECT_EQ(text(), "caption");
    delete editor;
    editor = nullptr;
  }
}

TEST_F(StandaloneTextEditorTest, KeysTheEditorEditsWithOverrideMenuShortcutsAndCommandKeysDoNot) {
  open("caption");
  EXPECT_TRUE(shortcutOverrideAccepted(*editor, Qt::Key_X, {}, "x"));
  EXPECT_TRUE(shortcutOverrideAccepted(*editor, Qt::Key_Return, {}));
  EXPECT_TRUE(shortcutOverrideAccepted(*editor, Qt::Key_Return, Qt::AltModifier));
  EXPECT_TRUE(shortcutOverrideAccepted(*editor, Qt::Key_Backspace, Qt::ControlModifier));
  EXPECT_TRUE(shortcutOverrideAccepted(*editor, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier));
  EXPECT_FALSE(shortcutOverrideAccepted(*editor, Qt::Key_Z, Qt::ControlModifier, "z"));
  EXPECT_FALSE(shortcutOverrideAccepted(*editor, Qt::Key_Return, Qt::ControlModifier));
  EXPECT_FALSE(shortcutOverrideAccepted(*editor, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "A"));
}

TEST_F(StandaloneTextEditorTest, TypingRunsUndoOneByOneThenUndoContinuesIntoTheDocument) {
  const auto title = plexa_core::DocumentUndoableActionTitle::of(plexa_core::DocumentUndoableActionTitle::Case::addElement);
  open("ab", 1, plexa_core::CanvasUndoContinuation::withActionTitled(title));
  EXPECT_EQ(editor->undoMenuItemState(), (panewerk::UndoMenuItemState{"Undo Add Element", true}));
  typeIntoEditor(*editor, "cd");
  sendEditorKey(*editor, Qt::Key_Left);
  typeIntoEditor(*editor, "e");
  ASSERT_EQ(text(), "abced");
  EXPECT_EQ(editor->undoMenuItemState(), (panewerk::UndoMenuItemState{"Undo Typing", true}));

  events.clear();
  editor->undo();
  EXPECT_EQ(text(), "abcd");
  EXPECT_EQ(events, changeEvents("abcd"));
  editor->undo();
  EXPECT_EQ(text(), "ab");
  EXPECT_EQ(continuedUndos, 0);
  // Redo brings typing back; there is none for the document's own steps.
  EXPECT_EQ(editor->redoMenuItemState(), (panewerk::UndoMenuItemState{"Redo Typing", true}));
  editor->redo();
  EXPECT_EQ(text(), "abcd");
  editor->undo();
  EXPECT_EQ(editor->undoMenuItemState(), (panewerk::UndoMenuItemState{"Undo Add Element", true}));
  events.clear();
  editor->undo();
  EXPECT_EQ(continuedUndos, 1);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(editor->redoMenuItemState().enabled);
}

TEST_F(StandaloneTextEditorTest, DeletionRunsJoinAndUndoWithNothingLeftDoesNothing) {
  open("abcdef");
  for (int i = 0; i < 3; ++i) sendEditorKey(*editor, Qt::Key_Backspace);
  ASSERT_EQ(text(), "abc");
  editor->undo();
  EXPECT_EQ(text(), "abcdef");
  EXPECT_EQ(editor->undoMenuItemState(), (panewerk::UndoMenuItemState{"Undo", false}));
  events.clear();
  editor->undo();
  EXPECT_EQ(text(), "abcdef");
  EXPECT_EQ(continuedUndos, 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(StandaloneTextEditorTest, CommandsOfTheMenusWhileEditing) {
  open("one two");
  QAction action;
  const auto validate = [&](const char* name) { return editor->validateCommand(plexa_app::Command{name, 0, {}}, action); };
  EXPECT_TRUE(editor->answersCommand("duplicate:"));
  EXPECT_FALSE(validate("duplicate:"));
  EXPECT_FALSE(validate("selectConnectedObjects:"));
  // Zoom and the rest are the canvas view's.
  EXPECT_FALSE(editor->answersCommand("zoomIn:"));
  EXPECT_FALSE(editor->answersCommand("renameObject:"));
  EXPECT_FALSE(validate("copy:"));
  events.clear();
  editor->performCommand(plexa_app::Command{"duplicate:", 0, {}});
  editor->performCommand(plexa_app::Command{"selectConnectedObjects:", 0, {}});
  EXPECT_TRUE(events.empty());

  editor->performCommand(plexa_app::Command{"selectAll:", 0, {}});
  EXPECT_TRUE(validate("copy:"));
  editor->performCommand(plexa_app::Command{"cut:", 0, {}});
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("one two"));
  EXPECT_EQ(text(), "");
  // Pasted text keeps line breaks as LF and drops every other control character.
  QGuiApplication::clipboard()->setText(QString::fromUtf16(u"a\u0001b\r\nc\td"));
  EXPECT_TRUE(validate("paste:"));
  events.clear();
  editor->performCommand(plexa_app::Command{"paste:", 0, {}});
  EXPECT_EQ(text(), "ab\ncd");
  EXPECT_EQ(events, changeEvents("ab\ncd"));
  // Cut and paste are steps of their own.
  editor->undo();
  EXPECT_EQ(text(), "");
  editor->undo();
  EXPECT_EQ(text(), "one two");
  editor->performCommand(plexa_app::Command{"selectAll:", 0, {}});
  editor->performCommand(plexa_app::Command{"delete:", 0, {}});
  EXPECT_EQ(text(), "");
}

TEST_F(StandaloneTextEditorTest, AnInputMethodsCompositionShowsInlineAndReachesTheCoreOnlyCommitted) {
  open("Hello");
  events.clear();
  QInputMethodEvent composing(QString::fromUtf16(u"にほ"), {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 2, 1)});
  QApplication::sendEvent(editor, &composing);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(editor->preeditString(), QString::fromUtf16(u"にほ"));
  EXPECT_EQ(text(), "Hello");
  // Laid out inline, underlined.
  EXPECT_EQ(editor->layoutEngine().lines()[0].characterRange.length, 7);
  EXPECT_TRUE(editor->inputMethodQuery(Qt::ImCursorRectangle).toRectF().isValid());

  QInputMethodEvent committed;
  committed.setCommitString(QString::fromUtf16(u"日本"));
  QApplication::sendEvent(editor, &committed);
  EXPECT_EQ(events, changeEvents("Hello日本"));
  EXPECT_TRUE(editor->preeditString().isEmpty());

  // A commit key during a composition commits the composition first.
  events.clear();
  QInputMethodEvent again(QString::fromUtf16(u"語"), {});
  QApplication::sendEvent(editor, &again);
  sendEditorKey(*editor, Qt::Key_Return);
  std::vector<std::string> expected = changeEvents("Hello日本語");
  expected.push_back("TextEditCommitEvent");
  EXPECT_EQ(events, expected);
}

TEST_F(StandaloneTextEditorTest, ThePointerIsTheEditorsOnlyInsideTheTextArea) {
  open("one two three", 1, plexa_core::CanvasUndoContinuation::none(), true);
  // The ellipse's corner is outside: left to the canvas, with the canvas's cursor.
  EXPECT_FALSE(editor->containerContainsPoint(QPointF(2, 2)));
  EXPECT_TRUE(editor->containerContainsPoint(QPointF(100, 30)));
  EXPECT_FALSE(sendEditorMouse(*editor, QEvent::MouseButtonPress, QPointF(2, 2), 1000));
  EXPECT_FALSE(sendEditorMouse(*editor, QEvent::MouseButtonRelease, QPointF(2, 2), 1010));
  EXPECT_FALSE(sendEditorMouse(*editor, QEvent::MouseMove, QPointF(3, 3), 1020));
  EXPECT_GE(cursorUpdates, 1);
  EXPECT_TRUE(sendEditorMouse(*editor, QEvent::MouseMove, QPointF(100, 30), 1030));
  EXPECT_EQ(editor->cursor().shape(), Qt::IBeamCursor);
  delete editor;

  // Inside: the caret goes to the gap nearest the click.
  open("one two three");
  const qsizetype gap = 4;
  const auto& line = editor->layoutEngine().lines()[0];
  const QPointF atGap = QPointF(editor->layoutEngine().caretX(gap), line.fragmentRect.center().y()) + editor->textOrigin();
  EXPECT_TRUE(sendEditorMouse(*editor, QEvent::MouseButtonPress, atGap, 5000));
  sendEditorMouse(*editor, QEvent::MouseButtonRelease, atGap, 5010);
  EXPECT_EQ(editor->selectedRange(), (vellox_qt::TextRange{gap, 0}));
  // A double click selects the word, a triple click everything.
  sendEditorMouse(*editor, QEvent::MouseButtonDblClick, atGap + QPointF(3, 0), 5100);
  EXPECT_EQ(editor->selectedRange(), (vellox_qt::TextRange{4, 3}));
  sendEditorMouse(*editor, QEvent::MouseButtonPress, atGap + QPointF(3, 0), 5200);
  EXPECT_EQ(editor->selectedRange(), (vellox_qt::TextRange{0, 13}));
}

TEST_F(StandaloneTextEditorTest, ZoomRescalesAndRestylesKeepingTheSelection) {
  open("one two three");
  editor->applySelectionRequest(plexa_core::TextEditorSelectionRequest::selectAll());
  const std::vector<vellox_qt::TextLayoutLine> before = editor->layoutEngine().lines();
  const vellox::TextContainer container(vellox::Size(200, 60), vellox::Size::zero, std::nullopt, std::nullopt,
                                        vellox::TextContainerTruncationMode::atWordBoundary);
  editor->applyGeometry(plexa_core::TextEditorGeometry(vellox::Rect(40, 60, 400, 120), container, 2));
  editor->applyTextStyle(editorTestStyle());
  EXPECT_EQ(editor->scaleFactor(), 2);
  EXPECT_EQ(editor->geometry(), QRect(40, 60, 400, 120));
  EXPECT_EQ(editor->selectedRange(), (vellox_qt::TextRange{0, 13}));
  // Laid out at zoom 1 still: the same lines.
  ASSERT_EQ(editor->layoutEngine().lines().size(), before.size());
  EXPECT_EQ(editor->layoutEngine().lines()[0].characterRange, before[0].characterRange);
  // A fractional frame is rounded outwards and the container grows with it.
  editor->applyGeometry(plexa_core::TextEditorGeometry(vellox::Rect(40.4f, 60.5f, 250, 75), container, 1.25f));
  EXPECT_EQ(editor->geometry(), QRect(40, 60, 251, 76));
}

// --- The editor over a real document's canvas ------------------------------------------------

const toolwerk::IdentifierOf<plexa_model::ElementType> ellipseTypeIdentifier("5CB8BDF7-110B-4AFD-9E70-E3765BD8B0D1");

class CanvasTextEditingTest : public plexa_app_test::QtEventLoopTest {
 protected:
  void SetUp() override {
    QtEventLoopTest::SetUp();
    plexa_qt_shared::PlexaFonts::register_();
    auto measurer = std::make_shared<vellox_qt::QtTextMeasurer>();
    presenter = plexa_core::DocumentPresenter::make(plexa_core::DocumentPresenter::Services{
        .strings = plexa_app::localizedDocumentStrings(),
        .preferencesRepository = preferences,
        .reviewDialogTriggerer = std::make_shared<plexa_core::ReviewDialogTriggerer>(
            plexa_core::ReviewDialogTriggerThresholdChecker({100}), preferences),
        .errorCapturer = errors,
        .uuidGenerator = std::make_shared<plexa_core::test_support::CountingUUIDGenerator>(),
        .timerFactory = plexa_core::TimerFactory::ofType<plexa_core::test_support::ManualTimer>(),
        .textMeasurer = measurer,
        .canvasViewScrollRectProvider = std::make_shared<plexa_core::CanvasViewScrollRectProvider>([this] {
          if (!controller || !controller->scrollView()) return vellox::Rect::zero;
          return vellox_qt::rectFromQt(controller->scrollView()->documentVisibleRect());
        }),
        .dynamicColorSetProvider = std::make_shared<plexa_core::test_support::SettableDynamicColorSetProvider>(),
        .systemVersionString = "test",
    });
    presenter->initNewDocument(plexa_model::Palette::universal());
    renderer = std::make_shared<vellox_qt::QtRenderer>();
    clipboard =
        std::make_shared<plexa_app::ClipboardController>(plexa_qt_shared::localizedObjectStrings(), renderer, measurer);
    controller = std::make_unique<plexa_app::CanvasViewController>(presenter->canvasViewPresenter(), renderer, clipboard);
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controller->view());
    window->resize(900, 700);
    window->show();
    window->activateWindow();
    QCoreApplication::processEvents();
    // Every did-change that reaches the core brings a new geometry back.
    requestRecording = reactive::ScopedDisposable(presenter->canvasViewPresenter()->didProduceTextEditorUIRequestSignal().observe(
        [this](const std::shared_ptr<const plexa_core::TextEditorUIRequest>& request) {
          if (request && request->is<plexa_core::TextEditorUIRequest::UpdateGeometry>()) ++geometryUpdates;
        }));
  }

  void TearDown() override {
    requestRecording = reactive::ScopedDisposable();
    window.reset();
    controller.reset();
    QCoreApplication::processEvents();
    presenter.reset();
    QtEventLoopTest::TearDown();
  }

  void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void insertEllipse(const std::string& caption) {
    presenter->store()->dispatch(plexa_core::ElementInsertionAction{elementIdentifier, ellipseTypeIdentifier,
                                                                     plexa_model::GridPoint(0, 0),
                                                                     plexa_model::ElementCaption(caption), false}
                                     .wrapped());
    settle();
    // An element inserted this way has its caption edited at once: ended here, kept.
    presenter->canvasViewPresenter()->commitInteraction();
    settle();
    ASSERT_EQ(editor(), nullptr);
  }

  plexa_app::CanvasView& canvas() { return *controller->canvasView(); }
  CanvasTextEditor* editor() { return canvas().textEditor(); }
  const plexa_core::DocumentState& state() { return presenter->store()->state(); }

  // Where the canvas origin is on the canvas view widget (which shows the frame from its
  // document origin on).
  vellox::Vector canvasOriginInWidget() {
    const vellox::Point origin = presenter->canvasViewPresenter()->currentGeometryProperty().value().boundingRectOrigin;
    const QPointF document = canvas().documentOrigin();
    return vellox::Vector(origin.x - float(document.x()), origin.y - float(document.y()));
  }

  // The element's frame on the canvas view widget.
  QRectF elementFrameInView() {
    const plexa_model::GridRect frame = state().diagram.loadElement(elementIdentifier).geometry.frame;
    const float grid = state().canvasState.scale.gridSize();
    const vellox::Vector origin = canvasOriginInWidget();
    return QRectF(origin.dx + grid * float(frame.x().value), origin.dy + grid * float(frame.y().value),
                  grid * float(frame.width().value), grid * float(frame.height().value));
  }

  // What the canvas shows of the edited caption: its text and editor geometry, on the canvas
  // view widget.
  std::optional<plexa_core::TextEditorParameters> canvasCaption() {
    std::optional<plexa_core::TextEditorParameters> parameters = plexa_core::extractTextEditorParameters(
        presenter->canvasViewPresenter()->canvasController().currentCanvas(),
        plexa_core::EditableTextInstance::elementCaption(elementIdentifier));
    if (!parameters) return std::nullopt;
    parameters->geometry = parameters->geometry.translated(canvasOriginInWidget());
    return parameters;
  }

  void doubleClick(QPointF position) {
    sendEditorMouse(canvas(), QEvent::MouseButtonPress, position, 10000);
    sendEditorMouse(canvas(), QEvent::MouseButtonRelease, position, 10010);
    sendEditorMouse(canvas(), QEvent::MouseButtonDblClick, position, 10100);
    sendEditorMouse(canvas(), QEvent::MouseButtonRelease, position, 10110);
    settle();
  }

  void openByDoubleClick() {
    doubleClick(elementFrameInView().center());
    ASSERT_NE(editor(), nullptr);
  }

  std::shared_ptr<plexa_core::test_support::RecordingErrorCapturer> errors =
      std::make_shared<plexa_core::test_support::RecordingErrorCapturer>();
  std::shared_ptr<plexa_core::PreferencesRepository> preferences =
      std::make_shared<plexa_core::PreferencesRepository>(std::make_shared<plexa_core::DictionaryPreferencesStore>());
  std::shared_ptr<plexa_core::DocumentPresenter> presenter;
  std::shared_ptr<vellox_qt::QtRenderer> renderer;
  std::shared_ptr<plexa_app::ClipboardController> clipboard;
  std::unique_ptr<plexa_app::CanvasViewController> controller;
  std::unique_ptr<QWidget> window;
  const plexa_model::Diagram::ElementIdentifier elementIdentifier{"e1"};
  reactive::ScopedDisposable requestRecording;
  int geometryUpdates = 0;
};

// The editors among a widget's descendants: our widget types have no meta-object of their own,
// so only their C++ type tells them apart.
std::size_t countTextEditors(const QWidget& widget) {
  const QList<QWidget*> children = widget.findChildren<QWidget*>();
  return static_cast<std::size_t>(
      std::ranges::count_if(children, [](QWidget* child) { return dynamic_cast<CanvasTextEditor*>(child) != nullptr; }));
}

// The rows of an image that hold a dark pixel.
std::set<int> glyphRows(const QImage& image) {
  std::set<int> rows;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 96) {
        rows.insert(y);
        break;
      }
  return rows;
}

TEST_F(CanvasTextEditingTest, ALongCaptionBreaksIntoTheCanvassLinesAndDrawsWhereTheCanvasDraws) {
  std::string caption;
  while (caption.size() < 300) caption += "lorem ipsum dolor sit amet ";
  caption.resize(300);
  insertEllipse(caption);
  presenter->canvasViewPresenter()->zoomToLevel(4);
  settle();
  ASSERT_EQ(state().canvasState.scale.zoomFactor(), 1.25f);
  const QRect frame = elementFrameInView().toAlignedRect();
  // The canvas's drawing of the caption, before the edit.
  const QImage drawn = canvas().grab(frame).toImage();

  openByDoubleClick();
  editor()->selectAll();
  settle();
  const std::optional<plexa_core::TextEditorParameters> shown = canvasCaption();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(editor()->scaleFactor(), 1.25f);
  // The lines the canvas's renderer lays the caption out in.
  const vellox::TextContainer::Standardized standardized = shown->geometry.baseContainer.standardized();
  vellox_qt::TextLayoutComponents rendered =
      vellox_qt::TextLayoutComponents::make(shown->text, standardized.container, false, true);
  const auto& expected = rendered.layoutEngine->lines();
  const auto& actual = editor()->layoutEngine().lines();
  ASSERT_GT(expected.size(), 3u);
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(actual[i].characterRange, expected[i].characterRange);
    EXPECT_DOUBLE_EQ(actual[i].fragmentRect.top(), expected[i].fragmentRect.top());
  }
  // The editor's glyph rows are the canvas's.
  const QRect editorFrame = editor()->geometry();
  QImage typed(frame.size(), QImage::Format_ARGB32_Premultiplied);
  typed.fill(Qt::white);
  {
    QPainter painter(&typed);
    editor()->render(&painter, editorFrame.topLeft() - frame.topLeft(), QRegion(), QWidget::DrawChildren);
  }
  const std::set<int> drawnRows = glyphRows(drawn);
  const std::set<int> typedRows = glyphRows(typed);
  ASSERT_GT(drawnRows.size(), 20u);
  std::set<int> differing;
  std::set_symmetric_difference(drawnRows.begin(), drawnRows.end(), typedRows.begin(), typedRows.end(),
                                std::inserter(differing, differing.begin()));
  // Antialiasing may darken a row's edge on one side only.
  EXPECT_LE(differing.size(), drawnRows.size() / 10) << differing.size() << " of " << drawnRows.size();
  EXPECT_TRUE(errors->errors().empty());
}

TEST_F(CanvasTextEditingTest, ADoubleClickOpensTheEditorAndTypingChangesTheCaptionAsDrawn) {
  insertEllipse("Hello");
  const QPointF click = elementFrameInView().center();
  doubleClick(click);
  ASSERT_NE(editor(), nullptr);
  EXPECT_TRUE(editor()->hasFocus() || QApplication::focusWidget() == nullptr);
  // The caret where the double click was.
  const qsizetype caret = editor()->selectedRange().location;
  EXPECT_EQ(editor()->selectedRange().length, 0);
  const QPointF inEditor = click - QPointF(editor()->pos());
  EXPECT_EQ(caret, editor()->layoutEngine().caretPositionAt(inEditor / editor()->scaleFactor() - editor()->textOrigin()));

  sendEditorKey(*editor(), Qt::Key_End, Qt::ControlModifier);
  const std::optional<plexa_core::TextEditorParameters> before = canvasCaption();
  ASSERT_TRUE(before.has_value());
  geometryUpdates = 0;
  for (int i = 0; i < 40; ++i) sendEditorKey(*editor(), Qt::Key_X, {}, "x");
  settle();
  EXPECT_EQ(geometryUpdates, 40);
  const std::optional<plexa_core::TextEditorParameters> shown = canvasCaption();
  ASSERT_TRUE(shown.has_value());
  // The element grows with its caption, and the editor lies where the canvas lays it out.
  EXPECT_GT(shown->geometry.scaledFrame.size.height, before->geometry.scaledFrame.size.height);
  EXPECT_EQ(editor()->geometry(), vellox_qt::toQt(shown->geometry.makeIntegral().scaledFrame).toAlignedRect());
  EXPECT_GT(editor()->layoutEngine().lines().size(), 1u);

  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(key);
    if (!editor()) openByDoubleClick();
    sendEditorKey(*editor(), Qt::Key_End, Qt::ControlModifier);
    sendEditorKey(*editor(), Qt::Key_Y, {}, "y");
    sendEditorKey(*editor(), key);
    settle();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(countTextEditors(canvas()), 0u);
    EXPECT_EQ(QApplication::focusWidget() == nullptr || QApplication::focusWidget() == &canvas(), true);
    EXPECT_EQ(canvas().focusWidget(), &canvas());
  }
  EXPECT_EQ(state().diagram.loadElement(elementIdentifier).caption.string, "Hello" + std::string(40, 'x') + "yy");

  // A second show replaces the first editor.
  openByDoubleClick();
  const std::optional<plexa_core::TextEditorParameters> again = canvasCaption();
  ASSERT_TRUE(again.has_value());
  // The first one goes without a word, a composition it holds included.
  QInputMethodEvent composing(QStringLiteral("ka"), {});
  QApplication::sendEvent(editor(), &composing);
  geometryUpdates = 0;
  canvas().textEditorHost().handle(plexa_core::TextEditorUIRequest::show(plexa_core::TextEditorInitialConfiguration(
      again->text, again->geometry, plexa_core::TextEditorSelectionRequest::none())));
  settle();
  EXPECT_EQ(countTextEditors(canvas()), 1u);
  EXPECT_EQ(geometryUpdates, 0);
  EXPECT_TRUE(errors->errors().empty());
}

TEST_F(CanvasTextEditingTest, UndoRunsThroughTypingIntoTheDocumentAndClicksOutsideReachTheCanvas) {
  insertEllipse("Hello");
  openByDoubleClick();
  sendEditorKey(*editor(), Qt::Key_End);
  typeIntoEditor(*editor(), "ab");
  sendEditorKey(*editor(), Qt::Key_Home);
  typeIntoEditor(*editor(), "c");
  ASSERT_EQ(editor()->text().string(), "cHelloab");
  QAction undoItem;
  ASSERT_TRUE(editor()->validateCommand(plexa_app::Command{"undo:", 0, {}}, undoItem));
  EXPECT_EQ(undoItem.text(), QStringLiteral("Undo Typing"));
  // The menus reach the editor first, then the canvas view and its ancestors.
  const plexa_app::CommandRouter router;
  const std::vector<plexa_app::CommandTarget*> chain = router.chain(editor());
  ASSERT_FALSE(chain.empty());
  EXPECT_EQ(chain.front(), static_cast<plexa_app::CommandTarget*>(editor()));
  QAction other;
  EXPECT_FALSE(editor()->validateCommand(plexa_app::Command{"duplicate:", 0, {}}, other));
  EXPECT_FALSE(editor()->validateCommand(plexa_app::Command{"selectConnectedObjects:", 0, {}}, other));

  editor()->performCommand(plexa_app::Command{"undo:", 0, {}});
  editor()->performCommand(plexa_app::Command{"undo:", 0, {}});
  EXPECT_EQ(editor()->text().string(), "Hello");
  ASSERT_TRUE(editor()->validateCommand(plexa_app::Command{"undo:", 0, {}}, undoItem));
  EXPECT_EQ(undoItem.text(), QStringLiteral("Undo Add Element"));
  editor()->performCommand(plexa_app::Command{"undo:", 0, {}});
  settle();
  EXPECT_EQ(editor(), nullptr);
  EXPECT_FALSE(state().diagram.containsElement(elementIdentifier));

  // Once more, ending with a click in the ellipse's frame outside its text area.
  presenter->canvasViewPresenter()->redo();
  settle();
  ASSERT_TRUE(state().diagram.containsElement(elementIdentifier));
  openByDoubleClick();
  typeIntoEditor(*editor(), "z");
  const QRectF frame = elementFrameInView();
  const QPointF corner = frame.topLeft() + QPointF(3, 3);
  ASSERT_FALSE(editor()->containerContainsPoint(corner - QPointF(editor()->pos())));
  ASSERT_TRUE(state().canvasState.selection.containsElement(elementIdentifier));
  // Delivered as the window system delivers it: to the widget under the pointer.
  const QPoint global = canvas().mapToGlobal(corner.toPoint());
  QWidget* under = window->childAt(window->mapFromGlobal(global));
  ASSERT_NE(under, nullptr);
  const QPointF local = under->mapFromGlobal(global);
  sendEditorMouse(*under, QEvent::MouseButtonPress, local, 20000);
  sendEditorMouse(*under, QEvent::MouseButtonRelease, local, 20010);
  settle();
  EXPECT_EQ(editor(), nullptr);
  EXPECT_NE(state().diagram.loadElement(elementIdentifier).caption.string.find('z'), std::string::npos);
  // The click itself reached the canvas: beside the ellipse, it cleared the selection.
  EXPECT_FALSE(state().canvasState.selection.containsElement(elementIdentifier));
  EXPECT_TRUE(errors->errors().empty());
}

TEST_F(CanvasTextEditingTest, ACompositionSendsNothingUntilCommittedAndZoomKeepsTheSelection) {
  insertEllipse("Hello");
  openByDoubleClick();
  sendEditorKey(*editor(), Qt::Key_End);
  geometryUpdates = 0;
  QInputMethodEvent composing(QString::fromUtf16(u"にほん"), {});
  QApplication::sendEvent(editor(), &composing);
  settle();
  EXPECT_EQ(geometryUpdates, 0);
  QInputMethodEvent committed;
  committed.setCommitString(QString::fromUtf16(u"日本"));
  QApplication::sendEvent(editor(), &committed);
  settle();
  EXPECT_EQ(geometryUpdates, 1);
  EXPECT_EQ(editor()->text().string(), "Hello日本");

  sendEditorKey(*editor(), Qt::Key_Left, Qt::ShiftModifier);
  const vellox_qt::TextRange selection = editor()->selectedRange();
  presenter->canvasViewPresenter()->zoomToLevel(6);
  settle();
  ASSERT_NE(editor(), nullptr);
  EXPECT_EQ(editor()->scaleFactor(), 1.9f);
  EXPECT_EQ(editor()->selectedRange(), selection);
  EXPECT_EQ(editor()->geometry(), vellox_qt::toQt(canvasCaption()->geometry.makeIntegral().scaledFrame).toAlignedRect());
  sendEditorKey(*editor(), Qt::Key_Return);
  settle();
  EXPECT_EQ(state().diagram.loadElement(elementIdentifier).caption.string, "Hello日本");
  EXPECT_TRUE(errors->errors().empty());
}

}  // namespace
}  // namespace plexa_app_text_editor_test
