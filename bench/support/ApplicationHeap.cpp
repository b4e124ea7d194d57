// Linked into every benchmark: what they measure is the application's work, under the heap
// policy the application sets when it starts.
#include "basewerk/ProcessHeap.h"

namespace {

const bool applicationHeapPolicy = (basewerk::keepHeapForRepeatedEdits(), true);

}  // namespace
