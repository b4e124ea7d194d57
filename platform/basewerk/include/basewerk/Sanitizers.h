#pragma once

namespace basewerk {

// Whether the program is built with a sanitizer (address, thread or memory), which brings an
// allocator of its own and checks the process at its usual end.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool builtWithSanitizers = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
inline constexpr bool builtWithSanitizers = true;
#else
inline constexpr bool builtWithSanitizers = false;
#endif
#else
inline constexpr bool builtWithSanitizers = false;
#endif

}  // namespace basewerk
