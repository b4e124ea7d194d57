#include "vellox/scene/Image.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace vellox {
namespace {

TEST(Image, EqualityComparesIdentifierAndTint) {
  Image plain(ImageIdentifier("hover.plus"), std::nullopt);
  EXPECT_EQ(plain, Image(ImageIdentifier("hover.plus"), std::nullopt));
  EXPECT_NE(plain, Image(ImageIdentifier("hover.plus"), Color::black));
  EXPECT_NE(plain, Image(ImageIdentifier("hover.minus"), std::nullopt));
  EXPECT_EQ(Image(ImageIdentifier("a"), Color::gray), Image(ImageIdentifier("a"), Color(0.5, 1)));
  EXPECT_NE(Image(ImageIdentifier("a"), Color::gray), Image(ImageIdentifier("a"), Color::black));
}

TEST(Image, Texts) {
  EXPECT_EQ(ImageIdentifier("hover.plus").debugDescription(), "hover.plus");
  std::unordered_set<ImageIdentifier> identifiers{ImageIdentifier("a"), ImageIdentifier("a"), ImageIdentifier("b")};
  EXPECT_EQ(identifiers.size(), 2u);
  EXPECT_EQ(valueText(Image(ImageIdentifier("hover.plus"), std::nullopt)), "Image(identifier: hover.plus, tintColor: nil)");
  EXPECT_EQ(nestedText(Image(ImageIdentifier("x"), Color::white)),
            "Vellox.Image(identifier: x, tintColor: Optional((red=1.0, green=1.0, blue=1.0, alpha=1.0)))");
}

}  // namespace
}  // namespace vellox
