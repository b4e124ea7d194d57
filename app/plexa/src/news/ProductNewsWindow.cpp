// The presenter first: the core before Qt.
#include "plexa_app/news/ProductNewsWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

#include "plexa_app/application/Application.h"
#include "plexa_app/strings/LocalizedStringEntry.h"
#include "plexa_qt_shared/resources/StringTable.h"

namespace plexa_app {

namespace {

constexpr int newsPaddingTop = 32;
constexpr int newsPaddingLeft = 40;
constexpr int newsPaddingBottom = 32;
constexpr int newsPaddingRight = 40;
constexpr int headingLabelBottomSpacing = 1;
constexpr int versionLabelBottomSpacing = 26;
constexpr int overviewImageBottomSpacing = 24;
constexpr int detailButtonBottomSpacing = 22;

QString newsText(std::string key, std::string_view english) {
  return QString::fromStdString(lookUp(LocalizedStringEntry{std::move(key), english, ""}, plexa_qt_shared::mainStringTable()));
}

// An image of ours at its own size in points, sharp at the screen's scale.
QPixmap newsImage(const QString& resource, qreal devicePixelRatio) {
  QSvgRenderer renderer(resource);
  if (!renderer.isValid()) return {};
  const QSize size = renderer.defaultSize();
  QPixmap pixmap(size * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return pixmap;
}

QFont newsFont(int pixelSize, QFont::Weight weight, qreal kern) {
  QFont font = QGuiApplication::font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  font.setLetterSpacing(QFont::AbsoluteSpacing, kern);
  return font;
}

}  // namespace

// The ring, a sibling drawn above the button and a little larger, letting the mouse through.
class ProductNewsDetailButton::FocusRing final : public QWidget {
 public:
  // Room around the mask for the ring's line.
  static constexpr int margin = 3;

  explicit FocusRing(ProductNewsDetailButton& button) : QWidget(button.parentWidget()), button_(button) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(button_.focusRingMask().translated(QPointF(button_.pos() - pos())));
  }

 private:
  ProductNewsDetailButton& button_;
};

ProductNewsDetailButton::ProductNewsDetailButton(const QString& title, QWidget* parent) : QPushButton(title, parent) {
  focusRing_ = new FocusRing(*this);
}

QRectF ProductNewsDetailButton::focusRingMaskBounds() const { return QRectF(rect()).marginsRemoved(focusRingInset); }

QPainterPath ProductNewsDetailButton::focusRingMask() const {
  QPainterPath mask;
  mask.setFillRule(Qt::WindingFill);
  mask.addRoundedRect(focusRingMaskBounds(), focusRingCornerRadius, focusRingCornerRadius);
  return mask;
}

bool ProductNewsDetailButton::showsFocusRing() const { return focusRing_ && focusRing_->isVisible(); }

bool ProductNewsDetailButton::event(QEvent* event) {
  const bool handled = QPushButton::event(event);
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide: placeFocusRing(); break;
    default: break;
  }
  return handled;
}

void ProductNewsDetailButton::paintEvent(QPaintEvent*) {
  // The button as the style draws it, without the style's focus frame: the ring stands for it.
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.state &= ~QStyle::State_HasFocus;
  painter.drawControl(QStyle::CE_PushButton, option);
}

void ProductNewsDetailButton::placeFocusRing() {
  if (!focusRing_) return;
  if (focusRing_->parentWidget() != parentWidget()) focusRing_->setParent(parentWidget());
  const QRect around = focusRingMaskBounds().toAlignedRect().marginsAdded(
      QMargins(FocusRing::margin, FocusRing::margin, FocusRing::margin, FocusRing::margin));
  focusRing_->setGeometry(around.translated(pos()));
  const bool shows = isVisible() && hasFocus();
  if (shows) focusRing_->raise();
  focusRing_->setVisible(shows);
  focusRing_->update();
}

ProductNewsWindow::ProductNewsWindow(std::shared_ptr<plexa_core::ProductNewsPresenter> presenter)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      presenter_(std::move(presenter)) {
  setWindowTitle(newsText("productNews.windowTitle", "What’s New"));
  setAttribute(Qt::WA_StyledBackground);
  // Dark whatever the desktop's theme: white text on a near-black ground.
  QPalette dark = palette();
  dark.setColor(QPalette::Window, QColor::fromRgbF(0.1f, 0.1f, 0.1f));
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3c));
  setPalette(dark);
  setAutoFillBackground(true);
  const qreal scale = devicePixelRatioF();

  headingLabel_ = new QLabel(newsText("productNews.header.title", "What’s New").toUpper(), this);
  headingLabel_->setFont(newsFont(17, QFont::Normal, -0.43));
  headingLabel_->setAlignment(Qt::AlignCenter);
  QPalette headingPalette = dark;
  headingPalette.setColor(QPalette::WindowText, QColor::fromRgbF(1, 1, 1, 0.85f));
  headingLabel_->setPalette(headingPalette);

  // The name, version and code name are fixed, never translated.
  versionLabel_ = new QLabel(this);
  versionLabel_->setTextFormat(Qt::RichText);
  versionLabel_->setFont(newsFont(36, QFont::Bold, 0.3));
  versionLabel_->setText(QStringLiteral("<span style=\"color:#ffffff; font-weight:700;\">Plexa 2.2 </span>"
                                        "<span style=\"color:#ffffff; font-weight:100;\">Quillmere</span>"));
  versionLabel_->setAlignment(Qt::AlignCenter);

  overviewImageView_ = new QLabel(this);
  overviewImageView_->setPixmap(newsImage(QStringLiteral(":/plexa/images/ProductNewsOverview.svg"), scale));
  overviewImageView_->setAlignment(Qt::AlignCenter);
  // Dragging the picture moves the window, as the background does.
  overviewImageView_->installEventFilter(this);

  detailsButton_ = new ProductNewsDetailButton(newsText("productNews.buttons.details", "Full List of Improvements"), this);
  detailsButton_->setFlat(true);
  detailsButton_->setIcon(QIcon(newsImage(QStringLiteral(":/plexa/images/ProductNewsChevron.svg"), scale)));
  detailsButton_->setIconSize(QSize(9, 14));
  // The chevron after the title.
  detailsButton_->setLayoutDirection(Qt::RightToLeft);
  detailsButton_->setFont(newsFont(15, QFont::Bold, -0.23));
  detailsButton_->setCursor(Qt::PointingHandCursor);
  connect(detailsButton_, &QPushButton::clicked, this, [this] { presenter_->openDetails(); });

  auto* buttonsRow = new QHBoxLayout();
  buttonsRow->setSpacing(mainButtonsHorizontalSpacing);
  const bool offersExamples = presenter_->showsOpenExamplesLibraryButton();
  if (offersExamples) {
    openExamplesLibraryButton_ =
        new QPushButton(newsText("productNews.buttons.openExamplesLibrary", "Open Examples Library"), this);
    openExamplesLibraryButton_->setFixedWidth(mainButtonWidthMultiple);
    connect(openExamplesLibraryButton_, &QPushButton::clicked, this, [this] { presenter_->openExamplesLibrary(); });
    buttonsRow->addWidget(openExamplesLibraryButton_);
  }
  continueButton_ = new QPushButton(newsText("productNews.buttons.continue", "Continue"), this);
  continueButton_->setFixedWidth(offersExamples ? mainButtonWidthMultiple : mainButtonWidthSingle);
  continueButton_->setDefault(true);
  connect(continueButton_, &QPushButton::clicked, this, [this] { presenter_->close(); });
  buttonsRow->addWidget(continueButton_);
  for (QPushButton* button : {openExamplesLibraryButton_, continueButton_})
    if (button != nullptr) button->setMinimumHeight(28);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(newsPaddingLeft, newsPaddingTop, newsPaddingRight, newsPaddingBottom);
  column->setSpacing(0);
  column->addWidget(headingLabel_, 0, Qt::AlignHCenter);
  column->addSpacing(headingLabelBottomSpacing);
  column->addWidget(versionLabel_, 0, Qt::AlignHCenter);
  column->addSpacing(versionLabelBottomSpacing);
  column->addWidget(overviewImageView_, 0, Qt::AlignHCenter);
  column->addSpacing(overviewImageBottomSpacing);
  column->addWidget(detailsButton_, 0, Qt::AlignHCenter);
  column->addSpacing(detailButtonBottomSpacing);
  column->addLayout(buttonsRow);
  column->setAlignment(buttonsRow, Qt::AlignHCenter);
  // Not resizable: the content decides the size.
  column->setSizeConstraint(QLayout::SetFixedSize);
}

ProductNewsWindow::~ProductNewsWindow() = default;

void ProductNewsWindow::showWindow() {
  const bool centres = !isVisible() && !isMinimized();
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
  if (!centres) return;
  if (QScreen* screen = this->screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void ProductNewsWindow::closeFromPresenter() {
  closesForGood_ = true;
  close();
}

void ProductNewsWindow::closeEvent(QCloseEvent* event) {
  Application* application = Application::instance();
  if (closesForGood_ || (application != nullptr && application->isQuitting())) {
    event->accept();
    return;
  }
  // The close button and Close Window only ask; the presenter's close callback closes (from
  // inside this close, where a nested close does nothing, by accepting it).
  event->ignore();
  presenter_->close();
  if (closesForGood_) event->accept();
}

void ProductNewsWindow::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    continueButton_->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ProductNewsWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && windowHandle() != nullptr && windowHandle()->startSystemMove()) return;
  QWidget::mousePressEvent(event);
}

bool ProductNewsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == overviewImageView_ && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && windowHandle() != nullptr &&
      windowHandle()->startSystemMove())
    return true;
  return QWidget::eventFilter(watched, event);
}

}  // namespace plexa_app
