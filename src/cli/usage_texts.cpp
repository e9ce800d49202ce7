// zelba-cli's help: the whole page, and each command's own, in English and Japanese.
#include "cli/usage_texts.h"

namespace zelba::cli {

namespace {

// Fixed text that does not follow the code: a changed range, default or field name has to be
// edited here, in the Japanese twin and in the command's own page. The adjacent literals join into
// one string, and each needs its own \n, or two lines run together. In the dpi example a module is
// 2 drawing units, pixels at 96 dpi, so at 300 dpi it is 2 × 300 / 96 = 6.25 dots; rounded to 6 it
// measures 6 × 25.4 / 300 = 0.508 mm, and 6 / 6.25 gives the 96 %.
constexpr std::string_view kWholePage =
    "Usage: zelba-cli COMMAND KIND DIGITS [OPTIONS]\n"
    "       zelba-cli COMMAND --help      (or zelba-cli help COMMAND) that command's usage\n"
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

// Has to change together with kWholePage, since nothing compares the two. Columns are aligned by
// display width, where a Japanese character takes two cells: the line for check takes 17 cells and
// 7 spaces of padding, the English one 19 and 5, so that both descriptions start after 24 cells.
// Byte length is no guide to this, because a kanji is three bytes in UTF-8.
constexpr std::string_view kWholePageJapanese =
    "使い方: zelba-cli コマンド 種類 数字 [オプション]\n"
    "        zelba-cli コマンド --help   (または zelba-cli help コマンド) そのコマンドの使い方\n"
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

// Each command's page: its synopsis, its options and an example or two.
constexpr std::string_view kCheck =
    "Usage: zelba-cli check KIND DIGITS\n"
    "       zelba-cli check jan13 DIGITS --addon ADDON\n"
    "       zelba-cli check magazine --code 5DIGITS --issue 2DIGITS --year DIGIT --price YEN\n"
    "       zelba-cli check book --isbn ISBN --c-code 4DIGITS --price YEN|open\n"
    "\n"
    "Prints the symbol's digits, check digit included, one line per symbol; an add-on\n"
    "(2 or 5 digits) follows its symbol after a space.\n"
    "KIND is jan13, jan8, itf14 or itf16, in any case. DIGITS are the digits typed for the\n"
    "kind (12, 7, 13, 14) or the symbol's with a right check digit (13, 8, 14, 16);\n"
    "full-width digits are read as digits, spaces and hyphens between digits dropped.\n"
    "\n"
    "Examples:\n"
    "  zelba-cli check itf14 1123456789012           # 11234567890125\n"
    "  zelba-cli check book --isbn 4-06-123456-0 --c-code 0093 --price 1500\n";

// The magazine synopsis is split over two literals, the first ending in a space and no \n, so that
// it stays one line of output. The first example can be checked by hand: the 13 digits, weighted
// 3, 1, 3 and so on from the left, give 3 × 23 + 26 = 95, and a check digit of 5 brings that to
// 100. The ISBN's weighted sum is 165 = 15 × 11, so its last 0 is right for the other nine digits.
constexpr std::string_view kCheckJapanese =
    "使い方: zelba-cli check 種類 数字\n"
    "        zelba-cli check jan13 数字 --addon アドオン\n"
    "        zelba-cli check magazine --code 雑誌コード5桁 --issue 月号2桁 --year 年1桁 --price "
    "本体価格\n"
    "        zelba-cli check book --isbn ISBN --c-code Cコード4桁 --price 本体価格|open\n"
    "\n"
    "チェックデジットを含むシンボルの数字を、シンボルごとに 1 行で表示する。アドオン (2 桁か\n"
    "5 桁) は空白に続けて同じ行に表示する。\n"
    "種類は jan13、jan8、itf14、itf16 (大文字・小文字を問わない)。数字はその種類で入力する\n"
    "数字 (12、7、13、14 桁) か、正しいチェックデジットを含むシンボルの数字 (13、8、14、16 桁)。\n"
    "全角数字も数字として読み、数字の間の空白とハイフンは取り除く。\n"
    "\n"
    "例:\n"
    "  zelba-cli check itf14 1123456789012           # 11234567890125\n"
    "  zelba-cli check book --isbn 4-06-123456-0 --c-code 0093 --price 1500\n";

// DIGITS are explained only by pointing to check, so the check page must keep their lengths. The
// example types 7 digits, whose check digit is 0 (3 × 16 + 12 = 60), which makes 12345670. A JAN-8
// has 43 bars and spaces over 67 modules, so at 2 units a module its widths add up to 134.
constexpr std::string_view kPattern =
    "Usage: zelba-cli pattern KIND DIGITS\n"
    "\n"
    "Prints the symbol's bar pattern: the width of every element, bar first, in drawing\n"
    "units (a JAN module is 2, an ITF narrow element 2 and wide 5), guards included.\n"
    "KIND is jan13, jan8, itf14 or itf16; DIGITS as for check.\n"
    "\n"
    "Example:\n"
    "  zelba-cli pattern jan8 1234567\n";

// ITF's wide element is 2.5 times its narrow one, and 2 and 5 are the smallest whole numbers with
// that ratio. With a JAN module also at 2, a JAN element four modules wide is given as 8.
constexpr std::string_view kPatternJapanese =
    "使い方: zelba-cli pattern 種類 数字\n"
    "\n"
    "シンボルのバーのパターン (ガードを含め、バーから始まる各エレメントの幅を描画単位で。\n"
    "JAN のモジュールは 2、ITF の細いエレメントは 2、太いエレメントは 5) を表示する。\n"
    "種類は jan13、jan8、itf14、itf16。数字は check と同じ。\n"
    "\n"
    "例:\n"
    "  zelba-cli pattern jan8 1234567\n";

// This page gives --rate's range, 10-500, which the whole page leaves out; the whole page in turn
// explains RBtn, Char and Head and when --bwr is refused. The batch page sends its reader here for
// the drawing options, so a range removed here is lost to batch too. The example digits are typed
// without check digits: 490123456789 has 12 and becomes 4901234567894, and 1490123456789 has 13
// and becomes 14901234567891.
constexpr std::string_view kDraw =
    "Usage: zelba-cli draw KIND DIGITS -o FILE [OPTIONS]\n"
    "       zelba-cli draw jan13 DIGITS --addon ADDON -o FILE [--addon-gap 7-12] [OPTIONS]\n"
    "       zelba-cli draw magazine --code … --issue … --year … --price YEN -o FILE\n"
    "                  [--addon-gap 7-12] [OPTIONS]\n"
    "       zelba-cli draw book --isbn … --c-code … --price YEN|open -o FILE\n"
    "                  [--tier-gap 0-30] [OPTIONS]\n"
    "\n"
    "Writes the symbol's picture, starting from the kind's factory options; the format\n"
    "follows FILE's extension: .emf, .svg, .png or .pdf (a page of the picture's physical\n"
    "size). A warning goes to stderr when the picture's raster does not read back as the\n"
    "symbol, or when it breaks a rule of the kind's use. Books and magazines are drawn\n"
    "with the jan13 options; the gaps count modules (defaults 7 and 4).\n"
    "\n"
    "Options:\n"
    "  -o FILE              the picture to write\n"
    "  --rate PERCENT       the magnification (CopyRate, 10-500)\n"
    "  --bwr UM             narrow every bar by UM micrometres (Bwr, 0-200)\n"
    "  --dpi N              for a printer of N dots per inch (Dpi, 0-2400, 0 none)\n"
    "  --marks              the quiet-zone marks (Marks 1, jan13 and jan8)\n"
    "  --set FIELD=VALUE    one option by its field name, as a whole number:\n"
    "      jan13, jan8:  Bh LMg RMg TMg BMg Fh Gp CopyRate RBtn Char Head Bwr Dpi Marks\n"
    "      itf14, itf16: Bh LMg RMg TMg BMg Fh Gp CopyRate Fr FrW Mg Char Bwr Dpi\n"
    "\n"
    "Examples:\n"
    "  zelba-cli draw jan13 490123456789 -o code.svg\n"
    "  zelba-cli draw itf14 1490123456789 -o c.png --rate 200 --set Fr=0\n"
    "  zelba-cli draw magazine --code 12345 --issue 06 --year 6 --price 580 -o m.pdf\n";

// The jan13 add-on synopsis is again two literals forming one line, so the first must keep its
// closing space and gain no \n. Option names, field names and the example commands stay in ASCII,
// the same as in kDraw, because they are what the user types; only the placeholders are
// translated. Ranges are written with a full-width ～ in the prose but with a plain hyphen in the
// synopses.
constexpr std::string_view kDrawJapanese =
    "使い方: zelba-cli draw 種類 数字 -o ファイル [オプション]\n"
    "        zelba-cli draw jan13 数字 --addon アドオン -o ファイル [--addon-gap 7-12] "
    "[オプション]\n"
    "        zelba-cli draw magazine --code … --issue … --year … --price 本体価格 -o ファイル\n"
    "                   [--addon-gap 7-12] [オプション]\n"
    "        zelba-cli draw book --isbn … --c-code … --price 本体価格|open -o ファイル\n"
    "                   [--tier-gap 0-30] [オプション]\n"
    "\n"
    "その種類の初期値から始めてバーコードの画像を書く。形式はファイルの拡張子 .emf、.svg、\n"
    ".png、.pdf (画像の実寸の 1 ページ) で決まる。画像のラスタがシンボルとして読み取れない\n"
    "とき、または種類の用途の規則を破るときは標準エラーに警告を出す。書籍と雑誌は jan13 の\n"
    "オプションで描く。間隔はモジュール単位 (既定は 7 と 4)。\n"
    "\n"
    "オプション:\n"
    "  -o ファイル          書く画像\n"
    "  --rate 倍率          倍率 (CopyRate、10～500)\n"
    "  --bwr µm             すべてのバーを µm だけ細くする (Bwr、0～200)\n"
    "  --dpi N              N dpi のプリンタ向けにする (Dpi、0～2400、0 はなし)\n"
    "  --marks              クワイエットゾーン記号をつける (Marks 1、jan13 と jan8)\n"
    "  --set 項目=値        項目名で 1 つのオプションを整数で決める:\n"
    "      jan13, jan8:  Bh LMg RMg TMg BMg Fh Gp CopyRate RBtn Char Head Bwr Dpi Marks\n"
    "      itf14, itf16: Bh LMg RMg TMg BMg Fh Gp CopyRate Fr FrW Mg Char Bwr Dpi\n"
    "\n"
    "例:\n"
    "  zelba-cli draw jan13 490123456789 -o code.svg\n"
    "  zelba-cli draw itf14 1490123456789 -o c.png --rate 200 --set Fr=0\n"
    "  zelba-cli draw magazine --code 12345 --issue 06 --year 6 --price 580 -o m.pdf\n";

// A line without NAME takes its file name from the symbol's digits, check digit included, so
// jan13,490123456789 goes to 4901234567894.svg. A line of bare DIGITS states no kind and therefore
// needs KIND on the command line. Field quoting, the UTF-8 input with or without a byte-order
// mark, and the refusal of a name used before are described only in the whole page.
constexpr std::string_view kBatch =
    "Usage: zelba-cli batch [KIND] [-i FILE] -o DIR [OPTIONS]\n"
    "\n"
    "Writes one picture per line of FILE (or of standard input) into DIR, as DIR/NAME.svg\n"
    "or DIR/SYMBOLDIGITS.svg. A line is DIGITS (of KIND) or KIND,DIGITS[,NAME]; a jan13's\n"
    "DIGITS may end in +ADDON, and book,ISBN,CCODE,PRICE[,NAME] and\n"
    "magazine,CODE,ISSUE,YEAR,PRICE[,NAME] are lines too. Blank lines and lines starting\n"
    "with # are skipped; a bad line is reported as FILE:LINE: message and skipped.\n"
    "\n"
    "Options:\n"
    "  -i FILE                the list (- or none: standard input)\n"
    "  -o DIR                 the folder of the pictures, made when missing\n"
    "  --format svg|emf|png|pdf   the pictures' format (default svg)\n"
    "  --rate PERCENT, --bwr UM, --dpi N, --marks, --set FIELD=VALUE   as for draw;\n"
    "                         without KIND, --set applies to the kinds that have the field\n"
    "  --jobs N               the threads (default: one per core)\n"
    "  --report FILE.csv      a CSV of every line: line, name, digits, file, read-back,\n"
    "                         ISO/IEC 15416 grade and letter, the use rules broken, the refusal\n"
    "Exit status: 0 all written, 1 a line refused or a file not written, 2 bad arguments.\n"
    "\n"
    "Examples:\n"
    "  zelba-cli batch jan13 -i codes.txt -o out/\n"
    "  zelba-cli batch -i list.csv -o out --format pdf --report out.csv\n";

// Status 1 does not mean an empty folder: the good lines' pictures are written and only the
// refused or failed ones are lacking, while 2 stands for arguments refused before anything is
// written. The note on --set without a kind is the short form of BuildKindOptions' rule, by which
// a kind lacking the field is passed over and the setting is refused only when no kind or page
// takes it.
constexpr std::string_view kBatchJapanese =
    "使い方: zelba-cli batch [種類] [-i ファイル] -o フォルダ [オプション]\n"
    "\n"
    "ファイル (または標準入力) の 1 行ごとに 1 枚の画像をフォルダ/名前.svg または\n"
    "フォルダ/シンボルの数字.svg に書く。1 行は 数字 (種類の) か 種類,数字[,名前]。jan13 の\n"
    "数字には +アドオン をつけてよく、book,ISBN,Cコード,本体価格[,名前] と\n"
    "magazine,雑誌コード,月号,年,本体価格[,名前] の行も書ける。空行と # で始まる行は読み\n"
    "飛ばす。誤りのある行は ファイル:行: メッセージ として報告して飛ばす。\n"
    "\n"
    "オプション:\n"
    "  -i ファイル            一覧 (- または指定なしで標準入力)\n"
    "  -o フォルダ            画像を書くフォルダ (なければ作る)\n"
    "  --format svg|emf|png|pdf   画像の形式 (既定は svg)\n"
    "  --rate 倍率、--bwr µm、--dpi N、--marks、--set 項目=値   draw と同じ。\n"
    "                         種類を指定しないときは、--set はその項目を持つ種類に効く\n"
    "  --jobs N               スレッドの数 (既定はコアごとに 1 つ)\n"
    "  --report ファイル.csv  各行の 行番号、名前、数字、ファイル、読み取り、ISO/IEC 15416 の\n"
    "                         評価と等級、破った用途の規則、拒否の理由を CSV に書く\n"
    "終了ステータス: 0 すべて書いた、1 拒否した行か書けなかったファイルがある、2 引数の誤り。\n"
    "\n"
    "例:\n"
    "  zelba-cli batch jan13 -i codes.txt -o out/\n"
    "  zelba-cli batch -i list.csv -o out --format pdf --report out.csv\n";

// The page names two summaries because they can differ: a parameter shows its worst value over the
// 10 lines, while the symbol's grade is the mean of the lines. With nine lines at 4 and one at 0,
// the parameter that failed shows 0 although the symbol gets 36 / 10 = 3.6. What --json adds is
// said here and not in the whole page, which only lists the flag.
constexpr std::string_view kGrade =
    "Usage: zelba-cli grade FILE.png [--dpi N] [--json]\n"
    "\n"
    "Grades the symbol in a PNG (a scan of a print, or one of ours) as ISO/IEC 15416 does:\n"
    "each parameter's worst value over 10 scan lines and its grade 0-4, then the symbol's\n"
    "grade (the lines' mean) and its letter A-F.\n"
    "\n"
    "Options:\n"
    "  --dpi N     the resolution that gives the module in mm (default: the file's own)\n"
    "  --json      the grade as JSON, every scan line included\n"
    "Exit status: 0 graded, 1 no symbol found or the file unreadable, 2 bad arguments.\n"
    "\n"
    "Examples:\n"
    "  zelba-cli grade scan.png --dpi 600\n"
    "  zelba-cli grade code.png --json\n";

// --dpi turns pixels into millimetres: a module 10 pixels wide in a 600 dpi scan is 10 × 25.4 /
// 600 = 0.423 mm, but at 300 dpi it would be 0.847 mm. Without the option the figure rests on the
// resolution recorded in the PNG.
constexpr std::string_view kGradeJapanese =
    "使い方: zelba-cli grade ファイル.png [--dpi N] [--json]\n"
    "\n"
    "PNG (印刷物のスキャンまたは本プログラムの画像) のシンボルを ISO/IEC 15416 のとおりに\n"
    "評価する。10 本の走査線での各項目の最悪値と評価 0～4、続いてシンボルの評価 (走査線の\n"
    "平均) とその等級 A～F を表示する。\n"
    "\n"
    "オプション:\n"
    "  --dpi N     モジュールを mm で示すための解像度 (既定はファイル自身の解像度)\n"
    "  --json      走査線ごとの値も含めて JSON で表示する\n"
    "終了ステータス: 0 評価した、1 シンボルが見つからないかファイルが読めない、2 引数の誤り。\n"
    "\n"
    "例:\n"
    "  zelba-cli grade scan.png --dpi 600\n"
    "  zelba-cli grade code.png --json\n";

// Holds views and owns nothing; they refer to string literals, which live as long as the program.
// All three fields have the same type, so a row with its languages swapped would still compile.
struct CommandUsage {
    // Compared byte for byte with the word asked for, so Draw does not match draw.
    std::string_view command;
    // Also the text for any language value other than Japanese.
    std::string_view english;
    std::string_view japanese;
};

// Both lookups below read this table, so a new row makes a command known and gives it a page at
// once; the whole pages list the commands separately. Each command has one row, since a search
// stops at the first match.
constexpr CommandUsage kCommandUsages[] = {
    {"check", kCheck, kCheckJapanese}, {"pattern", kPattern, kPatternJapanese},
    {"draw", kDraw, kDrawJapanese},    {"batch", kBatch, kBatchJapanese},
    {"grade", kGrade, kGradeJapanese},
};

}  // namespace

// Lets a caller tell a command with its own page from any other word, which CommandUsageText does
// not reveal because it answers both with a text. An empty word gives false.
bool IsCommand(std::string_view word) {
    for (const CommandUsage& usage : kCommandUsages) {
        if (usage.command == word)
            return true;
    }
    return false;
}

// The view refers to static text, so a caller may keep it without copying.
std::string_view WholeUsage(Language language) {
    return language == Language::Japanese ? kWholePageJapanese : kWholePage;
}

// Never fails or returns an empty page: a word without a row, the empty one included, gets the
// whole page in the same language. With "grade" and Japanese it returns kGradeJapanese, with
// "help" and Japanese kWholePageJapanese.
std::string_view CommandUsageText(std::string_view command, Language language) {
    for (const CommandUsage& usage : kCommandUsages) {
        if (usage.command == command)
            return language == Language::Japanese ? usage.japanese : usage.english;
    }
    return WholeUsage(language);
}

}  // namespace zelba::cli
