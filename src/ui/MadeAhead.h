#pragma once
// A value the start-up makes on another thread while the main thread does
// other work, for the main thread to take once. The work is handed out as a
// function to run on that thread; when it never runs (the thread was not
// started) or fails, taking gives nothing and the caller makes the value
// itself, as it would without the work ahead.

#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace ui {

template <class T> class MadeAhead {
public:
    // The work that makes the value with make; whatever was made ahead
    // before is forgotten.
    std::function<void()> work(std::function<T()> make) {
        auto task = std::make_shared<std::packaged_task<T()>>(std::move(make));
        result = task->get_future();
        return [task] { (*task)(); };
    }

    // The value, once its work has run (waited for when it is under way);
    // nothing when no work was handed out, the value was taken already, the
    // work was dropped unrun or it failed.
    std::optional<T> take() {
        if (!result.valid())
            return std::nullopt;
        try {
            return result.get();
        } catch (...) {
            return std::nullopt;
        }
    }

    // Whether work was handed out and its value not taken yet.
    bool pending() const { return result.valid(); }

private:
    std::future<T> result;
};

} // namespace ui
