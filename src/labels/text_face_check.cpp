/*
 * Turns a label font's load fault into one sentence for the user, in English or Japanese, or into
 * nothing when the face is loaded. TextFaceRefusal looks at the design first and goes on to
 * FaceRefusal only when there are text lines to print. FaceRefusal words the fault and calls the
 * given reason function just for a file that cannot be read.
 */
#include "labels/text_face_check.h"

#include <cstring>

#include "base/platform_error.h"

namespace zelba {

std::string LibraryReason(int error) {
    return std::strerror(error);
}

std::optional<std::string> FaceRefusal(const LabelFont& font, Language language,
                                       SystemReasonText reason) {
    if (font.Fault() == FaceFault::None)
        return std::nullopt;
    // The Japanese opening stops in mid-sentence, so each ending below has to complete it; the
    // English endings bring their own comma or space.
    const std::string need = Say(language, "the text lines need the face IPA Gothic",
                                 "文字の行には書体 IPA ゴシックが要りますが、");
    const std::string file = "'" + EscapeControlCharacters(font.Path()) + "'";
    switch (font.Fault()) {
        case FaceFault::NotFound:
            return need + Say(language,
                              " (IPAGothic), which fontconfig does not find (Debian's "
                              "fonts-ipafont-gothic has it)",
                              "fontconfig に IPAGothic が見つかりません（Debian の "
                              "fonts-ipafont-gothic にあります）");
        case FaceFault::Unreadable:
            return need +
                   Say(language, ", which cannot be read from " + file + ": ",
                       file + " を読めません: ") +
                   reason(font.ReadError());
        case FaceFault::NotAFont:
            return need + Say(language, ", but " + file + " holds no font FreeType can read",
                              file + " は FreeType で読めるフォントではありません");
        // None has returned at the top; NoFreeType takes the sentence after the switch.
        case FaceFault::NoFreeType:
        case FaceFault::None:
            break;
    }
    return need + Say(language, ", but FreeType, which reads " + file + ", cannot be loaded",
                      file + " を読む FreeType を読み込めません");
}

std::optional<std::string> TextFaceRefusal(const LabelDesign& design, Language language,
                                           SystemReasonText reason) {
    if (design.lines.empty())
        return std::nullopt;
    return FaceRefusal(LabelTextFont(), language, reason);
}

}  // namespace zelba
