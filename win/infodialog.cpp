/*
 * Runs a modal information dialog built from a form. The constructor creates the window hidden,
 * fits its frame to the form at the current scale, builds the elements, takes the last
 * Default-flagged element as ok_, and sets up the accessibility object fed by accessibleItems.
 * showModal disables the owner, shows the dialog and runs messages until close() clears open_.
 * close() records the focus and gives activation back to the owner. message() closes on WM_CLOSE
 * or a Close button, answers accessibility queries, rescales on DPI changes and restores focus
 * when the dialog is activated.
 */
#include "infodialog.h"

#include "keyboard.h"
#include "look.h"

#include "marked_text.h"

namespace win {

InfoDialog::InfoDialog(const forms::Form& form, HWND owner) : Canvas(form.background), form_(form), owner_(owner)
{
    const DWORD style = styleOf(form.border);
    const DWORD exStyle = exStyleOf(form.border);
    const RECT frame = frameFor(form, style, exStyle, false, dotsPerInch());
    create(exStyle, DialogClass, wide(form.title), style, frame, owner, nullptr);
    placeFrame(handle(), form, frame, dotsPerInch());
    built_ = BuiltWindow(*this, form.elements);
    for (const Built& b : built_.elements()) {
        if ((b.declaration->flags & forms::Default) != 0) {
            ok_ = b.control;
        }
    }
    accessible_ = makeClientAccessible(handle(), wide(form.title), *this);
}

std::vector<AccessibleItem> InfoDialog::accessibleItems() const
{
    std::vector<AccessibleItem> items;
    for (const Built& b : built_.elements()) {
        const forms::Element& e = *b.declaration;
        AccessibleItem item;
        // Named controls use the accessible name when it is non-empty, else the element text; a
        // memo also reports its current text as its value.
        if (b.control != nullptr) {
            item.control = b.control;
            item.name = wide(*e.accessibleName != '\0' ? e.accessibleName : e.text);
            if (e.kind == forms::Kind::Button) {
                item.role = ROLE_SYSTEM_PUSHBUTTON;
            } else if (e.kind == forms::Kind::Memo) {
                item.role = ROLE_SYSTEM_TEXT;
                item.value = wide(controlText(b.control));
            } else if (e.kind == forms::Kind::StaticText) {
                item.role = ROLE_SYSTEM_STATICTEXT;
            } else {
                // Control kinds other than button, memo and static text are left out.
                continue;  // a panel: what it holds is listed for itself
            }
            item.description = wide(e.description);
        } else {
            // element() measures a label first, so the box reported is its current one.
            const PaintedElement& painted = b.canvas->element(b.index);
            if (e.kind == forms::Kind::Label && !painted.text.empty()) {
                item.role = ROLE_SYSTEM_STATICTEXT;
                item.name = painted.text;
            } else if (e.kind == forms::Kind::Picture && *e.picture != '\0' && *e.description != '\0') {
                item.role = ROLE_SYSTEM_GRAPHIC;
                item.name = wide(e.description);
                item.description = wide(forms::plainText(e.text));
            } else {
                continue;
            }
            item.canvas = b.canvas->handle();
            item.box = painted.box;
            item.visible = painted.visible;
        }
        items.push_back(std::move(item));
    }
    return items;
}

void InfoDialog::showModal()
{
    // Placement and the first focus target are set only on the first showing; later showings keep
    // where the dialog was and the last focus.
    if (!placed_) {
        placed_ = true;
        if (form_.placement == forms::Placement::ScreenCentre) {
            // The whole frame centred on the primary screen's work area.
            RECT work{};
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            RECT frame{};
            GetWindowRect(handle(), &frame);
            const int width = frame.right - frame.left;
            const int height = frame.bottom - frame.top;
            // Centring halves the leftover space: a 400-wide frame on a 1920-wide work area
            // starting at 0 goes to x = 760.
            SetWindowPos(handle(), nullptr, work.left + (work.right - work.left - width) / 2,
                         work.top + (work.bottom - work.top - height) / 2, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        lastFocus_ = ok_;
    }
    open_ = true;
    EnableWindow(owner_, FALSE);
    ShowWindow(handle(), SW_SHOW);
    SetForegroundWindow(handle());
    SetFocus(lastFocus_ != nullptr ? lastFocus_ : handle());
    // The loop's stop test turns true once close() clears open_.
    runMessages([this] { return !open_; });
}

void InfoDialog::close()
{
    if (!open_) {
        return;
    }
    open_ = false;
    const HWND focus = GetFocus();
    // Focus is remembered only if it lies inside the dialog; otherwise the next showing starts on
    // ok_.
    lastFocus_ = focus != nullptr && IsChild(handle(), focus) ? focus : ok_;
    // The owner takes the activation back before the dialog disappears.
    EnableWindow(owner_, TRUE);
    ShowWindow(handle(), SW_HIDE);
    SetActiveWindow(owner_);
}

LRESULT InfoDialog::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CLOSE:
        close();
        return 0;
    case WM_COMMAND:
        // A nonzero lParam marks a notification from a control; the id maps back to the declared
        // element by position.
        if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
            const Built* b = built_.byControlId(LOWORD(wParam));
            if (b != nullptr && b->declaration->command == forms::Command::Close) {
                close();
                return 0;
            }
        }
        break;
    case WM_GETOBJECT:
        // A zero answer falls through to default handling.
        if (const LRESULT answer = answerGetObject(accessible_, wParam, lParam); answer != 0) {
            return answer;
        }
        break;
    case WM_DPICHANGED:
        built_.rescale(HIWORD(wParam));
        // The controls are rescaled first, then the frame is placed at the rectangle Windows
        // suggests and the client area forced to the form's size.
        placeFrame(handle(), form_, *reinterpret_cast<const RECT*>(lParam), HIWORD(wParam));
        InvalidateRect(handle(), nullptr, FALSE);
        return 0;
    case WM_ACTIVATE:
        // Returning 0 here stops default activation from moving focus elsewhere; on deactivation,
        // the focused child is recorded for the next activation.
        if (LOWORD(wParam) != WA_INACTIVE && open_) {
            SetFocus(lastFocus_ != nullptr ? lastFocus_ : handle());
            return 0;
        }
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus != nullptr && IsChild(handle(), focus)) {
                lastFocus_ = focus;
            }
        }
        break;
    default:
        break;
    }
    return Canvas::message(msg, wParam, lParam);
}

}  // namespace win
