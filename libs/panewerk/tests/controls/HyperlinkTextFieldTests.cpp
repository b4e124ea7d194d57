#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <string>
#include <vector>

#include "PanewerkTestEnvironment.h"
#include "logging/test_support/RecordingLogHandler.h"
#include "panewerk/controls/HyperlinkTextField.h"

namespace {

using panewerk::HyperlinkTextField;
using panewerk::HyperlinkTextFieldLinkAttributes;
using panewerk::HyperlinkTextRun;

// A run of the displayed text as Qt lays it out.
struct DisplayedHyperlinkFragment {
  QString text;
  bool isAnchor = false;
  QColor color;
  bool underlined = false;
};

std::vector<DisplayedHyperlinkFragment> displayedHyperlinkFragments(const HyperlinkTextField& field) {
  QTextDocument document;
  document.setHtml(field.text());
  std::vector<DisplayedHyperlinkFragment> fragments;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      fragments.push_back({fragment.text(), format.isAnchor(), format.foreground().color(), format.fontUnderline()});
    }
  return fragments;
}

class HyperlinkTextFieldTests : public panewerk_test::QtTest {
 protected:
  HyperlinkTextFieldTests() {
    field.setUrlOpener([this](const QUrl& url) { opened.push_back(url); });
  }
  // Clicks a little way into the text that follows `before` on the first line.
  void clickAfter(const QString& before) {
    field.adjustSize();
    field.show();
    const QRect contents = field.contentsRect();
    const int x = contents.left() + QFontMetrics(field.font()).horizontalAdvance(before) + 6;
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(x, contents.center().y()));
  }

  logging::test_support::RecordingLogHandlerFactoryScope logs;  // before the field: its logger records
  HyperlinkTextField field;
  std::vector<QUrl> opened;
};

TEST_F(HyperlinkTextFieldTests, ClickOnALinkHandsItsUrlToTheOpener) {
  field.setTextRuns({{"Read ", {}}, {"https://example.org", QString("https://example.org")}});
  clickAfter("Read ");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.front(), QUrl("https://example.org"));

  opened.clear();
  QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(field.contentsRect().left() + 2, field.contentsRect().center().y()));
  EXPECT_TRUE(opened.empty());  // the plain run
}

TEST_F(HyperlinkTextFieldTests, PointingHandOverLinksOnly) {
  field.setTextRuns({{"Read ", {}}, {"https://example.org", QString("https://example.org")}});
  field.adjustSize();
  field.show();
  auto hover = [&](int x) {
    const QPoint position(x, field.contentsRect().center().y());
    QMouseEvent move(QEvent::MouseMove, position, field.mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&field, &move);
    return field.cursor().shape();
  };
  const int linkX = field.contentsRect().left() + QFontMetrics(field.font()).horizontalAdvance("Read ") + 6;
  EXPECT_EQ(hover(linkX), Qt::PointingHandCursor);
  EXPECT_NE(hover(field.contentsRect().left() + 2), Qt::PointingHandCursor);
}

TEST_F(HyperlinkTextFieldTests, OnlyWebAndMailLinksOpen) {
  struct Case {
    QString link;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"https://example.org/a?b=c", true}, {"http://example.org", true}, {"mailto:someone@example.org", true},
      {"javascript:alert(1)", false},      {"file:///etc/passwd", false}, {"ftp://example.org/x", false},
  };
  for (const Case& testCase : cases) {
    logging::test_support::RecordingLogHandlerFactoryScope linkLogs;
    HyperlinkTextField linkField;  // made inside the scope, so its logger records
    std::vector<QUrl> linkOpened;
    linkField.setUrlOpener([&](const QUrl& url) { linkOpened.push_back(url); });
    linkField.setTextRuns({{"Go", testCase.link}});
    EXPECT_EQ(linkField.linkUrls(), std::vector<QUrl>{QUrl(testCase.link)}) << testCase.link.toStdString();
    emit linkField.linkActivated("0");  // what the label reports for a click on the first run
    EXPECT_EQ(linkOpened.size(), testCase.opens ? 1u : 0u) << testCase.link.toStdString();
    const auto entries = linkLogs.record().entries();
    ASSERT_EQ(entries.size(), testCase.opens ? 0u : 1u) << testCase.link.toStdString();
    if (!testCase.opens) {
      EXPECT_EQ(entries.front().level, logging::LogLevel::error);
      EXPECT_EQ(entries.front().label, "app.plexa.Panewerk.hyperlinkTextField");
      EXPECT_EQ(entries.front().message.find("passwd"), std::string::npos);
    }
  }
}

TEST_F(HyperlinkTextFieldTests, ClickOnARefusedLinkOpensNothing) {
  field.setTextRuns({{"Read ", {}}, {"this file", QString("file:///etc/passwd")}});
  clickAfter("Read ");
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(logs.record().messages("app.plexa.Panewerk.hyperlinkTextField"),
            std::vector<std::string>{"Refused to open a link whose scheme is not http, https or mailto: file"});
}

TEST_F(HyperlinkTextFieldTests, TextIsShownAsTextNeverAsMarkup) {
  field.setTextRuns({{"<b>bold?</b> & ", {}}, {"<i>x</i>", QString("https://example.org/\"><script>")}});
  QTextDocument document;
  document.setHtml(field.text());
  EXPECT_EQ(document.toPlainText(), "<b>bold?</b> & <i>x</i>");
  for (const auto& fragment : displayedHyperlinkFragments(field)) EXPECT_NE(fragment.text, "bold?");
}

TEST_F(HyperlinkTextFieldTests, OnlyAbsoluteUrlValuesBecomeLinks) {
  field.setTextRuns({
      {"url ", QUrl("https://example.org/u")},
      {"string ", QString("mailto:a@example.org")},
      {"number ", 42},
      {"relative ", QString("docs/index.html")},
      {"none", {}},
  });
  EXPECT_EQ(field.linkUrls(), (std::vector<QUrl>{QUrl("https://example.org/u"), QUrl("mailto:a@example.org")}));
  std::vector<QString> anchors;
  for (const auto& fragment : displayedHyperlinkFragments(field))
    if (fragment.isAnchor) anchors.push_back(fragment.text);
  EXPECT_EQ(anchors, (std::vector<QString>{"url ", "string "}));
  EXPECT_EQ(field.textRuns().size(), 5u);
  EXPECT_EQ(field.textRuns()[2].link.toInt(), 42);  // kept as given
}

TEST_F(HyperlinkTextFieldTests, LinkStyleFollowsTheAttributes) {
  QPalette palette = field.palette();
  palette.setColor(QPalette::Link, QColor(10, 20, 200));
  field.setPalette(palette);
  field.setTextRuns({{"plain ", {}}, {"link", QString("https://example.org")}});
  auto linkFragment = [&] {
    for (const auto& fragment : displayedHyperlinkFragments(field))
      if (fragment.isAnchor) return fragment;
    ADD_FAILURE() << "no link shown";
    return DisplayedHyperlinkFragment{};
  };

  EXPECT_EQ(linkFragment().color, QColor(10, 20, 200));
  EXPECT_TRUE(linkFragment().underlined);

  field.setLinkAttributes(HyperlinkTextFieldLinkAttributes::custom(QColor(200, 0, 0), false));
  EXPECT_EQ(linkFragment().color, QColor(200, 0, 0));
  EXPECT_FALSE(linkFragment().underlined);

  field.setLinkAttributes(HyperlinkTextFieldLinkAttributes::accent());
  EXPECT_EQ(linkFragment().color, QColor(10, 20, 200));
  EXPECT_TRUE(linkFragment().underlined);

  // The accent follows a new palette.
  palette.setColor(QPalette::Link, QColor(0, 150, 0));
  field.setPalette(palette);
  EXPECT_EQ(linkFragment().color, QColor(0, 150, 0));
}

TEST_F(HyperlinkTextFieldTests, IsReadOnly) {
  EXPECT_EQ(field.textInteractionFlags(), Qt::LinksAccessibleByMouse);
  EXPECT_FALSE(field.openExternalLinks());
}

}  // namespace
