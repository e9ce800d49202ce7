// Mutated PNGs for the grade, from a fixed seed and within a bounded count and time: the
// corpus in grade_corpus/ (the hostile files of the grade's known faults and pictures
// that grade) with bytes flipped, chunks resized, cut, doubled or dropped and the header's
// size changed, each chunk's CRC made good again so that libpng reads past it. Read and
// graded in this process, where the sanitizer build sees every access, and run through
// zelba-cli grade under a memory limit: never a crash, a hang, an exit status other than
// 0 or 1, or more than one line on stderr.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bounded_run.h"
#include "grade/png_reader.h"
#include "grade/print_grade.h"
#include "support/file_bytes.h"
#include "support/hostile_png.h"
#include "support/memory_limit.h"
#include "support/temporary_folder.h"

namespace zelba {
namespace {

using Clock = std::chrono::steady_clock;
using testing::BigEndian;
using testing::BigEndian32;
using testing::PngCrc;

constexpr auto kTimeBudget = std::chrono::seconds(60);
constexpr int kReadCases = 1500;
constexpr int kCliCases = 150;

std::vector<std::string> Corpus() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(ZELBA_GRADE_CORPUS)) {
        files.push_back(testing::ReadFile(entry.path()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct Chunk {
    std::size_t at;  // its length's first byte
    std::uint32_t length;
};

// The chunks as far as their lengths lead, the signature skipped.
std::vector<Chunk> ChunksOf(const std::string& png) {
    std::vector<Chunk> chunks;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = BigEndian32(png, at);
        chunks.push_back({at, length});
        if (length > png.size() - at - 12) {
            break;
        }
        at += 12 + length;
    }
    return chunks;
}

void MendCrc(std::string& png, const Chunk& c) {
    if (c.length <= png.size() && c.at + 12 + c.length <= png.size()) {
        png.replace(c.at + 8 + c.length, 4, BigEndian(PngCrc(png.substr(c.at + 4, 4 + c.length))));
    }
}

std::string Mutate(std::string png, std::mt19937& random) {
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const int steps = 1 + int(pick(3));
    for (int step = 0; step < steps && png.size() > 8; ++step) {
        const std::vector<Chunk> chunks = ChunksOf(png);
        if (chunks.empty()) {
            png[pick(png.size())] ^= char(1 + pick(255));
            continue;
        }
        const Chunk c = chunks[pick(chunks.size())];
        const std::size_t dataEnd = std::min(png.size(), c.at + 8 + c.length);
        switch (pick(7)) {
            case 0: {  // bytes of a chunk's data changed
                for (int n = 1 + int(pick(8)); n > 0 && dataEnd > c.at + 8; --n) {
                    png[c.at + 8 + pick(dataEnd - c.at - 8)] = char(random());
                }
                MendCrc(png, c);
                break;
            }
            case 1: {  // a length declared larger or smaller
                static const std::uint32_t lengths[] = {
                    0, 1, 13, 0x7fffffff, 0x7ffffff0, 0x80000000, 0xffffffff, 1 << 20};
                png.replace(c.at, 4, BigEndian(pick(2) == 0 ? lengths[pick(8)] : random()));
                break;
            }
            case 2:  // cut anywhere
                png.resize(pick(png.size()));
                break;
            case 3:  // a chunk twice
                if (dataEnd + 4 <= png.size()) {
                    png.insert(dataEnd + 4, png.substr(c.at, dataEnd + 4 - c.at));
                }
                break;
            case 4:  // a chunk dropped
                if (dataEnd + 4 <= png.size()) {
                    png.erase(c.at, dataEnd + 4 - c.at);
                }
                break;
            case 5: {  // the header's size, depth or colour type changed
                const Chunk& ihdr = chunks.front();
                if (ihdr.length == 13 && png.size() >= 33) {
                    const std::size_t field = pick(4);
                    if (field < 2) {
                        static const std::uint32_t sides[] = {0,      1,      2,       65535,
                                                              131072, 131073, 1 << 25, 0x7fffffff};
                        png.replace(16 + 4 * field, 4,
                                    BigEndian(pick(2) == 0 ? sides[pick(8)] : random() % 300000));
                    } else {
                        png[24 + pick(5)] = char(pick(2) == 0 ? pick(17) : random());
                    }
                    MendCrc(png, ihdr);
                }
                break;
            }
            default:  // any byte
                png[pick(png.size())] ^= char(1 << pick(8));
        }
    }
    return png;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(GradeFuzz, AnyMutatedPngIsReadAndGradedOrRefused) {
    const std::vector<std::string> corpus = Corpus();
    ASSERT_GE(corpus.size(), 6u);
    std::mt19937 random(15416);
    const TemporaryFolder folder;
    const std::string path = folder / "case.png";
    const auto end = Clock::now() + kTimeBudget;
    int cases = 0;
    int graded = 0;
    for (; cases < kReadCases && Clock::now() < end; ++cases) {
        const std::string& source = corpus[std::size_t(cases) % corpus.size()];
        WriteBytes(path, cases < int(corpus.size()) ? source : Mutate(source, random));
        try {
            const GreyPicture picture = ReadGreyPng(path);
            ASSERT_EQ(picture.raster.pixels.size(),
                      std::size_t(picture.raster.width) * picture.raster.height);
            const PrintGrade grade = GradePrint(picture.raster, 3);
            EXPECT_GE(grade.grade, 0.0);
            EXPECT_LE(grade.grade, 4.0);
            ++graded;
        } catch (const PngReadError&) {
            // refused: what the command line says in one line
        }
    }
    EXPECT_GT(cases, 100) << "too few cases ran to mean anything";
    EXPECT_GT(graded, cases / 20) << "too few mutations were pictures at all";
}

TEST(GradeFuzz, ZelbaCliGradeEndsEveryMutatedPngWithOneLineAtMost) {
    const std::vector<std::string> corpus = Corpus();
    std::mt19937 random(15420);
    const TemporaryFolder folder;
    const std::string path = folder / "case.png";
    const auto end = Clock::now() + kTimeBudget;
    int cases = 0;
    for (; cases < kCliCases && Clock::now() < end; ++cases) {
        const std::string& source = corpus[std::size_t(cases) % corpus.size()];
        const std::string bytes = cases < int(corpus.size()) ? source : Mutate(source, random);
        WriteBytes(path, bytes);
        const testing::Outcome outcome = testing::RunBounded(
            {"grade", path}, folder.path(), std::chrono::seconds(30), &testing::LimitAddressSpace);
        const std::string shown =
            "case " + std::to_string(cases) + ", " + std::to_string(bytes.size()) + " bytes";
        ASSERT_TRUE(outcome.ended) << "hangs: " << shown;
        ASSERT_TRUE(WIFEXITED(outcome.status))
            << "ended by signal " << WTERMSIG(outcome.status) << ": " << shown;
        const int code = WEXITSTATUS(outcome.status);
        EXPECT_TRUE(code == 0 || code == 1) << "exit " << code << ": " << shown << "\n"
                                            << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), code == 0 ? 0 : 1)
            << shown << "\n"
            << outcome.err;
    }
    EXPECT_GT(cases, 20) << "too few cases ran to mean anything";
}

}  // namespace
}  // namespace zelba
