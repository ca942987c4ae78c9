// Decoding speed of the input decoder for typed text, key sequences and mouse reports.

#include "platform/input_decoder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace kavelo {
namespace {

// One decoder serves all iterations, so bytes left pending by one feed would run into the next;
// the inputs therefore end on complete sequences.
void Decode(benchmark::State& state, const std::string& bytes) {
  InputDecoder decoder;
  int64_t now = 0;
  InputEvent e;
  for (auto _ : state) {
    // A plain counter stands in for the time, which keeps clock reads out of the measurement.
    decoder.Feed(bytes, ++now);
    while (decoder.Next(e)) benchmark::DoNotOptimize(e);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_TypedText(benchmark::State& state) {
  Decode(state, "Die Nummer gibts schon! \xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f ");
}
BENCHMARK(BM_TypedText);

void BM_KeySequences(benchmark::State& state) {
  Decode(state, "\x1bOP\x1b[15~\x1b[1;5D\x1b[A\x1b[6~\x1b[Z\x1bx");
}
BENCHMARK(BM_KeySequences);

void BM_MouseReports(benchmark::State& state) {
  // SGR reports: left press at column 11, row 6, two drags (32 marks motion), then release, the
  // final m.
  Decode(state, "\x1b[<0;11;6M\x1b[<32;12;6M\x1b[<32;13;6M\x1b[<0;13;6m");
}
BENCHMARK(BM_MouseReports);

}  // namespace
}  // namespace kavelo

BENCHMARK_MAIN();
