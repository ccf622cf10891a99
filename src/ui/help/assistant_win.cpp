/*
 * Walks the user through five steps of text taken from a constant table. The current step is kept
 * as the text of the small number label: the arrow handlers read it, change it, adjust the arrows
 * and then call StepChange, which fills in the texts and buttons. The heading band is a nested
 * widget that reads its text from the assistant whenever it paints. Work outside this window is
 * reached through hooks, and an empty hook is skipped.
 */
#include "ui/help/assistant_win.h"

#include "ui/help/help_common.h"
#include "ui/widgets/fixed_placement.h"
#include "ui/widgets/layout_font.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace merxly::ui::help {

using widgets::placeAt;

namespace {

struct StepTexts {
    const char* heading;
    const char* question;
    const char* explanation;
    // An empty prompt leaves the line beside the action button blank.
    const char* prompt;
    const char* action; // nullptr: the action button stays hidden
};

// The order is the order of the steps: entry 0 is step 1. An action text here just makes the
// button appear; what it does is chosen by step number in PushButton1_Action, so the two must be
// changed together. An entry left out would be filled with null pointers, so the table has to grow
// with NumberOfSteps.
const StepTexts kSteps[Assistant::NumberOfSteps] = {
    {"First Step - Adding Products", "The first step to creating a dEder is to Add your products.",
     " Click \"Add & Configure New Category\" in the project window, name the category and "
     "choose a folder of pictures, a single picture or a product that is only text. To put each "
     "picture's file name into its descriptions, tick the \"Include the file name\" boxes.",
     "Click here to add products", "Open add products"},
    {"Step Two - Give all of the products costs", "Now we need to give all of your products costs",
     " Enter each product's cost in the product editor, which opens with the new category. Use "
     "its arrows to go from product to product (or double-click a product in the list), then "
     "click \"Save Category\".",
     "", nullptr},
    {"Step Three - Select an output folder", "Select an output folder ",
     "Select an output folder (this is where the dEder will be stored and also the folder that "
     "you need to upload to your web server).",
     "Click here to select an output folder", "Select output folder"},
    {"Step Four - Select any other options", "Select any other options.",
     " \"HTML Options\" on the toolbar sets the look of the pages and the cart, and how your "
     "orders reach you (PHP or ASP e-mail, PayPal and the other order methods, each with its "
     "\"Configure\" button). \"Shipping\" on the toolbar sets the shipping costs.",
     "", nullptr},
    {"Step Five - Click Publish All", "Click \"Publish All\" to make your dEder.",
     "Merxly Professional then makes all the images and html files and shows you the finished "
     "dEder in your web browser.",
     "", nullptr},
};

QFont geneva(bool bold = false) {
    QFont font = widgets::layoutFont(QStringLiteral("Geneva"), 10);
    font.setBold(bold);
    return font;
}

QLabel* genevaText(QWidget* parent, const char* name, const QString& text, const QRect& rect) {
    auto* label = placeAt(new QLabel(text, parent), QLatin1String(name), rect);
    // Shown literally, so the "&" in step 1's "Add & Configure New Category" stays visible.
    label->setTextFormat(Qt::PlainText);
    label->setFont(geneva());
    return label;
}

} // namespace

// The band across the top that carries the step's heading.
class Assistant::Heading : public QWidget {
public:
    // The owner is also the Qt parent, so the heading is deleted along with the assistant it
    // points to. Being a nested class lets it read the private HeadingText_.
    explicit Heading(Assistant* owner) : QWidget(owner), owner_(owner) {}

protected:
    // Draws a raised band: violet and grey along the bottom and right, white along the top and
    // left. The last pixel column is w - 1 and the last row h - 1, so at 400 by 28 the edges lie
    // at x = 399 and y = 27. Later strokes cover earlier ones where they meet, so changing the
    // order changes the corners.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int w = width();
        const int h = height();
        p.fillRect(rect(), QColor(204, 204, 255));
        p.setPen(QColor(153, 153, 255));
        p.drawLine(1, h - 2, w, h - 2);
        p.drawLine(1, h - 1, w - 1, h - 1);
        p.drawLine(w - 1, 0, w - 1, h - 1);
        p.setPen(Qt::white);
        p.drawLine(0, 0, 0, h - 2);
        p.drawLine(0, 0, w - 1, 0);
        p.setPen(QColor(119, 119, 119));
        // Drawn after the other edges so that the bottom row ends up grey, with the violet line
        // showing in the row above it.
        p.drawLine(0, h - 1, w, h - 1);
        // The previous heading is painted over before the new one is drawn.
        p.fillRect(QRect(24, 9, 300, 15), QColor(204, 204, 255));
        p.setPen(Qt::black);
        p.setFont(geneva(true));
        // The 18 is the text's baseline, not its top, so the letters stand mainly above that row.
        p.drawText(25, 18, owner_->HeadingText_);
    }

private:
    Assistant* owner_;
};

Assistant::Assistant(AssistantHooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("Assistant"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Setup Assistant"));
    setFixedSize(400, 316);
    setAutoFillBackground(true);
    // Child widgets inherit this palette, which is why the strip at the bottom sets its own grey
    // further down.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    windowheading_ = placeAt(new Heading(this), QStringLiteral("windowheading"), {0, 0, 400, 28});
    HeadingText_ = QStringLiteral("Setup First Step.");
    auto* icon = placeAt(new QLabel(this), QStringLiteral("IconCanvas"), {358, 34, 32, 32});
    icon->setPixmap(assistantIcon());

    questionText_ = genevaText(this, "QuestionText", QString(), {25, 44, 330, 18});
    staticText1_ = genevaText(this, "StaticText1", QString(), {25, 74, 350, 120});
    staticText1_->setWordWrap(true);
    staticText1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    staticText2_ = genevaText(this, "StaticText2", QString(), {25, 214, 210, 20});
    staticText2_->setFont(widgets::layoutFont(QString(), 10));
    pushButton1_ = placeAt(new QPushButton(QStringLiteral("Open"), this),
                           QStringLiteral("PushButton1"), {238, 210, 142, 26});
    pushButton1_->setAutoDefault(false);
    pushButton1_->hide();
    pushButton2_ = placeAt(new QPushButton(QStringLiteral("Finish"), this),
                           QStringLiteral("PushButton2"), {300, 210, 80, 26});
    pushButton2_->setDefault(true);
    pushButton2_->hide();
    instructionText_ =
        genevaText(this, "instructionText", QStringLiteral("Click the right arrow to continue."),
                   {25, 262, 350, 18});

    auto* placard = placeAt(new QFrame(this), QStringLiteral("Placard1"), {0, 288, 400, 28});
    placard->setFrameShape(QFrame::StyledPanel);
    placard->setAutoFillBackground(true);
    QPalette grey = placard->palette();
    grey.setColor(QPalette::Window, QColor(232, 232, 232));
    placard->setPalette(grey);
    backButton_ = placeAt(new QToolButton(placard), QStringLiteral("backButton"), {334, 4, 19, 19});
    backButton_->setIcon(assistantArrow(true));
    // The window starts at step 1, where there is nothing to go back to. forwardButton_Action
    // enables the button later.
    backButton_->setEnabled(false);
    auto* frame =
        placeAt(new QToolButton(placard), QStringLiteral("BevelButton2"), {355, 4, 19, 19});
    // This button serves as a bevelled frame for the step number and is disabled so that it takes
    // no clicks.
    frame->setEnabled(false);
    // This label is the place where the step number is stored. Its text must stay a bare number,
    // since the handlers convert it with toInt(), which gives 0 for something like "Step 1". It
    // starts at "1" to agree with the StepChange(1) call below.
    currentStep_ = placeAt(new QLabel(QStringLiteral("1"), frame), QStringLiteral("CurrentStep"),
                           {0, 0, 19, 19});
    currentStep_->setAlignment(Qt::AlignCenter);
    currentStep_->setFont(geneva(true));
    forwardButton_ =
        placeAt(new QToolButton(placard), QStringLiteral("forwardButton"), {376, 4, 19, 19});
    forwardButton_->setIcon(assistantArrow(false));

    connect(forwardButton_, &QToolButton::clicked, this, &Assistant::forwardButton_Action);
    connect(backButton_, &QToolButton::clicked, this, &Assistant::backButton_Action);
    connect(pushButton1_, &QPushButton::clicked, this, &Assistant::PushButton1_Action);
    connect(pushButton2_, &QPushButton::clicked, this, &QWidget::close);
    closeOnCtrlW(this);

    // Must follow the creation of the widgets, because StepChange writes to them without checking
    // the pointers.
    StepChange(1);
    if (hooks_.projectWindowGeometry) {
        const QRect main = hooks_.projectWindowGeometry();
        // Offsets from the project window's top left corner: a window at (100, 80) puts the
        // assistant at (500, 130). Without the hook the position is left to the window system.
        move(main.left() + 400, main.top() + 50);
    }
}

// Shows the texts and buttons of one step. Both buttons are hidden first, so a step without an
// action does not keep the button of the step before. A number outside 1 to 5 leaves them hidden
// and the old texts in place. The number label and the arrows are not touched here; the caller
// keeps them in step.
void Assistant::StepChange(int step) {
    pushButton1_->hide();
    pushButton2_->hide();
    if (step < 1 || step > NumberOfSteps)
        return;
    // The range check above keeps the index within 0 to 4.
    const StepTexts& texts = kSteps[step - 1];
    questionText_->setText(QLatin1String(texts.question));
    staticText1_->setText(QLatin1String(texts.explanation));
    staticText2_->setText(QLatin1String(texts.prompt));
    if (texts.action != nullptr) {
        pushButton1_->setText(QLatin1String(texts.action));
        pushButton1_->show();
    }
    if (step == NumberOfSteps)
        pushButton2_->show();
    HeadingText_ = QLatin1String(texts.heading);
    // The heading picks up the new text when it repaints; without this call the old one could stay
    // on the screen.
    windowheading_->update();
}

// Raises the number in the label and in the local variable together, so the tests below see the
// new step. From 4 the label becomes 5, the forward arrow is disabled, the instruction names the
// finish button, and StepChange shows that button.
void Assistant::forwardButton_Action() {
    int step = currentStep_->text().toInt();
    if (step < NumberOfSteps)
        currentStep_->setText(QString::number(++step));
    if (step == NumberOfSteps) {
        forwardButton_->setEnabled(false);
        instructionText_->setText(QStringLiteral("Click the finish button to continue."));
    }
    if (step > 1)
        backButton_->setEnabled(true);
    StepChange(step);
}

// The reverse of forwardButton_Action. From 2 the label becomes 1 and the back arrow is disabled;
// from 5 it becomes 4 and the forward arrow works again.
void Assistant::backButton_Action() {
    int step = currentStep_->text().toInt();
    if (step > 1)
        currentStep_->setText(QString::number(--step));
    if (currentStep_->text() == u"1")
        backButton_->setEnabled(false);
    // Needed when coming from the last step, where the forward arrow and the instruction were
    // changed. On the other steps it repeats what already holds.
    if (step < NumberOfSteps) {
        forwardButton_->setEnabled(true);
        instructionText_->setText(QStringLiteral("Click right arrow to continue."));
    }
    StepChange(step);
}

// The button is shared by the steps, so the number label decides which hook runs. Steps 1 and 3
// are the ones with an action text in kSteps; another step given one also needs a branch here.
void Assistant::PushButton1_Action() {
    const QString step = currentStep_->text();
    if (step == u"1" && hooks_.addProducts)
        hooks_.addProducts();
    else if (step == u"3" && hooks_.chooseOutputFolder)
        hooks_.chooseOutputFolder();
}

} // namespace merxly::ui::help
