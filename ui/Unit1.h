#pragma once
// The main window: the firing range with its fields, buttons and menu.

#include "builder.h"
#include "scene.h"

#include <QMainWindow>

#include <string_view>
#include <vector>

class QAction;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace ui {

class Canvas;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // The windows the menu may open, found by their declared names; an entry
    // whose window is missing does nothing.
    void setWindows(std::vector<QWidget*> windows) { windows_ = std::move(windows); }

    [[nodiscard]] const range::RangeScene& scene() const noexcept { return scene_; }
    [[nodiscard]] Canvas* range() const noexcept { return built_.client(); }
    [[nodiscard]] const BuiltWindow& built() const noexcept { return built_; }

    // The three drill buttons.
    void BitBtn1Click();
    void Button2Click();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenu();
    void wireRange();
    // What a declared button or menu entry does.
    void perform(const forms::Command command, const char* opens);
    // The one boundary from the drill to the screen: after a command, take
    // the scene into the widgets and repaint once.
    void showScene();
    void readFields();
    // The shot's result as painted (empty while none is shown).
    [[nodiscard]] QString resultText() const;
    // The result with what a hit earns, for a reader asking about the range.
    [[nodiscard]] QString shownResult() const;
    // The range's own description: the window's, less the range's name.
    [[nodiscard]] static QString rangeDescription(const QString& window, const QString& name);
    // Says the shot's result to screen readers.
    void announceResult();
    // What the declaration has a screen reader hear after the command's
    // button, its "%1" filled from the declared field.
    [[nodiscard]] QString commandAnnouncement(forms::Command command) const;
    void showModal(std::string_view name);
    void run(void (*command)(range::RangeScene&));

    range::RangeScene scene_;
    BuiltWindow built_;
    std::vector<QLineEdit*> fields_;  // in declaration order
    QPushButton* fire_ = nullptr;
    std::vector<QWidget*> windows_;
    bool shownOnce_ = false;
};

}  // namespace ui
