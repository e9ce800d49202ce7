// Opening the store and reading every value the program keeps, then a close that writes
// them all, with a store that holds many other names besides. Both grow linearly with the
// size of the store.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "store/settings_store.h"

namespace {

constexpr const char* kNames[] = {"JBh", "JLMg", "JRMg",  "JCopyRate", "SBh",    "ICopyRate",
                                  "IFr", "EFrW", "EChar", "Mode",      "F1Left", "F1Top"};

// A configuration home of its own whose store holds `extra` other names.
class StoreWithNames {
  public:
    explicit StoreWithNames(int extra) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path()));
        QDir().mkpath(home_.path() + "/Quorvik");
        content_ = "[General]\n";
        for (int i = 0; i < extra; ++i)
            content_ += "Extra" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
        Reset();
    }
    void Reset() const {
        QFile file(home_.path() + "/Quorvik/Zelba.conf");
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(content_);
    }

  private:
    QTemporaryDir home_;
    QByteArray content_;
};

// One read of the file: it is written anew before each round, so that no earlier read
// of it can serve.
void BM_StoreOpenAndRead(benchmark::State& state) {
    const StoreWithNames store(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        store.Reset();
        state.ResumeTiming();
        zelba::SettingsStore opened;
        for (const char* name : kNames)
            benchmark::DoNotOptimize(opened.ReadInteger(zelba::kStoreSection, name, 0));
    }
}
BENCHMARK(BM_StoreOpenAndRead)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The window's start opens the store three times (the start-up settings, the options,
// the settings dialog's values): the file is read once for all three.
void BM_StoreOpenedThreeTimesAsAtStart(benchmark::State& state) {
    const StoreWithNames store(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        store.Reset();
        state.ResumeTiming();
        for (int opening = 0; opening < 3; ++opening) {
            zelba::SettingsStore opened;
            for (const char* name : kNames)
                benchmark::DoNotOptimize(opened.ReadInteger(zelba::kStoreSection, name, 0));
        }
    }
}
BENCHMARK(BM_StoreOpenedThreeTimesAsAtStart)
    ->Arg(10000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

void BM_StoreOpenWriteAndClose(benchmark::State& state) {
    const StoreWithNames store(int(state.range(0)));
    for (auto _ : state) {
        zelba::SettingsStore opened;
        for (const char* name : kNames)
            opened.WriteInteger(zelba::kStoreSection, name, 5);
        opened.Close();
    }
}
BENCHMARK(BM_StoreOpenWriteAndClose)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
