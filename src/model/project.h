#pragma once

#include "model/product_arrays.h"
#include "model/roll.h"
#include "settings/settings.h"

#include <QList>
#include <memory>

namespace merxly::model {

// The whole project in memory: the categories in the order of the project
// window's list, the working arrays of the category in hand, and every
// setting. Categories are shared pointers so that a window editing one keeps
// hold of that very category whatever happens to the list.
struct Project {
    QList<std::shared_ptr<Roll>> RollList;
    ProductArrays arrays = ProductArrays::atProgramStart();
    settings::Settings settings;
};

} // namespace merxly::model
