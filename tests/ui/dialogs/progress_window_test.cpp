/*
 * Drives the progress window through its setters and reads the outcome back from its child
 * widgets, which are looked up by object name. The fixture shows a fresh window for each test, so
 * geometry and clicks are those of a shown window. Step line, detail line, count and picture are
 * set independently. Asking to cancel, by button, key or close request, raises a flag and leaves
 * the window open; finish() is the call that closes it.
 */
#include "ui/dialogs/progress_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace merxly::ui::dialogs {
namespace {

class ProgressWinTest : public ::testing::Test {
protected:
    ProgressWinTest() { window.show(); }

    // The lookup matches type as well as name, so a label asked for as a push button gives null.
    // The expectation reports the name but does not stop the test.
    template <typename T = QWidget> T* control(const char* name) {
        T* found = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* name) { return control<QLabel>(name)->text(); }
    QProgressBar* bar() { return control<QProgressBar>("ProgressBar1"); }

    ProgressWin window;
};

TEST_F(ProgressWinTest, OpensWithTheHeadingEmptyStepsAnEmptyBarAndAVisibleCancel) {
    EXPECT_EQ(window.windowTitle(), "Current Progress");
    EXPECT_EQ(window.size(), QSize(600, 187));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());

    const struct {
        const char* name;
        QRect geometry;
    } layout[] = {
        {"ProgressBar1", {13, 86, 312, 21}},   {"PCanvas", {351, 9, 237, 164}},
        {"StaticText1", {13, 14, 312, 68}},    {"UpdateText", {13, 114, 336, 20}},
        {"subUpdateText", {13, 140, 336, 20}}, {"CancelButton", {13, 158, 69, 20}},
    };
    for (const auto& item : layout)
        EXPECT_EQ(control(item.name)->geometry(), item.geometry) << item.name;

    EXPECT_EQ(text("StaticText1"), "Merxly Professional Progress");
    QLabel* heading = control<QLabel>("StaticText1");
    // Wraps the heading in its own font at the label's width of 312 and measures the height this
    // takes, so a font that needs one line too many is caught.
    const QRect needed = QFontMetrics(heading->font())
                             .boundingRect(QRect(0, 0, 312, 68), Qt::TextWordWrap, heading->text());
    EXPECT_LE(needed.height(), 68) << "the heading is clipped";
    EXPECT_EQ(text("UpdateText"), "");
    EXPECT_EQ(text("subUpdateText"), "");
    EXPECT_EQ(bar()->value(), 0);
    EXPECT_EQ(bar()->maximum(), 100);
    EXPECT_EQ(control("PCanvas")->focusPolicy(), Qt::NoFocus);

    auto* cancel = control<QPushButton>("CancelButton");
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_FALSE(cancel->isDefault());
    EXPECT_FALSE(window.cancelRequested());
}

TEST_F(ProgressWinTest, ShowsStepDetailAndCount) {
    window.setStep("File #3 of 9");
    window.setDetail("Scaling and creating image");
    window.setCount(3, 9);
    EXPECT_EQ(text("UpdateText"), "File #3 of 9");
    EXPECT_EQ(text("subUpdateText"), "Scaling and creating image");
    EXPECT_EQ(bar()->maximum(), 9);
    EXPECT_EQ(bar()->value(), 3);
}

// A long line fits its label, shortened in the middle, and its tip holds it whole.
TEST_F(ProgressWinTest, LongLinesFitTheirLabels) {
    const QString step = "Creating html files for Roll Home & Caf\u00e9 goods (rent and sale) "
                         "for the whole summer season";
    const QString detail = "Creating Thumbnail file in Thumbnail Folder for Roll Home & Caf\u00e9 "
                           "goods (rent and sale)";
    window.setStep(step);
    window.setDetail(detail);
    // The first entry spells out std::pair so that the element type of the list can be deduced
    // from it.
    for (const auto& [name, whole] : {std::pair{"UpdateText", step}, {"subUpdateText", detail}}) {
        auto* label = control<QLabel>(name);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << name;
        EXPECT_TRUE(label->text().startsWith("Creating")) << qPrintable(label->text());
        // The last four characters, "ason" and "ale)", must survive, which rules out cutting the
        // line at its end.
        EXPECT_TRUE(label->text().endsWith(whole.right(4))) << qPrintable(label->text());
        EXPECT_EQ(label->toolTip(), whole);
    }
}

TEST_F(ProgressWinTest, CountsOutsideTheRangeShowAtItsEnds) {
    const struct {
        int value, maximum, shownValue, shownMaximum;
    } cases[] = {{12, 9, 9, 9}, {-1, 9, 0, 9}, {0, 0, 0, 0}, {2, -4, 0, 0}};
    for (const auto& c : cases) {
        // Starts each case from 5 of 10, so a call that changed nothing would be noticed.
        // QProgressBar ignores a value outside its range, so 12 of 9 shows 9 only when the window
        // limits it first; for 2 of -4 the maximum becomes 0 and the value follows.
        window.setCount(5, 10);
        window.setCount(c.value, c.maximum);
        EXPECT_EQ(bar()->value(), c.shownValue) << c.value << " of " << c.maximum;
        EXPECT_EQ(bar()->maximum(), c.shownMaximum) << c.value << " of " << c.maximum;
    }
}

TEST_F(ProgressWinTest, TheCanvasTakesThePictureWithinItsBox) {
    // The box is 237 by 164. A width of 474 is halved, giving 82 for the height; a height of 656
    // is quartered, giving 50 for the width.
    const struct {
        QSize picture;
        QSize canvas;
    } cases[] = {
        {{100, 50}, {100, 50}},  // small pictures keep their size
        {{474, 164}, {237, 82}}, // large ones shrink, keeping their shape
        {{200, 656}, {50, 164}},
    };
    QWidget* canvas = control("PCanvas");
    for (const auto& c : cases) {
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::red);
        window.setPicture(picture);
        EXPECT_EQ(canvas->geometry(), QRect(QPoint(351, 9), c.canvas)) << c.picture.width();
    }
    // A null picture brings back the full box, whatever size the last picture left.
    window.setPicture(QImage());
    EXPECT_EQ(canvas->geometry(), QRect(351, 9, 237, 164));
}

TEST_F(ProgressWinTest, CancelIsRequestedAndTheWindowStaysOpen) {
    window.setStep("Creating html files");
    QTest::mouseClick(control("CancelButton"), Qt::LeftButton);
    EXPECT_TRUE(window.cancelRequested());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(text("UpdateText"), "Creating html files");
}

TEST_F(ProgressWinTest, EscapeAndClosingAskToCancelWithoutClosing) {
    const std::function<void(ProgressWin&)> attempts[] = {
        [](ProgressWin& w) { QTest::keyClick(&w, Qt::Key_Escape); },
        [](ProgressWin& w) { w.close(); },
        [](ProgressWin& w) { w.windowHandle()->close(); },
    };
    for (const auto& attempt : attempts) {
        // A new window per attempt, since a flag raised by one attempt would let the next one
        // pass.
        ProgressWin other;
        other.show();
        attempt(other);
        EXPECT_TRUE(other.cancelRequested());
        EXPECT_TRUE(other.isVisible());
    }
}

TEST_F(ProgressWinTest, ClosesWhenTheWorkHasEnded) {
    // Ending the work must get past the refusal to close and must not count as a cancel request.
    window.finish();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.cancelRequested());
}

} // namespace
} // namespace merxly::ui::dialogs
