#include "cli/batch_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "check/publication_reads.h"
#include "check/symbol_reader.h"
#include "cli/batch_input.h"
#include "cli/cli_commands.h"
#include "cli/cli_language.h"
#include "cli/error_messages.h"
#include "cli/publication_draw.h"
#include "cli/report_path.h"
#include "encoding/code_digits.h"
#include "files/atomic_file.h"
#include "files/termination_signals.h"

namespace zelba::cli {

namespace {

constexpr unsigned kMostJobs = 256;

unsigned ParseJobs(std::string_view text) {
    unsigned jobs = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || jobs > kMostJobs) {
            jobs = 0;
            break;
        }
        jobs = jobs * 10 + unsigned(c - '0');
    }
    if (text.empty() || jobs < 1 || jobs > kMostJobs) {
        const std::string most = std::to_string(kMostJobs);
        throw UsageError(
            Say("--jobs takes a number from 1 to " + most + ", got '" + std::string(text) + "'",
                "--jobs は 1 から " + most + " までの数です: '" + std::string(text) + "'"));
    }
    return jobs;
}

PictureFormat ParseFormat(std::string_view name) {
    if (const auto format = FormatOfExtension(name))
        return *format;
    std::string known;
    for (const PictureFormat format : kPictureFormats)
        known.append(known.empty() ? "" : ", ").append(ExtensionOf(format));
    throw UsageError(Say("unknown format '" + std::string(name) + "' (use " + known + ")",
                         "形式 '" + std::string(name) + "' はありません（" + known + "）"));
}

// Options for every kind from the settings in the order given. With a kind named on the
// command line, a setting its kind lacks is refused as draw refuses it; without one, a
// setting applies to the kinds that have its field and must fit at least one of them.
std::array<SymbolOptions, 4> BuildOptions(
    std::optional<SymbolKind> named,
    const std::vector<std::pair<std::string_view, std::string_view>>& settings) {
    std::array<SymbolOptions, 4> options;
    for (const SymbolKind kind : kAllKinds)
        options[std::size_t(kind)] = FactoryOptions(kind);
    for (const auto& [name, value] : settings) {
        if (named) {
            ApplyOptionSetting(*named, options[std::size_t(*named)], name, value);
            continue;
        }
        // The kinds' ranges differ (a JAN left margin starts at 11 or 7, an ITF one at 0):
        // the setting goes to the kinds whose range holds it.
        bool applied = false;
        std::optional<UsageError> refusal;
        for (const SymbolKind kind : kAllKinds) {
            if (FindOptionField(kind, name) == nullptr)
                continue;
            try {
                ApplyOptionSetting(kind, options[std::size_t(kind)], name, value);
                applied = true;
            } catch (const UsageError& e) {
                refusal = refusal.value_or(e);
            }
        }
        if (!applied && refusal)
            throw *refusal;
        if (!applied)
            ApplyOptionSetting(SymbolKind::J, options[0], name, value);  // raises its refusal
    }
    return options;
}

// The progress bar on a terminal: lines done (of all, when the list is a file), the
// rate and the time left. Redrawn at most ten times a second.
class Progress {
  public:
    Progress(bool shown, std::optional<std::uint64_t> total)
        : shown_(shown), total_(total), start_(Clock::now()) {}

    void Show(std::uint64_t done, bool now = false) {
        if (!shown_)
            return;
        const auto time = Clock::now();
        if (!now && time - lastDrawn_ < std::chrono::milliseconds(100))
            return;
        lastDrawn_ = time;
        const double seconds = std::chrono::duration<double>(time - start_).count();
        const double rate = seconds > 0 ? double(done) / seconds : 0;
        char text[160];
        if (total_ && *total_ > 0) {
            constexpr int kWidth = 30;
            const double part = std::min(1.0, double(done) / double(*total_));
            const int filled = int(part * kWidth);
            const long left = rate > 0 ? long(double(*total_ - std::min(done, *total_)) / rate) : 0;
            const bool ja = RunLanguage() == Language::Japanese;
            std::snprintf(text, sizeof text,
                          ja ? "\r[%.*s%.*s] %3d%% %llu/%llu 行  %.0f/秒  残り %ld:%02ld\x1b[K"
                             : "\r[%.*s%.*s] %3d%% %llu/%llu lines  %.0f/s  %ld:%02ld left\x1b[K",
                          filled, "##############################", kWidth - filled,
                          "------------------------------", int(part * 100),
                          static_cast<unsigned long long>(done),
                          static_cast<unsigned long long>(*total_), rate, left / 60, left % 60);
        } else {
            std::snprintf(text, sizeof text,
                          RunLanguage() == Language::Japanese ? "\r%llu 行  %.0f/秒\x1b[K"
                                                              : "\r%llu lines  %.0f/s\x1b[K",
                          static_cast<unsigned long long>(done), rate);
        }
        std::fputs(text, stderr);
        std::fflush(stderr);
        drawn_ = true;
    }

    // Takes the bar off its line, so that a message or the end starts on a clean one.
    void Clear() {
        if (drawn_) {
            std::fputs("\r\x1b[K", stderr);
            drawn_ = false;
        }
    }

  private:
    using Clock = std::chrono::steady_clock;
    bool shown_;
    std::optional<std::uint64_t> total_;
    Clock::time_point start_;
    Clock::time_point lastDrawn_{};
    bool drawn_ = false;
};

// The output folder and the folders above it, made as `mkdir -p` makes them; a
// FileWriteError tells why not.
void MakeOutputFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw FileWriteError(folder, error.value());
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        throw FileWriteError(folder, errno);
}

// The lines of the list, read through its one descriptor without moving its offset, so
// that the count is of the file the run reads.
std::optional<std::uint64_t> CountLines(int fd) {
    std::uint64_t lines = 0;
    char buffer[64 * 1024];
    char last = '\n';
    off_t at = 0;
    for (;;) {
        const ssize_t n = pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
            lines += buffer[i] == '\n';
        last = buffer[n - 1];
        at += n;
    }
    return lines + (last != '\n');
}

// The list named by -i, opened once: with O_NONBLOCK, so that a FIFO without a writer
// cannot hold the open, and refused unless it is a regular file, so that no read waits on
// a FIFO, a terminal or a device either (standard input, "-i -", may be any of them).
std::FILE* OpenList(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw UsageError(Say("cannot read '", "'") + path + Say("': ", "' を読めません: ") +
                         std::strerror(errno));
    struct stat status {};
    const bool statusRead = fstat(fd, &status) == 0;
    const int error = errno;
    if (!statusRead || !S_ISREG(status.st_mode)) {
        close(fd);
        if (!statusRead)
            throw UsageError(Say("cannot read '", "'") + path + Say("': ", "' を読めません: ") +
                             std::strerror(error));
        if (S_ISDIR(status.st_mode))
            throw UsageError(Say("cannot read '" + path + "': it is a folder",
                                 "'" + path + "' を読めません: フォルダです"));
        throw UsageError(Say("cannot read '" + path +
                                 "': it is no regular file (a FIFO, a device or a socket); "
                                 "give it as standard input to read it as it comes",
                             "'" + path +
                                 "' を読めません: 通常のファイルではありません（FIFO、デバイス、"
                                 "ソケット）。届くままに読むには標準入力に渡します"));
    }
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        const int failure = errno;
        close(fd);
        throw UsageError(Say("cannot read '", "'") + path + Say("': ", "' を読めません: ") +
                         std::strerror(failure));
    }
    return file;
}

// Lines travel in chunks, so that the reader, the workers and the reporter meet once
// per chunk rather than once per line.
constexpr std::size_t kChunkLines = 64;

// One line to draw, or a line the reader refused already (its message set).
struct Entry {
    std::uint64_t line = 0;
    SymbolKind kind = SymbolKind::J;
    // The raster of the first picture of each kind is read back: the options are the
    // same for every line of a kind, so one check tells whether they scan.
    bool checkScan = false;
    std::string codeDigits;
    std::optional<PublicationPicture> publication;  // drawn instead, with the JAN-13's options
    std::string fileName;                           // NAME.EXT
    std::string message;      // the refusal or the failure; empty when written
    std::string warning;      // the scan check's, when this line's picture was checked
    std::string ruleWarning;  // the rules of the kind's use it breaks, likewise
    std::optional<PictureFile::Quality> quality;  // for the report, when one is asked for
};

// The report's columns: the line's number, the file's name without its extension, the
// symbol's digits (a publication's every symbol and add-on), the file written, whether
// its raster reads back ("ok", "failed", "unchecked" without the reader, or "refused" for
// a line not written), its ISO/IEC 15416 grade and letter, the rules of its
// use it breaks, and the refusal or failure.
constexpr std::string_view kReportHeader =
    "line,name,digits,file,read_back,grade,letter,rules,message\n";

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

std::string ReportRow(const Entry& entry, std::string_view outputDirectory) {
    const bool written = entry.message.empty();
    const std::string name =
        written ? entry.fileName.substr(0, entry.fileName.rfind('.')) : std::string();
    // A publication's symbols as its reader gives them, an add-on after a space, the
    // book's two symbols joined by "; ".
    std::string digits;
    if (written && entry.publication) {
        for (const std::string& read : PublicationReads(*entry.publication))
            digits.append(digits.empty() ? "" : "; ").append(read);
    } else if (written) {
        digits = SymbolDigits(entry.kind, entry.codeDigits);
    }
    std::string readBack = "refused";
    std::string grade;
    std::string letter;
    if (written && entry.quality) {
        readBack = entry.quality->readsBack     ? "ok"
                   : entry.quality->readChecked ? "failed"
                                                : "unchecked";
        if (entry.quality->graded) {
            char text[16];
            std::snprintf(text, sizeof text, "%.1f", entry.quality->grade);
            grade = text;
            letter = std::string(1, entry.quality->letter);
        }
    }
    const std::string file =
        written ? std::string(outputDirectory) + '/' + entry.fileName : std::string();
    // The column's name says what the warning's prefix says on stderr.
    std::string_view rules = entry.ruleWarning;
    const std::string prefix = Say("use rules: ", "用途の規則: ");
    if (rules.starts_with(prefix))
        rules.remove_prefix(prefix.size());
    return std::to_string(entry.line) + ',' + CsvField(name) + ',' + CsvField(digits) + ',' +
           CsvField(file) + ',' + readBack + ',' + grade + ',' + letter + ',' + CsvField(rules) +
           ',' + CsvField(entry.message) + '\n';
}

// Consecutive lines of the list; done counts the entries finished from the first,
// fewer than all when the run stopped in the middle of the chunk.
struct Chunk {
    std::vector<Entry> entries;
    std::size_t done = 0;
    bool ready = false;
};

class BatchRun {
  public:
    BatchRun(const BatchRequest& request, const PictureSetting& setting, std::FILE* input,
             std::optional<std::uint64_t> total)
        : request_(request),
          setting_(setting),
          input_(input),
          extension_(ExtensionOf(request.format)),
          folder_(request.outputDirectory),
          jobs_(request.jobs != 0 ? request.jobs
                                  : std::max(1u, std::thread::hardware_concurrency())),
          chunks_(std::size_t(jobs_) * 4),
          progress_(isatty(STDERR_FILENO) == 1, total) {}

    // The ending signals, which the program's one signal thread takes (main), stop the run
    // after the files under way; so does a broken pipe: SIGPIPE sent to the program, or
    // EPIPE when its messages can no longer be written. The summary says so, and the
    // program then ends by that signal.
    int Run() {
        int status = kExitOk;
        {
            const TerminationSignalsStop stop([this](int signal) { Stop(signal); });
            status = RunUntilStopped();
        }
        // A signal that came during the run, or after its summary, ends the program by it.
        if (const int signal = stopSignal_.load(); signal != 0)
            EndBySignal(signal);
        return status;
    }

  private:
    int RunUntilStopped() {
        std::thread reader([this] { ReadLines(); });
        std::vector<std::thread> workers;
        for (unsigned i = 0; i < jobs_; ++i)
            workers.emplace_back([this] { MakePictures(); });
        ReportInOrder();
        for (auto& worker : workers)
            worker.join();
        // The old files the pictures displaced are removed by the writer's helpers: none
        // may stay under a temporary name when a signal ends the run below.
        folder_.Finish();
        const int signal = stopSignal_.load();
        if (signal != 0) {
            // The reader may wait on a terminal or a pipe: it ends with the program.
            reader.detach();
            ReportInOrder();  // what finished in order while the workers ended
        } else {
            reader.join();
        }
        if (readError_ != 0)
            Report(InputName() + Say(": cannot read: ", ": 読めません: ") +
                   std::strerror(readError_));
        progress_.Clear();
        bool reportWritten = true;
        if (!request_.reportPath.empty()) {
            try {
                WriteFileAtomically(request_.reportPath, report_);
            } catch (const FileWriteError& e) {
                Report("zelba-cli: " + ErrorMessage(e));
                reportWritten = false;
            }
        }
        const auto written = written_.load(), refused = refused_.load(), failed = failed_.load();
        std::string summary =
            "zelba-cli: batch: " +
            (signal != 0 ? Say("stopped by a signal: ", "シグナルで止めました: ") : std::string()) +
            Say(std::to_string(written) + " written, " + std::to_string(refused) + " refused",
                std::to_string(written) + " 枚書きました、" + std::to_string(refused) +
                    " 行を拒否しました");
        if (failed > 0)
            summary += Say(", " + std::to_string(failed) + " failed to write",
                           "、" + std::to_string(failed) + " 枚を書けませんでした");
        std::printf("%s\n", summary.c_str());
        std::fflush(stdout);
        return refused + failed == 0 && readError_ == 0 && reportWritten ? kExitOk : kExitFailure;
    }

    std::string InputName() const { return request_.inputPath; }

    // Asks every thread to end after the files under way, as the signal asks.
    void Stop(int signal) {
        int none = 0;
        stopSignal_.compare_exchange_strong(none, signal);
        const std::lock_guard lock(mutex_);
        stopping_.store(true);
        chunkAdded_.notify_all();
        chunkDone_.notify_all();
        spaceFreed_.notify_all();
    }

    // One line of the run's messages; a reader of them that is gone ends the run as
    // SIGPIPE would have ended it.
    void Report(const std::string& text) {
        progress_.Clear();
        if (!WriteErrorLine(text) && errno == EPIPE)
            Stop(SIGPIPE);
    }

    // The entry for one line of the list: what to draw, or the refusal.
    Entry ReadEntry(const std::string& line, bool tooLong, std::uint64_t number) {
        Entry entry;
        entry.line = number;
        try {
            if (tooLong)
                throw UsageError(Say(
                    "the line is longer than " + std::to_string(LineReader::kLongestLine) +
                        " bytes",
                    "行が " + std::to_string(LineReader::kLongestLine) + " バイトより長すぎます"));
            BatchLine parsed = ParseBatchLine(line, request_.kind);
            std::string name = parsed.name.empty() ? SymbolDigits(parsed.kind, parsed.codeDigits)
                                                   : std::move(parsed.name);
            CheckFileName(name, extension_);
            if (const auto earlier = usedNames_.Use(name, number)) {
                const std::string line = std::to_string(*earlier);
                throw UsageError(
                    *earlier != 0
                        ? Say("name '" + name + "' is taken by line " + line + "; not written",
                              "名前 '" + name + "' は " + line + " 行目が使っています。書きません")
                        : Say("name '" + name + "' is taken by an earlier line; not written",
                              "名前 '" + name + "' は前の行が使っています。書きません"));
            }
            entry.kind = parsed.kind;
            // The first picture of each kind is read back; books, magazines and add-ons
            // count as a kind of their own: the first of them is read back too.
            const std::size_t checkIndex =
                parsed.publication ? scanChecked_.size() - 1 : std::size_t(parsed.kind);
            entry.checkScan = !scanChecked_[checkIndex];
            scanChecked_[checkIndex] = true;
            entry.codeDigits = std::move(parsed.codeDigits);
            entry.publication = std::move(parsed.publication);
            entry.fileName = std::move(name.append(1, '.').append(extension_));
        } catch (const std::exception& e) {
            entry.message = ErrorMessage(e);
            if (entry.message.empty())
                entry.message = Say("refused", "拒否しました");
        }
        return entry;
    }

    // Hands the chunk to the workers once a place is free; false when the run stops.
    bool Publish(std::vector<Entry>& entries) {
        std::uint64_t refused = 0;
        for (const Entry& entry : entries)
            refused += !entry.message.empty();
        std::unique_lock lock(mutex_);
        spaceFreed_.wait(lock, [&] { return stopping_ || next_ - reported_ < chunks_.size(); });
        if (stopping_)
            return false;
        refused_ += refused;
        Chunk& chunk = chunks_[next_++ % chunks_.size()];
        chunk.entries = std::move(entries);
        chunk.done = 0;
        chunk.ready = false;
        chunkAdded_.notify_one();
        entries = {};
        entries.reserve(kChunkLines);
        return true;
    }

    void ReadLines() {
        LineReader reader(input_);
        std::string line;
        bool tooLong = false;
        std::uint64_t number = 0;
        std::vector<Entry> entries;
        entries.reserve(kChunkLines);
        bool going = true;
        while (going && reader.Next(line, tooLong)) {
            ++number;
            if (tooLong || !IsSkippedLine(line))
                entries.push_back(ReadEntry(line, tooLong, number));
            // A part chunk goes too when the next line may keep the reader waiting.
            if (entries.size() == kChunkLines || (!entries.empty() && reader.AtBufferEnd()))
                going = Publish(entries);
        }
        if (!going || (!entries.empty() && !Publish(entries)))
            return;
        const std::lock_guard lock(mutex_);
        readError_ = reader.readError();
        inputDone_ = true;
        chunkAdded_.notify_all();
        chunkDone_.notify_all();
    }

    // Draws and writes one entry; its message tells a refusal or a failure.
    void Make(Entry& entry, std::uint64_t& written, std::uint64_t& refused,
              std::uint64_t& failed) const {
        if (!entry.message.empty())
            return;  // refused by the reader, counted there
        try {
            if (entry.publication) {
                PictureFile file = MakePublicationFile(
                    setting_, *entry.publication, request_.options[std::size_t(SymbolKind::J)],
                    request_.format, entry.checkScan,
                    /*measureQuality=*/!request_.reportPath.empty());
                folder_.Write(entry.fileName, file.bytes);
                entry.warning = std::move(file.scanWarning);
                entry.quality = file.quality;
                ++written;
                return;
            }
            PictureFile file =
                MakePictureFile(setting_, entry.kind, request_.options[std::size_t(entry.kind)],
                                entry.codeDigits, request_.format, entry.checkScan,
                                /*measureQuality=*/!request_.reportPath.empty());
            folder_.Write(entry.fileName, file.bytes);
            entry.warning = std::move(file.scanWarning);
            entry.ruleWarning = std::move(file.ruleWarning);
            entry.quality = file.quality;
            ++written;
            return;
        } catch (const NotARegularFileError& e) {
            // A link or a FIFO where the file would go: refused, neither followed nor
            // replaced.
            entry.message = ErrorMessage(e) + Say("; not written", "。書きません");
            ++refused;
        } catch (const FileWriteError& e) {
            entry.message = ErrorMessage(e);
            ++failed;
        } catch (const std::exception& e) {
            entry.message = ErrorMessage(e);
            ++refused;
        }
        if (entry.message.empty())
            entry.message = Say("refused", "拒否しました");
    }

    void MakePictures() {
        for (;;) {
            std::uint64_t index = 0;
            {
                std::unique_lock lock(mutex_);
                chunkAdded_.wait(lock, [&] { return stopping_ || taken_ < next_ || inputDone_; });
                if (stopping_ || taken_ == next_)
                    return;
                index = taken_++;
            }
            // The chunk is this worker's alone until it is marked ready.
            Chunk& chunk = chunks_[index % chunks_.size()];
            std::uint64_t written = 0, refused = 0, failed = 0;
            std::size_t done = 0;
            for (Entry& entry : chunk.entries) {
                if (stopping_.load(std::memory_order_relaxed))
                    break;
                Make(entry, written, refused, failed);
                ++done;
            }
            written_ += written;
            refused_ += refused;
            failed_ += failed;
            const std::lock_guard lock(mutex_);
            chunk.done = done;
            chunk.ready = true;
            if (index == reported_)
                chunkDone_.notify_one();
        }
    }

    // Prints the messages in the order of the lines, whatever order the workers finish
    // in, and frees each chunk's place for the reader. Reporting ends at the first line
    // left undone by a stop.
    void ReportInOrder() {
        while (!reportsEnded_) {
            Chunk chunk;
            {
                std::unique_lock lock(mutex_);
                const auto nextReady = [&] {
                    return reported_ < next_ && chunks_[reported_ % chunks_.size()].ready;
                };
                chunkDone_.wait_for(lock, std::chrono::milliseconds(100), [&] {
                    return nextReady() || stopping_ || (inputDone_ && reported_ == next_);
                });
                if (!nextReady()) {
                    if (stopping_ || (inputDone_ && reported_ == next_))
                        break;
                    lock.unlock();
                    progress_.Show(lastLine_);
                    continue;
                }
                chunk = std::move(chunks_[reported_ % chunks_.size()]);
                chunks_[reported_ % chunks_.size()] = Chunk{};
                ++reported_;
                spaceFreed_.notify_one();
            }
            for (std::size_t i = 0; i < chunk.done; ++i) {
                const Entry& entry = chunk.entries[i];
                lastLine_ = entry.line;
                // With a report every line's rules go there; stderr keeps its one
                // warning per kind.
                const bool sayRules = request_.reportPath.empty() || entry.checkScan;
                for (const std::string* text :
                     {&entry.message, &entry.warning, &entry.ruleWarning}) {
                    if (!text->empty() && (text != &entry.ruleWarning || sayRules))
                        Report(InputName() + ':' + std::to_string(entry.line) + ": " + *text);
                }
                if (!request_.reportPath.empty())
                    report_ += ReportRow(entry, request_.outputDirectory);
            }
            reportsEnded_ = chunk.done < chunk.entries.size();
            progress_.Show(lastLine_);
        }
    }

    const BatchRequest& request_;
    const PictureSetting& setting_;
    std::FILE* input_;
    std::string_view extension_;
    AtomicFolderWriter folder_;
    std::string report_{kReportHeader};  // the report's rows so far, in line order
    unsigned jobs_;
    UsedNames usedNames_;  // the reader's alone
    // The reader's alone: one for each kind, and the last for the pictures of several
    // symbols.
    std::array<bool, kAllKinds.size() + 1> scanChecked_{};

    std::mutex mutex_;
    std::condition_variable chunkAdded_, chunkDone_, spaceFreed_;
    std::vector<Chunk> chunks_;  // a ring: chunk i in place i % size
    std::uint64_t next_ = 0, taken_ = 0, reported_ = 0;
    bool inputDone_ = false;
    std::atomic<bool> stopping_{false};  // set under the mutex, read by workers without it
    int readError_ = 0;

    std::atomic<int> stopSignal_{0};
    std::atomic<std::uint64_t> written_{0}, refused_{0}, failed_{0};
    std::uint64_t lastLine_ = 0;
    bool reportsEnded_ = false;
    Progress progress_;
};

}  // namespace

BatchRequest ParseBatchArguments(std::span<const std::string_view> args) {
    BatchRequest request;
    std::vector<std::string_view> positional;
    OptionSettings settings;
    bool haveInput = false, haveOutput = false, haveFormat = false, haveReport = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        const bool takesValue = word == "-i" || word == "-o" || word == "--format" ||
                                TakesSharedValue(word) || word == "--jobs" || word == "--report";
        if (ReadSharedFlag(word, settings))
            continue;
        if (!takesValue) {
            if (word.size() > 1 && word[0] == '-')
                throw UsageError(Say("unknown option '" + std::string(word) + "' (try --help)",
                                     "オプション '" + std::string(word) +
                                         "' はありません（--help で使い方を表示します）"));
            positional.push_back(word);
            continue;
        }
        if (i + 1 >= args.size())
            throw UsageError(
                Say(std::string(word) + " needs a value", std::string(word) + " には値が要ります"));
        const std::string_view value = args[++i];
        const auto once = [&](bool& given) {
            if (given)
                throw UsageError(Say(std::string(word) + " given more than once",
                                     std::string(word) + " が 2 回以上あります"));
            given = true;
        };
        if (word == "-i") {
            once(haveInput);
            request.inputPath = std::string(value);
        } else if (word == "-o") {
            once(haveOutput);
            request.outputDirectory = std::string(value);
        } else if (word == "--format") {
            once(haveFormat);
            request.format = ParseFormat(value);
        } else if (word == "--jobs") {
            request.jobs = ParseJobs(value);
        } else if (word == "--report") {
            once(haveReport);
            if (value.empty())
                throw UsageError(
                    Say("--report needs a file name", "--report にはファイル名が要ります"));
            RefuseTemporaryFileName(value);
            request.reportPath = std::string(value);
        } else {
            ReadSharedOption(word, value, settings);
        }
    }
    if (positional.size() > 1)
        throw UsageError(
            Say("batch takes at most one KIND, got '" + std::string(positional[1]) + "'",
                "batch に指定できる種類は 1 つです: '" + std::string(positional[1]) + "'"));
    if (!haveOutput || request.outputDirectory.empty())
        throw UsageError(Say("batch needs -o DIR", "batch には -o フォルダ が要ります"));
    if (request.inputPath.empty())
        throw UsageError(Say("-i needs a file name (or - for standard input)",
                             "-i にはファイル名（標準入力なら -）が要ります"));
    if (!positional.empty())
        request.kind = ParseKind(positional[0]);
    request.options = BuildOptions(request.kind, settings);
    for (const SymbolKind kind : kAllKinds) {
        if (!request.kind || *request.kind == kind)
            RefuseExcessReduction(kind, request.options[std::size_t(kind)]);
    }
    return request;
}

int RunBatch(const BatchRequest& request) {
    PictureMaking making = PreparePictureMaking();
    if (!request.reportPath.empty())
        PrepareSymbolReader();  // every picture is read back
    if (request.kind) {
        // A picture the options cannot make is a bad argument, found before any line.
        const KindInfo& info = Kind(*request.kind);
        const std::string zeros =
            std::string(info.zeroPrefix) + std::string(std::size_t(info.typedDigits), '0');
        MakePictureFile(making.setting, *request.kind, request.options[std::size_t(*request.kind)],
                        zeros, request.format,
                        /*checkScan=*/false);
    }

    if (!request.reportPath.empty())
        RefuseReportAmongPictures(request.reportPath, request.outputDirectory,
                                  ExtensionOf(request.format));
    const bool fromFile = request.inputPath != "-";
    std::FILE* input = fromFile ? OpenList(request.inputPath) : stdin;

    MakeOutputFolder(request.outputDirectory);

    std::optional<std::uint64_t> total;
    if (fromFile && isatty(STDERR_FILENO) == 1)
        total = CountLines(fileno(input));
    BatchRun run(request, making.setting, input, total);
    const int status = run.Run();
    if (fromFile)
        std::fclose(input);
    return status;
}

}  // namespace zelba::cli
