#pragma once

#include <QLayout>
#include <QMarginsF>

#include <memory>
#include <vector>

namespace panewerk {

// How a container lays out the widgets embedded in it: each fills the container minus its own
// padding, or sits centred at its own size hint. The widgets overlap; which one is in front is
// the container's stacking order of its children, not the order of the layout's items.
class EmbeddingLayout : public QLayout {
 public:
  explicit EmbeddingLayout(QWidget* container);
  ~EmbeddingLayout() override;

  // Embeds the widget (taking it into the container if it is elsewhere) filling the container
  // minus the padding; a widget already embedded keeps its item and takes the new padding.
  void embedFilling(QWidget* widget, const QMarginsF& padding);
  // The same, centred at the widget's size hint.
  void embedCentered(QWidget* widget);

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;
  Qt::Orientations expandingDirections() const override;

 private:
  struct Entry {
    std::unique_ptr<QLayoutItem> item;
    bool centered = false;
    QMarginsF padding;
  };

  Entry& entryFor(QWidget* widget);
  QMarginsF leadingTrailingPadding(const Entry& entry) const;
  QSize sizeWithPadding(QSize (QLayoutItem::*size)() const) const;

  std::vector<Entry> entries_;
};

}  // namespace panewerk
