// Library code creates, runs and frees a query for every single-row lookup (one per return
// line, one per remittance item); this measures that round trip on the embedded database.
#include <benchmark/benchmark.h>

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace {

using platform::db::Query;

std::unique_ptr<platform::db::Connection> TitlesDatabase(int rows) {
  auto connection = platform::db::OpenSqliteInMemory();
  connection->ExecuteScript("CREATE TABLE kelto_fin.titulo (sequencial NUMBER PRIMARY KEY, valor NUMBER(15,2))");
  platform::db::Transaction tx(*connection);
  Query insert(*connection, "INSERT INTO kelto_fin.titulo VALUES (:s, :v)");
  for (int i = 0; i < rows; ++i) {
    insert.ParamByName("s").AsInteger(i);
    insert.ParamByName("v").AsFloat(i * 1.5);
    insert.ExecSQL();
  }
  tx.Commit();
  return connection;
}

void BM_KeyedSelect(benchmark::State& state) {
  constexpr int kRows = 1000;
  auto connection = TitlesDatabase(kRows);
  int i = 0;
  for (auto _ : state) {
    Query query(*connection);
    query.SQL().Add("SELECT valor FROM kelto_fin.titulo");
    query.SQL().Add("WHERE sequencial = :sequencial");
    query.ParamByName("sequencial").AsInteger(i++ % kRows);
    query.Open();
    benchmark::DoNotOptimize(query.FieldByName("VALOR").AsFloat());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyedSelect);

}  // namespace

BENCHMARK_MAIN();
