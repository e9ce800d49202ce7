#include "files/staging_folders_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <exception>

#include "files/atomic_file_testing.h"
#include "files/folder_writes_posix.h"
#include "files/temporary_names_posix.h"

namespace zelba {

namespace {

// Set by the tests alone (atomic_file_testing.h).
std::atomic<bool> removalsHeldBack{false};

}  // namespace

void HoldBackDisplacedFileRemovals(bool heldBack) {
    removalsHeldBack.store(heldBack);
}

StagingFolders::~StagingFolders() {
    Finish();
    {
        const std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (std::thread& helper : helpers_)
        helper.join();
}

int StagingFolders::Pick(std::shared_lock<std::shared_mutex>& inUse) {
    inUse = std::shared_lock(inUse_);
    Slot& slot = slots_[next_.fetch_add(1, std::memory_order_relaxed) % slots_.size()];
    const int fd = slot.fd.load(std::memory_order_acquire);
    if (fd >= 0)
        return fd;
    const std::lock_guard lock(making_);
    if (slot.fd.load(std::memory_order_relaxed) < 0 && !refused_)
        Make(slot);
    return slot.fd.load(std::memory_order_relaxed);
}

void StagingFolders::Remove(int staging, std::string name) {
    std::unique_lock lock(queueMutex_);
    if (!HelpersStarted()) {
        lock.unlock();
        unlinkat(staging, name.c_str(), 0);
        return;
    }
    spaceFreed_.wait(lock, [&] { return count_ < queue_.size(); });
    queue_[(first_ + count_) % queue_.size()] = Pending{staging, std::move(name)};
    // A helper is woken for every whole batch, not for every file: waking a thread
    // costs more than removing a file where the removal does not wait for the disk.
    const bool batchFilled = ++count_ % kBatch == 0;
    lock.unlock();
    if (batchFilled)
        queued_.notify_one();
}

void StagingFolders::Finish() {
    const std::unique_lock noneInUse(inUse_);
    {
        std::unique_lock lock(queueMutex_);
        draining_ = true;
        queued_.notify_all();
        done_.wait(lock, [&] { return count_ == 0 && busy_ == 0; });
        draining_ = false;
    }
    const std::lock_guard lock(making_);
    for (Slot& slot : slots_) {
        const int fd = slot.fd.exchange(-1);
        if (fd < 0)
            continue;
        if (unlinkat(folder_, slot.name.c_str(), AT_REMOVEDIR) != 0) {
            // A removal failed: what is left of this writer's goes now, or with the
            // next run's leftovers.
            RemoveTemporaryFilesIn(fd);
            unlinkat(folder_, slot.name.c_str(), AT_REMOVEDIR);
        }
        close(fd);
    }
    refused_ = false;
    held_.reset();
}

void StagingFolders::Make(Slot& slot) {
    if (!held_)
        held_.emplace();  // before the name stands
    std::string name = TemporaryName();
    int fd = -1;
    if (mkdirat(folder_, name.c_str(), 0700) == 0) {
        // O_NOFOLLOW and the owner: the folder just made, not a link or another's
        // folder put in its place meanwhile.
        fd = openat(folder_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat status {};
        if (fd >= 0 && (fstat(fd, &status) != 0 || status.st_uid != EffectiveUser())) {
            close(fd);
            fd = -1;
        }
        if (fd < 0)
            unlinkat(folder_, name.c_str(), AT_REMOVEDIR);
    }
    if (fd < 0) {
        refused_ = true;
        bool anyMade = false;
        for (const Slot& other : slots_)
            anyMade = anyMade || other.fd.load(std::memory_order_relaxed) >= 0;
        if (!anyMade)
            held_.reset();
        return;
    }
    slot.name = std::move(name);
    slot.fd.store(fd, std::memory_order_release);
}

bool StagingFolders::HelpersStarted() {
    if (!helpers_.empty() || helpersFailed_)
        return !helpers_.empty();
    // The helpers take no signal: the program's own thread takes them.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    try {
        queue_.resize(kQueued);
        for (unsigned i = 0; i < kHelpers; ++i)
            helpers_.emplace_back([this] { Help(); });
    } catch (const std::exception&) {
        // No memory or no more threads: as many helpers as started, or none.
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    helpersFailed_ = helpers_.empty();
    return !helpersFailed_;
}

void StagingFolders::Help() {
    std::vector<Pending> batch;
    batch.reserve(kBatch);
    std::unique_lock lock(queueMutex_);
    for (;;) {
        queued_.wait(lock,
                     [&] { return count_ >= kBatch || (count_ > 0 && draining_) || stopping_; });
        if (count_ == 0)
            return;
        while (count_ > 0 && batch.size() < kBatch) {
            batch.push_back(std::move(queue_[first_]));
            first_ = (first_ + 1) % queue_.size();
            --count_;
        }
        ++busy_;
        lock.unlock();
        spaceFreed_.notify_all();
        while (removalsHeldBack.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // As before there were helpers, a failed removal is not reported: the new
        // file is in place, and Finish or the next run removes what is left.
        for (const Pending& pending : batch)
            unlinkat(pending.staging, pending.name.c_str(), 0);
        batch.clear();
        lock.lock();
        if (--busy_ == 0 && count_ == 0)
            done_.notify_all();
    }
}

}  // namespace zelba
