/*
 * Feeds a target function the files of the corpus folders as they are, then random mutations of
 * them, until a run count or a time is reached. Each input's processor time is measured around the
 * call, and the slowest input is kept. At the end the longest time and the peak memory of the
 * process are held against the limits, which decides the exit code. The same seed, corpus and run
 * count give the same sequence of inputs.
 */
#include "fuzz/fuzz_loop.h"

#include "platform/scripted_interaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace merxly::fuzz {
namespace {

// Holds for seeds and mutated inputs alike: a longer file is read up to this size, not skipped.
constexpr qsizetype kMaxInput = 1024 * 1024;

struct Options {
    double seconds = 3;
    // Negative leaves the end of the run to the seconds; zero or more replaces them with a count.
    qint64 runs = -1;
    quint32 seed = 20261217;
    double maxInputSeconds = 1;
    double maxMegabytes = 100;
    QString saveSlowest;
    QStringList corpora;
};

// A known option takes the next argument as its value, whatever it looks like. As the last
// argument it has no value, falls through to the "--" branch and is refused like an unknown one. A
// number that does not convert and a line without a corpus folder fail too.
bool parse(const QStringList& arguments, Options& options) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        bool ok = true;
        if (argument == u"--seconds" && hasValue)
            options.seconds = arguments.at(++i).toDouble(&ok);
        else if (argument == u"--runs" && hasValue)
            options.runs = arguments.at(++i).toLongLong(&ok);
        else if (argument == u"--seed" && hasValue)
            options.seed = arguments.at(++i).toUInt(&ok);
        else if (argument == u"--max-input-seconds" && hasValue)
            options.maxInputSeconds = arguments.at(++i).toDouble(&ok);
        else if (argument == u"--max-megabytes" && hasValue)
            options.maxMegabytes = arguments.at(++i).toDouble(&ok);
        else if (argument == u"--save-slowest" && hasValue)
            options.saveSlowest = arguments.at(++i);
        else if (argument.startsWith(u"--"))
            return false;
        else
            options.corpora.append(argument);
        if (!ok)
            return false;
    }
    return !options.corpora.isEmpty();
}

// Reads in name order, so that an index drawn by the mutator means the same file on each run.
// Files that do not open are passed over.
QList<QByteArray> seeds(const QStringList& corpora) {
    QList<QByteArray> found;
    for (const QString& folder : corpora) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                found.append(file.read(kMaxInput));
        }
    }
    // The mutator takes an element of this list without checking for emptiness, so one empty input
    // stands in when nothing was read.
    if (found.isEmpty())
        found.append(QByteArray());
    return found;
}

// Values that often sit on a boundary of a length, count or offset.
constexpr quint32 kInteresting[] = {
    0,     1,     2,     4,      7,      8,      12,      0x7F,       0x80,       0xFF,
    0x100, 0x3E8, 0x3E9, 0x7FFF, 0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
// Bytes the readers look for.
constexpr char kTokens[] = "<>/\r\n\",\xFF\xD8\xE1\xED\x1C";

// Keeps a reference to the corpus, which must outlive it; the random state advances with each
// draw, so adding or reordering draws changes what a given seed produces.
class Mutator {
public:
    Mutator(quint32 seed, const QList<QByteArray>& corpus) : random_(seed), corpus_(corpus) {}

    QByteArray next() {
        QByteArray input = corpus_.at(pick(corpus_.size()));
        // One to eight changes are stacked on a copy of one seed, and the size cap is applied
        // after the last of them.
        const int changes = 1 + pick(8);
        for (int i = 0; i < changes; ++i)
            mutate(input);
        if (input.size() > kMaxInput)
            input.truncate(kMaxInput);
        return input;
    }

private:
    // Gives 0 to below - 1. For 0 or 1 it returns 0 without drawing, so a caller that indexes with
    // the result has to rule out an empty array first.
    int pick(qsizetype below) { return below <= 1 ? 0 : int(random_.bounded(quint32(below))); }

    void mutate(QByteArray& input) {
        const qsizetype size = input.size();
        switch (pick(9)) {
        case 0: // flip a bit
            if (size > 0)
                input[pick(size)] ^= char(1 << pick(8));
            break;
        case 1: // a random byte
            if (size > 0)
                input[pick(size)] = char(random_.bounded(256));
            break;
        case 2: // a token the readers look for
            // The size of the array counts the closing zero byte, hence the - 1. Drawing from size
            // + 1 positions lets the token land at the very end.
            input.insert(pick(size + 1), kTokens[pick(sizeof kTokens - 1)]);
            break;
        case 3: { // a number on a boundary, in either byte order
            // Four bytes are the widest number written, so either width fits from here on.
            if (size < 4)
                break;
            quint32 value = kInteresting[pick(std::size(kInteresting))];
            const int width = pick(2) ? 2 : 4;
            const qsizetype at = pick(size - width + 1);
            const bool big = pick(2);
            // For 0x3E8 in two bytes, big order writes 03 E8 and little order E8 03. A value wider
            // than the width loses its high bytes: 0x10000 in two bytes becomes 00 00.
            for (int b = 0; b < width; ++b)
                input[at + b] = char(value >> (8 * (big ? width - 1 - b : b)));
            break;
        }
        case 4: // cut a stretch
            if (size > 0) {
                const qsizetype at = pick(size);
                input.remove(at, 1 + pick(qMin<qsizetype>(size - at, 256)));
            }
            break;
        case 5: // copy a stretch elsewhere
            if (size > 0) {
                const qsizetype at = pick(size);
                const QByteArray piece = input.mid(at, 1 + pick(qMin<qsizetype>(size - at, 512)));
                input.insert(pick(size + 1), piece);
            }
            break;
        case 6: { // repeat a stretch many times
            if (size == 0)
                break;
            const qsizetype at = pick(size);
            const QByteArray piece = input.mid(at, 1 + pick(qMin<qsizetype>(size - at, 64)));
            // The strongest growth of the set: 64 bytes repeated 2000 times add 128000 bytes in
            // one change.
            input.insert(at, piece.repeated(1 + pick(2000)));
            break;
        }
        case 7: { // splice with another seed
            const QByteArray& other = corpus_.at(pick(corpus_.size()));
            const qsizetype at = pick(size + 1);
            // Either half may be empty, and the other seed may be the one this input came from.
            input = input.left(at) + other.mid(pick(other.size() + 1));
            break;
        }
        default: // cut the end
            if (size > 0)
                input.truncate(pick(size));
            break;
        }
    }

    QRandomGenerator random_;
    const QList<QByteArray>& corpus_;
};

// The processor time the whole process has spent, every thread counted (Qt
// scales large pictures on several), in nanoseconds: an input's cost,
// which a busy machine does not stretch as it stretches the time on the
// clock.
qint64 processorNs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Linux reports the figure in kilobytes. It is the high-water mark of the whole process, corpus
// included, and does not fall again.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace

int runMutationLoop(int argc, char** argv, const std::function<void(const QByteArray&)>& target) {
    QCoreApplication application(argc, argv);
    Options options;
    if (!parse(application.arguments(), options)) {
        std::fprintf(stderr,
                     "usage: %s [--seconds S] [--runs N] [--seed N] [--max-input-seconds S]\n"
                     "          [--max-megabytes M] [--save-slowest FILE] CORPUS_FOLDER...\n",
                     argv[0]);
        return 2;
    }
    // What the code under test would show the user is recorded, not shown.
    platform::ScriptedInteraction ui;
    const platform::ScopedInteraction installed(ui);

    const QList<QByteArray> corpus = seeds(options.corpora);
    Mutator mutator(options.seed, corpus);
    QElapsedTimer total;
    total.start();
    qint64 runs = 0;
    // Below any measured time, so the first input becomes the slowest even if it measures 0.
    qint64 slowestNs = -1;
    QByteArray slowest;
    const auto run = [&](const QByteArray& input) {
        const qint64 before = processorNs();
        target(input);
        const qint64 ns = processorNs() - before;
        // Outside the measured stretch, so clearing is not charged to the input; without it the
        // recorded messages would pile up and raise the peak memory.
        ui.clear();
        ++runs;
        if (ns > slowestNs) {
            slowestNs = ns;
            slowest = input;
        }
    };
    // Seeds count as runs but are not cut short: with --runs 10 and 30 seeds, all 30 run and no
    // mutation follows.
    for (const QByteArray& seed : corpus)
        run(seed);
    // The time includes the seed pass and is looked at between inputs, so a run lasts until its
    // current input is finished.
    while (options.runs >= 0 ? runs < options.runs : total.elapsed() < options.seconds * 1000)
        run(mutator.next());

    const double slowestSeconds = double(slowestNs) / 1e9;
    const double peak = peakMegabytes();
    std::printf("runs %lld in %.1f s (seed %u); longest single input %.3f s of CPU (%lld bytes); "
                "peak memory %.1f MB\n",
                static_cast<long long>(runs), double(total.elapsed()) / 1000.0, options.seed,
                slowestSeconds, static_cast<long long>(slowest.size()), peak);
    // Saved before the limits are judged, so the input that broke the time limit is on disk when
    // the code is 1.
    if (!options.saveSlowest.isEmpty()) {
        QFile file(options.saveSlowest);
        if (file.open(QIODevice::WriteOnly))
            file.write(slowest);
    }
    if (slowestSeconds > options.maxInputSeconds || peak > options.maxMegabytes) {
        std::fprintf(stderr,
                     "over the limits: %.3f s of CPU for one input (limit %.3f), %.1f MB "
                     "(limit %.1f)\n",
                     slowestSeconds, options.maxInputSeconds, peak, options.maxMegabytes);
        return 1;
    }
    return 0;
}

} // namespace merxly::fuzz
