#pragma once

namespace merxly::settings {

// The order method, without the names of the methods: for headers that only
// hand one on, so that a new method's row rebuilds only the files that name
// methods (the names: settings/order_methods.h). A value-initialised method
// is None.
enum class OrderMethod;

} // namespace merxly::settings
