// batch's run: the list read line by line, the pictures made on every core and written
// into the folder in the list's order of names, the messages, the summary and the report.
#include "cli/batch_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/batch_input.h"
#include "cli/batch_progress.h"
#include "cli/batch_report.h"
#include "cli/cli_language.h"
#include "cli/cli_words.h"
#include "cli/error_messages.h"
#include "cli/publication_draw.h"
#include "cli/report_path.h"
#include "encoding/code_digits.h"
#include "files/atomic_file.h"
#include "files/native_files.h"
#include "files/termination_signals.h"
#include "reader/symbol_reader.h"

namespace zelba::cli {

namespace {

// The output folder and the folders above it, made as `mkdir -p` makes them; a
// FileWriteError tells why not.
void MakeOutputFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(NativePath(folder), error);
    if (error)
        throw FileWriteError(folder, error.value());
    if (const int writeError = FolderWriteError(folder); writeError != 0)
        throw FileWriteError(folder, writeError);
}

// Lines travel in chunks, so that the reader, the workers and the reporter meet once
// per chunk rather than once per line.
constexpr std::size_t kChunkLines = 64;

// As many workers make files in one folder at once as pay: the nameless files' making and
// their links meet at the folder's locks in the kernel. A fresh batch of 10,000 JAN-13 on
// tmpfs took as long with three workers as with four or fifteen, as SVG and as PNG, and
// each worker past three only added CPU time (bench/batch_vs_zint.sh); the pictures' own
// making, which meets nowhere, gets more where it takes longer than the files.
constexpr unsigned kFileWorkersAtOnce = 3;

// The time a worker spent on its chunk's pictures and on their files.
struct WorkTimes {
    std::chrono::steady_clock::duration pictures{}, files{};
};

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
        {
            const std::lock_guard lock(workersMutex_);
            for (unsigned i = 0; i < working_; ++i)
                workers_.emplace_back([this] { MakePictures(); });
        }
        ReportInOrder();
        // A worker may still start another while the last chunks end.
        for (std::size_t joined = 0;; ++joined) {
            std::thread worker;
            {
                const std::lock_guard lock(workersMutex_);
                if (joined == workers_.size())
                    break;
                worker = std::move(workers_[joined]);
            }
            worker.join();
        }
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
                   SystemReason(readError_));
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
        if (!WriteErrorLine(text) && WriteMetClosedPipe())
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
    void Make(Entry& entry, std::uint64_t& written, std::uint64_t& refused, std::uint64_t& failed,
              WorkTimes& times) const {
        if (!entry.message.empty())
            return;  // refused by the reader, counted there
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        try {
            if (entry.publication) {
                const std::optional<PublicationPage> page = PageOf(entry.publication->form);
                PictureFile file =
                    MakePublicationFile(setting_, *entry.publication,
                                        page ? request_.pageOptions[std::size_t(*page)]
                                             : request_.options[std::size_t(SymbolKind::J)],
                                        request_.format, entry.checkScan,
                                        /*measureQuality=*/!request_.reportPath.empty());
                const auto made = Clock::now();
                folder_.Write(entry.fileName, file.bytes);
                times.pictures += made - start;
                times.files += Clock::now() - made;
                entry.warning = std::move(file.scanWarning);
                entry.quality = file.quality;
                ++written;
                return;
            }
            PictureFile file =
                MakePictureFile(setting_, entry.kind, request_.options[std::size_t(entry.kind)],
                                entry.codeDigits, request_.format, entry.checkScan,
                                /*measureQuality=*/!request_.reportPath.empty());
            const auto made = Clock::now();
            folder_.Write(entry.fileName, file.bytes);
            times.pictures += made - start;
            times.files += Clock::now() - made;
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

    // Where the workers were not chosen (--jobs), their number follows the work: the
    // file workers at once, and more only while the pictures take longer than their
    // files, as many more as the pictures' share of the time keeps busy. More of them
    // than the files can use only wait for one another in the kernel. Returns whether
    // this worker ends before the list does; it may start another instead.
    bool Retires(const WorkTimes& times) {
        if (request_.jobs != 0 || times.files.count() <= 0)
            return false;
        const double useful = kFileWorkersAtOnce * std::max(1.0, double(times.pictures.count()) /
                                                                     double(times.files.count()));
        unsigned working = working_.load();
        // Half as many again as are useful before one retires: the files' time grows with
        // the workers that meet at the folder's locks, which would otherwise have them start
        // and retire by turns.
        while (working > kFileWorkersAtOnce && double(working) > 1.5 * useful) {
            if (working_.compare_exchange_weak(working, working - 1))
                return true;
        }
        while (working < jobs_ && double(working) + 1 <= useful) {
            if (working_.compare_exchange_weak(working, working + 1)) {
                StartWorker();
                break;
            }
        }
        return false;
    }

    // One more worker; where no thread can be had, the others go on without it.
    void StartWorker() {
        try {
            const std::lock_guard lock(workersMutex_);
            workers_.emplace_back([this] { MakePictures(); });
        } catch (const std::system_error&) {
            --working_;
        }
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
            WorkTimes times;
            for (Entry& entry : chunk.entries) {
                if (stopping_.load(std::memory_order_relaxed))
                    break;
                Make(entry, written, refused, failed, times);
                ++done;
            }
            written_ += written;
            refused_ += refused;
            failed_ += failed;
            {
                const std::lock_guard lock(mutex_);
                chunk.done = done;
                chunk.ready = true;
                if (index == reported_)
                    chunkDone_.notify_one();
            }
            if (Retires(times))
                return;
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
    unsigned jobs_;                      // the most workers
    // The workers that have not retired: all of them where --jobs chose their number,
    // else the file workers at once to begin with.
    std::atomic<unsigned> working_{request_.jobs != 0 ? jobs_
                                                      : std::min(jobs_, kFileWorkersAtOnce)};
    std::mutex workersMutex_;
    std::vector<std::thread> workers_;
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

int RunBatch(const BatchRequest& request) {
    PictureMaking making = PreparePictureMaking();
    making.setting.textForm = request.textForm;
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
