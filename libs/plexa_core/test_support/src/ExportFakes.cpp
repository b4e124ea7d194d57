#include "plexa_core/test_support/ExportFakes.h"

#include <utility>

#include "plexa_core/presenters/ExportWriter.h"

namespace plexa_core::test_support {

static_assert(ExportWriter<RecordingExportWriter>);

namespace {

void recordRenderOperation(const vellox::RenderOperation& operation, const vellox::Vector& translation,
                           RecordedRenderOperations& recorded) {
  recorded.push_back(RecordedRenderOperation{operation, translation});
  vellox::Vector inner = translation;
  if (const auto* translate = operation.getIf<vellox::RenderOperation::Translate>())
    inner = vellox::Vector(translation.dx + translate->delta.dx, translation.dy + translate->delta.dy);
  for (const vellox::RenderOperation& nested : operation.operations()) recordRenderOperation(nested, inner, recorded);
}

}  // namespace

void RecordingRenderer::render(const vellox::RenderOperation& operation, RecordedRenderOperations& recorded) {
  recordRenderOperation(operation, vellox::Vector(0, 0), recorded);
}

RecordingExportWriter RecordingExportWriter::failing(RecordingExportWriterError error) {
  RecordingExportWriter writer;
  writer.failure_ = std::make_shared<const RecordingExportWriterError>(std::move(error));
  return writer;
}

std::expected<RecordingExportWriter::Output, RecordingExportWriter::Error> RecordingExportWriter::writeScene(
    const ExportScene& scene) const {
  ++*writeCount_;
  if (failure_) return std::unexpected(*failure_);
  RecordedScene recorded{scene.size, {}};
  RecordingRenderer renderer;
  renderer.render(scene.renderOperation, recorded.operations);
  return recorded;
}

}  // namespace plexa_core::test_support
