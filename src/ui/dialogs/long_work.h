#pragma once

#include "platform/progress.h"

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QWidget;

namespace merxly::ui::dialogs {

namespace detail {
void runOnWorkerThread(QWidget* parent, const std::function<void(platform::Progress&)>& work);
} // namespace detail

// Runs long work on a worker thread while the progress window is shown
// modally over parent, and returns the work's result once it has ended.
// Call it on the GUI thread. The work reports to the window through the
// Progress it is given (from its own thread; the window is updated on the
// GUI thread) and sees Cancel there. While it runs, platform::interaction()
// hands every message and question to the GUI thread, so the work may ask
// the user. Whatever the work throws is thrown again here.
template <typename Work>
auto runWithProgress(QWidget* parent, Work&& work)
    -> std::invoke_result_t<Work&, platform::Progress&> {
    using Result = std::invoke_result_t<Work&, platform::Progress&>;
    if constexpr (std::is_void_v<Result>) {
        detail::runOnWorkerThread(parent, [&](platform::Progress& progress) { work(progress); });
    } else {
        std::optional<Result> result;
        detail::runOnWorkerThread(
            parent, [&](platform::Progress& progress) { result.emplace(work(progress)); });
        return std::move(*result);
    }
}

} // namespace merxly::ui::dialogs
