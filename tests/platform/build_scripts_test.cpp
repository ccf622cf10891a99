/*
 * Runs the project's shell scripts against fake tools and checks the commands they issue. Each
 * fake appends a line to one shared log, whose path travels in the CALLS variable; run() returns
 * that log as a list. The test then looks up each expected line by its start and compares its
 * parts.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace merxly {
namespace {

// The project's scripts, copied into a folder of their own beside stand-ins
// for cmake, ctest and dpkg-query that only note how they were called, so
// the scripts run in full without building or installing anything.
class ScriptSandbox {
public:
    ScriptSandbox() {
        // The fixtures path is a string literal from the build, joined here at compile time with
        // the way to the scripts folder.
        const QDir source(QStringLiteral(MERXLY_TEST_FIXTURES "/../../scripts"));
        QDir().mkpath(root.filePath("scripts"));
        QDir().mkpath(root.filePath("bin"));
        for (const QString& name : source.entryList({"*.sh"}, QDir::Files)) {
            const QString copy = root.filePath("scripts/" + name);
            EXPECT_TRUE(QFile::copy(source.filePath(name), copy)) << qPrintable(name);
        }
        // After configuring, the fake leaves a build.ninja in the folder given as fourth argument,
        // as in "-S . -B build/test". After --build it leaves a small program at src/merxly that
        // logs "started" and its arguments. The single quotes around the printf text keep $* and
        // $CALLS unexpanded until that program runs.
        tool("cmake", R"(echo "cmake $*" >> "$CALLS"
if [ "$1" = -S ]; then mkdir -p "$4"; touch "$4/build.ninja"; fi
if [ "$1" = --build ]; then
  mkdir -p "$2/src"
  printf '#!/bin/sh\necho "started $*" >> "$CALLS"\n' > "$2/src/merxly"
  chmod +x "$2/src/merxly"
fi)");
        // Strips the sandbox root from the working folder, so a run in ROOT/build/test is noted as
        // "ctest in build/test". ASAN_OPTIONS is logged too, and is empty when unset.
        tool("ctest",
             R"(echo "ctest in ${PWD#"$ROOT"/} $* ASAN_OPTIONS=${ASAN_OPTIONS:-}" >> "$CALLS")");
        tool("dpkg-query", R"(echo "install ok installed")");
        // The site checks' node packages are installed by a script of their own.
        QDir().mkpath(root.filePath("tests/site-check"));
        script("tests/site-check/install-modules.sh", R"(echo "install-modules" >> "$CALLS")");
    }

    // Runs a script with arguments; the calls the stand-ins noted, one a line.
    QStringList run(const QString& script, const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The fakes' folder goes in front so they are found before the real tools; the rest of
        // PATH still supplies bash, mkdir and the like.
        environment.insert("PATH", root.filePath("bin") + ":" + environment.value("PATH"));
        environment.insert("CALLS", root.filePath("calls"));
        environment.insert("ROOT", root.path());
        // Removed so that a value in the log comes from the script and not from the environment
        // this test runs in.
        environment.remove("ASAN_OPTIONS");
        process.setProcessEnvironment(environment);
        process.start(root.filePath("scripts/" + script), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        QFile calls(root.filePath("calls"));
        // No log file means that no fake was called.
        if (!calls.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(calls.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    void tool(const QString& name, const QString& body) { script("bin/" + name, body); }

    // Writes a bash script and makes it executable, without which it could not be started by name.
    // The folder must exist already. A failed ASSERT leaves only this function, so the constructor
    // carries on.
    void script(const QString& relativePath, const QString& body) {
        QFile file(root.filePath(relativePath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("#!/usr/bin/env bash\n" + body + "\n").toUtf8());
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }

    // Deletes the whole sandbox when it goes out of scope.
    QTemporaryDir root;
};

// One call, found by its start, must hold every one of the parts, and
// none of the absent ones.
struct Expected {
    QString callStart;
    QStringList parts;
    // Checked only against the line that was found, not against the whole log.
    QStringList absent;
};

struct ScriptCase {
    const char* name;
    QString script;
    QStringList arguments;
    QList<Expected> calls;
};

TEST(BuildScriptsTest, EachScriptBuildsWhatItNeedsInItsOwnFolder) {
    const QList<ScriptCase> cases = {
        {"run builds the application alone, then starts it",
         "run.sh",
         {"shop.txt"},
         {{"cmake -S",
           {"-B build/release", "-DCMAKE_BUILD_TYPE=Release", "-DMERXLY_BUILD_TESTS=OFF"},
           {}},
          {"cmake --build build/release", {"--target merxly"}, {}},
          {"started", {"shop.txt"}, {}}}},
        {"test builds everything and runs the tests",
         "test.sh",
         {"-R", "Menu"},
         {{"install-modules", {}, {}},
          {"cmake -S", {"-B build/test", "-DCMAKE_BUILD_TYPE=Debug"}, {"MERXLY_SANITIZE", "OFF"}},
          {"cmake --build build/test", {}, {"--target"}},
          {"ctest in build/test", {"-R Menu"}, {}}}},
        {"test --sanitize builds and runs apart with the sanitizers",
         "test.sh",
         {"--sanitize", "-R", "Menu"},
         {{"cmake -S", {"-B build/asan", "-DMERXLY_SANITIZE=ON"}, {}},
          {"cmake --build build/asan", {}, {"--target"}},
          {"ctest in build/asan", {"-R Menu", "detect_leaks=1"}, {"--sanitize"}}}},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sandbox for each case, so neither the log nor a build folder carries over.
        ScriptSandbox sandbox;
        const QStringList calls = sandbox.run(c.script, c.arguments);
        for (const Expected& expected : c.calls) {
            // Takes the first line with this start. The position in the log is not compared, so
            // the order of calls is not tested.
            const auto call = std::find_if(calls.begin(), calls.end(), [&](const QString& line) {
                return line.startsWith(expected.callStart);
            });
            // Must stop the test here, because the checks below dereference the iterator.
            ASSERT_NE(call, calls.end())
                << qPrintable(expected.callStart) << " in " << qPrintable(calls.join(" | "));
            for (const QString& part : expected.parts)
                EXPECT_TRUE(call->contains(part))
                    << qPrintable(*call) << " lacks " << qPrintable(part);
            for (const QString& part : expected.absent)
                EXPECT_FALSE(call->contains(part))
                    << qPrintable(*call) << " has " << qPrintable(part);
        }
    }
}

} // namespace
} // namespace merxly
