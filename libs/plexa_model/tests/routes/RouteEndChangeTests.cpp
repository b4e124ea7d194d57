#include <gtest/gtest.h>

#include <unordered_map>

#include "grid/GridTestSupport.h"
#include "plexa_model/routes/RouteEndAttachmentInfo.h"
#include "plexa_model/routes/RouteEndChange.h"
#include "plexa_model/routes/RouteEndDefinition.h"

namespace plexa_model {
namespace {

using D = GridDirection;
using E = GridRectEdge;

const RouteEndAnchorsLayout layout{{0, 0, 4, 4}};

TEST(RouteEndAttachmentInfo, ComparesCaseRectangleAndEdge) {
  RouteEndAttachmentInfo dynamicTop = RouteDynamicEndAttachmentInfo(layout, E::top).attachmentInfo();
  RouteEndAttachmentInfo dynamicLeft = RouteDynamicEndAttachmentInfo(layout, E::left).attachmentInfo();
  RouteEndAttachmentInfo fixedTop = RouteFixedEndAttachmentInfo(layout, E::top).attachmentInfo();
  EXPECT_NE(dynamicTop, dynamicLeft);
  EXPECT_NE(dynamicTop, fixedTop);
  EXPECT_EQ(dynamicTop, RouteEndAttachmentInfo::dynamic({layout, E::top}));
  EXPECT_NE(fixedTop, RouteFixedEndAttachmentInfo(RouteEndAnchorsLayout{{0, 0, 4, 5}}, E::top).attachmentInfo());

  // Both kinds answer their frame and edge through the enumeration.
  EXPECT_EQ(fixedTop.anchorsLayout(), layout);
  EXPECT_EQ(dynamicLeft.attachmentEdge(), E::left);
  EXPECT_TRUE(fixedTop.is<RouteFixedEndAttachmentInfo>());
  EXPECT_EQ(toolwerk::debugText(dynamicLeft),
            "RouteDynamicEndAttachmentInfo(anchorsLayout=RouteEndAnchorsLayout(rect=(x=0, y=0, w=4, h=4)), "
            "attachmentEdge=left)");
}

TEST(RouteEndDefinition, EqualByCaseAndWholePayload) {
  EXPECT_NE(RouteEndDefinition::fixed({1, 2, D::up}), RouteEndDefinition::fixed({1, 2, D::down}));
  EXPECT_NE(RouteEndDefinition::dynamic({{0, 0, 4, 4}}), RouteEndDefinition::dynamic({{0, 0, 4, 5}}));
  EXPECT_NE(RouteEndDefinition::interactive({1, 2}), RouteEndDefinition::fixed({1, 2, D::up}));
  EXPECT_EQ(RouteEndDefinition::interactive({1, 2}), RouteEndDefinition::interactive({1, 2}));
  EXPECT_EQ(toolwerk::debugText(RouteEndDefinition::interactive({1, 2})), "interactive((1, 2))");
  EXPECT_TRUE(RouteEndDefinition::dynamic(layout).isDynamic());
}

TEST(RouteEndChange, FromEndDefinitions) {
  const RouteEndDefinition fixed = RouteEndDefinition::fixed({4, 0, D::up});
  const RouteEndDefinition free = RouteEndDefinition::interactive({9, 9});
  EXPECT_FALSE(RouteEndChange::fromEndDefinitions({}));

  std::optional<RouteEndChange> target = RouteEndChange::fromEndDefinitions({{RouteEnd::target, fixed}});
  ASSERT_TRUE(target && target->is<RouteSingleEndChange>());
  EXPECT_EQ(target->as<RouteSingleEndChange>().end, RouteEnd::target);
  EXPECT_EQ(target->as<RouteSingleEndChange>().endDefinition, fixed);

  std::optional<RouteEndChange> source = RouteEndChange::fromEndDefinitions({{RouteEnd::source, free}});
  ASSERT_TRUE(source && source->is<RouteSingleEndChange>());
  EXPECT_EQ(source->as<RouteSingleEndChange>().end, RouteEnd::source);

  std::optional<RouteEndChange> both =
      RouteEndChange::fromEndDefinitions({{RouteEnd::target, fixed}, {RouteEnd::source, free}});
  ASSERT_TRUE(both && both->is<RouteBothEndsChange>());
  EXPECT_EQ(both->as<RouteBothEndsChange>().sourceEndDefinition, free);
  EXPECT_EQ(both->as<RouteBothEndsChange>().targetEndDefinition, fixed);
}

}  // namespace
}  // namespace plexa_model
