#pragma once

#include <expected>
#include <memory>
#include <utility>
#include <variant>

#include "plexa_core/presenters/ExportOptions.h"
#include "plexa_core/presenters/ExportScene.h"
#include "plexa_core/presenters/ExportWriter.h"
#include "plexa_core/services/ObjectStrings.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/DiagramError.h"
#include "plexa_model/themes/ThemeValues.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// Makes the picture of a whole diagram, without a store, a window or a view: the canvas objects
// the editor draws (nothing selected, no interaction), at the options' scale, cropped to the
// diagram's extent grown by the margin, over the theme's canvas colour or a clear background and
// the dot grid when asked. Keeps nothing between scenes.
class ExportSceneBuilder {
 public:
  // A null measurer stops the program.
  explicit ExportSceneBuilder(std::shared_ptr<const vellox::TextMeasurer> textMeasurer);

  // The diagram's error when its canvas content cannot be built (a missing type, attachment or
  // relationship): a picture without the objects would pass for a faithful one.
  std::expected<ExportScene, plexa_model::DiagramError> buildScene(const plexa_model::Diagram& diagram,
                                                                  const ObjectStrings& objectStrings,
                                                                  const plexa_model::ThemeValues& themeValues,
                                                                  const ExportOptions& options) const;

  const std::shared_ptr<const vellox::TextMeasurer>& textMeasurer() const { return textMeasurer_; }

 private:
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer_;
};

// Why an export gave no output: the diagram's canvas content could not be built, or the writer
// failed (its error exactly as it came).
template <class WriterError>
class ExportError {
 public:
  static ExportError content(plexa_model::DiagramError error) {
    return ExportError(Storage(std::in_place_index<0>, std::move(error)));
  }
  static ExportError writer(WriterError error) { return ExportError(Storage(std::in_place_index<1>, std::move(error))); }

  bool isContentError() const { return storage_.index() == 0; }
  bool isWriterError() const { return storage_.index() == 1; }
  // Asking for the other case stops the program.
  const plexa_model::DiagramError& contentError() const {
    if (!isContentError()) toolwerk::fatalError__impossibleCase();
    return std::get<0>(storage_);
  }
  const WriterError& writerError() const {
    if (!isWriterError()) toolwerk::fatalError__impossibleCase();
    return std::get<1>(storage_);
  }

  bool operator==(const ExportError&) const = default;

 private:
  // By index, so that a writer whose error is a DiagramError stays apart.
  using Storage = std::variant<plexa_model::DiagramError, WriterError>;
  explicit ExportError(Storage storage) : storage_(std::move(storage)) {}

  Storage storage_;
};

// The one road from a diagram to a file's contents, for the application, the clipboard and the
// command-line tools: builds the scene, then hands it to the writer on the caller's thread.
template <ExportWriter Writer>
class Exporter {
 public:
  using Output = typename Writer::Output;
  using Error = ExportError<typename Writer::Error>;

  // A null measurer stops the program.
  Exporter(Writer writer, std::shared_ptr<const vellox::TextMeasurer> textMeasurer)
      : writer_(std::move(writer)), sceneBuilder_(std::move(textMeasurer)) {}

  // `themeValues` are the colours of the theme to draw with (the document's, or the loaded
  // content's). The writer's error comes back unchanged; a diagram whose canvas content cannot
  // be built is not handed to the writer.
  std::expected<Output, Error> export_(const plexa_model::Diagram& diagram, const ObjectStrings& objectStrings,
                                       const plexa_model::ThemeValues& themeValues,
                                       const ExportOptions& options) const {
    std::expected<ExportScene, plexa_model::DiagramError> scene =
        sceneBuilder_.buildScene(diagram, objectStrings, themeValues, options);
    if (!scene) return std::unexpected(Error::content(std::move(scene.error())));
    auto written = writer_.writeScene(*scene);
    if (!written) return std::unexpected(Error::writer(std::move(written.error())));
    return std::move(*written);
  }

  const Writer& writer() const { return writer_; }
  const std::shared_ptr<const vellox::TextMeasurer>& textMeasurer() const { return sceneBuilder_.textMeasurer(); }

 private:
  // A writer may keep a drawing device between writes; the exporter itself has no state.
  mutable Writer writer_;
  ExportSceneBuilder sceneBuilder_;
};

}  // namespace plexa_core
