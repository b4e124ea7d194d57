#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "logging/Logger.h"

namespace panewerk {

// One run of a hyperlink label's text. `link` is the run's link value: a QUrl, or a string that
// parses as one; the run is a link only when that is an absolute URL. Any other value (none, a
// number, a relative address) leaves the run plain.
struct HyperlinkTextRun {
  QString text;
  QVariant link;
};

// How link runs look.
class HyperlinkTextFieldLinkAttributes {
 public:
  struct Accent {
    friend bool operator==(const Accent&, const Accent&) = default;
  };
  struct Custom {
    QColor color;
    bool underlined = false;
    friend bool operator==(const Custom&, const Custom&) = default;
  };

  // The palette's link colour, underlined.
  static HyperlinkTextFieldLinkAttributes accent() { return HyperlinkTextFieldLinkAttributes(Accent{}); }
  static HyperlinkTextFieldLinkAttributes custom(QColor color, bool underlined) {
    return HyperlinkTextFieldLinkAttributes(Custom{color, underlined});
  }

  bool isAccent() const { return std::holds_alternative<Accent>(value_); }
  bool isCustom() const { return std::holds_alternative<Custom>(value_); }
  const Custom& customValue() const { return std::get<Custom>(value_); }

  friend bool operator==(const HyperlinkTextFieldLinkAttributes&, const HyperlinkTextFieldLinkAttributes&) = default;

 private:
  explicit HyperlinkTextFieldLinkAttributes(std::variant<Accent, Custom> value) : value_(value) {}
  std::variant<Accent, Custom> value_;
};

// A read-only label whose text runs may be links: link runs show in the link style with the
// pointing-hand cursor, and a click on one hands its URL to the opener. The runs' text is always
// shown as text, never read as markup.
//
// Only http, https and mailto links open; a link of any other scheme (file, javascript, ...) is
// shown but refused when clicked, and the refusal is logged.
class HyperlinkTextField : public QLabel {
 public:
  // Opens a URL; by default the desktop's handler for it.
  using UrlOpener = std::function<void(const QUrl&)>;

  explicit HyperlinkTextField(QWidget* parent = nullptr);
  ~HyperlinkTextField() override;

  // The runs as last given.
  const std::vector<HyperlinkTextRun>& textRuns() const { return textRuns_; }
  void setTextRuns(std::vector<HyperlinkTextRun> runs);

  const HyperlinkTextFieldLinkAttributes& linkAttributes() const { return linkAttributes_; }
  void setLinkAttributes(HyperlinkTextFieldLinkAttributes attributes);

  void setUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }

  // The URL of each run shown as a link, in order.
  std::vector<QUrl> linkUrls() const;

  // Whether a link with this URL opens when clicked.
  static bool isOpenableUrl(const QUrl& url);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void restyle();
  void openLink(const QString& anchor);

  std::vector<HyperlinkTextRun> textRuns_;
  HyperlinkTextFieldLinkAttributes linkAttributes_ = HyperlinkTextFieldLinkAttributes::accent();
  // Per run, the URL it links to; the displayed anchors name runs by index, so a click never
  // reparses what was displayed.
  std::vector<std::optional<QUrl>> runUrls_;
  UrlOpener urlOpener_;
  logging::Logger logger_;
};

}  // namespace panewerk
