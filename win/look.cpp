#include "look.h"

#include "drawing.h"

#include <map>
#include <set>
#include <tuple>

namespace win {

namespace {

int scaleDpi = USER_DEFAULT_SCREEN_DPI;

// Our copies of the faces the Qt program uses as stand-ins (Liberation Sans,
// PT Sans Narrow, URW Bookman), by declared face; embedded so the windows
// look the same whatever fonts this Windows has.
const wchar_t* familyOf(forms::Face face) noexcept
{
    switch (face) {
    case forms::Face::Impact:
        return L"Zalpomer Narrow";
    case forms::Face::Bookman:
        return L"Zalpomer Bookman";
    case forms::Face::SansSerif:
        break;
    }
    return L"Zalpomer Sans";
}

}  // namespace

namespace {

forms::Rgb systemColour(forms::SystemColour colour)
{
    const int index = colour == forms::SystemColour::Window       ? COLOR_WINDOW
                      : colour == forms::SystemColour::WindowText ? COLOR_WINDOWTEXT
                                                                  : COLOR_HIGHLIGHT;
    const COLORREF c = GetSysColor(index);
    return (forms::Rgb{GetRValue(c)} << 16) | (forms::Rgb{GetGValue(c)} << 8) | GetBValue(c);
}

}  // namespace

std::optional<forms::ContrastColours> contrastColours()
{
    // Asked on every paint: the setting can change while the program runs.
    HIGHCONTRASTW setting{};
    setting.cbSize = sizeof setting;
    if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) == FALSE ||
        (setting.dwFlags & HCF_HIGHCONTRASTON) == 0) {
        return std::nullopt;
    }
    return forms::contrastColours(systemColour(forms::Contrast.text), systemColour(forms::Contrast.backing));
}

HBRUSH brushOf(forms::Rgb rgb)
{
    static std::map<forms::Rgb, HBRUSH> brushes;
    auto [at, added] = brushes.try_emplace(rgb, nullptr);
    if (added) {
        at->second = CreateSolidBrush(colourOf(rgb));
    }
    return at->second;
}

namespace {

// Registers the embedded file of a face and weight for this process only,
// the first time a font of it is made: the main window's first frame waits
// for its own faces, not for the dialogs'.
void registerFace(forms::Face face, bool bold)
{
    const wchar_t* name = face == forms::Face::Impact    ? L"face_impact"
                          : face == forms::Face::Bookman ? L"face_bookman"
                          : bold                         ? L"face_sansbold"
                                                         : L"face_sans";
    static std::set<std::wstring_view> registered;
    if (!registered.insert(name).second) {
        return;
    }
    HRSRC found = FindResourceW(nullptr, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = found != nullptr ? LoadResource(nullptr, found) : nullptr;
    void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes != nullptr) {
        DWORD installed = 0;
        // Private to the process and freed with it.
        AddFontMemResourceEx(bytes, SizeofResource(nullptr, found), nullptr, &installed);
    }
}

}  // namespace

HFONT fontOf(const forms::Font& font, int dpi)
{
    static std::map<std::tuple<forms::Face, int, bool, int>, HFONT> fonts;
    // Our embedded copies are always stand-ins, never the declared faces themselves.
    const bool bold = forms::drawnBold(font, true);
    auto [at, added] = fonts.try_emplace(std::tuple(font.face, font.pixelHeight, bold, dpi), nullptr);
    if (added) {
        registerFace(font.face, bold);
        LOGFONTW f{};
        f.lfHeight = -scaled(font.pixelHeight, dpi);  // negative: the character height, as declared
        // The Bookman copy's boldest weight is Demi: asking for more would have it smeared wider.
        f.lfWeight = !bold ? FW_NORMAL : font.face == forms::Face::Bookman ? FW_SEMIBOLD : FW_BOLD;
        f.lfCharSet = DEFAULT_CHARSET;
        f.lfOutPrecision = OUT_TT_ONLY_PRECIS;
        f.lfQuality = ANTIALIASED_QUALITY;  // grey, not coloured, edges: as on the other front-ends
        lstrcpynW(f.lfFaceName, familyOf(font.face), LF_FACESIZE);
        at->second = CreateFontIndirectW(&f);
    }
    return at->second;
}

void setScale(int dpi) noexcept
{
    scaleDpi = dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int dotsPerInch() noexcept
{
    return scaleDpi;
}

int scaled(int logical, int dpi) noexcept
{
    return MulDiv(logical, dpi, USER_DEFAULT_SCREEN_DPI);
}

RECT scaled(const forms::Box& box, int dpi) noexcept
{
    return {scaled(box.left, dpi), scaled(box.top, dpi), scaled(box.left + box.width, dpi),
            scaled(box.top + box.height, dpi)};
}

std::wstring wide(std::string_view text)
{
    if (text.empty()) {
        return {};
    }
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

std::string utf8(std::wstring_view text)
{
    if (text.empty()) {
        return {};
    }
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace win
