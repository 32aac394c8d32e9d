#include "windowset.h"

#include "Instr.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "picture.h"

#include "range/scene.h"

#include <utility>
#include <vector>

namespace ui {

namespace {

// The pictures of the range, in drawing order, with the paths the main window
// gives them (bench/startup_probe fails when the two drift apart).
constexpr std::pair<range::ElementId, const char*> RangePictures[] = {
    {range::ElementId::Image5, ":/assets/background.jpg"},
    {range::ElementId::Image4, ":/assets/burst.jpg"},
    {range::ElementId::Image1, ":/assets/enemy_tank.jpg"},
    {range::ElementId::Image2, ":/assets/medal.jpg"},
    {range::ElementId::Image3, ":/assets/gun.jpg"},
};

}  // namespace

WindowSet::WindowSet() = default;
WindowSet::WindowSet(WindowSet&&) noexcept = default;
WindowSet& WindowSet::operator=(WindowSet&&) noexcept = default;
WindowSet::~WindowSet() = default;

WindowSet createWindowSet()
{
    WindowSet set;
    set.Form1 = std::make_unique<TForm1>();
    TForm1* main = set.Form1.get();
    set.AboutBox = new TAboutBox(main);
    set.Form3 = new TForm3(main);
    set.AboutBox1 = new TAboutBox1(main);
    set.OKBottomDlg = new TOKBottomDlg(main);
    set.OKBottomDlg1 = new TOKBottomDlg1(main);
    set.OKBottomDlg2 = new TOKBottomDlg2(main);
    main->setMenuDialogs({.about = set.AboutBox1,
                          .instruction = set.OKBottomDlg,
                          .theory = set.OKBottomDlg2,
                          .history = set.OKBottomDlg1});
    return set;
}

void decodeFirstFramePicturesAhead()
{
    // Before the application exists the screen is unknown: the sizes are for
    // a device pixel ratio of 1; elsewhere the first paint decodes for itself.
    const range::RangeScene scene;
    std::vector<PictureRequest> requests;
    for (const auto& [id, path] : RangePictures) {
        const range::SceneElement& e = scene[id];
        if (e.visible) {
            requests.push_back({QString::fromLatin1(path), QSize(e.width, e.height)});
        }
    }
    decodeAhead(std::move(requests));
}

}  // namespace ui
