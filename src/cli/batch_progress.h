#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace zelba::cli {

// The progress bar on a terminal: lines done (of all, when the list is a file), the
// rate and the time left. Redrawn at most ten times a second.
class Progress {
  public:
    Progress(bool shown, std::optional<std::uint64_t> total)
        : shown_(shown), total_(total), start_(Clock::now()) {}

    // Redraws the bar with so many lines done, unless it was drawn less than a tenth of
    // a second ago (now: at once).
    void Show(std::uint64_t done, bool now = false);
    // Takes the bar off its line, so that a message or the end starts on a clean one.
    void Clear();

  private:
    using Clock = std::chrono::steady_clock;
    bool shown_;
    std::optional<std::uint64_t> total_;
    Clock::time_point start_;
    Clock::time_point lastDrawn_{};
    bool drawn_ = false;
};

}  // namespace zelba::cli
