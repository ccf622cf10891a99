// The project reader over mutated project texts.
#include "fuzz/fuzz_loop.h"
#include "model/project_reader.h"
#include "platform/file_io.h"

int main(int argc, char** argv) {
    using namespace merxly;
    // Reports each path as found and unchanged, so a result does not depend on which pictures the
    // machine holds.
    const model::ImageLocator locate = [](const QString&, const QString& path) {
        return model::MissingImageSearch::Result{model::MissingImageSearch::Result::Found, path};
    };
    return fuzz::runMutationLoop(argc, argv, [&locate](const QByteArray& input) {
        // Made anew for each input, so nothing read from one mutation carries over into the next.
        model::Project project;
        model::readProjectText(platform::decodeText(input), project,
                               settings::SettingsSection::standard(), locate);
    });
}
