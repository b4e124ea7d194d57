#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "panewerk/factories/SegmentedControl.h"

class QAction;
class QComboBox;
class QToolButton;
class QWidget;
class QWidgetAction;

namespace panewerk {

// Toolbar items are widget actions: the identifier is the action's object name, the widget
// its view. Each factory configures the view, hands it to `configure` last (before returning),
// and returns the item for the caller to add to a toolbar.

// A pop-up button (a combo box that does not grow with its entries' text).
std::unique_ptr<QWidgetAction> makePopUpButtonToolbarItem(const QString& identifier,
                                                         const std::function<void(QComboBox&)>& configure);

// A button of fixed width 42 showing the named image (none when no image has that name), its
// text the item's label as it stands (empty for a new item).
inline constexpr int toolbarImageButtonWidth = 42;
std::unique_ptr<QWidgetAction> makeImageButtonToolbarItem(const QString& identifier, const QString& imageTemplateName,
                                                          const std::function<void(QToolButton&)>& configure);

// A momentary segmented control with one segment of width 40 per entry.
std::unique_ptr<QWidgetAction> makeSegmentedControlToolbarItem(
    const QString& identifier, const std::vector<ToolbarSegment>& segments,
    const std::function<void(SegmentedControl&)>& configure);

// The toolbar item whose view holds the widget (the widget itself or one of its ancestors is
// the view of an item of a toolbar); null outside any toolbar item.
QAction* enclosingToolbarItem(const QWidget& widget);

}  // namespace panewerk
