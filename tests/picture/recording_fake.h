/*
 * Gives tests a drawing surface that paints nothing: each fill and text lands in one list in call
 * order, which a test reads whole or split by kind, comparing entries by value.
 */
#pragma once

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "picture/layout.h"

namespace zelba::testing {

// A surface that keeps every call the drawing makes, empty fills included, and
// measures every character as the same width.
struct Fill {
    Rect rect;
    Colour colour;
    friend bool operator==(const Fill&, const Fill&) = default;
};
struct Text {
    int x, y;
    std::string text;
    int cellHeight;
    friend bool operator==(const Text&, const Text&) = default;
};
using Call = std::variant<Fill, Text>;

// A lone Fill or Text converts to Call, so it prints through here too. Any colour other than
// kBlack prints as white.
inline std::ostream& operator<<(std::ostream& out, const Call& call) {
    if (const auto* f = std::get_if<Fill>(&call)) {
        return out << "Fill(" << f->rect.left << ", " << f->rect.top << ", " << f->rect.right
                   << ", " << f->rect.bottom << (f->colour == kBlack ? ", black)" : ", white)");
    }
    const auto& t = std::get<Text>(call);
    return out << "Text(" << t.x << ", " << t.y << ", \"" << t.text << "\", " << t.cellHeight
               << ")";
}

class CallRecorder : public Surface {
  public:
    explicit CallRecorder(int characterWidth = 10) : characterWidth_(characterWidth) {}

    void FillRect(const Rect& rect, Colour colour) override { calls.push_back(Fill{rect, colour}); }
    void TextOut(int x, int y, std::string_view text, int cellHeight) override {
        // The text is copied because the view may not outlive the call.
        calls.push_back(Text{x, y, std::string(text), cellHeight});
    }
    // Counts bytes and ignores the cell height: at the default width "12345" measures 50, while a
    // character of two UTF-8 bytes measures 20.
    int TextWidth(std::string_view text, int) override {
        return characterWidth_ * static_cast<int>(text.size());
    }

    // Returns copies in call order, so a list taken earlier misses later calls.
    std::vector<Fill> fills() const {
        std::vector<Fill> out;
        for (const auto& c : calls)
            if (const auto* f = std::get_if<Fill>(&c))
                out.push_back(*f);
        return out;
    }
    std::vector<Text> texts() const {
        std::vector<Text> out;
        for (const auto& c : calls)
            if (const auto* t = std::get_if<Text>(&c))
                out.push_back(*t);
        return out;
    }

    std::vector<Call> calls;

  private:
    int characterWidth_;
};

}  // namespace zelba::testing
