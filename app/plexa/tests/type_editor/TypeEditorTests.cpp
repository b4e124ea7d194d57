// The type editor on its own: the title field's keys and undo, the pop-ups, both forms bound to
// their presenters (rules of the model shown through the controls, caches kept across bindings,
// inactive and empty presenters), form switching while a title is edited, and the preview.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_app/type_editor/ElementTypeEditorFormViewController.h"
#include "plexa_app/type_editor/RelationshipTypeEditorFormViewController.h"
#include "plexa_app/type_editor/TypeEditorFormControls.h"
#include "plexa_app/type_editor/TypeEditorPreviewView.h"
#include "plexa_app/type_editor/TypeEditorViewController.h"
#include "plexa_core/presenters/type_editor/TypeEditorPresenter.h"
#include "plexa_model/themes/Theme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../AppQtTestSupport.h"
#include "color_picker/button/ColorPickerButton.h"
#include "color_picker/menu/ColorPickerMenuView.h"
#include "panewerk/factories/SegmentedControl.h"
#include "vellox_qt/rendering/ComponentView.h"
#include "vellox_qt/rendering/QtRenderer.h"
#include "vellox_qt/text/QtTextMeasurer.h"

namespace plexa_app_type_editor_test {
namespace {

using plexa_app::ElementTypeEditorFormViewController;
using plexa_app::RelationshipHeadKindMenuItemKey;
using plexa_app::RelationshipTypeEditorFormViewController;
using plexa_app::RelationshipTypeEditorLineStyleButtonVariant;
using plexa_app::TypeEditorFormPopUpButton;
using plexa_app::TypeEditorFormTextField;
using plexa_app::TypeEditorFormViewController;
using plexa_app::TypeEditorViewController;
using plexa_core::ElementTypeEditorActiveFormPresenter;
using plexa_core::ElementTypeEditorFormPresenter;
using plexa_core::RelationshipTypeEditorActiveFormPresenter;
using plexa_core::RelationshipTypeEditorFormPresenter;
using plexa_core::TypeEditorFormPresenter;
using plexa_model::ElementShape;
using plexa_model::ElementTypeAttributes;
using plexa_model::ObjectFontOptions;
using plexa_model::RelationshipHeadKind;
using plexa_model::RelationshipTypeAttributes;

// A top-level window that records the keys its children leave to it, as a host does.
class HostWindow final : public QWidget {
 public:
  HostWindow() { new QVBoxLayout(this); }
  std::vector<int> keysReceived;

  void embed(QWidget& view) { layout()->addWidget(&view); }
  void showActive() {
    resize(420, 400);
    show();
    activateWindow();
    QApplication::setActiveWindow(this);
    QCoreApplication::processEvents();
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    keysReceived.push_back(event->key());
    event->accept();
  }
};

class TypeEditorTest : public plexa_app_test::QtEventLoopTest {
 protected:
  // The default attributes with another shape.
  static ElementTypeAttributes attributesOfShape(ElementShape shape) {
    ElementTypeAttributes attributes;
    attributes.shape = shape;
    return attributes;
  }

  std::shared_ptr<ElementTypeEditorActiveFormPresenter> elementForm(ElementTypeAttributes attributes = {},
                                                                    std::optional<std::string> title = "Box") {
    return std::make_shared<ElementTypeEditorActiveFormPresenter>(plexa_model::ElementTypeValues(title, attributes),
                                                                  theme);
  }
  std::shared_ptr<RelationshipTypeEditorActiveFormPresenter> relationshipForm(RelationshipTypeAttributes attributes = {}) {
    return std::make_shared<RelationshipTypeEditorActiveFormPresenter>(
        plexa_model::RelationshipTypeValues(std::nullopt, attributes), theme);
  }
  std::unique_ptr<plexa_core::TypeEditorPresenter> makeShell(bool showPreview) {
    return std::make_unique<plexa_core::TypeEditorPresenter>(
        reactive::Property<TypeEditorFormPresenter>(forms), showPreview,
        plexa_core::TypeEditorStrings{plexa_core::TypeEditorPreviewStrings{
            plexa_core::ObjectStrings{"Placeholder", "Sample", "label"},
            plexa_core::TypeEditorPreviewLabelStrings{"Several types"}}},
        theme, false, measurer);
  }
  static void focus(QWidget& widget) {
    widget.setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &widget);
  }

  plexa_model::ThemeValues theme = plexa_model::Theme::default_().values();
  std::shared_ptr<vellox_qt::QtTextMeasurer> measurer = std::make_shared<vellox_qt::QtTextMeasurer>();
  std::shared_ptr<vellox_qt::QtRenderer> renderer = std::make_shared<vellox_qt::QtRenderer>();
  reactive::MutableProperty<TypeEditorFormPresenter> forms{TypeEditorFormPresenter::empty()};
};

// --- Title field

TEST_F(TypeEditorTest, ReturnAfterTypingCommitsOnceKeepsTheFocusAndIsTakenOtherwiseItReachesTheHost) {
  ElementTypeEditorFormViewController form(std::nullopt);
  std::shared_ptr<ElementTypeEditorActiveFormPresenter> presenter = elementForm({}, std::nullopt);
  std::vector<std::optional<std::string>> committed;
  reactive::ScopedDisposable recording(presenter->didUpdateTitleSignal().observe(
      [&committed](const std::optional<std::string>& title) { committed.push_back(title); }));
  form.setPresenter(ElementTypeEditorFormPresenter::active(presenter));
  HostWindow host;
  host.embed(form.view());
  host.showActive();
  TypeEditorFormTextField& field = form.titleTextField();
  EXPECT_EQ(field.placeholderText(), QStringLiteral("Untitled"));
  EXPECT_EQ(form.initialFirstResponder(), &field);
  focus(field);

  // Return before any change is the host's.
  QTest::keyClick(&field, Qt::Key_Return);
  EXPECT_EQ(host.keysReceived, std::vector<int>{Qt::Key_Return});
  EXPECT_TRUE(committed.empty());

  QTest::keyClicks(&field, QStringLiteral("Start"));
  EXPECT_TRUE(field.isEditing());
  EXPECT_TRUE(committed.empty()) << "typing only drafts";
  EXPECT_EQ(presenter->draftValues()->title, std::optional<std::string>("Start"));
  QTest::keyClick(&field, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(committed, (std::vector<std::optional<std::string>>{"Start"}));
  EXPECT_EQ(QApplication::focusWidget(), &field);
  EXPECT_EQ(host.keysReceived.size(), 1u) << "the commit took the key";
  EXPECT_FALSE(field.isEditing());
  // The committed title shows selected while the field keeps the focus.
  EXPECT_EQ(field.selectedText(), QStringLiteral("Start"));

  // A second Return has nothing to commit: the host's default action.
  QTest::keyClick(&field, Qt::Key_Return);
  EXPECT_EQ(host.keysReceived, (std::vector<int>{Qt::Key_Return, Qt::Key_Return}));
  EXPECT_EQ(committed.size(), 1u);
}

TEST_F(TypeEditorTest, EscapeDropsTheDraftThenReachesTheHostOnce) {
  ElementTypeEditorFormViewController form(std::nullopt);
  std::shared_ptr<ElementTypeEditorActiveFormPresenter> presenter = elementForm();
  form.setPresenter(ElementTypeEditorFormPresenter::active(presenter));
  HostWindow host;
  host.embed(form.view());
  host.showActive();
  TypeEditorFormTextField& field = form.titleTextField();
  EXPECT_EQ(field.text(), QStringLiteral("Box"));
  focus(field);
  field.selectAll();
  QTest::keyClicks(&field, QStringLiteral("Other"));
  ASSERT_TRUE(presenter->draftValues());
  QTest::keyClick(&field, Qt::Key_Escape);
  EXPECT_FALSE(presenter->draftValues());
  EXPECT_EQ(host.keysReceived, std::vector<int>{Qt::Key_Escape});
  // Leaving the field afterwards commits nothing: the draft is gone.
  field.clearFocus();
  EXPECT_EQ(presenter->values().title, std::optional<std::string>("Box"));
}

TEST_F(TypeEditorTest, UndoWithNothingTypedRunsTheHostsStepAndAfterTypingUndoesTheTyping) {
  int hostUndos = 0;
  const panewerk::UndoContinuationProvider provider{
      [&hostUndos]() -> std::optional<panewerk::UndoContinuation> {
        return panewerk::UndoContinuation{"Undo Change Shape", [&hostUndos] { ++hostUndos; }};
      },
      []() -> std::optional<panewerk::UndoContinuation> { return std::nullopt; }};
  ElementTypeEditorFormViewController form(provider);
  form.setPresenter(ElementTypeEditorFormPresenter::active(elementForm()));
  HostWindow host;
  host.embed(form.view());
  host.showActive();
  TypeEditorFormTextField& field = form.titleTextField();
  focus(field);

  QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(hostUndos, 1);
  EXPECT_EQ(field.text(), QStringLiteral("Box"));

  field.end(false);
  QTest::keyClicks(&field, QStringLiteral("es"));
  ASSERT_EQ(field.text(), QStringLiteral("Boxes"));
  QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(hostUndos, 1);
  EXPECT_NE(field.text(), QStringLiteral("Boxes"));
  EXPECT_EQ(std::count(host.keysReceived.begin(), host.keysReceived.end(), Qt::Key_Z), 0);
}

// --- Pop-ups and section headers

TEST_F(TypeEditorTest, APreferredListWidthCentresTheOpenListOnTheButton) {
  EXPECT_EQ(TypeEditorFormPopUpButton::menuHorizontalOffset(60, 128), -34);
  EXPECT_EQ(TypeEditorFormPopUpButton::menuHorizontalOffset(61, 128), -34);
  EXPECT_EQ(TypeEditorFormPopUpButton::menuHorizontalOffset(63, 128), -33);
  EXPECT_EQ(TypeEditorFormPopUpButton::menuHorizontalOffset(200, 128), 36);

  HostWindow host;
  auto* popUp = new TypeEditorFormPopUpButton;
  popUp->setFixedWidth(60);
  popUp->setPreferredMenuWidth(128);
  for (int index = 0; index < 3; ++index)
    popUp->addMenuItem(std::make_shared<const plexa_app::TypeEditorMenuItem>(plexa_app::TypeEditorMenuItem{QIcon(), {}}));
  host.embed(*popUp);
  host.showActive();
  popUp->showPopup();
  QWidget* list = popUp->view()->window();
  ASSERT_NE(list, &host);
  EXPECT_GE(list->width(), 128);
  EXPECT_EQ(list->x() - popUp->mapToGlobal(QPoint()).x(), -34);
  popUp->hidePopup();
}

TEST_F(TypeEditorTest, ANarrowFieldLabelKeepsItsStartAndItsColonAndCutsTheMiddle) {
  QWidget row;
  auto* layout = new QHBoxLayout(&row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* label = new plexa_app::TypeEditorFieldLabel(QStringLiteral("Relationship Line Style:"));
  layout->addWidget(label);
  EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  // With room, the whole text.
  row.resize(label->sizeHint().width() + 40, 30);
  row.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(label->shownText(), label->text());
  // Narrower than its text: it gives way, and the cut is in the middle.
  EXPECT_LT(label->minimumSizeHint().width(), label->sizeHint().width() / 2);
  row.resize(label->sizeHint().width() / 2, 30);
  QCoreApplication::processEvents();
  EXPECT_LT(label->width(), label->sizeHint().width());
  const QString shown = label->shownText();
  ASSERT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Rel"))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral(":"))) << shown.toStdString();
  EXPECT_FALSE(shown.endsWith(QChar(0x2026)));
}

TEST_F(TypeEditorTest, SectionTitlesShowInTheUpperCaseOfTheLocale) {
  ElementTypeEditorFormViewController element(std::nullopt);
  RelationshipTypeEditorFormViewController relationship(std::nullopt);
  const auto headerTitles = [](QWidget& view) {
    QStringList titles;
    for (QWidget* child : view.findChildren<QWidget*>())
      if (auto* header = dynamic_cast<plexa_app::TypeEditorFormSectionHeaderView*>(child))
        titles.push_back(header->titleLabel().text());
    return titles;
  };
  EXPECT_EQ(headerTitles(element.view()), QStringList{QStringLiteral("CAPTION")});
  EXPECT_EQ(headerTitles(relationship.view()), QStringList{QStringLiteral("LABEL")});
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::Turkish));
  plexa_app::TypeEditorFormSectionHeaderView turkish(QStringLiteral("bilgi"), nullptr);
  QLocale::setDefault(previous);
  EXPECT_EQ(turkish.titleLabel().text(), QStringLiteral("B\u0130LG\u0130"));
}

// --- Element form

TEST_F(TypeEditorTest, TheElementFormShowsThePresenterAndSendsOnlyTheUsersChoices) {
  ElementTypeEditorFormViewController form(std::nullopt);
  std::shared_ptr<ElementTypeEditorActiveFormPresenter> presenter = elementForm(ElementTypeAttributes{
      ElementShape::pill, plexa_model::ElementColorScheme::color3,
      plexa_model::ElementCaptionStyle{ObjectFontOptions{ObjectFontOptions::underline},
                                       plexa_model::ElementCaptionAlignment::right}});
  std::vector<ElementTypeAttributes> updates;
  reactive::ScopedDisposable recording(presenter->didUpdateAttributesSignal().observe(
      [&updates](const ElementTypeAttributes& attributes) { updates.push_back(attributes); }));
  form.setPresenter(ElementTypeEditorFormPresenter::active(presenter));
  form.view();

  TypeEditorFormPopUpButton& shapes = form.shapePopUpButton();
  ASSERT_EQ(shapes.count(), 12);
  EXPECT_EQ(shapes.currentIndex(), 2);
  EXPECT_EQ(shapes.itemText(4), QStringLiteral("Diamond"));
  EXPECT_FALSE(shapes.itemIcon(4).isNull());
  EXPECT_EQ(form.colorSchemePickerButton().items().size(), 9u);
  EXPECT_EQ(form.colorSchemePickerButton().selectionIndex(), std::optional<std::int64_t>(3));
  const std::vector<bool> format{form.formatSegmentedControl().isSegmentSelected(0),
                                 form.formatSegmentedControl().isSegmentSelected(1),
                                 form.formatSegmentedControl().isSegmentSelected(2),
                                 form.formatSegmentedControl().isSegmentSelected(3)};
  EXPECT_EQ(format, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(form.alignmentSegmentedControl().selectedSegment(), 2);
  EXPECT_TRUE(form.alignmentSegmentedControl().isEnabled());
  EXPECT_TRUE(updates.empty()) << "showing values sends nothing back";

  // The user picks Diamond: a centred caption, and no alignment to choose.
  shapes.activated(4);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates.back().shape, ElementShape::diamond);
  EXPECT_EQ(shapes.currentIndex(), 4);
  EXPECT_FALSE(form.alignmentSegmentedControl().isEnabled());
  EXPECT_EQ(form.alignmentSegmentedControl().selectedSegment(), 1);

  // Back to a rectangle; a click on the left segment aligns left.
  shapes.activated(0);
  EXPECT_TRUE(form.alignmentSegmentedControl().isEnabled());
  form.alignmentSegmentedControl().segmentButton(0)->click();
  EXPECT_EQ(presenter->values().attributes.captionStyle.alignment, plexa_model::ElementCaptionAlignment::left);

  // A colour picked by the user goes to the presenter; showing one does not come back.
  const std::size_t before = updates.size();
  form.colorSchemePickerButton().selectItem(6);
  EXPECT_EQ(presenter->values().attributes.colorScheme, plexa_model::ElementColorScheme::color6);
  EXPECT_EQ(updates.size(), before + 1);
  presenter->setColorSchemeIndex(1);
  EXPECT_EQ(form.colorSchemePickerButton().selectionIndex(), std::optional<std::int64_t>(1));
  EXPECT_EQ(updates.size(), before + 2);
}

TEST_F(TypeEditorTest, ItalicAndCodeExcludeEachOtherThroughTheSegments) {
  struct Case {
    const char* name;
    ObjectFontOptions initial;
    int clicked;
    bool italicAfter;
    bool codeAfter;
  };
  for (const Case& each : {Case{"code over italic", ObjectFontOptions::italic, 3, false, true},
                           Case{"italic over code", ObjectFontOptions::code, 1, true, false}}) {
    SCOPED_TRACE(each.name);
    ElementTypeEditorFormViewController form(std::nullopt);
    std::shared_ptr<ElementTypeEditorActiveFormPresenter> presenter = elementForm(ElementTypeAttributes{
        ElementShape::rect, plexa_model::ElementColorScheme::color1,
        plexa_model::ElementCaptionStyle{each.initial, plexa_model::ElementCaptionAlignment::center}});
    form.setPresenter(ElementTypeEditorFormPresenter::active(presenter));
    form.view();
    panewerk::SegmentedControl& segments = form.formatSegmentedControl();
    segments.segmentButton(each.clicked)->click();
    EXPECT_EQ(segments.isSegmentSelected(1), each.italicAfter);
    EXPECT_EQ(segments.isSegmentSelected(3), each.codeAfter);
    const ObjectFontOptions options = presenter->values().attributes.captionStyle.fontOptions;
    EXPECT_EQ(options.contains(ObjectFontOptions::italic), each.italicAfter);
    EXPECT_EQ(options.contains(ObjectFontOptions::code), each.codeAfter);
  }
}

TEST_F(TypeEditorTest, AClickOnAnySegmentSendsBoldItalicUnderlineAndCodeInThatOrder) {
  ElementTypeEditorFormViewController form(std::nullopt);
  std::shared_ptr<ElementTypeEditorActiveFormPresenter> presenter = elementForm();
  std::vector<ObjectFontOptions> updates;
  reactive::ScopedDisposable recording(
      presenter->didUpdateAttributesSignal().observe([&updates](const ElementTypeAttributes& attributes) {
        updates.push_back(attributes.captionStyle.fontOptions);
      }));
  form.setPresenter(ElementTypeEditorFormPresenter::active(presenter));
  form.view();
  panewerk::SegmentedControl& segments = form.formatSegmentedControl();
  // Segments the presenter does not know about yet, so that each of the four sends a change.
  segments.setSegmentSelected(1, true);
  segments.setSegmentSelected(2, true);
  segments.setSegmentSelected(3, true);
  segments.segmentButton(0)->click();
  using O = ObjectFontOptions;
  EXPECT_EQ(updates, (std::vector<O>{O{O::bold}, O{O::bold, O::italic}, O{O::bold, O::italic, O::underline},
                                     O{O::bold, O::underline, O::code}}));
  EXPECT_FALSE(segments.isSegmentSelected(1)) << "code turned italic off";
}

TEST_F(TypeEditorTest, AnInactivePresenterDisablesEveryControlAndSelectsNoSegment) {
  ElementTypeEditorFormViewController element(std::nullopt);
  element.setPresenter(ElementTypeEditorFormPresenter::active(elementForm(ElementTypeAttributes{
      ElementShape::rect, plexa_model::ElementColorScheme::color1,
      plexa_model::ElementCaptionStyle{ObjectFontOptions{ObjectFontOptions::bold},
                                       plexa_model::ElementCaptionAlignment::left}})));
  element.view();
  ASSERT_TRUE(element.formatSegmentedControl().isSegmentSelected(0));
  element.setPresenter(ElementTypeEditorFormPresenter::inactive());
  for (QWidget* control : std::initializer_list<QWidget*>{
           &element.titleTextField(), &element.shapePopUpButton(), &element.colorSchemePickerButton(),
           &element.formatSegmentedControl(), &element.alignmentSegmentedControl()})
    EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
  EXPECT_EQ(element.formatSegmentedControl().selectedSegment(), -1);
  EXPECT_FALSE(element.formatSegmentedControl().isSegmentSelected(0));
  EXPECT_EQ(element.alignmentSegmentedControl().selectedSegment(), -1);
  EXPECT_EQ(element.shapePopUpButton().count(), 0);
  EXPECT_TRUE(element.colorSchemePickerButton().items().empty());
  EXPECT_TRUE(element.titleTextField().text().isEmpty());

  RelationshipTypeEditorFormViewController relationship(std::nullopt);
  relationship.view();
  for (QWidget* control : std::initializer_list<QWidget*>{
           &relationship.titleTextField(), &relationship.sourceHeadKindPopUpButton(),
           &relationship.lineStylePopUpButton(), &relationship.targetHeadKindPopUpButton(),
           &relationship.formatSegmentedControl()})
    EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
  EXPECT_EQ(relationship.formatSegmentedControl().selectedSegment(), -1);

  // Active again: everything enabled and shown.
  element.setPresenter(ElementTypeEditorFormPresenter::active(elementForm()));
  EXPECT_TRUE(element.titleTextField().isEnabled());
  EXPECT_TRUE(element.alignmentSegmentedControl().isEnabled());
  EXPECT_EQ(element.alignmentSegmentedControl().selectedSegment(), 1);
  EXPECT_EQ(element.shapePopUpButton().count(), 12);
}

TEST_F(TypeEditorTest, RebindingReusesTheSameItemsAndEachEndHasItsOwn) {
  ElementTypeEditorFormViewController element(std::nullopt);
  element.view();
  const auto shapeItems = [&element] {
    std::vector<const plexa_app::TypeEditorMenuItem*> items;
    for (int index = 0; index < element.shapePopUpButton().count(); ++index)
      items.push_back(element.shapePopUpButton().menuItem(index));
    return items;
  };
  const std::shared_ptr<ElementTypeEditorActiveFormPresenter> first = elementForm();
  element.setPresenter(ElementTypeEditorFormPresenter::active(first));
  const std::vector<const plexa_app::TypeEditorMenuItem*> before = shapeItems();
  ASSERT_EQ(before.size(), 12u);
  element.setPresenter(ElementTypeEditorFormPresenter::active(first));
  EXPECT_EQ(shapeItems(), before);
  element.setPresenter(ElementTypeEditorFormPresenter::active(elementForm(attributesOfShape(ElementShape::block))));
  EXPECT_EQ(shapeItems(), before);
  EXPECT_EQ(element.shapePopUpButton().currentIndex(), 11);

  RelationshipTypeEditorFormViewController relationship(std::nullopt);
  relationship.view();
  RelationshipTypeAttributes attributes;
  attributes.sourceHeadKind = RelationshipHeadKind::arrowFilled;
  attributes.targetHeadKind = RelationshipHeadKind::diamond;
  const std::shared_ptr<RelationshipTypeEditorActiveFormPresenter> form = relationshipForm(attributes);
  relationship.setPresenter(RelationshipTypeEditorFormPresenter::active(form));
  TypeEditorFormPopUpButton& source = relationship.sourceHeadKindPopUpButton();
  TypeEditorFormPopUpButton& target = relationship.targetHeadKindPopUpButton();
  ASSERT_EQ(source.count(), 18);
  EXPECT_EQ(source.currentIndex(), 3);
  EXPECT_EQ(target.currentIndex(), 5);
  for (const int separator : {4, 11, 14}) {
    EXPECT_EQ(source.menuItem(separator), nullptr);
    EXPECT_EQ(target.menuItem(separator), nullptr);
  }
  EXPECT_EQ(source.itemText(3), QStringLiteral("Filled Arrow"));
  EXPECT_NE(source.menuItem(3), target.menuItem(3));
  EXPECT_NE(source.itemIcon(3).cacheKey(), target.itemIcon(3).cacheKey());
  const plexa_app::TypeEditorMenuItem* sourceDiamond = source.menuItem(5);
  const plexa_app::TypeEditorMenuItem* targetDiamond = target.menuItem(5);
  relationship.setPresenter(RelationshipTypeEditorFormPresenter::active(form));
  EXPECT_EQ(source.menuItem(5), sourceDiamond);
  EXPECT_EQ(target.menuItem(5), targetDiamond);

  // The user's choice in a head pop-up; a separator's position changes nothing.
  target.activated(14);
  EXPECT_EQ(form->values().attributes.targetHeadKind, RelationshipHeadKind::diamond);
  target.activated(16);
  EXPECT_EQ(form->values().attributes.targetHeadKind, RelationshipHeadKind::halfCircle);
  relationship.lineStylePopUpButton().activated(2);
  EXPECT_EQ(form->values().attributes.lineStyle, plexa_model::RelationshipLineStyle::dotted);
}

TEST_F(TypeEditorTest, GermanFirstAmongTheLanguagesShowsTheShortLineStylesAtTheButtonsOwnWidth) {
  using Variant = RelationshipTypeEditorLineStyleButtonVariant;
  EXPECT_EQ(plexa_app::lineStyleButtonVariantForLanguages({QStringLiteral("de")}), Variant::short_);
  EXPECT_EQ(plexa_app::lineStyleButtonVariantForLanguages({QStringLiteral("de-CH"), QStringLiteral("en")}),
            Variant::short_);
  EXPECT_EQ(plexa_app::lineStyleButtonVariantForLanguages({QStringLiteral("en-US"), QStringLiteral("de")}),
            Variant::regular);
  EXPECT_EQ(plexa_app::lineStyleButtonVariantForLanguages({QStringLiteral("dex")}), Variant::regular);
  EXPECT_EQ(plexa_app::lineStyleButtonVariantForLanguages({}), Variant::regular);

  struct Case {
    Variant variant;
    const char* suffix;
    std::optional<qreal> width;
  };
  for (const Case& each : {Case{plexa_app::lineStyleButtonVariantForLanguages(QLocale(QLocale::German).uiLanguages()),
                                "Short", std::nullopt},
                           Case{Variant::regular, "Regular", 128.0}}) {
    SCOPED_TRACE(each.suffix);
    RelationshipTypeEditorFormViewController form(std::nullopt, each.variant);
    form.setPresenter(RelationshipTypeEditorFormPresenter::active(relationshipForm()));
    form.view();
    TypeEditorFormPopUpButton& lineStyles = form.lineStylePopUpButton();
    EXPECT_EQ(lineStyles.preferredMenuWidth(), each.width);
    ASSERT_EQ(lineStyles.count(), 3);
    int index = 0;
    for (const char* style : {"Solid", "Dashed", "Dotted"}) {
      const QIcon expected = plexa_app::typeEditorImage(QStringLiteral("TypeEditorRelationshipLineStyle") +
                                                        QLatin1String(style) + QLatin1String(each.suffix));
      EXPECT_FALSE(expected.isNull());
      EXPECT_EQ(lineStyles.itemIcon(index).cacheKey(), expected.cacheKey()) << style;
      EXPECT_TRUE(lineStyles.itemText(index).isEmpty());
      ++index;
    }
  }
}

// --- Switching forms

TEST_F(TypeEditorTest, SwitchingToARelationshipTypeWhileTheTitleIsEditedCommitsItToTheElementTypeFirst) {
  const std::shared_ptr<ElementTypeEditorActiveFormPresenter> element = elementForm();
  const std::shared_ptr<RelationshipTypeEditorActiveFormPresenter> relationship = relationshipForm();
  forms.setValue(TypeEditorFormPresenter::elementType(ElementTypeEditorFormPresenter::active(element)));
  TypeEditorFormViewController controller(reactive::Property<TypeEditorFormPresenter>(forms), std::nullopt);
  EXPECT_EQ(controller.innerViewController(), nullptr) << "nothing before the view loads";
  HostWindow host;
  host.embed(controller.view());
  host.showActive();
  ElementTypeEditorFormViewController* elementForm = controller.elementTypeEditorFormViewController();
  RelationshipTypeEditorFormViewController* relationshipForm = controller.relationshipTypeEditorFormViewController();
  ASSERT_NE(elementForm, nullptr);
  ASSERT_NE(relationshipForm, nullptr);
  EXPECT_EQ(controller.innerViewController(), elementForm);
  EXPECT_TRUE(elementForm->view().isVisible());

  focus(elementForm->titleTextField());
  elementForm->titleTextField().selectAll();
  QTest::keyClicks(&elementForm->titleTextField(), QStringLiteral("Draft"));
  ASSERT_TRUE(element->draftValues());

  forms.setValue(TypeEditorFormPresenter::relationshipType(RelationshipTypeEditorFormPresenter::active(relationship)));
  EXPECT_EQ(element->values().title, std::optional<std::string>("Draft"));
  EXPECT_FALSE(element->draftValues());
  EXPECT_EQ(relationship->values().title, std::nullopt);
  EXPECT_EQ(controller.innerViewController(), relationshipForm);
  EXPECT_TRUE(relationshipForm->view().isVisible());
  EXPECT_EQ(elementForm->view().parentWidget(), nullptr);
  EXPECT_FALSE(elementForm->presenter().isActive());
  EXPECT_FALSE(elementForm->titleTextField().isEnabled());
  // The same controllers serve again.
  forms.setValue(TypeEditorFormPresenter::elementType(ElementTypeEditorFormPresenter::active(element)));
  EXPECT_EQ(controller.innerViewController(), elementForm);
  EXPECT_EQ(elementForm->titleTextField().text(), QStringLiteral("Draft"));
  EXPECT_FALSE(relationshipForm->presenter().isActive());
}

// --- Editor and preview

TEST_F(TypeEditorTest, TheEditorStacksPreviewSeparatorAndFormOrTheFormAloneAndEmptyShowsNoForm) {
  forms.setValue(TypeEditorFormPresenter::elementType(ElementTypeEditorFormPresenter::active(elementForm())));
  for (const bool withPreview : {true, false}) {
    SCOPED_TRACE(withPreview);
    std::unique_ptr<plexa_core::TypeEditorPresenter> shell = makeShell(withPreview);
    TypeEditorViewController editor(*shell, renderer, std::nullopt);
    shell.reset();
    HostWindow host;
    host.embed(editor.view());
    host.showActive();
    QWidget& form = editor.formViewController().view();
    if (withPreview) {
      ASSERT_NE(editor.previewViewController(), nullptr);
      QWidget& preview = editor.previewViewController()->view();
      EXPECT_EQ(preview.geometry().top(), 0);
      EXPECT_EQ(preview.height(), 137);
      EXPECT_EQ(preview.width(), editor.view().width());
      ASSERT_NE(editor.separator(), nullptr);
      EXPECT_EQ(editor.separator()->geometry().bottom(), preview.geometry().bottom());
      EXPECT_EQ(form.geometry().top(), preview.geometry().bottom() + 1);
    } else {
      EXPECT_EQ(editor.previewViewController(), nullptr);
      EXPECT_EQ(editor.separator(), nullptr);
      EXPECT_EQ(form.geometry().top(), 0);
    }
    forms.setValue(TypeEditorFormPresenter::empty());
    EXPECT_EQ(editor.formViewController().innerViewController(), nullptr);
    EXPECT_TRUE(form.findChildren<QLineEdit*>().isEmpty());
    if (withPreview) {
      EXPECT_TRUE(editor.previewViewController()->view().isVisible());
    }
    forms.setValue(TypeEditorFormPresenter::elementType(ElementTypeEditorFormPresenter::active(elementForm())));
  }
}

TEST_F(TypeEditorTest, ThePreviewIs137HighAndRebuildsItsBackgroundOnlyForANewWidth) {
  forms.setValue(TypeEditorFormPresenter::elementType(
      ElementTypeEditorFormPresenter::active(elementForm(attributesOfShape(ElementShape::ellipse)))));
  std::unique_ptr<plexa_core::TypeEditorPresenter> shell = makeShell(true);
  TypeEditorViewController editor(*shell, renderer, std::nullopt);
  plexa_app::TypeEditorPreviewView& preview = editor.previewViewController()->previewView();
  int backgrounds = 0;
  reactive::ScopedDisposable counting(
      preview.backgroundView().presenter()->componentProperty().signal().observe([&backgrounds](const auto&) {
        ++backgrounds;
      }));
  QWidget host;
  auto* layout = new QVBoxLayout(&host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(&editor.view());
  host.setGeometry(100, 100, 360, 420);
  host.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(preview.height(), 137);
  EXPECT_EQ(backgrounds, 1);
  const std::optional<vellox::RelativeComponent>& background = preview.backgroundView().componentView().component();
  ASSERT_TRUE(background);
  EXPECT_EQ(preview.backgroundView().componentView().sizeHint().height(), 137);
  // The content is centred on the strip.
  ASSERT_TRUE(preview.contentView().componentView().component());
  EXPECT_NEAR(preview.contentView().geometry().center().x(), preview.width() / 2, 1);
  EXPECT_NEAR(preview.contentView().geometry().center().y(), 137 / 2, 1);

  host.resize(361, 420);
  QCoreApplication::processEvents();
  EXPECT_EQ(backgrounds, 2);
  host.move(140, 180);
  host.resize(361, 500);
  QCoreApplication::processEvents();
  EXPECT_EQ(backgrounds, 2);
  EXPECT_EQ(preview.height(), 137);
}

}  // namespace
}  // namespace plexa_app_type_editor_test
