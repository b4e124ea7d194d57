#pragma once

#include "panewerk/document/Document.h"

namespace plexa_app {

// The document layer's questions in the application's language, its draft name
// "Untitled Diagram" and the file type "*.plexa".
panewerk::DocumentTexts localizedDocumentTexts();

}  // namespace plexa_app
