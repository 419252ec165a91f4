// Speed of the progress record's save and load, of the key derivation that
// guards it, and of reading a string table of 5,000 rows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "data/env/DataEnv.h"
#include "data/progress/GameDataManagement.h"
#include "data/storage/Crypto.h"
#include "data/storage/DataSettings.h"
#include "data/storage/KeyCache.h"
#include "data/strings/StringTable.h"
#include "data/strings/VelmorUtil.h"

namespace {

// The first call does all the setup: it makes a folder named after the process id, points the
// private data path at it and applies the settings. Later calls only return the same path, so each
// benchmark that saves or loads a record calls this before it touches one.
std::filesystem::path benchDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("tl_bench_data_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        tldata::DataEnv::Hooks hooks;
        // The hook keeps its own copy of the path, because it is called after this initialiser and
        // its local d are gone.
        hooks.privateDataPath = [d] { return d; };
        tldata::DataEnv::SetHooks(std::move(hooks));
        // The shipped cost, not a test setting.
        tldata::DataSettings::Override(tldata::DataSettings{});
        return d;
    }();
    return dir;
}

// Gives the record non-default content, with cars 1 to 9 and users 1 to 5 marked as owned, so
// saves and loads work on a filled-in record.
void fill(GameDataManagement& r) {
    r.SetGold(123456);
    r.SetScore(98765);
    r.kill_monster = 4321;
    r.collect_gold = 55555;
    for (int i = 1; i < 10; ++i) r.SetHaveCar(i);
    for (int i = 1; i < 6; ++i) r.SetHaveUser(i);
}

// A save after the first: the key is derived once per process and file.
void BM_RecordSave(benchmark::State& state) {
    benchDir();
    GameDataManagement r;
    fill(r);
    // This save stays outside the timed loop so that the key derivation is not counted in the
    // figures.
    r.Save();
    for (auto _ : state) {
        // Changes the gold before each save, so no two saves in the loop write the same record.
        r.AddGold(1);
        r.Save();
    }
}
BENCHMARK(BM_RecordSave)->Unit(benchmark::kMicrosecond);

void BM_RecordLoad(benchmark::State& state) {
    benchDir();
    GameDataManagement r;
    fill(r);
    // Puts a file in place for the loop to read, and leaves the key already derived, so the loop
    // times loads without that cost.
    r.Save();
    for (auto _ : state) {
        // A new object each time makes every load start from the constructed state, not from
        // values loaded before.
        GameDataManagement loaded;
        loaded.Load();
        benchmark::DoNotOptimize(loaded.m_gold);
    }
}
BENCHMARK(BM_RecordLoad)->Unit(benchmark::kMicrosecond);

// The first load of a process: one key derivation at the shipped cost.
void BM_RecordLoadFirstInProcess(benchmark::State& state) {
    benchDir();
    GameDataManagement r;
    fill(r);
    r.Save();
    for (auto _ : state) {
        // Dropping the cached key on every pass makes each load derive it again; otherwise only
        // the first pass would show that cost.
        tldata::savefile::ClearKeyCache();
        GameDataManagement loaded;
        loaded.Load();
        benchmark::DoNotOptimize(loaded.m_gold);
    }
}
BENCHMARK(BM_RecordLoadFirstInProcess)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_Pbkdf2Sha256_600k(benchmark::State& state) {
    const std::string salt(16, 's');
    for (auto _ : state) benchmark::DoNotOptimize(tldata::crypto::Pbkdf2Sha256("vno", salt, 600000, 32));
}
BENCHMARK(BM_Pbkdf2Sha256_600k)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Builds the table in memory with indexes 1 to rows and returns it serialised, in the form
// ReadDataDelegate takes back. The benchmarks therefore need no table file on disk.
std::string tableOf(int rows) {
    StringTable t;
    for (int i = 0; i < rows; ++i) {
        StringRecord r;
        r.index = i + 1;
        r.strText_kor = "한국어 문장 " + std::to_string(i);
        r.strText_jap = "日本語の文 " + std::to_string(i);
        r.strText_eng = "An English sentence of moderate length " + std::to_string(i);
        r.strText_cha = "中文句子 " + std::to_string(i);
        t.m_recordList.emplace(r.index, r);
    }
    return VelmorUtil::WriteBytes([&](tldata::RecordWriter& bw) { t.WriteDataDelegate(bw); });
}

void BM_StringTableLoad5000(benchmark::State& state) {
    const std::string bytes = tableOf(5000);
    for (auto _ : state) {
        // The table is rebuilt from empty on each pass, so its construction and destruction are
        // part of the measured time.
        StringTable t;
        VelmorUtil::ReadBytes(bytes, [&](tldata::RecordReader& br) { t.ReadDataDelegate(br); });
        benchmark::DoNotOptimize(t.m_recordList.size());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_StringTableLoad5000)->Unit(benchmark::kMicrosecond);

void BM_StringTableLookup(benchmark::State& state) {
    const std::string bytes = tableOf(5000);
    StringTable t;
    VelmorUtil::ReadBytes(bytes, [&](tldata::RecordReader& br) { t.ReadDataDelegate(br); });
    t.SetCurLanguageType(tldata::SystemLanguage::English);
    int id = 0;
    for (auto _ : state) {
        // Walks the indexes in order and wraps around: id 0 asks for row 1, id 4999 for row 5000,
        // and id 5000 for row 1 again. Every lookup therefore finds an existing row.
        benchmark::DoNotOptimize(t.GetText(id % 5000 + 1));
        ++id;
    }
}
BENCHMARK(BM_StringTableLookup);

}  // namespace

BENCHMARK_MAIN();
