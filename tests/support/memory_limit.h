#pragma once

#include <sys/resource.h>

namespace zelba::testing {

// Limits this process (a child forked to run one case) to 512 MB of address space, as a
// small machine has. AddressSanitizer reserves terabytes of address space, so under it
// nothing is limited.
inline void LimitAddressSpace() {
#if !defined(__SANITIZE_ADDRESS__)
    const rlimit limit{512u << 20, 512u << 20};
    setrlimit(RLIMIT_AS, &limit);
#endif
}

}  // namespace zelba::testing
