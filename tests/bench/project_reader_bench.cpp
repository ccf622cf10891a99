// How long reading a project text takes, for the sizes merchants reach and
// beyond, as time per product ("per_product", in seconds: 2.5u is 2.5 us),
// which stays flat while the reading is linear. Not part of the test suite:
// run merxly_reader_bench by hand, or through scripts/bench-publish.sh.

#include "model/large_project_texts.h"
#include "model/project_reader.h"
#include "platform/scripted_interaction.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using merxly::model::ImageLocator;
using merxly::model::MissingImageSearch;
using merxly::model::Project;
using merxly::model::readProjectText;
using merxly::settings::SettingsSection;

namespace merxly {
namespace {

void BM_ReadProjectText(benchmark::State& state) {
    const int categories = int(state.range(0));
    const int products = int(state.range(1));
    const QString text = test::largeProjectText(categories, products);
    platform::ScriptedInteraction ui;
    const platform::ScopedInteraction installed(ui);
    const ImageLocator locate = [](const QString&, const QString& path) {
        return MissingImageSearch::Result{MissingImageSearch::Result::Found, path};
    };
    for (auto _ : state) {
        Project project;
        benchmark::DoNotOptimize(
            readProjectText(text, project, SettingsSection::standard(), locate));
    }
    state.counters["products"] = double(categories) * products;
    state.counters["per_product"] = benchmark::Counter(
        double(categories) * products,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * int64_t(sizeof(QChar)));
}

BENCHMARK(BM_ReadProjectText)
    ->ArgNames({"categories", "products"})
    ->Args({1, 10'000})
    ->Args({1, 50'000})
    ->Args({1, 100'000})
    ->Args({1'000, 100})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace merxly

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
