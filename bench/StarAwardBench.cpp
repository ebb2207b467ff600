// A durable star award (StarManager.IncreaseStar: the store's set, on disk when it returns) beside
// its floor, one bare SQLite commit of the same row with the same settings (WAL, synchronous=FULL)
// on a file of its own in the same folder, one after the other; medians of the per-award times.
//
//   build/release/bench/tunas_bench_star [folder]   (default: a folder under /tmp)
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/content/SceneLoader.h"
#include "platform/prefs/PreferenceStore.h"
#include "rewards/StarManager.h"

using namespace tunas;
using namespace tunas::bench;

namespace {
constexpr int kAwards = 1000;

double Now() { return SdlApp::Seconds(); }
}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "tunas_bench_star";
  fs::remove_all(dir);
  fs::create_directories(dir / "bare");
  Game game;
  std::string error;
  if (!game.Open(false, error)) {
    std::fprintf(stderr, "tunas_bench_star: %s\n", error.c_str());
    return 1;
  }
  PreferenceStore::Open(dir.string());
  auto loaded = SceneLoader::LoadText("objects:\n  - { name: Stars, components: [ { StarManager: {} } ] }\n");
  game.engine->ActivateScene(std::move(loaded.scene));
  game.engine->Step(1.0 / 60);
  StarManager* stars = StarManager::Instance();

  sqlite3* db = nullptr;
  std::string bare = (dir / "bare" / PreferenceStore::kFileName).string();
  sqlite3_open(bare.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
               "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER, value)", nullptr, nullptr, nullptr);
  sqlite3_stmt* set = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES('Total Star Collected', 0, ?1)", -1,
                     &set, nullptr);

  // Award and commit alternate one by one, so that a busy spell of the disk hits both alike.
  std::vector<double> award, commit;
  for (int i = 0; i < kAwards; ++i) {
    double t = Now();
    stars->IncreaseStar(1);
    award.push_back((Now() - t) * 1e3);
    t = Now();
    sqlite3_bind_int(set, 1, i);
    sqlite3_step(set);
    sqlite3_reset(set);
    commit.push_back((Now() - t) * 1e3);
  }
  sqlite3_finalize(set);
  sqlite3_close(db);
  PreferenceStore::Close();
  double a = Median(award), c = Median(commit);
  std::printf("durable star award|%.3f ms|one WAL + FULL commit %.3f ms|%.2f x|1.10 x\n", a, c, a / c);
  fs::remove_all(dir);
  return 0;
}
