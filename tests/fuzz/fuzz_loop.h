#pragma once

#include <QByteArray>
#include <functional>

namespace merxly::fuzz {

// A deterministic mutation loop: the seed files of the corpus folders are
// run first, then inputs made from them by random byte changes, cuts,
// copies and splices (at most 1 MB each), for a time or a number of runs.
// It reports the runs made, the longest single input and the peak memory,
// and fails when an input took longer or the memory grew beyond the limits
// given. An input's time is the processor time it took, so that a busy
// machine does not fail it. A crash ends the process, as it would under
// libFuzzer.
//
//   <program> [--seconds S] [--runs N] [--seed N] [--max-input-seconds S]
//             [--max-megabytes M] [--save-slowest FILE] CORPUS_FOLDER...
int runMutationLoop(int argc, char** argv, const std::function<void(const QByteArray&)>& target);

} // namespace merxly::fuzz
