#pragma once

#include <QImage>
#include <QString>

namespace merxly::platform {

// What long work reports while it runs, and how it learns that the user
// pressed Cancel. Long work takes one of these instead of pumping events; the
// application shows it in the progress window, tests record it.
class Progress {
public:
    virtual ~Progress() = default;

    // The current step ("Creating html files") and its detail
    // ("Scaling and creating image").
    virtual void setStep(const QString& text) {}
    virtual void setDetail(const QString& text) {}
    // The item in hand out of the step's count.
    virtual void setCount(int value, int maximum) {}
    // The picture being processed.
    virtual void setPicture(const QImage& picture) {}
    virtual bool cancelRequested() const { return false; }
};

// Reports to nobody and never cancels.
inline Progress& noProgress() {
    static Progress none;
    return none;
}

} // namespace merxly::platform
