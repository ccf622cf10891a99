#pragma once

#include "settings/settings.h"
#include "site/adhoc/snippets.h"

#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace merxly::ui::widgets {
class AnchoredPlacement;
class EditSelectAllArea;
class EditSelectAllField;
class EditNumField;
class WindowOpener;
} // namespace merxly::ui::widgets

namespace merxly::ui::adhoc {

// The ad-hoc cart maker: add-to-cart snippets for the merchant's own pages,
// for the built-in cart, PayPal or Google Checkout, and a sample page that
// shows one working. Its values live in its controls; the one setting it
// may change is the project's ad-hoc key, made the first time a built-in
// cart button is signed with it.
class AdHocWin final : public QWidget {
    Q_OBJECT
public:
    AdHocWin(settings::Settings& settings, widgets::WindowOpener& opener,
             QWidget* parent = nullptr);

    // Opens a file or folder for the user; the default one asks the desktop.
    using FileOpener = std::function<void(const QString& path)>;
    void setFileOpener(FileOpener open) { openFile_ = std::move(open); }

    void CreateButton_Action();
    void SampleButton_Action();

private:
    // Makers of named controls placed on the window.
    QLabel* addLabel(const QString& name, const QString& text, QRect rect, int anchors);
    QPushButton* addButton(const QString& name, const QString& caption, QRect rect, int anchors);
    QRadioButton* addRadio(const QString& name, const QString& caption, QRect rect);
    widgets::EditSelectAllArea* addArea(const QString& name, QRect rect);
    template <typename Field>
    Field* addField(Field* field, const QString& name, QRect rect, int anchors);
    void buildCartChoice();
    void buildItemFields();
    void buildTagFields();

    site::adhoc::Item item() const;
    site::adhoc::CartKind kind() const;
    // The item checked, or the message shown and the focus moved.
    bool itemAccepted();
    // Makes the snippets into the two fields; the add-to-cart image the
    // built-in button shows, if any.
    std::optional<site::buttons::ImageCopy> makeSnippets();
    // "Create My Button" once the item is accepted: the snippets, and the
    // add-to-cart image copied into the output folder.
    std::optional<site::buttons::ImageCopy> createButton();
    void RadioNormal_Action();
    void RadioPaypal_Action();
    void RadioGoogle_Action();

    settings::Settings& settings_;
    widgets::WindowOpener& opener_;
    FileOpener openFile_;
    widgets::AnchoredPlacement* placement_ = nullptr;
    QRadioButton* normal_ = nullptr;
    QRadioButton* payPal_ = nullptr;
    QRadioButton* google_ = nullptr;
    widgets::EditSelectAllField* name_ = nullptr;
    widgets::EditSelectAllField* number_ = nullptr;
    widgets::EditNumField* cost_ = nullptr;
    widgets::EditNumField* ship_ = nullptr;
    QCheckBox* userCost_ = nullptr;
    QPlainTextEdit* header_ = nullptr;
    QPlainTextEdit* body_ = nullptr;
};

} // namespace merxly::ui::adhoc
