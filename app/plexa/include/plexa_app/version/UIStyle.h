#pragma once

namespace plexa_app {

// The look windows and views choose by. Every supported system takes the modern one.
enum class UIStyle { modern, legacy };

constexpr UIStyle currentUIStyle() { return UIStyle::modern; }

}  // namespace plexa_app
