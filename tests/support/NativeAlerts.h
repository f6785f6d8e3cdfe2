#pragma once
// The phone's alerts as a test reads and answers them: the oldest waiting one is the one on screen.
#include <cstddef>

#include "engine/platform/NativeDialogs.h"

namespace testing_support {

/// The alert on screen, or nullptr.
inline const engine::platform::PendingDialog* ShownAlert() {
    return engine::platform::NativeDialogs::Get().front();
}
/// Presses button `index` of the alert on screen (0 the positive or only one, 1 the negative).
inline bool AnswerAlert(std::size_t index) {
    return engine::platform::NativeDialogs::Get().AnswerFront(index);
}

}  // namespace testing_support
