#pragma once

// The faces the windows are set in, named as on Windows, where the program has always used
// them, and the faces that stand in for them where those are missing (Debian's IPA fonts,
// of the same metrics).
namespace zelba::window_fonts {

inline constexpr char kGothic[] = "ＭＳ ゴシック";     // fixed pitch: the pages and entries
inline constexpr char kPGothic[] = "ＭＳ Ｐゴシック";  // proportional: the windows' own texts
inline constexpr char kGothicStandIn[] = "IPAGothic";
inline constexpr char kPGothicStandIn[] = "IPAPGothic";

}  // namespace zelba::window_fonts
