/*
 * Draws one status line on stderr and redraws it in place. Show works out rate, share and time
 * left from the count it is given and the time since construction, and Clear erases the line only
 * if one is standing. The two share drawn_, so messages printed between draws must be preceded by
 * Clear.
 */
#include "cli/batch_progress.h"

#include <algorithm>
#include <cstdio>

#include "cli/cli_language.h"

namespace zelba::cli {

void Progress::Show(std::uint64_t done, bool now) {
    if (!shown_)
        return;
    const auto time = Clock::now();
    if (!now && time - lastDrawn_ < std::chrono::milliseconds(100))
        return;
    // Only real draws move this time; skipped calls leave it, so frequent calls cannot postpone
    // the next draw.
    lastDrawn_ = time;
    const double seconds = std::chrono::duration<double>(time - start_).count();
    const double rate = seconds > 0 ? double(done) / seconds : 0;
    char text[160];
    if (total_ && *total_ > 0) {
        constexpr int kWidth = 30;
        const double part = std::min(1.0, double(done) / double(*total_));
        const int filled = int(part * kWidth);
        // Capping done at the total keeps the unsigned subtraction from wrapping. With 50 of 200
        // lines done at 10 a second, 7 of 30 cells fill, and 150 / 10 gives 0:15 left.
        const long left = rate > 0 ? long(double(*total_ - std::min(done, *total_)) / rate) : 0;
        const bool ja = RunLanguage() == Language::Japanese;
        std::snprintf(text, sizeof text,
                      ja ? "\r[%.*s%.*s] %3d%% %llu/%llu 行  %.0f/秒  残り %ld:%02ld\x1b[K"
                         : "\r[%.*s%.*s] %3d%% %llu/%llu lines  %.0f/s  %ld:%02ld left\x1b[K",
                      filled, "##############################", kWidth - filled,
                      "------------------------------", int(part * 100),
                      static_cast<unsigned long long>(done),
                      static_cast<unsigned long long>(*total_), rate, left / 60, left % 60);
    } else {
        std::snprintf(text, sizeof text,
                      RunLanguage() == Language::Japanese ? "\r%llu 行  %.0f/秒\x1b[K"
                                                          : "\r%llu lines  %.0f/s\x1b[K",
                      static_cast<unsigned long long>(done), rate);
    }
    std::fputs(text, stderr);
    std::fflush(stderr);
    drawn_ = true;
}

void Progress::Clear() {
    if (drawn_) {
        std::fputs("\r\x1b[K", stderr);
        drawn_ = false;
    }
}

}  // namespace zelba::cli
