#include <gtest/gtest.h>

#include <QLineEdit>
#include <QtTest/QTest>

#include <memory>
#include <vector>

#include "StreamwerkTestSupport.h"
#include "streamwerk/controls/TextFieldSignals.h"

namespace streamwerk_text_field_tests {

using streamwerk_test::SignalRecorder;
using Texts = std::vector<QString>;

class TextFieldSignalsTest : public streamwerk_test::QtTest {};

TEST_F(TextFieldSignalsTest, UserEditsOfTheFieldAloneAreSentWithTheWholeText) {
  QLineEdit field;
  QLineEdit otherField;
  SignalRecorder<QString> changes(streamwerk::didChange(field));

  QTest::keyClicks(&field, QStringLiteral("ab"));
  field.setText(QStringLiteral("set by the program"));
  QTest::keyClicks(&otherField, QStringLiteral("xy"));

  EXPECT_EQ(changes.values(), (Texts{QStringLiteral("a"), QStringLiteral("ab")}));
}

TEST_F(TextFieldSignalsTest, EditingBeginsAtTheFirstEditAndEndsAtReturn) {
  QLineEdit field;
  SignalRecorder<QString> begins(streamwerk::didBeginEditing(field));
  SignalRecorder<QString> ends(streamwerk::didEndEditing(field));
  Texts order;
  reactive::ScopedDisposable beginOrder(streamwerk::didBeginEditing(field).observe([&](const QString& text) {
    order.push_back(QStringLiteral("begin ") + text);
  }));
  reactive::ScopedDisposable changeOrder(streamwerk::didChange(field).observe([&](const QString& text) {
    order.push_back(QStringLiteral("change ") + text);
  }));

  QTest::keyClicks(&field, QStringLiteral("ab"));
  QTest::keyClick(&field, Qt::Key_Return);
  QTest::keyClicks(&field, QStringLiteral("c"));

  EXPECT_EQ(begins.values(), (Texts{QStringLiteral("a"), QStringLiteral("abc")}));
  EXPECT_EQ(ends.values(), (Texts{QStringLiteral("ab")}));
  EXPECT_EQ(order, (Texts{QStringLiteral("begin a"), QStringLiteral("change a"), QStringLiteral("change ab"),
                          QStringLiteral("begin abc"), QStringLiteral("change abc")}));
}

TEST_F(TextFieldSignalsTest, TheSignalsEndWithTheField) {
  auto field = std::make_unique<QLineEdit>();
  SignalRecorder<QString> begins(streamwerk::didBeginEditing(*field));
  SignalRecorder<QString> changes(streamwerk::didChange(*field));
  SignalRecorder<QString> ends(streamwerk::didEndEditing(*field));

  field.reset();

  EXPECT_TRUE(begins.hasEnded());
  EXPECT_TRUE(changes.hasEnded());
  EXPECT_TRUE(ends.hasEnded());
}

}  // namespace streamwerk_text_field_tests
