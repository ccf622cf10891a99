// The CSV product list reader over mutated lists; what it reads is written
// back as a list, as an export after the import would.
#include "fuzz/fuzz_loop.h"
#include "model/product_list_csv.h"
#include "platform/file_io.h"

int main(int argc, char** argv) {
    using namespace merxly;
    return fuzz::runMutationLoop(argc, argv, [](const QByteArray& input) {
        const model::ProductListRead read = model::readProductList(platform::decodeText(input));
        if (read.ok())
            model::productListText(read.rolls);
    });
}
