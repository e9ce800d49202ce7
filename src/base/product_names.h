#pragma once

// The product's names, each stated once: the title the windows and the error box show,
// and the organisation and application that name the per-user store (the key
// "Software\Quorvik" and its section "Zelba").
namespace zelba::product {

inline constexpr char kTitle[] = "ラミスタ Version 0.2";
inline constexpr char kOrganisation[] = "Quorvik";
inline constexpr char kApplication[] = "Zelba";

}  // namespace zelba::product
