#pragma once

// A renderer and an export writer that record what they are asked to draw, so that pictures
// can be checked without a drawing back end.

#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <vector>

#include "plexa_core/presenters/ExportScene.h"
#include "vellox/geometry/Size.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/RenderOperation.h"
#include "vellox/scene/Renderer.h"

namespace plexa_core::test_support {

// One operation as the renderer met it, with the sum of the translations around it.
struct RecordedRenderOperation {
  vellox::RenderOperation operation;
  vellox::Vector translation;
};

using RecordedRenderOperations = std::vector<RecordedRenderOperation>;

// Records every operation, grouping ones included, depth first: a group comes before what it
// holds.
class RecordingRenderer final : public vellox::Renderer<RecordedRenderOperations> {
 public:
  using vellox::Renderer<RecordedRenderOperations>::render;
  void render(const vellox::RenderOperation& operation, RecordedRenderOperations& recorded) override;
};

// The picture a recording writer was handed.
struct RecordedScene {
  vellox::Size size;
  RecordedRenderOperations operations;
};

struct RecordingExportWriterError {
  std::string reason;
  bool operator==(const RecordingExportWriterError&) const = default;
};

// Renders each scene through a RecordingRenderer, or fails with the error it was given. Copies
// share the count of scenes written.
class RecordingExportWriter {
 public:
  using Output = RecordedScene;
  using Error = RecordingExportWriterError;

  RecordingExportWriter() = default;
  static RecordingExportWriter failing(RecordingExportWriterError error);

  std::expected<Output, Error> writeScene(const ExportScene& scene) const;

  // Scenes handed to this writer or a copy of it, failed writes included.
  std::int64_t writeCount() const { return *writeCount_; }

 private:
  std::shared_ptr<std::int64_t> writeCount_ = std::make_shared<std::int64_t>(0);
  std::shared_ptr<const RecordingExportWriterError> failure_;
};

}  // namespace plexa_core::test_support
