#pragma once

#include <thread>

namespace zelba {

// fontconfig's configuration, which Qt's font database loads when the window asks for its
// first face: the reading of its files, some 3 ms of the start and the most of the font
// database's own, is done on a thread of its own while the application object connects to
// the display, and Qt finds the configuration loaded. Where Qt reads no fontconfig
// (Windows) nothing is loaded. Made before the application object: it applies the user's
// locale first, as the application object does at its start.
class FontConfigurationLoad {
  public:
    FontConfigurationLoad();  // starts the load
    ~FontConfigurationLoad() { wait(); }
    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;

    // The load done: before the locale changes, and before the first face is asked for
    // (Qt, asking at the same time, would read the files a second time).
    void wait() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

  private:
    std::thread thread_;
};

}  // namespace zelba
