#pragma once

// The symbol font's caches as the tests change them: a line of a genuine cache replaced,
// to make one that is wrong in exactly one way.

#include <sys/stat.h>

#include <string>

namespace zelba::testing {

// The text with its line number `line` (from 0) replaced, or every line from `line` on.
inline std::string LineReplaced(const std::string& text, int line, const std::string& by) {
    std::size_t at = 0;
    for (int skipped = 0; skipped < line; ++skipped)
        at = text.find('\n', at) + 1;
    return text.substr(0, at) + by + text.substr(text.find('\n', at));
}

// symbol-font-metrics with its line of proportions (units per em, ascent and cell per
// em) replaced.
inline std::string WithProportions(const std::string& metrics, const std::string& line) {
    return LineReplaced(metrics, 3, line);
}

// symbol-font-metrics with every one of its 256 advances replaced.
inline std::string WithAdvances(const std::string& metrics, const std::string& advance) {
    std::size_t at = 0;
    for (int skipped = 0; skipped < 4; ++skipped)
        at = metrics.find('\n', at) + 1;
    std::string text = metrics.substr(0, at);
    for (int c = 0; c < 256; ++c)
        text += advance + (c % 16 == 15 ? '\n' : ' ');
    return text;
}

// The font file's stamp as the caches write it: face 0, size, modification time.
inline std::string StampOf(const std::string& font) {
    struct stat status {};
    if (stat(font.c_str(), &status) != 0)
        return "-";
    return "0 " + std::to_string(status.st_size) + ' ' +
           std::to_string(static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL +
                          status.st_mtim.tv_nsec);
}

// A cache (symbol-font or symbol-font-metrics) that names another font file, with that
// file's stamp, and keeps the rest as it was.
inline std::string NamingFont(const std::string& cache, const std::string& font) {
    return LineReplaced(LineReplaced(cache, 1, font), 2, StampOf(font));
}

}  // namespace zelba::testing
