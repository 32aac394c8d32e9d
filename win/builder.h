#pragma once
// One builder for every declared window: controls become child windows,
// painted elements are drawn by their window (or panel) in declaration order
// into a back buffer that is kept, so a repaint never flickers.

#include "form.h"
#include "picture.h"

#include <windows.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace range {
class RangeScene;
}

namespace win {

// A window of one of the program's classes; its messages go to message().
class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window() = default;

    [[nodiscard]] HWND handle() const noexcept { return hwnd_; }

    // The three classes: the main window, the dialogs, and the panels inside them.
    static const wchar_t* const MainClass;
    static const wchar_t* const DialogClass;
    static const wchar_t* const PanelClass;
    static void registerClasses(HINSTANCE instance);

protected:
    // Creates the window with this object as its handler.
    HWND create(DWORD exStyle, const wchar_t* className, const std::wstring& title, DWORD style, RECT frame,
                HWND parent, HMENU menu);
    virtual LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND hwnd_ = nullptr;
};

struct PaintedElement {
    const forms::Element* declaration = nullptr;
    RECT box{};           // in device pixels; labels take their text's size
    bool visible = true;
    bool sized = true;    // a label's box follows its text
    std::wstring text;
    Picture picture;
};

// A surface that paints elements in order above its fill: a window's client
// area or a panel.
class Canvas : public Window {
public:
    // Built at the program's current scale (dotsPerInch() in look.h).
    explicit Canvas(forms::Rgb background, unsigned bevels = 0);

    std::size_t add(const forms::Element& declaration);
    // A label is measured here first if its text or scale changed since:
    // not const, the box it returns may have been updated.
    [[nodiscard]] const PaintedElement& element(std::size_t index);
    [[nodiscard]] std::size_t count() const noexcept { return elements_.size(); }
    [[nodiscard]] forms::Rgb background() const noexcept { return background_; }
    [[nodiscard]] int dotsPerInch() const noexcept { return dpi_; }
    // Lays the painted elements out again at another scale, at their declared
    // places; the caller puts moved ones back where its scene has them.
    void rescale(int dotsPerInch);

    // Each notes what the element covered and covers now, to be painted again.
    void showElement(std::size_t index, bool visible);
    void moveElement(std::size_t index, POINT topLeft);
    void setElementText(std::size_t index, std::wstring text);
    // Has what those changed painted again.
    void commitChanges();

    // Creates a panel's window inside its holder.
    void createPanel(const forms::Element& declaration, HWND holder);

protected:
    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void measure(PaintedElement& label);
    void invalidate(PaintedElement& e);
    void paint(HDC dc, const RECT& dirty);
    // Paints the dirty part into the back buffer, then copies it to dc.
    void paintThrough(HDC dc, const RECT& dirty);

    forms::Rgb background_;
    unsigned bevels_;
    int dpi_;
    std::vector<PaintedElement> elements_;
    HDC back_ = nullptr;  // the back buffer and its bitmap, made at the first paint
    HBITMAP backBitmap_ = nullptr;
    SIZE backSize_{};
    RECT changed_{};  // what changed since the last commitChanges
};

// What the builder made for one declared element.
struct Built {
    const forms::Element* declaration = nullptr;
    Canvas* canvas = nullptr;  // painted: the canvas that draws it
    std::size_t index = 0;
    HWND control = nullptr;    // control: its window
};

// Control identifiers: the element's place in its declaration plus this.
inline constexpr int FirstControlId = 100;

class BuiltWindow {
public:
    BuiltWindow() = default;
    BuiltWindow(Canvas& client, std::span<const forms::Element> declaration);

    [[nodiscard]] const Built* find(std::string_view name) const noexcept;
    [[nodiscard]] HWND control(std::string_view name) const noexcept;
    [[nodiscard]] std::span<const Built> elements() const noexcept { return built_; }
    [[nodiscard]] const Built* byControlId(int id) const noexcept;
    [[nodiscard]] int dotsPerInch() const noexcept { return client_ != nullptr ? client_->dotsPerInch() : 96; }

    // Everything at another scale: the painted elements, the panels and the
    // controls with their fonts, at their declared places.
    void rescale(int dotsPerInch);

private:
    Canvas* client_ = nullptr;
    std::vector<Built> built_;
    std::vector<std::unique_ptr<Canvas>> panels_;
};

// Frame rectangle for a client area of the form's size with the window's style.
[[nodiscard]] RECT frameFor(const forms::Form& form, DWORD style, DWORD exStyle, bool menu, int dotsPerInch);

// Puts a top-level window's frame at `frame` (the one Windows suggests for a
// new scale, or the one it was made with), then makes the client area the
// form's size exactly: a menu bar may wrap, and a frame's metrics may not
// follow the scale where Windows leaves them alone.
void placeFrame(HWND window, const forms::Form& form, const RECT& frame, int dotsPerInch);
[[nodiscard]] DWORD styleOf(forms::Border border) noexcept;
[[nodiscard]] DWORD exStyleOf(forms::Border border) noexcept;

// Shows the main window's scene: places, visibility, enabled state and texts.
void applyScene(const range::RangeScene& scene, const BuiltWindow& window);

// A control's text, as UTF-8.
[[nodiscard]] std::string controlText(HWND control);

}  // namespace win
