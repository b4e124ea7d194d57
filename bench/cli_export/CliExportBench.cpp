// The command-line export in process: a document of about 5,000 objects (rows of elements,
// relationships, labels) read, upgraded when needed, exported as PDF and as PNG through the
// export intent, and thumbnailed at 256 pixels. The same as commands, with peak memory: see
// run-commands beside this file. Run offscreen: QT_QPA_PLATFORM=offscreen ./cli_export_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CliExportDocuments.h"
#include "plexa_cli/intents/ExportDocumentIntentHandler.h"
#include "plexa_thumbnailer/quicklook/QuickLookLoading.h"
#include "support/QtBench.h"

namespace {

const std::vector<std::uint8_t>& rowDocument() {
  static const std::vector<std::uint8_t> bytes = cli_export_bench::documentBytes(cli_export_bench::rowDiagram(5000));
  return bytes;
}

void exportRowDocument(benchmark::State& state, plexa_cli::IntentsExportFormat format) {
  plexa_bench::ensureQtBenchApplication();
  const plexa_cli::ExportDocumentIntent intent{
      plexa_cli::IntentFile{rowDocument(), "rows.plexa", std::string(plexa_cli::documentTypeIdentifier)}, format,
      std::nullopt, std::nullopt};
  std::size_t bytes = 0;
  for (auto _ : state) {
    plexa_cli::ExportDocumentIntentResponse response = plexa_cli::ExportDocumentIntentHandler().handle(intent);
    if (response.code != plexa_cli::ExportDocumentIntentResponseCode::success) {
      state.SkipWithError(response.failureReason.c_str());
      return;
    }
    bytes = response.outputFile->data.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["documentBytes"] = static_cast<double>(rowDocument().size());
}

void BM_ExportIntentPDF(benchmark::State& state) { exportRowDocument(state, plexa_cli::IntentsExportFormat::pdf); }
void BM_ExportIntentPNG(benchmark::State& state) { exportRowDocument(state, plexa_cli::IntentsExportFormat::png); }

void BM_Thumbnail(benchmark::State& state) {
  plexa_bench::ensureQtBenchApplication();
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("cli_export_bench_" + std::to_string(::getpid()) + ".plexa");
  {
    std::ofstream stream(file, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(rowDocument().data()), static_cast<std::streamsize>(rowDocument().size()));
  }
  const std::int64_t size = state.range(0);
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto png = plexa_thumbnailer::loadThumbnailImageForFile(file, {size, size});
    if (!png) {
      state.SkipWithError("the thumbnail failed");
      break;
    }
    bytes = png->size();
  }
  std::filesystem::remove(file);
  state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(BM_ExportIntentPDF)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportIntentPNG)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Thumbnail)->Arg(256)->Unit(benchmark::kMillisecond);
