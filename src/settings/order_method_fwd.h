#pragma once

namespace merxly::settings {

// How a shop takes its orders. Each method declares its identifier in its
// own header under settings/keys/methods/ (settings::methods::TwoCheckout),
// so that a new method rebuilds only the files that name it and the few
// that go through every method; a file that only holds or hands on a method
// needs this header alone. A value-initialised method is None.
enum class OrderMethod : int {};

} // namespace merxly::settings
