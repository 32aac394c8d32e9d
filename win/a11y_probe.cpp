// Reads a window as a Windows screen reader does, through MSAA: one line per
// accessible object under the window's client area, depth first,
//   depth TAB role TAB state (hex) TAB name TAB value TAB description
// in UTF-8, for the tests under Wine.
//   a11y_probe.exe <window title>
// Exit status 2 when no such window is shown.

#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const wchar_t* text, UINT length)
{
    std::string out;
    if (text == nullptr || length == 0) {
        return out;
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(size));
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), size, nullptr, nullptr);
    // One object a line: line breaks inside a text are shown as spaces.
    for (char& c : out) {
        if (c == '\n' || c == '\r' || c == '\t') {
            c = ' ';
        }
    }
    return out;
}

// A string property, "" where the object has none.
template <typename Getter>
std::string text(Getter get)
{
    BSTR value = nullptr;
    std::string out;
    if (SUCCEEDED(get(&value)) && value != nullptr) {
        out = utf8(value, SysStringLen(value));
    }
    SysFreeString(value);
    return out;
}

void print(IAccessible* object, LONG child, int depth)
{
    VARIANT id{};
    id.vt = VT_I4;
    id.lVal = child;
    VARIANT role{};
    VARIANT state{};
    object->get_accRole(id, &role);
    object->get_accState(id, &state);
    const std::string name = text([&](BSTR* out) { return object->get_accName(id, out); });
    const std::string value = text([&](BSTR* out) { return object->get_accValue(id, out); });
    const std::string description = text([&](BSTR* out) { return object->get_accDescription(id, out); });
    std::printf("%d\t%ld\t%lx\t%s\t%s\t%s\n", depth, role.vt == VT_I4 ? role.lVal : -1L,
                state.vt == VT_I4 ? static_cast<unsigned long>(state.lVal) : 0UL, name.c_str(), value.c_str(),
                description.c_str());
    VariantClear(&role);
    VariantClear(&state);
}

void walk(IAccessible* object, int depth)
{
    print(object, CHILDID_SELF, depth);
    LONG count = 0;
    if (depth >= 4 || FAILED(object->get_accChildCount(&count)) || count <= 0) {
        return;
    }
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    LONG obtained = 0;
    if (FAILED(AccessibleChildren(object, 0, count, children.data(), &obtained))) {
        return;
    }
    for (LONG i = 0; i < obtained; ++i) {
        VARIANT& c = children[static_cast<std::size_t>(i)];
        if (c.vt == VT_DISPATCH && c.pdispVal != nullptr) {
            IAccessible* inner = nullptr;
            if (SUCCEEDED(c.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&inner)))) {
                walk(inner, depth + 1);
                inner->Release();
            }
        } else if (c.vt == VT_I4) {
            print(object, c.lVal, depth + 1);
        }
        VariantClear(&c);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fputs("usage: a11y_probe.exe <window title>\n", stderr);
        return 1;
    }
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (window == nullptr || IsWindowVisible(window) == FALSE) {
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* client = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&client));
    if (FAILED(found) || client == nullptr) {
        std::fprintf(stderr, "no accessible object (0x%lx)\n", static_cast<unsigned long>(found));
        return 3;
    }
    walk(client, 0);
    client->Release();
    std::fflush(stdout);
    CoUninitialize();
    return 0;
}
