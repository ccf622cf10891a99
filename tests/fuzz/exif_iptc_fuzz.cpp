// The EXIF and IPTC reader over mutated JPEG headers.
#include "fuzz/fuzz_loop.h"
#include "imaging/metadata/iptc_picture.h"

int main(int argc, char** argv) {
    using namespace merxly;
    return fuzz::runMutationLoop(argc, argv, [](const QByteArray& input) {
        imaging::metadata::IPTCpicture picture;
        picture.ProcessHeader(input);
    });
}
