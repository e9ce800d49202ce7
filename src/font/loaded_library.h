#pragma once

// A shared library opened by its soname at run time (POSIX), and its functions taken by
// name: what lets a call of zelba-cli map a library only when it uses it.
#include <dlfcn.h>

namespace zelba {

// Takes every named function of an open library; Complete() is false when the library or
// one of them is missing.
class LoadedSymbols {
  public:
    explicit LoadedSymbols(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}

    template <typename Function>
    void Take(Function& function, const char* name) {
        function = handle_ != nullptr ? reinterpret_cast<Function>(dlsym(handle_, name)) : nullptr;
        complete_ = complete_ && function != nullptr;
    }
    bool Complete() const { return handle_ != nullptr && complete_; }

  private:
    void* handle_;  // kept open for the life of the process
    bool complete_ = true;
};

}  // namespace zelba
