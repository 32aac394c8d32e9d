/*
 * Decides before Qt starts whether a desktop can be reached, and shapes how windows behave once it
 * has. desktopAvailable checks each platform named in QT_QPA_PLATFORM, or else a Wayland socket or
 * a live X server; PlatformStartGuard holds Qt's messages while the platform loads and turns a
 * fatal one into the program's own message and exit. fixWindowSize asks the X window manager its
 * name through the EWMH check window and either uses Motif hints, keeping maximise, or a fixed
 * size, recording the choice as a window property for maximiseOffered. The remaining helpers
 * centre frames, correct a frame's position at first exposure, and keep an owner minimised and
 * restored together with its dialogs.
 */
#include "desktop.h"

#include <QDialog>
#include <QtGlobal>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#ifdef ZALPOMER_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace ui {

namespace {

bool environmentSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Callers first check that WAYLAND_DISPLAY is set and non-empty; both the string construction and
// front() rely on it. A relative name is resolved under XDG_RUNTIME_DIR, and the path must be a
// socket.
bool waylandSocketExists()
{
    const std::string display = std::getenv("WAYLAND_DISPLAY");
    std::string path = display;
    if (display.front() != '/') {
        if (!environmentSet("XDG_RUNTIME_DIR")) {
            return false;
        }
        path = std::string(std::getenv("XDG_RUNTIME_DIR")) + '/' + display;
    }
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// Opens a connection to the display named by DISPLAY only to see whether it succeeds; without xcb
// support any set DISPLAY is assumed to answer.
bool xServerAnswers()
{
#ifdef ZALPOMER_HAVE_XCB
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
#else
    return true;
#endif
}

#ifdef ZALPOMER_HAVE_XCB

struct FreeReply {
    void operator()(void* reply) const noexcept { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* x11Connection()
{
    const auto* x11 = qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

// Interns the atom, creating it if needed; a failed reply gives XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
}

xcb_window_t windowProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr));
    // Accepts only a single 32-bit window id: format 32 and exactly 4 bytes of value.
    if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) {
        return XCB_WINDOW_NONE;
    }
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// The running window manager's own name (_NET_WM_NAME on its check window), or "".
std::string managerName(xcb_connection_t* connection)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t manager = windowProperty(connection, root, check);
    // A stale check window left by a manager that quit does not point at itself.
    if (manager == XCB_WINDOW_NONE || windowProperty(connection, manager, check) != manager) {
        return {};
    }
    // Reads at most 64 32-bit units, so a name longer than 256 bytes is cut.
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, manager, atom(connection, "_NET_WM_NAME"), atom(connection, "UTF8_STRING"), 0, 64),
        nullptr));
    if (reply == nullptr) {
        return {};
    }
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

// Managers that keep a window's edges fixed when its Motif hints leave out
// the resize function, and still maximise it. Others (metacity and mutter
// among them) let the edges be dragged whatever the Motif hints say; only
// equal minimum and maximum sizes stop them, and then they offer no maximise.
bool honoursMotifResize(const std::string& manager)
{
    return manager == "Xfwm4" || manager == "Openbox";
}

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
void setMotifHints(xcb_connection_t* connection, xcb_window_t window, std::uint32_t functions, std::uint32_t decorations)
{
    constexpr std::uint32_t HasFunctions = 1;
    constexpr std::uint32_t HasDecorations = 2;
    // Both the functions and decorations fields are marked valid, so the manager applies exactly
    // the bits passed; the last two fields stay 0.
    const std::uint32_t hints[5] = {HasFunctions | HasDecorations, functions, decorations, 0, 0};
    const xcb_atom_t motif = atom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, motif, motif, 32, 5, hints);
    xcb_flush(connection);
}

#endif

constexpr const char* MaximiseProperty = "zalpomerMaximiseOffered";

// Moves a window once, at its first exposure, if its frame is not where it was meant to be.
class FrameSettler : public QObject {
public:
    // Parented to the window, so it is deleted with it if never exposed.
    FrameSettler(QWindow* window, QPoint frameTopLeft) : QObject(window), window_(window), target_(frameTopLeft) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Acts only on the first expose in which the window is really exposed, then removes
        // itself, so later user moves are left alone.
        if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) {
            if (window_->framePosition() != target_) {
                window_->setFramePosition(target_);
            }
            window_->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWindow* window_;
    QPoint target_;
};

// Installed on the application, it sees window state changes of every widget and compares each
// against the one owner.
class DialogKeeper : public QObject {
public:
    explicit DialogKeeper(QWidget* owner) : QObject(owner), owner_(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        const bool ownerMinimised = (owner_->windowState() & Qt::WindowMinimized) != 0;
        // When the owner comes back from minimised, each visible direct-child dialog that is
        // minimised is restored, raised and activated.
        if (widget == owner_ && !ownerMinimised) {
            for (QDialog* dialog : owner_->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
                if (dialog->isVisible() && (dialog->windowState() & Qt::WindowMinimized) != 0) {
                    dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
                    dialog->raise();
                    dialog->activateWindow();
                }
            }
        } else if (widget->isWindow() && widget->parentWidget() == owner_ && widget->isVisible() &&
                   (widget->windowState() & Qt::WindowMinimized) != 0 && !ownerMinimised) {
            // The owner takes no input while its dialog is open: hide them together.
            owner_->setWindowState(owner_->windowState() | Qt::WindowMinimized);
        }
        return false;
    }

private:
    QWidget* owner_;
};

}  // namespace

bool desktopAvailable()
{
    // Entries are tried in order; for "wayland;xcb" a missing Wayland socket moves on to xcb. A
    // trailing ';' yields an empty entry that is skipped, and the loop ends once from passes the
    // list's length.
    if (environmentSet("QT_QPA_PLATFORM")) {
        // Qt tries the platforms of a list in turn ("wayland;xcb"); each may
        // carry options after a colon.
        const std::string list = std::getenv("QT_QPA_PLATFORM");
        std::size_t from = 0;
        while (from <= list.size()) {
            const std::size_t to = std::min(list.find(';', from), list.size());
            const std::string entry = list.substr(from, to - from);
            const std::string platform = entry.substr(0, entry.find(':'));
            // Matches by prefix, so names such as "xcb_egl" count as xcb.
            if (platform.rfind("xcb", 0) == 0) {
                if (environmentSet("DISPLAY") && xServerAnswers()) {
                    return true;
                }
            } else if (platform.rfind("wayland", 0) == 0) {
                if (environmentSet("WAYLAND_DISPLAY") && waylandSocketExists()) {
                    return true;
                }
            } else if (!platform.empty()) {
                return true;  // offscreen, vnc and the like need no desktop; an unknown one fails in Qt
            }
            from = to + 1;
        }
        return false;
    }
    return (environmentSet("WAYLAND_DISPLAY") && waylandSocketExists()) ||
           (environmentSet("DISPLAY") && xServerAnswers());
}

namespace {

// Qt's messages while the platform is being chosen: shown if it starts, and
// replaced by ours if it cannot.
QtMessageHandler previousHandler = nullptr;
// Exists only between a guard's construction and destruction; holdMessage relies on it then.
std::vector<std::pair<QtMsgType, QString>>* heldMessages = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        // No platform could be loaded: Qt would abort and leave a core.
        std::fputs(NoDesktopMessage, stderr);
        std::fflush(stderr);
        // _Exit ends the process at once, without running destructors or the held messages.
        std::_Exit(1);
    }
    heldMessages->emplace_back(type, message);
}

}  // namespace

// Must be alive while Qt picks its platform; everything Qt reports meanwhile is kept rather than
// printed.
PlatformStartGuard::PlatformStartGuard()
{
    heldMessages = new std::vector<std::pair<QtMsgType, QString>>();
    previousHandler = qInstallMessageHandler(holdMessage);
}

PlatformStartGuard::~PlatformStartGuard()
{
    // Restores the previous handler first, so the replayed messages go out through it in their
    // original order.
    qInstallMessageHandler(previousHandler);
    for (const auto& [type, message] : *heldMessages) {
        qt_message_output(type, QMessageLogContext(), message);
    }
    delete heldMessages;
    heldMessages = nullptr;
}

void fixWindowSize(QWidget* window, QSize size)
{
#ifdef ZALPOMER_HAVE_XCB
    // Only managers named by honoursMotifResize get Motif hints; without an X connection, or under
    // any other manager, the size is fixed and maximise is not offered.
    if (xcb_connection_t* connection = x11Connection(); connection != nullptr && honoursMotifResize(managerName(connection))) {
        constexpr std::uint32_t Move = 4, Minimise = 8, Maximise = 16, Close = 32;
        constexpr std::uint32_t Border = 2, Title = 8, Menu = 16, MinimiseBox = 32, MaximiseBox = 64;
        // The minimum holds the size while the maximum is unlimited, so maximising can still grow
        // the window; the functions list names no resize, so its edges cannot be dragged.
        window->setMinimumSize(size);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window->resize(size);
        // winId() gives the native window id the Motif hints are set on.
        setMotifHints(connection, static_cast<xcb_window_t>(window->winId()), Move | Minimise | Maximise | Close,
                      Border | Title | Menu | MinimiseBox | MaximiseBox);
        window->setProperty(MaximiseProperty, true);
        return;
    }
#endif
    window->setFixedSize(size);
    window->setProperty(MaximiseProperty, false);
}

bool maximiseOffered(const QWidget* window)
{
    // A window fixWindowSize never touched has no such property and reads as false.
    return window->property(MaximiseProperty).toBool();
}

QPoint centredFramePosition(QSize frameSize, const QRect& available)
{
    // With available (100,0,1920,1080) and an 800x600 frame, x = (200+1920-800)/2 = 660 and y =
    // (0+1080-600)/2 = 240; a frame wider than the area would go left of it and is clamped to its
    // left edge.
    const QPoint exact((available.left() * 2 + available.width() - frameSize.width()) / 2,
                       (available.top() * 2 + available.height() - frameSize.height()) / 2);
    return {std::max(exact.x(), available.left()), std::max(exact.y(), available.top())};
}

QMargins expectedFrameMargins(const QWidget* decorated)
{
    // Zero margins for a null widget, one without a native window, or a hidden one.
    if (decorated == nullptr || decorated->windowHandle() == nullptr || !decorated->isVisible()) {
        return {};
    }
    return decorated->windowHandle()->frameMargins();
}

bool programPlacesWindows()
{
    // On Wayland the compositor places windows, so positions the program sets are not used.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void settleFrameAt(QWidget* dialog, QPoint frameTopLeft)
{
    if (QWindow* window = dialog->windowHandle(); window != nullptr) {
        // A dialog without a native window yet gets no settler, and its frame is left where it
        // appears.
        window->installEventFilter(new FrameSettler(window, frameTopLeft));
    }
}

void keepDialogsWithOwner(QWidget* owner)
{
    if (qApp != nullptr) {
        // The keeper is a child of owner, so it goes away with it; without an application nothing
        // is installed.
        qApp->installEventFilter(new DialogKeeper(owner));
    }
}

}  // namespace ui
