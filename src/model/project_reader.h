#pragma once

#include "model/missing_image_search.h"
#include "model/project.h"
#include "platform/progress.h"
#include "settings/settings_section.h"

#include <QString>
#include <functional>

namespace merxly::model {

// Locates a product's image while a project is read: gets the image's file
// name and the stored path.
using ImageLocator =
    std::function<MissingImageSearch::Result(const QString& name, const QString& path)>;

enum class ReadResult {
    NotRead, // no file was given, or it does not exist
    Complete,
    Aborted,   // the user gave up locating an image; the message has been shown
    Failed,    // a run-time error; the message has been shown
    Cancelled, // the user pressed Cancel; the project holds what was read so far
};

// Reads a project text into the project, merging: its categories are
// appended after the project's own, its settings elements are applied over
// the current settings through the section, and nothing is emptied first.
//
// The product section is read element by element in the writer's order. A
// category whose name is blank is removed again at the end, as is every
// other category of the list without a name. Without "<outfield>" (the
// settings section's first element) after the categories, at most one
// product per category is read. An element whose closing tag is missing
// counts as empty and reading goes on after its opening tag, so every step
// moves forward through the text. An image that the locator cannot find
// keeps its stored path; when the user gives up, reading stops with
// "Load aborted by user", keeping the categories and products read so far.
//
// The text is gone over a fixed number of times, however it is made. The
// progress learns the share of the text read; Cancel there ends the read
// between two products or two settings elements. Callers that offer Cancel
// read into a fresh project and take it over only when the read was not
// cancelled.
ReadResult readProjectText(const QString& text, Project& project,
                           const settings::SettingsSection& section, const ImageLocator& locate,
                           platform::Progress& progress = platform::noProgress());

// Removes every category whose name is empty.
void removeUnnamedCategories(Project& project);

} // namespace merxly::model
