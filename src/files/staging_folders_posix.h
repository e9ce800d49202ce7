#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "files/termination_signals.h"

namespace zelba {

// Where a folder's writer replaces files: a few folders of its own inside the folder,
// named as temporary files are, that the new file is linked into before the exchange
// with the old one takes the old one there. Every link, exchange and unlink takes the
// lock of the folders it changes (Linux's i_rwsem), and writers of many threads into
// one folder queued at that one lock: a replacement in place took it three times (the
// new file's temporary link, the exchange, the old file's unlink) where a new file takes
// it once (its link). Through a staging folder only the exchange takes the folder's
// lock, and replacing costs no more than writing anew.
//
// The old file, now in the staging folder, is removed by a few helper threads: freeing
// its blocks may wait for the disk (ext4 mounted with discard trims them before the
// unlink returns), and ext4 frees them after letting go of the folder's lock, so that
// removals in parallel threads overlap while the writers go on.
//
// The staging folders are temporary names too: they stand from a writer's first
// replacement until Finish, which waits for the removals and removes them; a hold
// (TemporaryNameHeld) makes an ending by EndOnTerminationSignals wait as long.
class StagingFolders {
  public:
    explicit StagingFolders(int folder) : folder_(folder) {}
    ~StagingFolders();
    StagingFolders(const StagingFolders&) = delete;
    StagingFolders& operator=(const StagingFolders&) = delete;

    // The descriptor of a staging folder for one replacement, taken in turn among a few
    // so that the replacements of many threads seldom meet at one folder's lock; -1
    // where none can be made (the caller works in the folder itself). `inUse` keeps
    // Finish from removing it until the replacement is done.
    int Pick(std::shared_lock<std::shared_mutex>& inUse);

    // Removes the file NAME of the staging folder STAGING, in a helper thread where one
    // runs; waits while the queue is full, so that only so many old files stand at once.
    void Remove(int staging, std::string name);

    // Waits for the replacements under way and the removals, then removes the staging
    // folders and lets the hold go.
    void Finish();

  private:
    struct Slot {
        std::atomic<int> fd{-1};
        std::string name;
    };
    struct Pending {
        int staging = -1;
        std::string name;
    };

    // As measured with bench/batch_vs_zint.sh on fifteen cores: eight folders, so that
    // fifteen writers and the helpers seldom wait for one another's lock (more gained
    // nothing); thirty-two helpers, as many removals at once as kept a disk that trims
    // freed blocks busiest; a helper woken for every eight files, since waking one for
    // each cost more than the removal on tmpfs or ext4 without discard; and a queue that
    // bounds the old files standing at once.
    static constexpr std::size_t kFolders = 8;
    static constexpr unsigned kHelpers = 32;
    static constexpr std::size_t kBatch = 8;
    static constexpr std::size_t kQueued = 1024;

    // Makes the slot's staging folder, making_ held. A folder that cannot be made here
    // (no room, too many links, no right) is not tried again until Finish.
    void Make(Slot& slot);

    // Starts the helpers on the first removal, queueMutex_ held. False when not even one
    // could be started.
    bool HelpersStarted();

    // Takes the queue's files a whole batch at a time, or what there is when Finish or
    // the destructor waits.
    void Help();

    const int folder_;

    std::shared_mutex inUse_;  // shared by each replacement, Finish's alone
    std::mutex making_;        // for Make and Finish
    std::array<Slot, kFolders> slots_;
    std::atomic<std::size_t> next_{0};
    bool refused_ = false;
    std::optional<TemporaryNameHeld> held_;  // while a staging folder stands

    std::mutex queueMutex_;
    std::condition_variable queued_, spaceFreed_, done_;
    std::vector<Pending> queue_;  // a ring of count_ from first_
    std::size_t first_ = 0, count_ = 0;
    unsigned busy_ = 0;      // helpers removing a batch
    bool draining_ = false;  // Finish waits
    bool stopping_ = false;
    bool helpersFailed_ = false;
    std::vector<std::thread> helpers_;
};

}  // namespace zelba
