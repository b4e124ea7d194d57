#include "plexa_app/services/PrintErrorCapturer.h"

#include <cxxabi.h>
#include <unistd.h>

#include <cstdlib>
#include <typeinfo>

#include "plexa_app/logging/ApplicationLogSink.h"
#include "plexa_model/diagram/DiagramError.h"
#include "plexa_model/format/DocumentSerializer.h"
#include "records/serializer/RecordTreeSerializationError.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_app {
namespace {

std::string demangledErrorTypeName(const std::type_info* type) {
  if (!type) return "unknown error";
  int status = 0;
  char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type->name();
  std::free(demangled);
  return name;
}

// The wrappers of the document format carry their case in the underlying error.
template <class Error>
std::string capturedSystemErrorText(const Error& error) {
  if constexpr (toolwerk::HasDebugDescription<Error>)
    return error.debugDescription();
  else
    return std::string(Error::debugTypeName) + "(" + error.underlyingError.debugDescription() + ")";
}

std::shared_ptr<logging::LogSink> sharedApplicationErrorSink() {
  static std::shared_ptr<logging::LogSink> sink =
      std::make_shared<ApplicationLogSink>(ApplicationLogSink::defaultLogFile(), STDERR_FILENO);
  return sink;
}

}  // namespace

PrintErrorCapturer::PrintErrorCapturer() : PrintErrorCapturer(sharedApplicationErrorSink()) {}

PrintErrorCapturer::PrintErrorCapturer(std::shared_ptr<logging::LogSink> sink) : sink_(std::move(sink)) {}

std::string PrintErrorCapturer::describe(const std::exception_ptr& error) {
  if (!error) return "no error";
  try {
    std::rethrow_exception(error);
  } catch (const plexa_model::DocumentDeserializationError& e) {
    return capturedSystemErrorText(e);
  } catch (const plexa_model::DocumentSerializationError& e) {
    return capturedSystemErrorText(e);
  } catch (const plexa_model::DiagramError& e) {
    return capturedSystemErrorText(e);
  } catch (const records::RecordTreeDeserializationError& e) {
    return capturedSystemErrorText(e);
  } catch (const records::RecordTreeSerializationError& e) {
    return capturedSystemErrorText(e);
  } catch (const std::exception& e) {
    return demangledErrorTypeName(&typeid(e)) + ": " + e.what();
  } catch (...) {
    return demangledErrorTypeName(abi::__cxa_current_exception_type());
  }
}

void PrintErrorCapturer::captureError(std::exception_ptr error) {
  try {
    std::string line = describe(error);
    line += '\n';
    sink_->write(line);
  } catch (...) {
    // Reporting an error must not raise another one in the action that failed.
  }
}

}  // namespace plexa_app
