#include "panewerk/controls/HyperlinkTextField.h"

#include <QDesktopServices>
#include <QEvent>

namespace panewerk {

namespace {

std::optional<QUrl> absoluteUrlOfLinkValue(const QVariant& link) {
  QUrl url;
  if (link.typeId() == QMetaType::QUrl)
    url = link.toUrl();
  else if (link.typeId() == QMetaType::QString)
    url = QUrl(link.toString(), QUrl::StrictMode);
  else
    return std::nullopt;
  if (!url.isValid() || url.isRelative()) return std::nullopt;
  return url;
}

QString hyperlinkRunHtml(const QString& text) { return text.toHtmlEscaped().replace(QLatin1Char('\n'), "<br>"); }

}  // namespace

HyperlinkTextField::HyperlinkTextField(QWidget* parent)
    : QLabel(parent),
      urlOpener_([](const QUrl& url) { QDesktopServices::openUrl(url); }),
      logger_(logging::makeLabel(".Panewerk.hyperlinkTextField")) {
  setTextFormat(Qt::RichText);
  setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  setOpenExternalLinks(false);
  QObject::connect(this, &QLabel::linkActivated, this, [this](const QString& anchor) { openLink(anchor); });
}

HyperlinkTextField::~HyperlinkTextField() = default;

void HyperlinkTextField::setTextRuns(std::vector<HyperlinkTextRun> runs) {
  textRuns_ = std::move(runs);
  restyle();
}

void HyperlinkTextField::setLinkAttributes(HyperlinkTextFieldLinkAttributes attributes) {
  linkAttributes_ = std::move(attributes);
  restyle();
}

std::vector<QUrl> HyperlinkTextField::linkUrls() const {
  std::vector<QUrl> urls;
  for (const std::optional<QUrl>& url : runUrls_)
    if (url) urls.push_back(*url);
  return urls;
}

bool HyperlinkTextField::isOpenableUrl(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

void HyperlinkTextField::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // The accent style takes the palette's link colour when restyled.
  if (event->type() == QEvent::PaletteChange && linkAttributes_.isAccent()) restyle();
}

void HyperlinkTextField::restyle() {
  QColor color = palette().color(QPalette::Link);
  bool underlined = true;
  if (linkAttributes_.isCustom()) {
    color = linkAttributes_.customValue().color;
    underlined = linkAttributes_.customValue().underlined;
  }
  const QString linkStyle = QStringLiteral("color:%1; text-decoration:%2")
                                .arg(color.name(QColor::HexArgb), underlined ? QStringLiteral("underline") : QStringLiteral("none"));

  runUrls_.clear();
  runUrls_.reserve(textRuns_.size());
  QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
  for (std::size_t index = 0; index < textRuns_.size(); ++index) {
    const HyperlinkTextRun& run = textRuns_[index];
    std::optional<QUrl> url = absoluteUrlOfLinkValue(run.link);
    if (url)
      html += QStringLiteral("<a href=\"%1\" style=\"%2\"><span style=\"%2\">%3</span></a>")
                  .arg(QString::number(index), linkStyle, hyperlinkRunHtml(run.text));
    else
      html += hyperlinkRunHtml(run.text);
    runUrls_.push_back(std::move(url));
  }
  html += QStringLiteral("</span>");
  setText(html);
}

void HyperlinkTextField::openLink(const QString& anchor) {
  bool isIndex = false;
  const qsizetype index = anchor.toLongLong(&isIndex);
  if (!isIndex || index < 0 || index >= static_cast<qsizetype>(runUrls_.size())) return;
  const std::optional<QUrl>& url = runUrls_[static_cast<std::size_t>(index)];
  if (!url) return;
  if (!isOpenableUrl(*url)) {
    // The scheme only: the rest of the address may carry what should not reach a log.
    logger_.error([&] {
      return "Refused to open a link whose scheme is not http, https or mailto: " + url->scheme().toStdString();
    });
    return;
  }
  if (urlOpener_) urlOpener_(*url);
}

}  // namespace panewerk
