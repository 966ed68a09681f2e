// Text services: tokenizing a data file with String as the readers do (the
// whole file, then every line as its own String, every field), and evaluating
// a formula with brackets and ?: (29 tokens plus the end token).
#include <benchmark/benchmark.h>

#include <string>

#include "shell/expression.h"
#include "shell/text_string.h"

namespace {

// About 1 MB of item-table-like rows in CP932, each ending with the record marker.
std::string makeCsv() {
  std::string csv = "ID,名前,種類,値段,効果,説明\n";
  for (int i = 0; csv.size() < (1u << 20); ++i) {
    csv += std::to_string(i) + ",やくそう" + std::to_string(i % 97) +
           ",2,TRUE,10*[Lv:m],120,4567,\"ＨＰを　すこし　かいふくする\",0,1,-1,\\n\n";
  }
  return csv;
}

void BM_TokenizeCsv(benchmark::State& state) {
  const std::string csv = makeCsv();
  size_t fields = 0;
  for (auto _ : state) {
    String file(std::string_view{csv});
    file.getLine();  // header
    while (!file.isEnd()) {
      String line(file.getLine());
      while (!line.isEnd()) {
        benchmark::DoNotOptimize(line.getToken().data());
        ++fields;
      }
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(csv.size()));
  state.counters["fields"] = benchmark::Counter(static_cast<double>(fields),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TokenizeCsv)->Unit(benchmark::kMillisecond);

void BM_EvalFormula(benchmark::State& state) {
  const std::string formula = "(12+34)*2-(7%3)>=90?(100-5*3)/2:8+9";
  int value = 0;
  for (auto _ : state) {
    value = evalExpression(formula);
    benchmark::DoNotOptimize(value);
  }
  if (value != 42) state.SkipWithError("wrong value");
}
BENCHMARK(BM_EvalFormula);

}  // namespace
