#pragma once

// The stretch of a route next to an end that moved (the head end): its first one to four
// segments, each running away from the head, with the bends between them as met on that walk.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/routes/RouteEnd.h"
#include "plexa_model/routes/RouteEndAttachmentInfo.h"
#include "plexa_model/routes/RouteEndDefinition.h"
#include "plexa_model/routes/RouteMidPoint.h"
#include "plexa_model/routes/RouteSourceTargetOrdering.h"

namespace plexa_model {

// The route's source-target ordering read with the head end as the source.
enum class RouteSingleEndChangeTrackOrdering : std::uint8_t { same, headBelowTail, headAboveTail };

constexpr std::string_view toString(RouteSingleEndChangeTrackOrdering ordering) {
  switch (ordering) {
    case RouteSingleEndChangeTrackOrdering::same: return "same";
    case RouteSingleEndChangeTrackOrdering::headBelowTail: return "headBelowTail";
    case RouteSingleEndChangeTrackOrdering::headAboveTail: return "headAboveTail";
  }
  return "";
}

constexpr RouteSingleEndChangeTrackOrdering trackOrdering(RouteSourceTargetOrdering ordering, RouteEnd headEnd) {
  RouteSourceTargetOrdering seenFromHead = headEnd == RouteEnd::source ? ordering : flipped(ordering);
  return static_cast<RouteSingleEndChangeTrackOrdering>(seenFromHead);
}

// The ordering of a route built from the head: the raw values agree.
constexpr RouteSourceTargetOrdering sourceTargetOrdering(RouteSingleEndChangeTrackOrdering ordering) {
  return static_cast<RouteSourceTargetOrdering>(ordering);
}

// ---- Where a rebuilt track ends ----

struct RouteSingleEndChangeReconstructionPartialTailDefinition {
  static constexpr std::string_view debugTypeName = "RouteSingleEndChangeReconstructionPartialTailDefinition";

  // Never empty: the rebuilt stretch ends at the first of them; all of them stay.
  std::vector<RouteMidPoint> midPoints;

  bool operator==(const RouteSingleEndChangeReconstructionPartialTailDefinition&) const = default;
  std::string debugDescription() const;
};

class RouteSingleEndChangeReconstructionTailDefinition
    : public TaggedUnion<RouteEndDefinition, RouteSingleEndChangeReconstructionPartialTailDefinition> {
 public:
  // Rebuilt all the way to the tail end, bound as given.
  static RouteSingleEndChangeReconstructionTailDefinition whole(const RouteEndDefinition& tailEnd) {
    return RouteSingleEndChangeReconstructionTailDefinition(tailEnd);
  }
  static RouteSingleEndChangeReconstructionTailDefinition partial(
      RouteSingleEndChangeReconstructionPartialTailDefinition midPoints) {
    return RouteSingleEndChangeReconstructionTailDefinition(std::move(midPoints));
  }

  bool isWhole() const { return is<RouteEndDefinition>(); }
  bool isPartial() const { return is<RouteSingleEndChangeReconstructionPartialTailDefinition>(); }

  // Keeps one more bend before the tail; a whole definition's end is dropped, the route's other
  // end then comes from its definition.
  RouteSingleEndChangeReconstructionTailDefinition prepending(const RouteMidPoint& bend) const;

  std::string_view caseName() const { return isWhole() ? "whole" : "partial"; }
  bool operator==(const RouteSingleEndChangeReconstructionTailDefinition& other) const {
    return sameCaseAndPayload(other);
  }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

// Where a fresh route towards a tail end must end: the middle of the attachment edge facing away
// from the element (an odd edge rounded down) for a fixed end, anywhere on the frame for a
// dynamic one.
RouteEndDefinition tailEndDefinition(const RouteEndAttachmentInfo& attachmentInfo);

// ---- Parts ----

// The only segment of a route without mid points.
struct RouteSingleEndChangeTrackSinglePart {
  static constexpr std::string_view debugTypeName = "RouteSingleEndChangeTrackSinglePart";
  GridSegment segment;
  RouteEndAttachmentInfo headEndAttachmentInfo;
  RouteEndAttachmentInfo tailEndAttachmentInfo;
  bool operator==(const RouteSingleEndChangeTrackSinglePart&) const = default;
  std::string debugDescription() const;
};

// From the head end to the first bend.
struct RouteSingleEndChangeTrackFirstPart {
  static constexpr std::string_view debugTypeName = "RouteSingleEndChangeTrackFirstPart";
  GridSegment segment;
  RouteEndAttachmentInfo headEndAttachmentInfo;
  RouteMidPoint midPointAtEnd;
  bool operator==(const RouteSingleEndChangeTrackFirstPart&) const = default;
  std::string debugDescription() const;
};

// Between two bends.
struct RouteSingleEndChangeTrackMiddlePart {
  static constexpr std::string_view debugTypeName = "RouteSingleEndChangeTrackMiddlePart";
  GridSegment segment;
  RouteMidPoint midPointAtStart;
  RouteMidPoint midPointAtEnd;
  bool operator==(const RouteSingleEndChangeTrackMiddlePart&) const = default;
  std::string debugDescription() const;
};

// From the last bend to the tail end.
struct RouteSingleEndChangeTrackTerminalPart {
  static constexpr std::string_view debugTypeName = "RouteSingleEndChangeTrackTerminalPart";
  GridSegment segment;
  RouteMidPoint midPointAtStart;
  RouteEndAttachmentInfo tailEndAttachmentInfo;
  bool operator==(const RouteSingleEndChangeTrackTerminalPart&) const = default;
  std::string debugDescription() const;
};

// The fourth segment of a track: it reaches the tail end, or the route goes on after it.
class RouteSingleEndChangeTrackLastPart
    : public TaggedUnion<RouteSingleEndChangeTrackTerminalPart, RouteSingleEndChangeTrackMiddlePart> {
 public:
  static RouteSingleEndChangeTrackLastPart terminated(const RouteSingleEndChangeTrackTerminalPart& part) {
    return RouteSingleEndChangeTrackLastPart(part);
  }
  static RouteSingleEndChangeTrackLastPart open(const RouteSingleEndChangeTrackMiddlePart& part) {
    return RouteSingleEndChangeTrackLastPart(part);
  }

  bool isTerminated() const { return is<RouteSingleEndChangeTrackTerminalPart>(); }
  const GridSegment& segment() const {
    return visit([](const auto& part) -> const GridSegment& { return part.segment; });
  }

  std::string_view caseName() const { return isTerminated() ? "terminated" : "open"; }
  bool operator==(const RouteSingleEndChangeTrackLastPart& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

// Every part gives its segment.
template <class Part>
const GridSegment& trackPartSegment(const Part& part) {
  return part.segment;
}
inline const GridSegment& trackPartSegment(const RouteSingleEndChangeTrackLastPart& part) { return part.segment(); }

template <class T>
concept RouteSingleEndChangeTrackPart = std::equality_comparable<T> && requires(const T& part) {
  { trackPartSegment(part) } -> std::same_as<const GridSegment&>;
};

// ---- Tracks ----

struct RouteSingleEndChangeOneSegmentTrack {
  static constexpr std::string_view debugTypeName = "RouteSingleEndChangeOneSegmentTrack";
  RouteSingleEndChangeTrackOrdering ordering;
  RouteSingleEndChangeTrackSinglePart part;

  std::int64_t midPointsCount() const { return 0; }
  RouteSingleEndChangeReconstructionTailDefinition makeTailDefinition() const;
  bool operator==(const RouteSingleEndChangeOneSegmentTrack&) const = default;
  std::string debugDescription() const;
};

struct RouteSingleEndChangeTwoSegmentsTrack {
  static constexpr std::string_view debugTypeName = "RouteSingleEndChangeTwoSegmentsTrack";
  RouteSingleEndChangeTrackOrdering ordering;
  RouteSingleEndChangeTrackFirstPart firstPart;
  RouteSingleEndChangeTrackTerminalPart secondPart;

  std::int64_t midPointsCount() const { return 1; }
  RouteSingleEndChangeReconstructionTailDefinition makeTailDefinition() const;
  bool operator==(const RouteSingleEndChangeTwoSegmentsTrack&) const = default;
  std::string debugDescription() const;
};

struct RouteSingleEndChangeThreeSegmentsTrack {
  static constexpr std::string_view debugTypeName = "RouteSingleEndChangeThreeSegmentsTrack";
  RouteSingleEndChangeTrackOrdering ordering;
  RouteSingleEndChangeTrackFirstPart firstPart;
  RouteSingleEndChangeTrackMiddlePart secondPart;
  RouteSingleEndChangeTrackTerminalPart thirdPart;

  std::int64_t midPointsCount() const { return 2; }
  RouteSingleEndChangeReconstructionTailDefinition makeTailDefinition() const;
  // For a route shaped by hand: keeps the second bend where the new head allows.
  RouteSingleEndChangeReconstructionTailDefinition adjustedTailDefinition(
      const RouteEndDefinition& headEndDefinition) const;
  bool operator==(const RouteSingleEndChangeThreeSegmentsTrack&) const = default;
  std::string debugDescription() const;
};

struct RouteSingleEndChangeFourSegmentsTrack {
  static constexpr std::string_view debugTypeName = "RouteSingleEndChangeFourSegmentsTrack";
  RouteSingleEndChangeTrackOrdering ordering;
  RouteSingleEndChangeTrackFirstPart firstPart;
  RouteSingleEndChangeTrackMiddlePart secondPart;
  RouteSingleEndChangeTrackMiddlePart thirdPart;
  RouteSingleEndChangeTrackLastPart fourthPart;

  // An open fourth part covers the bend at its end too.
  std::int64_t midPointsCount() const { return fourthPart.isTerminated() ? 3 : 4; }
  RouteSingleEndChangeReconstructionTailDefinition makeTailDefinition() const;
  // For a route shaped by hand: keeps the second and third bends where the new head allows.
  RouteSingleEndChangeReconstructionTailDefinition adjustedTailDefinition(
      const RouteEndDefinition& headEndDefinition) const;
  bool operator==(const RouteSingleEndChangeFourSegmentsTrack&) const = default;
  std::string debugDescription() const;
};

template <class T>
concept RouteSingleEndChangeTrackProtocol = std::equality_comparable<T> && requires(const T& track) {
  { track.ordering } -> std::convertible_to<RouteSingleEndChangeTrackOrdering>;
  { track.midPointsCount() } -> std::same_as<std::int64_t>;
  { track.makeTailDefinition() } -> std::same_as<RouteSingleEndChangeReconstructionTailDefinition>;
};

class RouteSingleEndChangeTrack
    : public TaggedUnion<RouteSingleEndChangeOneSegmentTrack, RouteSingleEndChangeTwoSegmentsTrack,
                         RouteSingleEndChangeThreeSegmentsTrack, RouteSingleEndChangeFourSegmentsTrack> {
 public:
  static RouteSingleEndChangeTrack oneSegment(RouteSingleEndChangeOneSegmentTrack track) {
    return RouteSingleEndChangeTrack(std::move(track));
  }
  static RouteSingleEndChangeTrack twoSegments(RouteSingleEndChangeTwoSegmentsTrack track) {
    return RouteSingleEndChangeTrack(std::move(track));
  }
  static RouteSingleEndChangeTrack threeSegments(RouteSingleEndChangeThreeSegmentsTrack track) {
    return RouteSingleEndChangeTrack(std::move(track));
  }
  static RouteSingleEndChangeTrack fourSegments(RouteSingleEndChangeFourSegmentsTrack track) {
    return RouteSingleEndChangeTrack(std::move(track));
  }

  RouteSingleEndChangeTrackOrdering ordering() const {
    return visit([](const auto& track) { return track.ordering; });
  }
  std::int64_t midPointsCount() const {
    return visit([](const auto& track) { return track.midPointsCount(); });
  }
  RouteSingleEndChangeReconstructionTailDefinition makeTailDefinition() const {
    return visit([](const auto& track) { return track.makeTailDefinition(); });
  }

  bool operator==(const RouteSingleEndChangeTrack& other) const { return sameCaseAndPayload(other); }
  // The payload's text.
  std::string debugDescription() const {
    return visit([](const auto& track) { return track.debugDescription(); });
  }

 private:
  using TaggedUnion::TaggedUnion;
};

static_assert(RouteSingleEndChangeTrackProtocol<RouteSingleEndChangeOneSegmentTrack> &&
              RouteSingleEndChangeTrackProtocol<RouteSingleEndChangeTwoSegmentsTrack> &&
              RouteSingleEndChangeTrackProtocol<RouteSingleEndChangeThreeSegmentsTrack> &&
              RouteSingleEndChangeTrackProtocol<RouteSingleEndChangeFourSegmentsTrack>);
static_assert(RouteSingleEndChangeTrackPart<RouteSingleEndChangeTrackSinglePart> &&
              RouteSingleEndChangeTrackPart<RouteSingleEndChangeTrackFirstPart> &&
              RouteSingleEndChangeTrackPart<RouteSingleEndChangeTrackMiddlePart> &&
              RouteSingleEndChangeTrackPart<RouteSingleEndChangeTrackTerminalPart> &&
              RouteSingleEndChangeTrackPart<RouteSingleEndChangeTrackLastPart>);

}  // namespace plexa_model
