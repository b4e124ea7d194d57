#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>

#include "plexa_core/presenters/canvas/CanvasCommandSource.h"
#include "plexa_core/presenters/canvas/RelationshipEndLockCommandTitle.h"
#include "plexa_core/presenters/canvas/ReverseRelationshipsCommandTitle.h"

namespace plexa_core {
namespace {

using TypeCommandsLockAction = RelationshipEndLockCommandActionTitle;

TEST(CanvasCommandTitlesTest, ReverseTitleGivesKeyAndEnglishTextForBothNumbers) {
  EXPECT_EQ(ReverseRelationshipsCommandTitle::default_(), ReverseRelationshipsCommandTitle::reverseRelationship(true));
  EXPECT_EQ(ReverseRelationshipsCommandTitle::reverseRelationship(false).key(), "commandTitle.document.reverseRelationship");
  EXPECT_EQ(ReverseRelationshipsCommandTitle::reverseRelationship(false).englishText(), "Reverse Relationship");
  EXPECT_EQ(ReverseRelationshipsCommandTitle::reverseRelationship(true).key(),
            "commandTitle.document.reverseRelationship.plural");
  EXPECT_EQ(ReverseRelationshipsCommandTitle::reverseRelationship(true).englishText(), "Reverse Relationships");
}

struct TypeCommandsLockTitleCase {
  TypeCommandsLockAction action;
  const char* key;
  const char* english;
};

TEST(CanvasCommandTitlesTest, LockTitlesGiveKeyAndEnglishTextWithAndWithoutPreview) {
  const TypeCommandsLockTitleCase cases[] = {
      {TypeCommandsLockAction::lockSourceEnd, "commandTitle.document.relationshipEndLock.lockSource", "Lock Source End"},
      {TypeCommandsLockAction::lockTargetEnd, "commandTitle.document.relationshipEndLock.lockTarget", "Lock Target End"},
      {TypeCommandsLockAction::unlockSourceEnd, "commandTitle.document.relationshipEndLock.unlockSource", "Unlock Source End"},
      {TypeCommandsLockAction::unlockTargetEnd, "commandTitle.document.relationshipEndLock.unlockTarget", "Unlock Target End"},
  };
  for (const TypeCommandsLockTitleCase& c : cases) {
    SCOPED_TRACE(c.key);
    const RelationshipEndLockCommandTitle bare{c.action, std::nullopt};
    EXPECT_EQ(bare.key(), c.key);
    EXPECT_EQ(bare.englishText(), c.english);
    const RelationshipEndLockCommandTitle previewed{c.action, "Start"};
    EXPECT_EQ(previewed.key(), std::string(c.key) + ".elementCaptionPreview");
    EXPECT_EQ(previewed.englishText(), std::string(c.english) + " (Start)");
  }
}

TEST(CanvasCommandTitlesTest, LockTitleDefaultsToTheLockOfTheEndWithoutPreview) {
  EXPECT_EQ(RelationshipEndLockCommandTitle::default_(plexa_model::RelationshipEnd::source),
            (RelationshipEndLockCommandTitle{TypeCommandsLockAction::lockSourceEnd, std::nullopt}));
  EXPECT_EQ(RelationshipEndLockCommandTitle::default_(plexa_model::RelationshipEnd::target),
            (RelationshipEndLockCommandTitle{TypeCommandsLockAction::lockTargetEnd, std::nullopt}));
}

TEST(CanvasCommandTitlesTest, PreviewFillsEveryPlaceholderOnceAndNeverItsOwnText) {
  const RelationshipEndLockCommandTitle title{TypeCommandsLockAction::unlockTargetEnd, "50%@ off"};
  EXPECT_EQ(title.englishText(), "Unlock Target End (50%@ off)");
  EXPECT_EQ(title.fillingPreview("%@ – %@"), "50%@ off – 50%@ off");
  EXPECT_EQ(title.fillingPreview("no placeholder"), "no placeholder");
  EXPECT_EQ((RelationshipEndLockCommandTitle{TypeCommandsLockAction::lockSourceEnd, std::nullopt}).fillingPreview("a %@ b"), "a  b");
}

TEST(CanvasCommandTitlesTest, IconsNameTheirImages) {
  EXPECT_EQ(imageName(RelationshipEndLockCommandIcon::closedLockAtSource), "lockSourceEnd");
  EXPECT_EQ(imageName(RelationshipEndLockCommandIcon::closedLockAtTarget), "lockTargetEnd");
  EXPECT_EQ(imageName(RelationshipEndLockCommandIcon::openLockAtSource), "unlockSourceEnd");
  EXPECT_EQ(imageName(RelationshipEndLockCommandIcon::openLockAtTarget), "unlockTargetEnd");
}

struct TypeCommandsCaptionPreviewCase {
  const char* name;
  std::string caption;
  std::optional<std::string> preview;
};

TEST(CanvasCommandTitlesTest, CaptionPreviewCutsAfterFifteenUserPerceivedCharacters) {
  std::string accented15;  // "e" with a combining acute accent, 15 times: 30 code points
  for (int i = 0; i < 15; ++i) accented15 += "e\u0301";
  std::string flags16;  // a regional-indicator pair is one character
  for (int i = 0; i < 16; ++i) flags16 += "\U0001F1EB\U0001F1F7";
  std::string flags15;
  for (int i = 0; i < 15; ++i) flags15 += "\U0001F1EB\U0001F1F7";
  const TypeCommandsCaptionPreviewCase cases[] = {
      {"empty", "", std::nullopt},
      {"short", "Start", "Start"},
      {"exactly 15", "abcdefghijklmno", "abcdefghijklmno"},
      {"16", "abcdefghijklmnop", "abcdefghijklmno\u2026"},
      {"15 accented", accented15, accented15},
      {"16 accented", accented15 + "a\u0308", accented15 + "\u2026"},
      {"16 two-byte", "ääääääääääääääää", "äääääääääääääää\u2026"},
      {"16 flags", flags16, flags15 + "\u2026"},
  };
  for (const TypeCommandsCaptionPreviewCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RelationshipEndLockCommandTitle::makeElementCaptionPreview(c.caption), c.preview);
  }
}

TEST(CanvasCommandTitlesTest, CommandSourcesAreHashable) {
  const std::unordered_set<CanvasCommandSource> sources = {
      CanvasCommandSource::toolbar, CanvasCommandSource::toolbarOverflowMenu, CanvasCommandSource::mainMenu,
      CanvasCommandSource::contextMenu, CanvasCommandSource::touchBar, CanvasCommandSource::toolbar};
  EXPECT_EQ(sources.size(), 5u);
}

}  // namespace
}  // namespace plexa_core
