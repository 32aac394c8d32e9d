/*
 * Builds Windows windows from declared forms. The Views table sorts each element kind into one of
 * three groups: kinds a Canvas paints, kinds that become child controls, and panels, which are
 * nested Canvas windows. BuiltWindow walks the declaration in order, hands each element to its
 * holder (the client canvas or an earlier-declared panel) and numbers controls by position. A
 * Canvas keeps painted elements in device pixels and sizes labels from their text only when asked.
 * It collects changed areas into one rectangle that commitChanges invalidates, and it paints
 * through a kept back buffer. applyScene pushes a scene's places, visibility, enabled state and
 * texts onto both painted elements and controls.
 */
#include "builder.h"

#include "accessibility.h"
#include "look.h"

#include "caption.h"
#include "drawing.h"
#include "memo_limits.h"
#include "scene.h"

#include <algorithm>
#include <map>

namespace win {

namespace {

using forms::Kind;

// Far outside the window is as good as the ends of the 32-bit range, and
// scaling must not overflow.
int drawable(std::int32_t coordinate, int dpi)
{
    return scaled(forms::drawable(coordinate), dpi);
}

void fill(HDC dc, const RECT& r, forms::Rgb colour)
{
    FillRect(dc, &r, brushOf(colour));
}

// One pixel wide lines as filled rectangles: exact whatever the pen rules.
void line(HDC dc, int left, int top, int right, int bottom, forms::Rgb colour)
{
    // A RECT's right and bottom are exclusive, so one is added to make the end point inclusive: a
    // line from (0,5) to (9,5) fills {0,5,10,6}, ten pixels wide and one high.
    const RECT r{left, top, right + 1, bottom + 1};
    fill(dc, r, colour);
}

void paintPicture(HDC dc, const PaintedElement& e, const Canvas&)
{
    e.picture.draw(dc, e.box);
}

void paintLabel(HDC dc, const PaintedElement& e, const Canvas& canvas)
{
    const unsigned flags = e.declaration->flags;
    // High contrast: every text on a backing of the system's colour, whatever is under it.
    const auto contrast = contrastColours();
    // With high contrast, only a label that has text gets the backing. Without it, an opaque label
    // is filled with the canvas colour even when empty, and a Transparent one leaves what was
    // painted below it.
    if (contrast && !e.text.empty()) {
        fill(dc, e.box, contrast->backing);
    } else if (!contrast && (flags & forms::Transparent) == 0) {
        fill(dc, e.box, canvas.background());
    }
    if (e.text.empty()) {
        return;  // Wine's DrawTextW reads before an empty string
    }
    // The font stays selected after return; paint() brackets all drawing with SaveDC/RestoreDC,
    // which puts the context's own selection back.
    SelectObject(dc, fontOf(e.declaration->font, canvas.dotsPerInch()));
    SetTextColor(dc, colourOf(contrast ? contrast->text : e.declaration->colour));
    SetBkMode(dc, TRANSPARENT);
    RECT box = e.box;
    // DT_NOPREFIX shows an ampersand as itself. DT_NOCLIP lets the text run past the box, whose
    // size measure() took from the same text and font.
    const UINT align = (flags & forms::Centred) != 0 ? DT_CENTER : DT_LEFT;
    const UINT wrap = (flags & forms::WordWrap) != 0 ? DT_WORDBREAK : DT_SINGLELINE;
    DrawTextW(dc, e.text.c_str(), static_cast<int>(e.text.size()), &box, align | wrap | DT_TOP | DT_NOPREFIX | DT_NOCLIP);
}

void paintMarker(HDC dc, const PaintedElement& e, const Canvas&)
{
    // Pure red inside a pure black ring one pixel wide, no blended colours;
    // the ellipse fills its box.
    HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // The stock pen and the red brush are swapped in and the previous objects restored, so the
    // context's selection is unchanged when this returns.
    HGDIOBJ brush = SelectObject(dc, brushOf(forms::colours::Red));
    Ellipse(dc, e.box.left, e.box.top, e.box.right, e.box.bottom);
    SelectObject(dc, pen);
    SelectObject(dc, brush);
}

// An etched frame: a dark line with a light line below and right of it.
void paintBevel(HDC dc, const PaintedElement& e, const Canvas&)
{
    const RECT& b = e.box;
    // For a box {0,0,10,10} the dark frame outlines columns and rows 0 to 8 and the light one 1 to
    // 9; the light one is drawn second, so it lies over the dark where they cross.
    const RECT dark{b.left, b.top, b.right - 1, b.bottom - 1};
    const RECT light{b.left + 1, b.top + 1, b.right, b.bottom};
    FrameRect(dc, &dark, brushOf(forms::colours::ButtonShadow));
    FrameRect(dc, &light, brushOf(forms::colours::ButtonHighlight));
}

void drawEdge(HDC dc, RECT r, bool raised)
{
    const forms::Rgb light = forms::colours::ButtonHighlight;
    const forms::Rgb dark = forms::colours::ButtonShadow;
    const int right = r.right - 1;
    const int bottom = r.bottom - 1;
    // Raised means light top and left edges with dark bottom and right edges, and lowered swaps
    // them. The bottom and right lines are drawn last, so the two far corners take their colour.
    line(dc, r.left, r.top, right, r.top, raised ? light : dark);
    line(dc, r.left, r.top, r.left, bottom, raised ? light : dark);
    line(dc, r.left, bottom, right, bottom, raised ? dark : light);
    line(dc, right, r.top, right, bottom, raised ? dark : light);
}

// The declared font, or for a one-line static text that this system's text
// engine measures wider than its box, the largest smaller size that fits:
// a title never loses its last letters (Wine draws our Bookman wider than
// the width the box was made for).
HFONT fittedFont(const forms::Element& e, int dpi)
{
    // Other kinds, and a static text with empty text, keep the declared font unmeasured.
    HFONT font = fontOf(e.font, dpi);
    if (e.kind != Kind::StaticText || *e.text == '\0') {
        return font;
    }
    const std::wstring text = wide(e.text);
    const RECT box = scaled(e.box, dpi);
    HDC dc = GetDC(nullptr);
    forms::Font smaller = e.font;
    // The declared height is tried first, then one less each pass, and the first height whose
    // width fits the scaled box wins. If none fits down to 2, the height-2 font is returned.
    // Example: at a declared 14 the text is 130 pixels for a 120-pixel box, and 13, 12 and so on
    // are measured until one gives 120 or less.
    for (; smaller.pixelHeight > 1; --smaller.pixelHeight) {
        font = fontOf(smaller, dpi);
        const HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        // Text and box are both at the same dpi, so the comparison is in device pixels.
        if (size.cx <= box.right - box.left) {
            break;
        }
    }
    ReleaseDC(nullptr, dc);
    return font;
}

HWND makeChild(const forms::Element& e, HWND holder, int dpi, DWORD exStyle, const wchar_t* className,
               const std::wstring& text, DWORD style, int id)
{
    const RECT r = scaled(e.box, dpi);
    // Made empty, given its font, then its text: a control made with its
    // text lays it out in the system font first (twice the work, and Wine's
    // text layout faults on a text box's Cyrillic lines in that font).
    HWND control = CreateWindowExW(exStyle, className, L"", WS_CHILD | style, r.left, r.top, r.right - r.left,
                                   r.bottom - r.top, holder, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    // FALSE: no redraw is asked for, because the control has no WS_VISIBLE yet; BuiltWindow shows
    // or hides it afterwards.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fittedFont(e, dpi)), FALSE);
    if (!text.empty()) {
        SetWindowTextW(control, text.c_str());
    }
    return control;
}

HWND makeField(const forms::Element& e, HWND holder, int dpi, int id)
{
    HWND field = makeChild(e, holder, dpi, WS_EX_CLIENTEDGE, L"EDIT", wide(e.text), WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, id);
    // Fields keep any length: the drill converts all of it.
    SendMessageW(field, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
    return field;
}

HWND makeButton(const forms::Element& e, HWND holder, int dpi, int id)
{
    const std::wstring caption = wide(forms::literalCaption(e.text));
    // A Default flag makes this the default push button.
    const DWORD kind = (e.flags & forms::Default) != 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    return makeChild(e, holder, dpi, 0, L"BUTTON", caption, WS_TABSTOP | kind, id);
}


HWND makeMemo(const forms::Element& e, HWND holder, int dpi, int id)
{
    // Lines end in CR LF in a Windows text box.
    std::wstring text;
    // Each LF gets a CR put before it: "a\nb" becomes "a\r\nb".
    for (wchar_t c : wide(e.text)) {
        if (c == L'\n') {
            text += L'\r';
        }
        text += c;
    }
    HWND memo = makeChild(e, holder, dpi, WS_EX_CLIENTEDGE, L"EDIT", text,
                          WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_LEFT, id);
    // The memo's length is capped at forms::MemoMaxLength, unlike a field, which keeps any length.
    SendMessageW(memo, EM_SETLIMITTEXT, static_cast<WPARAM>(forms::MemoMaxLength), 0);
    return memo;
}

HWND makeStaticText(const forms::Element& e, HWND holder, int dpi, int id)
{
    // One line, clipped at the box like a label that does not wrap.
    return makeChild(e, holder, dpi, 0, L"STATIC", wide(e.text), SS_LEFTNOWORDWRAP | SS_NOPREFIX, id);
}

// Each row of Views sets exactly one member: paint for drawn kinds, make for controls, panel for
// panels.
struct KindView {
    void (*paint)(HDC, const PaintedElement&, const Canvas&) = nullptr;
    HWND (*make)(const forms::Element&, HWND, int, int) = nullptr;
    bool panel = false;
};

// The one place that maps a kind to how it is shown, in the order of forms::Kind.
constexpr KindView Views[] = {
    {.paint = paintPicture},      // Picture
    {.paint = paintLabel},        // Label
    {.paint = paintMarker},       // Marker
    {.paint = paintBevel},        // Bevel
    {.make = makeField},          // Field
    {.make = makeButton},         // Button
    {.panel = true},              // Panel
    {.make = makeMemo},           // Memo
    {.make = makeStaticText},     // StaticText
};
static_assert(std::size(Views) == static_cast<std::size_t>(Kind::StaticText) + 1);

const KindView& viewOf(Kind kind) noexcept
{
    // The kind's numeric value indexes the table directly, with no range test, so the kind must be
    // one of the enumerators the table lists in order.
    return Views[static_cast<std::size_t>(kind)];
}

HDC measuringContext()
{
    // One memory context is made on the first call and shared by every canvas for measuring; each
    // measure() selects the font it needs.
    static HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

// Windows 10 1607 and later give the frame's metrics at any scale; older
// ones only at the system's, which is then the only one there is.
BOOL adjustFrame(RECT* r, DWORD style, BOOL menu, DWORD exStyle, int dpi)
{
    using ForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    // The lookup runs once, at the first call; where the function is absent, the system's own
    // scale is used and dpi is ignored.
    static const auto forDpi = reinterpret_cast<ForDpi>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    return forDpi != nullptr ? forDpi(r, style, menu, exStyle, static_cast<UINT>(dpi))
                             : AdjustWindowRectEx(r, style, menu, exStyle);
}

}  // namespace

// The scale is read once here; it changes only through rescale().
Canvas::Canvas(forms::Rgb background, unsigned bevels)
    : background_(background), bevels_(bevels), dpi_(win::dotsPerInch())
{
}

const wchar_t* const Window::MainClass = L"ZalpomerMain";
const wchar_t* const Window::DialogClass = L"ZalpomerDialog";
const wchar_t* const Window::PanelClass = L"ZalpomerPanel";

void Window::registerClasses(HINSTANCE instance)
{
    // One structure serves all three classes: the same procedure and arrow cursor and no
    // background brush. Only the main class gets the icon, and the dialog and panel classes are
    // registered with it cleared.
    WNDCLASSEXW c{};
    c.cbSize = sizeof(c);
    c.lpfnWndProc = procedure;
    c.hInstance = instance;
    c.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    c.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    c.lpszClassName = MainClass;
    RegisterClassExW(&c);
    c.lpszClassName = DialogClass;
    c.hIcon = nullptr;
    RegisterClassExW(&c);
    c.lpszClassName = PanelClass;
    RegisterClassExW(&c);
}

HWND Window::create(DWORD exStyle, const wchar_t* className, const std::wstring& title, DWORD style, RECT frame,
                    HWND parent, HMENU menu)
{
    // `this` travels as the creation parameter so that procedure() can attach the object at
    // WM_NCCREATE, before CreateWindowExW returns.
    return CreateWindowExW(exStyle, className, title.c_str(), style, frame.left, frame.top, frame.right - frame.left,
                           frame.bottom - frame.top, parent, menu, GetModuleHandleW(nullptr), this);
}

LRESULT CALLBACK Window::procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Messages that arrive before WM_NCCREATE find no object and go to DefWindowProcW. From
    // WM_NCCREATE on, handle() is set, even while the window is still being created.
    if (msg == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    return self != nullptr ? self->message(msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT Window::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

std::size_t Canvas::add(const forms::Element& declaration)
{
    PaintedElement e;
    e.declaration = &declaration;
    // The box starts at the declared place and size scaled to this canvas; a label's size is
    // replaced by its measured text as soon as anything reads it.
    e.box = scaled(declaration.box, dpi_);
    e.visible = (declaration.flags & forms::Hidden) == 0;
    if (declaration.kind == Kind::Label) {
        e.text = wide(declaration.text);
        e.sized = false;
    } else if (declaration.kind == Kind::Picture) {
        e.picture = Picture(declaration.picture);
    }
    elements_.push_back(std::move(e));
    // The returned index is the element's permanent position, which Built::index keeps.
    return elements_.size() - 1;
}

const PaintedElement& Canvas::element(std::size_t index)
{
    // at() throws on an index past the end.
    PaintedElement& e = elements_.at(index);
    measure(e);
    return e;
}

// Only what an element covered and covers now is painted again: a command
// changes a few small elements of a large window. Gathered here and handed
// to Windows once (commitChanges): each InvalidateRect is a round trip to
// the window server.
void Canvas::invalidate(PaintedElement& e)
{
    // Measuring first makes the box match the current text. A hidden element adds nothing;
    // UnionRect with an empty changed_ just takes the box.
    measure(e);
    if (e.visible) {
        UnionRect(&changed_, &changed_, &e.box);
    }
}

void Canvas::commitChanges()
{
    // changed_ is cleared whether or not a window exists yet.
    if (!IsRectEmpty(&changed_) && handle() != nullptr) {
        InvalidateRect(handle(), &changed_, FALSE);
    }
    changed_ = {};
}

void Canvas::showElement(std::size_t index, bool visible)
{
    PaintedElement& e = elements_.at(index);
    // Calling invalidate before and after the flip means exactly one of the two calls adds the
    // box, the one made while the element is visible.
    if (e.visible != visible) {
        invalidate(e);
        e.visible = visible;
        invalidate(e);
    }
}

void Canvas::moveElement(std::size_t index, POINT topLeft)
{
    PaintedElement& e = elements_.at(index);
    // OffsetRect keeps the size: box {10,10,50,30} moved to (20,40) becomes {20,40,60,60}, and
    // both areas join changed_ as {10,10,60,60}.
    if (e.box.left != topLeft.x || e.box.top != topLeft.y) {
        invalidate(e);
        OffsetRect(&e.box, topLeft.x - e.box.left, topLeft.y - e.box.top);
        invalidate(e);
    }
}

void Canvas::setElementText(std::size_t index, std::wstring text)
{
    PaintedElement& e = elements_.at(index);
    // Other kinds ignore text changes, which lets applyScene pass every element's text.
    if (e.declaration->kind == Kind::Label && e.text != text) {
        invalidate(e);
        e.text = std::move(text);
        e.sized = false;
        invalidate(e);  // its box follows the new text
    }
}

void Canvas::measure(PaintedElement& label)
{
    if (label.sized) {
        return;
    }
    // Non-labels are always sized (from add() and rescale()), so only labels get past this point,
    // once per change.
    label.sized = true;
    HDC dc = measuringContext();
    SelectObject(dc, fontOf(label.declaration->font, dpi_));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const bool wraps = (label.declaration->flags & forms::WordWrap) != 0;
    const int width = scaled(label.declaration->box.width, dpi_);
    SIZE measured{};
    // A wrapping label keeps its declared width and gets its height from DT_CALCRECT, which starts
    // at a zero-height rectangle. A one-line label is measured as a single run.
    if (wraps) {
        RECT bound{0, 0, width, 0};
        DrawTextW(dc, label.text.c_str(), static_cast<int>(label.text.size()), &bound,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        measured = {bound.right, bound.bottom};
    } else {
        // An empty one-line label is measured with forms::EmptyCaptionMeasuredAs instead of
        // nothing.
        const std::wstring shown = label.text.empty() ? wide(forms::EmptyCaptionMeasuredAs) : label.text;
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &measured);
    }
    const forms::Extent extent = forms::labelExtent(wraps, width, static_cast<int>(measured.cx),
                                                    static_cast<int>(measured.cy), static_cast<int>(metrics.tmHeight));
    // forms::labelExtent turns these measures and the font's line height into the size; only the
    // left and top of the box are kept.
    label.box.right = label.box.left + extent.width;
    label.box.bottom = label.box.top + extent.height;
}

void Canvas::rescale(int dpi)
{
    dpi_ = dpi;
    for (PaintedElement& e : elements_) {
        // Every element goes back to its declared place at the new scale, dropping any move a
        // scene made.
        e.box = scaled(e.declaration->box, dpi_);
        // Labels are marked unsized so that they are measured again with the font at the new
        // scale.
        e.sized = e.declaration->kind != Kind::Label;
    }
}

void Canvas::paint(HDC dc, const RECT& dirty)
{
    RECT client{};
    GetClientRect(handle(), &client);
    // Elements are drawn whole: the buffer outside the dirty part keeps what
    // is above them.
    const int saved = SaveDC(dc);
    // Everything below is clipped to the dirty part; the background fill covers only that part.
    IntersectClipRect(dc, dirty.left, dirty.top, dirty.right, dirty.bottom);
    fill(dc, dirty, background_);
    // Raised takes precedence over Lowered when both flags are set, and InnerRaised adds a second
    // edge one pixel inside.
    if ((bevels_ & forms::Raised) != 0) {
        drawEdge(dc, client, true);
    } else if ((bevels_ & forms::Lowered) != 0) {
        drawEdge(dc, client, false);
    }
    if ((bevels_ & forms::InnerRaised) != 0) {
        drawEdge(dc, {client.left + 1, client.top + 1, client.right - 1, client.bottom - 1}, true);
    }
    // Every element is measured, even outside the dirty part, because the overlap test needs its
    // current box. Later elements paint over earlier ones. BuiltWindow adds only kinds that have a
    // paint function.
    for (PaintedElement& e : elements_) {
        measure(e);
        RECT overlap{};
        if (e.visible && IntersectRect(&overlap, &e.box, &dirty)) {
            viewOf(e.declaration->kind).paint(dc, e, *this);
        }
    }
    RestoreDC(dc, saved);
}

void Canvas::paintThrough(HDC dc, const RECT& dirty)
{
    RECT client{};
    GetClientRect(handle(), &client);
    bool dirtyAll = false;
    // The buffer is made again when the client size changes. The memory context is made once; only
    // the bitmap is replaced.
    if (back_ == nullptr || backSize_.cx != client.right || backSize_.cy != client.bottom) {
        // Like the window's own pixels, whatever context asks to be painted.
        HDC window = GetDC(handle());
        if (back_ == nullptr) {
            back_ = CreateCompatibleDC(window);
        }
        if (backBitmap_ != nullptr) {
            DeleteObject(backBitmap_);
        }
        // The bitmap is at least one pixel each way, so a zero-sized client area still gets one.
        backBitmap_ = CreateCompatibleBitmap(window, std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1));
        ReleaseDC(handle(), window);
        SelectObject(back_, backBitmap_);
        // The whole buffer is new: paint all of it.
        dirtyAll = true;
        backSize_ = {client.right, client.bottom};
    }
    // A new bitmap holds nothing, so the whole client area is painted into it. Otherwise the
    // buffer keeps earlier pixels, and only the dirty part is painted again.
    paint(back_, dirtyAll ? client : dirty);
    // Only the dirty part is copied to the target, from the same place in the buffer.
    BitBlt(dc, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, back_, dirty.left, dirty.top,
           SRCCOPY);
}

LRESULT Canvas::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;  // painted whole in WM_PAINT
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(handle(), &ps);
        paintThrough(dc, ps.rcPaint);
        EndPaint(handle(), &ps);
        return 0;
    }
    case WM_PRINTCLIENT: {
        // The whole client area into another context (PrintWindow, snapshots).
        RECT client{};
        GetClientRect(handle(), &client);
        paintThrough(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
        // High contrast turned on or off, or its colours changed.
        RedrawWindow(handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        // Static text shows its own colours; buttons sit on this surface.
        auto* dc = reinterpret_cast<HDC>(wParam);
        const auto* declaration = reinterpret_cast<const forms::Element*>(
            GetPropW(reinterpret_cast<HWND>(lParam), L"zalpomer.element"));
        // The property set by BuiltWindow links a control to its declaration. A static text uses
        // high-contrast colours, else its own fill, and falls back to the system window colour,
        // not the canvas background, when the fill is Inherit.
        if (msg == WM_CTLCOLORSTATIC && declaration != nullptr && declaration->kind == Kind::StaticText) {
            const auto contrast = contrastColours();
            const forms::Rgb back = contrast                                  ? contrast->backing
                                    : declaration->fill != forms::Inherit ? declaration->fill
                                                                          : forms::colours::Window;
            SetTextColor(dc, colourOf(contrast ? contrast->text : declaration->colour));
            SetBkColor(dc, colourOf(back));
            return reinterpret_cast<LRESULT>(brushOf(back));
        }
        // Every other control that asks, buttons among them, gets this canvas's background.
        SetBkColor(dc, colourOf(background_));
        return reinterpret_cast<LRESULT>(brushOf(background_));
    }
    case WM_COMMAND:
        // A panel passes its controls' commands to the window that holds it.
        if (GetParent(handle()) != nullptr && (GetWindowLongW(handle(), GWL_STYLE) & WS_CHILD) != 0) {
            // This lets a dialog's own WM_COMMAND handling see clicks on buttons that sit inside
            // panels.
            return SendMessageW(GetParent(handle()), msg, wParam, lParam);
        }
        break;
    default:
        break;
    }
    return Window::message(msg, wParam, lParam);
}

void Canvas::createPanel(const forms::Element& declaration, HWND holder)
{
    // create() takes a frame rectangle and works out the width and height from it; the panel is
    // created without WS_VISIBLE.
    const RECT r = scaled(declaration.box, dpi_);
    create(WS_EX_CONTROLPARENT, PanelClass, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
           {r.left, r.top, r.right, r.bottom}, holder, nullptr);
}

BuiltWindow::BuiltWindow(Canvas& client, std::span<const forms::Element> declaration) : client_(&client)
{
    // built_ is sized once; afterwards find() and byControlId() hand out pointers into it.
    built_.reserve(declaration.size());
    std::map<std::string_view, Canvas*> panels;
    // Every element uses up an id, painted ones too, so id minus FirstControlId is the element's
    // index in built_: the third element gets 102.
    int id = FirstControlId;
    for (const forms::Element& e : declaration) {
        Canvas* holder = &client;
        // A parent must name a panel declared earlier; a name not yet seen, or unknown, puts the
        // element on the client canvas.
        if (*e.parent != '\0') {
            const auto found = panels.find(e.parent);
            holder = found != panels.end() ? found->second : &client;
        }
        Built built{.declaration = &e};
        const KindView& view = viewOf(e.kind);
        if (view.paint != nullptr) {
            built.canvas = holder;
            built.index = holder->add(e);
        } else {
            if (view.panel) {
                // A panel whose fill is Inherit takes its holder's background; its flags serve as
                // the panel's bevel bits.
                const forms::Rgb fillColour = e.fill != forms::Inherit ? e.fill : holder->background();
                // unique_ptr keeps each panel's address fixed while panels_ grows, since the map
                // and Built entries point at it.
                panels_.push_back(std::make_unique<Canvas>(fillColour, e.flags));
                panels_.back()->createPanel(e, holder->handle());
                built.control = panels_.back()->handle();
                // The key views the declaration's own name, so the declaration must outlive this
                // map.
                panels[e.name] = panels_.back().get();
            } else {
                // Controls take the holder's scale, which for a panel is the panel canvas's own.
                built.control = view.make(e, holder->handle(), holder->dotsPerInch(), id);
            }
            SetPropW(built.control, L"zalpomer.element", const_cast<forms::Element*>(&e));
            EnableWindow(built.control, (e.flags & forms::Disabled) == 0 ? TRUE : FALSE);
            // SW_SHOWNA shows the control without activating it.
            ShowWindow(built.control, (e.flags & forms::Hidden) == 0 ? SW_SHOWNA : SW_HIDE);
            nameControl(built.control, e);
        }
        ++id;
        built_.push_back(built);
    }
}

void BuiltWindow::rescale(int dpi)
{
    // Canvases rescale first so their painted boxes and labels match before the controls and
    // panels are moved.
    client_->rescale(dpi);
    for (const auto& panel : panels_) {
        panel->rescale(dpi);
    }
    for (const Built& b : built_) {
        if (b.control == nullptr) {
            continue;
        }
        const RECT r = scaled(b.declaration->box, dpi);
        SetWindowPos(b.control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // Panels have no make function and take no font; controls get a font refitted to the new
        // scale, with redraw.
        if (viewOf(b.declaration->kind).make != nullptr) {
            SendMessageW(b.control, WM_SETFONT, reinterpret_cast<WPARAM>(fittedFont(*b.declaration, dpi)), TRUE);
        }
    }
}

const Built* BuiltWindow::find(std::string_view name) const noexcept
{
    // The search is linear and returns the first element with a matching name.
    const auto found =
        std::find_if(built_.begin(), built_.end(), [name](const Built& b) { return b.declaration->name == name; });
    return found != built_.end() ? &*found : nullptr;
}

HWND BuiltWindow::control(std::string_view name) const noexcept
{
    const Built* b = find(name);
    return b != nullptr ? b->control : nullptr;
}

const Built* BuiltWindow::byControlId(int id) const noexcept
{
    // Ids below FirstControlId, past the end, or belonging to painted elements give nullptr: 99
    // gives index -1.
    const int index = id - FirstControlId;
    if (index < 0 || static_cast<std::size_t>(index) >= built_.size() || built_[static_cast<std::size_t>(index)].control == nullptr) {
        return nullptr;
    }
    return &built_[static_cast<std::size_t>(index)];
}

DWORD styleOf(forms::Border border) noexcept
{
    switch (border) {
    case forms::Border::Fixed:
        // Without WS_THICKFRAME or WS_MAXIMIZEBOX, a Fixed window cannot be resized by the user.
        return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    case forms::Border::Dialog:
        return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    case forms::Border::Plain:
        break;
    }
    // Plain, and any value the switch does not list, gets a standard resizable window.
    return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
}

DWORD exStyleOf(forms::Border border) noexcept
{
    const DWORD dialog = border == forms::Border::Dialog ? WS_EX_DLGMODALFRAME : 0;
    // WS_EX_CONTROLPARENT lets dialog-style tab navigation go into child windows such as panels.
    return WS_EX_CONTROLPARENT | dialog;
}

RECT frameFor(const forms::Form& form, DWORD style, DWORD exStyle, bool menu, int dpi)
{
    RECT r{0, 0, scaled(form.clientWidth, dpi), scaled(form.clientHeight, dpi)};
    adjustFrame(&r, style, menu ? TRUE : FALSE, exStyle, dpi);
    // The origin is moved back to (0,0): if the adjustment gives {-8,-31,608,458}, the result is
    // {0,0,616,489}.
    OffsetRect(&r, -r.left, -r.top);
    return r;
}

void placeFrame(HWND window, const forms::Form& form, const RECT& frame, int dpi)
{
    RECT now{};
    GetWindowRect(window, &now);
    // The window is moved only when its frame differs from the target, saving a round trip.
    if (!EqualRect(&now, &frame)) {
        SetWindowPos(window, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT client{};
    GetClientRect(window, &client);
    const int width = scaled(form.clientWidth, dpi);
    const int height = scaled(form.clientHeight, dpi);
    // The shortfall is added to the frame: a client area that comes out 596 wide against a wanted
    // 600 makes the window 4 pixels wider.
    if (client.right != width || client.bottom != height) {
        SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + width - client.right,
                     frame.bottom - frame.top + height - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void applyScene(const range::RangeScene& scene, const BuiltWindow& window)
{
    const auto elements = scene.elements();
    const auto built = window.elements();
    const int dpi = window.dotsPerInch();
    std::vector<Canvas*> canvases;
    // Scene elements and built elements are paired by position; any extra entries on either side
    // are ignored.
    for (std::size_t i = 0; i < std::min(elements.size(), built.size()); ++i) {
        const range::SceneElement& e = elements[i];
        const Built& b = built[i];
        const POINT topLeft{drawable(e.left, dpi), drawable(e.top, dpi)};
        if (b.canvas != nullptr) {
            b.canvas->showElement(b.index, e.visible);
            b.canvas->moveElement(b.index, topLeft);
            // Text is passed for every painted element, but only labels take it. A painted element
            // has no enabled state here.
            b.canvas->setElementText(b.index, wide(e.text));
            // Each canvas is listed once, so each commits its gathered changes in one call after
            // the loop.
            if (std::find(canvases.begin(), canvases.end(), b.canvas) == canvases.end()) {
                canvases.push_back(b.canvas);
            }
        } else if (b.control != nullptr) {
            // Only what changed: each call is a round trip to the window
            // server (under Wine, to X as well), and a command changes few.
            RECT now{};
            GetWindowRect(b.control, &now);
            // Both corners are mapped from the screen to the parent's client coordinates, the ones
            // SetWindowPos uses for a child.
            MapWindowPoints(nullptr, GetParent(b.control), reinterpret_cast<POINT*>(&now), 2);
            const bool moved = now.left != topLeft.x || now.top != topLeft.y;
            const bool shown = (GetWindowLongW(b.control, GWL_STYLE) & WS_VISIBLE) != 0;
            if (moved || shown != e.visible) {
                // A single call moves the control, shows or hides it, or does both, with flags for
                // only what changed. Controls keep their text here.
                SetWindowPos(b.control, nullptr, topLeft.x, topLeft.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (moved ? 0U : SWP_NOMOVE) |
                                 (shown == e.visible ? 0U : e.visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
            }
            if ((IsWindowEnabled(b.control) != FALSE) != e.enabled) {
                EnableWindow(b.control, e.enabled ? TRUE : FALSE);
            }
        }
    }
    for (Canvas* canvas : canvases) {
        canvas->commitChanges();
    }
}

std::string controlText(HWND control)
{
    const int length = GetWindowTextLengthW(control);
    // One extra character holds the terminator GetWindowTextW writes.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(control, text.data(), length + 1);
    // The string is cut to what was actually copied, with a negative count clamped to zero.
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return utf8(text);
}

}  // namespace win
