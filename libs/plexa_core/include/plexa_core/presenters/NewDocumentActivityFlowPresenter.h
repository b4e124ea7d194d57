#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "plexa_model/format/DocumentSerializer.h"
#include "plexa_model/types/Palette.h"

namespace plexa_core {

// Where the palette of a document requested from outside the application comes from: a preset
// by its raw name, or the bytes of a document whose palette is reused.
class NewDocumentActivityPaletteSource {
 public:
  struct Preset {
    std::string name;
  };
  struct TemplateDocument {
    std::vector<std::uint8_t> bytes;
  };

  static NewDocumentActivityPaletteSource preset(std::string name) {
    return NewDocumentActivityPaletteSource(Preset{std::move(name)});
  }
  static NewDocumentActivityPaletteSource templateDocument(std::vector<std::uint8_t> bytes) {
    return NewDocumentActivityPaletteSource(TemplateDocument{std::move(bytes)});
  }

  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&case_);
  }

 private:
  using Case = std::variant<Preset, TemplateDocument>;
  explicit NewDocumentActivityPaletteSource(Case value) : case_(std::move(value)) {}
  Case case_;
};

// Why no palette was made.
class NewDocumentActivityError {
 public:
  struct InvalidPalettePreset {
    std::string name;
    bool operator==(const InvalidPalettePreset&) const = default;
  };
  struct TemplateDocumentDeserializationFailed {
    bool operator==(const TemplateDocumentDeserializationFailed&) const = default;
  };

  static NewDocumentActivityError invalidPalettePreset(std::string name) {
    return NewDocumentActivityError(InvalidPalettePreset{std::move(name)});
  }
  static NewDocumentActivityError templateDocumentDeserializationFailed() {
    return NewDocumentActivityError(TemplateDocumentDeserializationFailed{});
  }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(case_);
  }
  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&case_);
  }

  bool operator==(const NewDocumentActivityError&) const = default;

 private:
  using Case = std::variant<InvalidPalettePreset, TemplateDocumentDeserializationFailed>;
  explicit NewDocumentActivityError(Case value) : case_(std::move(value)) {}
  Case case_;
};

// Turns a request for a new document, handed over by an extension that cannot open windows,
// into a palette for a new document or an error for the application to show. Kept for the
// process; every start is independent. Main thread only: the callbacks run inside `start`.
class NewDocumentActivityFlowPresenter {
 public:
  explicit NewDocumentActivityFlowPresenter(plexa_model::PalettePresetTypeTitles typeTitles)
      : typeTitles_(std::move(typeTitles)) {}

  // Each optional; the application sets them right after construction.
  std::function<void()> wantsCloseOpenPanel;
  std::function<void(const plexa_model::Palette&)> wantsCreateDocumentCallback;
  std::function<void(const NewDocumentActivityError&)> wantsPresentErrorCallback;

  // Makes the palette, closes the Open panel whatever the outcome, then hands on the palette or
  // the error. A preset name must match "universal", "grayscale" or "flowchart" exactly. Template
  // bytes are read by the document serializer, which upgrades older formats and validates the
  // content; a document it cannot read (damaged, too new, not a document) is
  // templateDocumentDeserializationFailed. Only the template's palette is used.
  void start(const NewDocumentActivityPaletteSource& paletteSource);

  // The two halves of `start`, for a caller that tells the requester the outcome in between:
  // the palette or the error, with no callback called; then the callbacks for that outcome.
  using Outcome = std::variant<plexa_model::Palette, NewDocumentActivityError>;
  Outcome makePalette(const NewDocumentActivityPaletteSource& paletteSource);
  void finish(const Outcome& outcome);

  const plexa_model::PalettePresetTypeTitles& typeTitles() const { return typeTitles_; }

 private:
  // Made on first use: most processes never receive such a request.
  const plexa_model::DocumentSerializer& documentSerializer();

  plexa_model::PalettePresetTypeTitles typeTitles_;
  std::unique_ptr<plexa_model::DocumentSerializer> documentSerializer_;
};

}  // namespace plexa_core
