// The raster against the vector from 10 to 500 %: for each kind and layout, wherever
// librsvg's rendering of the picture's SVG is read by a decoder (ZXingReader without
// downscaling, zbarimg), that decoder reads the PNG of the same picture too. Every rate
// up to 160 %, where modules are one to three pixels and reading is hardest, then every
// fifth. All pictures of a kind are decoded by one run of each decoder, and the runs
// share the machine's cores.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>
#include <thread>

#include "encoding/code_digits.h"
#include "encoding/encoders.h"
#include "render/svg_writer.h"
#include "render_qt/qt_picture.h"

namespace zelba {
namespace {

std::vector<int> SampledRates() {
    std::vector<int> rates;
    for (int rate = 10; rate <= 500; rate += rate < 160 ? 1 : 5)
        rates.push_back(rate);
    return rates;
}

struct Variant {
    const char* name;
    SymbolKind kind;
    const char* code;
    bool flag;                // JAN: the standard layout (RBtn); ITF: the frame (Fr)
    const char* zxingFormat;  // ZXingReader -format
    const char* zbarSymbology;
};

const Variant kVariants[] = {
    {"jan13_standard", SymbolKind::J, "000491234567890", true, "EAN-13", "ean13"},
    {"jan13_aligned", SymbolKind::J, "000491234567890", false, "EAN-13", "ean13"},
    {"jan8_standard", SymbolKind::S, "000000004901234", true, "EAN-8", "ean8"},
    {"jan8_aligned", SymbolKind::S, "000000004901234", false, "EAN-8", "ean8"},
    {"itf14_frame", SymbolKind::I, "001491234567890", true, "ITF", "i25"},
    {"itf14_no_frame", SymbolKind::I, "001491234567890", false, "ITF", "i25"},
    {"itf16_frame", SymbolKind::E, "012345678901234", true, "ITF", "i25"},
    {"itf16_no_frame", SymbolKind::E, "012345678901234", false, "ITF", "i25"},
};

int Workers() {
    return int(std::max(1u, std::min(std::thread::hardware_concurrency(), 4u)));
}

// Runs the commands, as many at once as there are workers; returns each one's output.
std::vector<QString> RunAll(const std::vector<QStringList>& commands) {
    std::vector<QString> outputs(commands.size());
    std::vector<std::unique_ptr<QProcess>> running;
    std::vector<std::size_t> indexes;
    std::size_t next = 0;
    while (next < commands.size() || !running.empty()) {
        while (next < commands.size() && int(running.size()) < Workers()) {
            auto process = std::make_unique<QProcess>();
            process->setProcessChannelMode(QProcess::MergedChannels);
            process->start(commands[next].front(), commands[next].mid(1));
            running.push_back(std::move(process));
            indexes.push_back(next++);
        }
        running.front()->waitForFinished(-1);
        outputs[indexes.front()] = QString::fromUtf8(running.front()->readAll());
        running.erase(running.begin());
        indexes.erase(indexes.begin());
    }
    return outputs;
}

// The files' numbers (their rate) that a decoder read as the expected text.
using Reads = std::set<int>;

int RateOf(const QString& path) {
    static const QRegularExpression number(QStringLiteral("_(\\d+)\\.png$"));
    return number.match(path).captured(1).toInt();
}

// Splits the files into one list per worker.
std::vector<QStringList> Shares(const QStringList& files) {
    std::vector<QStringList> shares(static_cast<std::size_t>(Workers()));
    for (qsizetype i = 0; i < files.size(); ++i)
        shares[std::size_t(i) % shares.size()].append(files[i]);
    return shares;
}

Reads ZxingReads(const QStringList& files, const Variant& v, const QString& expected) {
    std::vector<QStringList> commands;
    for (const QStringList& share : Shares(files)) {
        commands.push_back(QStringList{"ZXingReader", "-noscale", "-1", "-format", v.zxingFormat} +
                           share);
    }
    Reads reads;
    for (const QString& output : RunAll(commands)) {
        for (const QString& line : output.split('\n')) {
            // "FILE FORMAT "TEXT"" per file, "FILE None" when nothing was found.
            if (line.endsWith(" \"" + expected + "\"")) {
                reads.insert(RateOf(line.section(' ', 0, 0)));
            }
        }
    }
    return reads;
}

Reads ZbarReads(const QStringList& files, const Variant& v, const QString& expected) {
    std::vector<QStringList> commands;
    for (const QStringList& share : Shares(files)) {
        commands.push_back(QStringList{"zbarimg", "--nodbus", "--xml", "-q", "-Sdisable",
                                       QStringLiteral("-S%1.enable").arg(v.zbarSymbology)} +
                           share);
    }
    static const QRegularExpression source(QStringLiteral("<source href='([^']*)'>(.*?)</source>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    Reads reads;
    for (const QString& output : RunAll(commands)) {
        for (auto it = source.globalMatch(output); it.hasNext();) {
            const auto match = it.next();
            if (match.captured(2).contains("<![CDATA[" + expected + "]]>")) {
                reads.insert(RateOf(match.captured(1)));
            }
        }
    }
    return reads;
}

std::string Missing(const Reads& vector, const Reads& raster) {
    std::string rates;
    for (int rate : vector) {
        if (!raster.contains(rate))
            rates += (rates.empty() ? "" : ", ") + std::to_string(rate);
    }
    return rates;
}

bool HaveTools() {
    for (const char* tool : {"rsvg-convert", "ZXingReader", "zbarimg"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return false;
    }
    return true;
}

// librsvg's rendering of many pictures at once: each picture's own SVG document nested
// at a whole-pixel offset of one page, so that one rsvg-convert run renders a few
// dozen of them exactly as it renders each alone (the test checks that on a sample).
class Mosaic {
  public:
    explicit Mosaic(QString path) : path_(std::move(path)) {}

    bool Full() const { return area_ > 8'000'000 || tiles_.size() >= 64; }
    bool Empty() const { return tiles_.empty(); }

    void Add(int rate, const SymbolPicture& picture) {
        std::string svg = SvgDocument(picture);
        svg.erase(0, svg.find("<svg"));
        svg.insert(4, " x=\"0\" y=\"" + std::to_string(height_) + "\"");
        body_ += svg;
        tiles_.push_back({rate, QRect(0, height_, picture.outputWidth, picture.outputHeight)});
        height_ += picture.outputHeight + kGap;
        width_ = std::max(width_, picture.outputWidth);
        area_ += std::int64_t(picture.outputWidth) * picture.outputHeight;
    }

    // The command that renders the page.
    QStringList Command() {
        QFile file(path_ + ".svg");
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::fromStdString(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width_) +
            "\" height=\"" + std::to_string(height_) + "\">\n" + body_ + "</svg>\n"));
        return {"rsvg-convert", "-b", "white", file.fileName(), "-o", path_ + ".png"};
    }

    // Cuts the rendered page into one PNG a picture, named after its rate.
    void Cut(const QDir& dir, QStringList& files) const {
        const QImage page(path_ + ".png");
        for (const Tile& tile : tiles_) {
            files.append(dir.filePath(QStringLiteral("svg_%1.png").arg(tile.rate)));
            page.copy(tile.place).save(files.back());
        }
    }

  private:
    static constexpr int kGap = 4;
    struct Tile {
        int rate;
        QRect place;
    };
    QString path_;
    std::string body_;
    std::vector<Tile> tiles_;
    int width_ = 1, height_ = 0;
    std::int64_t area_ = 0;
};

TEST(RasterSweep, PngReadsWhereverTheSvgReadsAtEveryRate) {
    if (!HaveTools()) {
        GTEST_SKIP() << "needs rsvg-convert, ZXingReader and zbarimg (scripts/setup.sh)";
    }
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        SymbolOptions options = FactoryOptions(v.kind);
        (Kind(v.kind).isJan() ? options.RBtn : options.Fr) = v.flag;
        const std::string pattern = EncodeSymbol(v.kind, v.code);
        QStringList rasters, renderings;
        std::vector<Mosaic> mosaics;
        std::vector<QStringList> alone;  // a sample rendered on its own, to check the mosaic
        for (const int rate : SampledRates()) {
            options.CopyRate = rate;
            const SymbolPicture picture = MakeSymbolPicture(v.kind, options, pattern, v.code);
            const QString number = QString::number(rate);
            QFile png(dir.filePath("png_" + number + ".png"));
            ASSERT_TRUE(png.open(QIODevice::WriteOnly));
            png.write(WritePng(picture));
            rasters.append(png.fileName());
            if (mosaics.empty() || mosaics.back().Full()) {
                mosaics.emplace_back(dir.filePath("page_" + number));
            }
            mosaics.back().Add(rate, picture);
            if (rate % 97 == 0) {
                QFile svg(dir.filePath(number + ".svg"));
                ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
                svg.write(QByteArray::fromStdString(SvgDocument(picture)));
                alone.push_back({"rsvg-convert", "-b", "white", svg.fileName(), "-o",
                                 dir.filePath("alone_" + number + ".png")});
            }
        }
        std::vector<QStringList> conversions = alone;
        for (Mosaic& mosaic : mosaics)
            conversions.push_back(mosaic.Command());
        RunAll(conversions);
        for (const Mosaic& mosaic : mosaics)
            mosaic.Cut(QDir(dir.path()), renderings);
        for (const QStringList& command : alone) {
            const QString rendered = command.back();
            const QString tile = QString(rendered).replace("alone_", "svg_");
            EXPECT_EQ(QImage(rendered).convertToFormat(QImage::Format_RGB32),
                      QImage(tile).convertToFormat(QImage::Format_RGB32))
                << "the mosaic renders " << tile.toStdString() << " unlike its own SVG";
        }
        const QString expected = QString::fromStdString(SymbolDigits(v.kind, v.code));
        const Reads zxingVector = ZxingReads(renderings, v, expected);
        const Reads zxingRaster = ZxingReads(rasters, v, expected);
        const Reads zbarVector = ZbarReads(renderings, v, expected);
        const Reads zbarRaster = ZbarReads(rasters, v, expected);
        // The sweep means something only where the vector reads at all.
        EXPECT_GT(zxingVector.size(), 100u);
        EXPECT_GT(zbarVector.size(), 100u);
        EXPECT_EQ(Missing(zxingVector, zxingRaster), "") << "rates ZXing reads only as SVG";
        EXPECT_EQ(Missing(zbarVector, zbarRaster), "") << "rates zbar reads only as SVG";
        std::printf("%s: SVG read by ZXing at %zu rates, by zbar at %zu; PNG at %zu and %zu\n",
                    v.name, zxingVector.size(), zbarVector.size(), zxingRaster.size(),
                    zbarRaster.size());
    }
}

}  // namespace
}  // namespace zelba
