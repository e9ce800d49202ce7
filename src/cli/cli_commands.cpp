#include "cli/cli_commands.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <vector>

#include "base/platform_error.h"
#include "cli/batch_run.h"
#include "cli/cli_language.h"
#include "cli/draw_command.h"
#include "cli/grade_command.h"
#include "cli/publication_arguments.h"
#include "cli/publication_draw.h"
#include "encoding/code_digits.h"
#include "encoding/encoders.h"
#include "encoding/whole_code.h"

namespace zelba::cli {

namespace {

constexpr std::string_view kUsage =
    "Usage: zelba-cli COMMAND KIND DIGITS [OPTIONS]\n"
    "       zelba-cli COMMAND --help\n"
    "\n"
    "Commands:\n"
    "  check KIND DIGITS     print the symbol's digits, check digit included\n"
    "  check jan13 DIGITS --addon ADDON\n"
    "  check magazine --code 5DIGITS --issue 2DIGITS --year DIGIT --price YEN\n"
    "  check book --isbn ISBN --c-code 4DIGITS --price YEN|open\n"
    "                        print each symbol's digits on a line, its add-on after a\n"
    "                        space (2 or 5 digits)\n"
    "  pattern KIND DIGITS   print the bar pattern (element widths, bar first)\n"
    "  draw KIND DIGITS -o FILE [--rate PERCENT] [--bwr UM] [--dpi N] [--marks]\n"
    "       [--set FIELD=VALUE]...\n"
    "                        write the symbol's picture; the format follows FILE's\n"
    "                        extension: .emf, .svg, .png or .pdf (a page of the\n"
    "                        picture's physical size). A warning goes to stderr when\n"
    "                        the picture's raster does not read back as the symbol\n"
    "  draw jan13 DIGITS --addon ADDON -o FILE [--addon-gap 7-12] [OPTIONS]\n"
    "  draw magazine --code … --price YEN -o FILE [--addon-gap 7-12] [OPTIONS]\n"
    "  draw book --isbn … --price YEN|open -o FILE [--tier-gap 0-30] [OPTIONS]\n"
    "                        the JAN-13 with its add-on, the magazine's or the book's\n"
    "                        symbols in one picture, drawn with the jan13 options;\n"
    "                        the gaps count modules (defaults 7 and 4)\n"
    "  batch [KIND] [-i FILE] -o DIR [--format svg|emf|png|pdf] [--rate PERCENT]\n"
    "        [--bwr UM] [--dpi N] [--marks] [--set FIELD=VALUE]... [--jobs N]\n"
    "        [--report FILE.csv]\n"
    "                        write one picture per line of FILE (or of standard\n"
    "                        input) into DIR, as DIR/NAME.svg or DIR/SYMBOLDIGITS.svg;\n"
    "                        --report writes a CSV of every line: line, name, digits,\n"
    "                        file, read-back, ISO/IEC 15416 grade and letter, the use\n"
    "                        rules broken, the refusal\n"
    "  grade FILE.png [--dpi N] [--json]\n"
    "                        grade the symbol in a PNG (a scan of a print, or one of\n"
    "                        ours) as ISO/IEC 15416 does: each parameter's worst value\n"
    "                        over 10 scan lines and its grade 0-4, then the symbol's\n"
    "                        grade (the lines' mean) and its letter A-F. --dpi gives\n"
    "                        the module in mm (default: the file's own resolution)\n"
    "\n"
    "KIND is jan13, jan8, itf14 or itf16, in any case. DIGITS are the digits typed for\n"
    "the kind (12 for jan13, 7 for jan8, 13 for itf14, 14 for itf16 after its fixed\n"
    "leading 0) or the symbol's digits with the check digit (13, 8, 14, 16), which must\n"
    "be right. Full-width digits are read as digits; spaces and hyphens between digits\n"
    "are dropped.\n"
    "\n"
    "draw starts from the kind's factory options. --rate sets the magnification\n"
    "(CopyRate, percent). --set sets one option by its field name, as a whole number\n"
    "within the range the window's spinner gives it (flags 0 or 1):\n"
    "  jan13, jan8:  Bh LMg RMg TMg BMg Fh Gp CopyRate RBtn Char Head Bwr Dpi Marks\n"
    "  itf14, itf16: Bh LMg RMg TMg BMg Fh Gp CopyRate Fr FrW Mg Char Bwr Dpi\n"
    "Bh, the margins and FrW count modules (2 drawing units); Fh and Gp count drawing\n"
    "units (pixels at 100 %). RBtn 1 is the standard JAN layout, 0 the aligned one;\n"
    "Char 1 leaves the text out; Head 1 puts T (jan13) or F (jan8) before the text;\n"
    "Fr 1 draws the ITF frame.\n"
    "For print: --bwr UM (Bwr, 0-200) narrows every bar by UM micrometres about its\n"
    "centre, the spaces widening as much (refused when the narrowest bar would keep\n"
    "less than half a module). --dpi N (Dpi, 0-2400, 0 none) makes the picture for a\n"
    "printer of N dots per inch: the module at the magnification is rounded to whole\n"
    "dots (ITF to an even number, so that its wide bars are whole dots too), which\n"
    "changes the magnification a little (at 300 dpi the 6.25 dots of 100 % become 6,\n"
    "0.508 mm, as at 96 %); the reduction is whole dots, the PNG has N x N pixels to\n"
    "the inch and says so.\n"
    "--marks (Marks 1, jan13 and jan8) adds the quiet-zone marks: > after a jan13\n"
    "(after its add-on when it has one), < and > around a jan8.\n"
    "\n"
    "batch reads UTF-8 lines (LF or CRLF, with or without a byte-order mark); blank\n"
    "lines and lines starting with # are skipped. A line is DIGITS (of KIND) or\n"
    "KIND,DIGITS[,NAME], fields quoted as in CSV when needed; a jan13's DIGITS may end in\n"
    "+ADDON, and book,ISBN,CCODE,PRICE[,NAME] and magazine,CODE,ISSUE,YEAR,PRICE[,NAME]\n"
    "are lines too. Without KIND, --set applies to the kinds that have the field.\n"
    "A bad line or a name used before is\n"
    "reported as FILE:LINE: message and skipped; the others are written, each file\n"
    "whole. The format defaults to svg; --jobs sets the threads (default: one per\n"
    "core), and the files and messages are the same for any number.\n"
    "Exit status: 0 all written (grade: graded), 1 a line refused or a file not\n"
    "written (grade: no symbol found or the file unreadable), 2 bad arguments\n"
    "(nothing written).\n"
    "\n"
    "Messages are Japanese when the locale is (LC_ALL, LC_MESSAGES or LANG ja_*),\n"
    "otherwise English.\n";

constexpr std::string_view kUsageJapanese =
    "使い方: zelba-cli コマンド 種類 数字 [オプション]\n"
    "        zelba-cli コマンド --help\n"
    "\n"
    "コマンド:\n"
    "  check 種類 数字       チェックデジットを含むシンボルの数字を表示する\n"
    "  check jan13 数字 --addon アドオン\n"
    "  check magazine --code 雑誌コード5桁 --issue 月号2桁 --year 年1桁 --price 本体価格\n"
    "  check book --isbn ISBN --c-code Cコード4桁 --price 本体価格|open\n"
    "                        シンボルごとに 1 行で数字を表示し、アドオン (2 桁か 5 桁) は\n"
    "                        空白に続けて同じ行に表示する\n"
    "  pattern 種類 数字     バーのパターン (バーから始まる各エレメントの幅) を表示する\n"
    "  draw 種類 数字 -o ファイル [--rate 倍率] [--bwr µm] [--dpi N] [--marks]\n"
    "       [--set 項目=値]...\n"
    "                        バーコードの画像を書く。形式はファイルの拡張子 .emf、.svg、\n"
    "                        .png、.pdf (画像の実寸の 1 ページ) で決まる。画像のラスタが\n"
    "                        シンボルとして読み取れないときは標準エラーに警告を出す\n"
    "  draw jan13 数字 --addon アドオン -o ファイル [--addon-gap 7-12] [オプション]\n"
    "  draw magazine --code … --price 本体価格 -o ファイル [--addon-gap 7-12] [オプション]\n"
    "  draw book --isbn … --price 本体価格|open -o ファイル [--tier-gap 0-30] [オプション]\n"
    "                        アドオンつきの JAN、雑誌、書籍のシンボルを 1 枚の画像に\n"
    "                        jan13 のオプションで描く。間隔はモジュール単位 (既定は 7 と 4)\n"
    "  batch [種類] [-i ファイル] -o フォルダ [--format svg|emf|png|pdf] [--rate 倍率]\n"
    "        [--bwr µm] [--dpi N] [--marks] [--set 項目=値]... [--jobs N]\n"
    "        [--report ファイル.csv]\n"
    "                        ファイル (または標準入力) の 1 行ごとに 1 枚の画像を\n"
    "                        フォルダ/名前.svg またはフォルダ/シンボルの数字.svg に書く。\n"
    "                        --report は各行の 行番号、名前、数字、ファイル、読み取り、\n"
    "                        ISO/IEC 15416 の評価と等級、破った用途の規則、拒否の理由を\n"
    "                        CSV に書く\n"
    "  grade ファイル.png [--dpi N] [--json]\n"
    "                        PNG (印刷物のスキャンまたは本プログラムの画像) のシンボルを\n"
    "                        ISO/IEC 15416 のとおりに評価する。10 本の走査線での各項目の\n"
    "                        最悪値と評価 0～4、続いてシンボルの評価 (走査線の平均) と\n"
    "                        その等級 A～F を表示する。--dpi はモジュールを mm で示す\n"
    "                        ための解像度 (既定はファイル自身の解像度)\n"
    "\n"
    "種類は jan13、jan8、itf14、itf16 (大文字・小文字を問わない)。数字はその種類で入力する\n"
    "数字 (jan13 は 12 桁、jan8 は 7 桁、itf14 は 13 桁、itf16 は固定の先頭の 0 に続く 14 桁)、\n"
    "またはチェックデジットを含むシンボルの数字 (13、8、14、16 桁。チェックデジットは確か\n"
    "められる)。全角数字も数字として読み、数字の間の空白とハイフンは取り除く。\n"
    "\n"
    "draw はその種類の初期値から始める。--rate は倍率 (CopyRate、％) を決める。--set は\n"
    "項目名で 1 つのオプションを整数で決める。範囲はウィンドウのスピンボタンと同じ\n"
    "(フラグは 0 か 1):\n"
    "  jan13, jan8:  Bh LMg RMg TMg BMg Fh Gp CopyRate RBtn Char Head Bwr Dpi Marks\n"
    "  itf14, itf16: Bh LMg RMg TMg BMg Fh Gp CopyRate Fr FrW Mg Char Bwr Dpi\n"
    "Bh、マージン、FrW はモジュール単位 (2 描画単位)、Fh と Gp は描画単位 (100 % のとき\n"
    "ピクセル)。RBtn 1 は JAN の標準のレイアウト、0 はバーを揃えるレイアウト。Char 1 は\n"
    "文字なし。Head 1 は文字の前に T (jan13) または F (jan8) をつける。Fr 1 は ITF の枠。\n"
    "印刷向け: --bwr µm (Bwr、0～200) はすべてのバーをその中心について µm だけ細くし、\n"
    "スペースを同じだけ広げる (いちばん細いバーがモジュールの半分を下回るときは拒否)。\n"
    "--dpi N (Dpi、0～2400、0 はなし) は N dpi のプリンタ向けの画像にする。倍率での\n"
    "モジュールを整数ドットに丸める (ITF は広いバーも整数ドットになるよう偶数に) ので\n"
    "倍率が少し変わる (300 dpi では 100 % の 6.25 ドットが 6 ドット、0.508 mm、96 % 相当\n"
    "になる)。縮小もドット単位になり、PNG は 1 インチ N ピクセルでその解像度を記す。\n"
    "--marks (Marks 1、jan13 と jan8) はクワイエットゾーン記号をつける: jan13 の後\n"
    "(アドオンがあればその後) に > を、jan8 の前後に < と > を。\n"
    "\n"
    "batch は UTF-8 の行を読む (LF または CRLF、BOM はあってもなくてもよい)。空行と # で\n"
    "始まる行は読み飛ばす。1 行は 数字 (種類の) か 種類,数字[,名前] で、必要なら CSV の\n"
    "ように引用符で囲む。jan13 の数字には +アドオン をつけてよい。book,ISBN,Cコード,\n"
    "本体価格[,名前] と magazine,雑誌コード,月号,年,本体価格[,名前] の行も書ける。\n"
    "種類を指定しないときは、--set はその項目を持つ種類に効く。\n"
    "誤りのある行とすでに使われた名前は ファイル:行: メッセージ として報告して飛ばし、\n"
    "ほかの行はそれぞれ完全なファイルとして書く。形式の既定は svg。--jobs はスレッドの数\n"
    "(既定はコアごとに 1 つ) で、ファイルとメッセージはその数によらず同じ。\n"
    "終了ステータス: 0 すべて書いた (grade: 評価した)、1 拒否した行か書けなかったファイルが\n"
    "ある (grade: シンボルが見つからないかファイルが読めない)、2 引数の誤り (何も書かない)。\n"
    "\n"
    "メッセージはロケールが日本語 (LC_ALL、LC_MESSAGES または LANG が ja_*) のとき日本語、\n"
    "それ以外では英語。\n";

// check KIND DIGITS [--addon DIGITS] (jan13), or check magazine|book with the code's
// values: one line per symbol, its add-on after a space.
int Check(std::span<const std::string_view> args, std::ostream& out) {
    if (!args.empty()) {
        if (const auto publication = PublicationKindFromName(args[0])) {
            const PublicationWords words = SplitPublicationWords(*publication, args.subspan(1));
            if (!words.rest.empty()) {
                throw UnexpectedWord(words.rest[0]);
            }
            out << SymbolLinesText(ReadPublicationCode(words).symbols());
            return kExitOk;
        }
    }
    std::vector<std::string_view> positional;
    std::string addOn;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--addon") {
            if (i + 1 >= args.size()) {
                throw NeedsValue("--addon");
            }
            addOn = ParseAddOn(args[++i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) {
        throw TakesKindAndDigits("check");
    }
    const SymbolKind kind = ParseKind(positional[0]);
    const std::string codeDigits = ParseCode(kind, positional[1]);
    if (!addOn.empty() && kind != SymbolKind::J) {
        throw OnlyJan13TakesAddOn();
    }
    out << SymbolLinesText({{SymbolDigits(kind, codeDigits), addOn}});
    return kExitOk;
}

std::string PatternCommand(SymbolKind kind, const std::string& codeDigits) {
    return EncodeSymbol(kind, codeDigits);
}

}  // namespace

int Run(std::span<const std::string_view> args, std::ostream& out) {
    if (args.empty()) {
        throw UsageError(Say("no command given (try --help)",
                             "コマンドがありません（--help で使い方を表示します）"));
    }
    const std::string_view command = args[0];
    const auto asksForHelp = [](std::string_view word) { return word == "--help" || word == "-h"; };
    const bool known = command == "check" || command == "pattern" || command == "draw" ||
                       command == "batch" || command == "grade";
    // Every command answers --help, wherever it stands among the command's words.
    if (asksForHelp(command) || command == "help" ||
        (known && std::any_of(args.begin() + 1, args.end(), asksForHelp))) {
        out << (RunLanguage() == Language::Japanese ? kUsageJapanese : kUsage);
        return kExitOk;
    }
    if (command == "draw") {
        if (IsPublicationDraw(args.subspan(1))) {
            DrawPublicationPicture(ParsePublicationDrawArguments(args.subspan(1)));
            return kExitOk;
        }
        Draw(ParseDrawArguments(args.subspan(1)));
        return kExitOk;
    }
    if (command == "batch") {
        return RunBatch(ParseBatchArguments(args.subspan(1)));
    }
    if (command == "check") {
        return Check(args.subspan(1), out);
    }
    if (command == "grade") {
        return RunGrade(ParseGradeArguments(args.subspan(1)), out);
    }
    using Handler = std::string (*)(SymbolKind, const std::string&);
    Handler handler = nullptr;
    if (command == "pattern") {
        handler = PatternCommand;
    } else {
        throw UsageError(Say(
            "unknown command '" + std::string(command) + "' (try --help)",
            "コマンド '" + std::string(command) + "' はありません（--help で使い方を表示します）"));
    }
    if (args.size() != 3) {
        throw TakesKindAndDigits(command);
    }
    const SymbolKind kind = ParseKind(args[1]);
    const std::string codeDigits = ParseCode(kind, args[2]);
    out << handler(kind, codeDigits) << '\n';
    return kExitOk;
}

}  // namespace zelba::cli
