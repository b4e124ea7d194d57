#include <cstdio>
#include <cstdlib>

#include "store/Reducers.h"

namespace store::detail {

void storeFatalError(const char* message) {
  std::fputs(message, stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  std::abort();
}

}  // namespace store::detail
