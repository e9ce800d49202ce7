#include "cli/grade_command.h"

#include <cstdio>

#include "base/utf8.h"
#include "base/whole_number.h"
#include "cli/cli_language.h"
#include "cli/cli_words.h"
#include "cli/error_messages.h"
#include "grade/png_reader.h"
#include "grade/print_grade.h"

namespace zelba::cli {

namespace {

// Printers' resolutions run from 72 to a few thousand dots per inch; the form bounds the
// digits, the command refuses 0.
constexpr WholeNumberForm kDpiForm{.maxDigits = 5, .minimum = 0, .maximum = 99999};
constexpr double kMillimetresPerInch = 25.4;

constexpr Parameter kParameters[] = {Parameter::Decode,         Parameter::Rmin,
                                     Parameter::SymbolContrast, Parameter::MinimumEdgeContrast,
                                     Parameter::Modulation,     Parameter::Defects,
                                     Parameter::Decodability,   Parameter::QuietZones};

// The parameters' names in Japanese as JIS X 0520 (the Japanese ISO/IEC 15416) gives them.
std::string LabelOf(Parameter parameter) {
    static constexpr std::string_view japanese[] = {
        "デコード",         "最小反射率", "シンボルコントラスト", "最小エッジコントラスト",
        "モジュレーション", "欠陥",       "デコーダビリティ",     "クワイエットゾーン"};
    return Say(ParameterName(parameter), japanese[std::size_t(parameter)]);
}

// The terminal cells a text takes: a Japanese character takes two.
std::size_t Cells(const std::string& text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        width += length >= 3 ? 2 : 1;
        i += length;
    }
    return width;
}

std::string Spaces(const std::string& text, std::size_t cells) {
    return std::string(Cells(text) < cells ? cells - Cells(text) : 1, ' ');
}

// Printed as the C locale prints, which zelba-cli never leaves.
std::string Fixed(double value, int decimals) {
    char text[352];  // the longest double in fixed form, with its decimals
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::string(text, length > 0 ? std::size_t(length) : 0);
}

// Reflectances in per cent with one decimal, ratios with two.
std::string ValueText(Parameter parameter, double value) {
    if (parameter == Parameter::Decode) {
        return value > 0 ? Say("pass", "合格") : Say("fail", "不合格");
    }
    return ParameterUnit(parameter) == "%" ? Fixed(value, 1) + " %" : Fixed(value, 2);
}

// Why a file cannot be graded, in Japanese; the English is the error's own text.
std::string JapaneseReason(const PngReadError& e) {
    const std::string start = "'" + e.path + "' を読めません";
    switch (e.cause) {
        case PngReadError::Cause::NotRegularFile: {
            static constexpr std::pair<std::string_view, std::string_view> kinds[] = {
                {"folder", "フォルダ"},
                {"FIFO", " FIFO "},
                {"device", "デバイス"},
                {"socket", "ソケット"}};
            std::string_view kind = e.reason;
            for (const auto& [english, japanese] : kinds) {
                if (e.reason == english) {
                    kind = japanese;
                }
            }
            return start + ": 通常のファイルではなく" + std::string(kind) + "です";
        }
        case PngReadError::Cause::TooLargeFile:
            return start + ": ファイルが " + std::to_string(e.size) +
                   " バイトで、採点できるピクチャに要る " + std::to_string(kLargestPngFileBytes) +
                   " バイトを超えます";
        case PngReadError::Cause::TooLargePicture:
            return start + ": ピクチャが " + std::to_string(e.width) + " × " +
                   std::to_string(e.height) + " ピクセルで、採点できる大きさ（" +
                   std::to_string(kLargestGradedPixels) + " ピクセル、1 行 " +
                   std::to_string(kWidestGradedPicture) + " ピクセル）を超えます";
        case PngReadError::Cause::NotPng:
            return start + ": PNG として読めません（libpng: " + e.reason + "）";
        case PngReadError::Cause::Unreadable:
            return start + ": " + (e.error != 0 ? SystemReason(e.error) : e.reason);
    }
    return start;
}

// A JSON string (RFC 8259) of any bytes, always valid UTF-8: quotes, backslashes and
// controls escaped, and DEL and U+2028 and U+2029 too (line ends to JavaScript); each byte
// that is no part of a well-formed UTF-8 character becomes \ufffd, the replacement
// character. Other UTF-8 is kept as it is.
std::string JsonString(std::string_view text) {
    std::string quoted = "\"";
    const auto escape = [&](unsigned code) {
        char escaped[16];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
        quoted += escaped;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            quoted += '\\';
            quoted += text[i++];
        } else if (byte < 0x20 || byte == 0x7f) {
            escape(byte);
            ++i;
        } else if (byte < 0x80) {
            quoted += text[i++];
        } else if (const std::size_t length = WellFormedUtf8Length(text.substr(i)); length == 0) {
            escape(0xfffd);
            ++i;
        } else {
            const std::string_view character = text.substr(i, length);
            if (character == "\u2028" || character == "\u2029") {
                escape(character == "\u2028" ? 0x2028 : 0x2029);
            } else {
                quoted += character;
            }
            i += length;
        }
    }
    return quoted + '"';
}

std::string JsonParameters(const auto& gradeOf) {
    std::string json = "{";
    for (const Parameter p : kParameters) {
        const ParameterGrade g = gradeOf(p);
        if (json.size() > 1) {
            json += ", ";
        }
        json += JsonString(ParameterName(p));
        json +=
            ": {\"value\": " + Fixed(g.value, 4) + ", \"grade\": " + std::to_string(g.grade) + "}";
    }
    return json + "}";
}

void PrintJson(const GradeRequest& request, const PrintGrade& grade, double dpi, std::string& out) {
    out += "{\n  \"file\": " + JsonString(request.path) + ",\n";
    out += "  \"symbology\": " +
           (grade.symbology ? JsonString(SymbologyName(*grade.symbology)) : "null") + ",\n";
    out += "  \"digits\": " + JsonString(grade.digits) + ",\n";
    out += "  \"module_dots\": " + Fixed(grade.modulePixels, 3) + ",\n";
    if (dpi > 0) {
        out += "  \"dpi\": " + Fixed(dpi, 1) +
               ",\n  \"module_mm\": " + Fixed(grade.modulePixels * kMillimetresPerInch / dpi, 4) +
               ",\n";
    }
    out += "  \"parameters\": " + JsonParameters([&](Parameter p) { return grade.Worst(p); }) +
           ",\n  \"lines\": [\n";
    for (std::size_t i = 0; i < grade.lines.size(); ++i) {
        const ScanLineGrade& line = grade.lines[i];
        out += "    {\"row\": " + std::to_string(line.row) +
               ", \"decoded\": " + JsonString(line.decoded) +
               ", \"grade\": " + std::to_string(line.grade) +
               ", \"parameters\": " + JsonParameters([&](Parameter p) { return line[p]; }) + "}" +
               (i + 1 < grade.lines.size() ? ",\n" : "\n");
    }
    out += "  ],\n  \"grade\": " + Fixed(grade.grade, 1) + ",\n  \"letter\": \"" + grade.letter +
           "\"\n}\n";
}

void PrintText(const PrintGrade& grade, double dpi, std::string& out) {
    out += Say("Symbology: ", "シンボル体系: ") +
           (grade.symbology ? std::string(SymbologyName(*grade.symbology)) + " " + grade.digits
                            : Say("not decoded", "読み取れません")) +
           '\n';
    if (grade.modulePixels > 0) {
        const std::string dots = Fixed(grade.modulePixels, 2);
        if (dpi > 0) {
            const std::string mm = Fixed(grade.modulePixels * kMillimetresPerInch / dpi, 3);
            const std::string at = Fixed(dpi, 0);
            out += Say("Module: " + dots + " dots (" + mm + " mm at " + at + " dpi)",
                       "モジュール: " + dots + " ドット（" + at + " dpi で " + mm + " mm）");
        } else {
            out += Say("Module: " + dots + " dots", "モジュール: " + dots + " ドット");
        }
        out += '\n';
    }
    for (const Parameter p : kParameters) {
        const ParameterGrade g = grade.Worst(p);
        const std::string label = LabelOf(p);
        const std::string value = ValueText(p, g.value);
        out += label + Spaces(label, 24) + Spaces(value, 9) + value + "  " +
               std::to_string(g.grade) + '\n';
    }
    out += Say("Grade: ", "評価: ") + Fixed(grade.grade, 1) + " (" + grade.letter + ")\n";
}

}  // namespace

GradeRequest ParseGradeArguments(std::span<const std::string_view> args) {
    GradeRequest request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        if (word == "--json") {
            request.json = true;
        } else if (word == "--dpi") {
            if (i + 1 >= args.size()) {
                throw UsageError(Say("--dpi needs a resolution in dots per inch",
                                     "--dpi には解像度 (dpi) を指定します"));
            }
            const auto dpi = ParseWholeNumber(args[++i], kDpiForm);
            if (!dpi || *dpi < 1) {
                throw UsageError(
                    Say("--dpi must be a whole number from 1 to 99999, got '" +
                            std::string(args[i]) + "'",
                        "--dpi は 1 から 99999 までの整数です（'" + std::string(args[i]) + "'）"));
            }
            request.dotsPerInch = static_cast<int>(*dpi);
        } else if (word.starts_with("-") && word.size() > 1) {
            throw UnknownOption(word);
        } else if (request.path.empty()) {
            request.path = word;
        } else {
            throw UsageError(Say("grade takes one FILE", "grade にはファイルを 1 つ指定します"));
        }
    }
    if (request.path.empty()) {
        throw UsageError(Say("grade takes FILE (a PNG)", "grade にはファイル (PNG) を指定します"));
    }
    return request;
}

int RunGrade(const GradeRequest& request, std::string& out) {
    GreyPicture picture;
    try {
        picture = ReadGreyPng(request.path);
    } catch (const PngReadError& e) {
        WriteErrorLine("zelba-cli: " + Say(e.what(), JapaneseReason(e)));
        return kExitFailure;
    }
    const PrintGrade grade = GradePrint(picture.raster);
    if (!grade.found) {
        WriteErrorLine("zelba-cli: " + Say("no symbol found in '" + request.path + "'",
                                           "'" + request.path + "' にシンボルが見つかりません"));
        return kExitFailure;
    }
    const double dpi = request.dotsPerInch > 0 ? request.dotsPerInch : picture.dotsPerInch;
    if (request.json) {
        PrintJson(request, grade, dpi, out);
    } else {
        PrintText(grade, dpi, out);
    }
    return kExitOk;
}

}  // namespace zelba::cli
