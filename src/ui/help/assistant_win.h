#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace merxly::ui::help {

// What the assistant asks of the project window.
struct AssistantHooks {
    // Step 1: the new-category window.
    std::function<void()> addProducts;
    // Step 3: the output-folder button, as if clicked.
    std::function<void()> chooseOutputFolder;
    // The project window's place on the screen, to stand beside it.
    std::function<QRect()> projectWindowGeometry;
};

// "Setup Assistant": five steps from adding products to creating the site.
// It changes nothing itself; the windows it opens do the work.
class Assistant : public QWidget {
    Q_OBJECT
public:
    static constexpr int NumberOfSteps = 5;

    explicit Assistant(AssistantHooks hooks, QWidget* parent = nullptr);

    void StepChange(int step);
    void forwardButton_Action();
    void backButton_Action();
    void PushButton1_Action();
    const QString& headingText() const { return HeadingText_; }

private:
    class Heading;

    AssistantHooks hooks_;
    QString HeadingText_;
    Heading* windowheading_;
    QLabel* questionText_;
    QLabel* staticText1_;
    QLabel* staticText2_;
    QPushButton* pushButton1_;
    QPushButton* pushButton2_;
    QLabel* instructionText_;
    QToolButton* backButton_;
    QToolButton* forwardButton_;
    QLabel* currentStep_;
};

} // namespace merxly::ui::help
