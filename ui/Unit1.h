#pragma once
// The main window: the firing range with its fields, buttons and menu.

#include "builder.h"
#include "scene.h"

#include <QMainWindow>

#include <string_view>

class QAction;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace ui {

class Canvas;

// The dialogs the main menu opens; any may be missing (then its entry does nothing).
struct MenuDialogs {
    QDialog* about = nullptr;     // "О программе"
    QDialog* instruction = nullptr;
    QDialog* theory = nullptr;
    QDialog* history = nullptr;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    void setMenuDialogs(const MenuDialogs& dialogs) { dialogs_ = dialogs; }

    [[nodiscard]] const range::RangeScene& scene() const noexcept { return scene_; }
    [[nodiscard]] Canvas* range() const noexcept { return built_.client(); }
    [[nodiscard]] const BuiltWindow& built() const noexcept { return built_; }

    // The three drill buttons.
    void BitBtn1Click();
    void Button2Click();
    void Button1Click();

    // The main menu.
    void N3Click();
    void N4Click();
    void N5Click();
    void N6Click();
    void N2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenu();
    void wireRange();
    // The one boundary from the drill to the screen: after a command, take
    // the scene into the widgets and repaint once.
    void showScene();
    void readFields();
    // The shot's result as painted (empty while none is shown).
    [[nodiscard]] QString resultText() const;
    // Says the shot's result to screen readers.
    void announceResult();
    // What the declaration has a screen reader hear after the named button's command.
    [[nodiscard]] static QString declaredAnnouncement(std::string_view name);
    static void showModal(QDialog* dialog);
    void run(void (*command)(range::RangeScene&));

    range::RangeScene scene_;
    BuiltWindow built_;
    QLineEdit* fields_[3] = {};
    QPushButton* fire_ = nullptr;
    MenuDialogs dialogs_;
    bool shownOnce_ = false;
};

}  // namespace ui
