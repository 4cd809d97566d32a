// SPDX-License-Identifier: MIT
// A form of 200 of the additional controls (images, masked, labelled and spin
// edits, check list boxes, link labels) made, shown and painted, then freed.
// With Qt Widgets found at configure time the same form in Qt's equivalents
// (QLabel with a pixmap, QLineEdit with an input mask, QSpinBox, a checkable
// QListWidget, QLabel with a link) runs beside it on the offscreen platform.
#include "vcl/CheckLst.h"
#include "vcl/Forms.h"
#include "vcl/Image.h"
#include "vcl/LabeledEdit.h"
#include "vcl/LinkLabel.h"
#include "vcl/Mask.h"
#include "vcl/Spin.h"

#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#ifdef VANTREL_BENCH_QT
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QSpinBox>
#include <QWidget>
#endif

namespace {

// Both benchmarks build this many controls, and the kind follows from I % 6, so kinds 0 and 1 come
// 34 times and the other four 33 times. The form's height of 900 suits this count: a 21st row
// would start at 8 + 20 * 44 = 888 and be cut off.
constexpr int Controls = 200;

// A 32 x 32 picture with a gradient and a transparent corner, as PNG.
std::vector<std::uint8_t> Picture() {
    png_image Image;
    // libpng's simplified API needs the whole struct zeroed, its opaque pointer included, before
    // the version and the format are filled in.
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    Image.width = Image.height = 32;
    Image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> Rgba(32 * 32 * 4);
    for (int I = 0; I < 32 * 32; ++I) {
        Rgba[I * 4] = static_cast<std::uint8_t>(I % 32 * 8);
        Rgba[I * 4 + 1] = static_cast<std::uint8_t>(I / 32 * 8);
        Rgba[I * 4 + 2] = 128;
        Rgba[I * 4 + 3] = I % 32 < 4 && I / 32 < 4 ? 0 : 255;
    }
    png_alloc_size_t Size = 0;
    // Without a buffer this call only works out the size the PNG needs and puts it in Size. A row
    // stride of 0 means tightly packed rows, which is how Rgba is filled.
    png_image_write_to_memory(&Image, nullptr, &Size, 0, Rgba.data(), 0, nullptr);
    std::vector<std::uint8_t> Out(Size);
    png_image_write_to_memory(&Image, Out.data(), &Size, 0, Rgba.data(), 0, nullptr);
    // The second call sets Size to the bytes it really wrote, so the buffer is cut to the PNG
    // itself.
    Out.resize(Size);
    return Out;
}

// Where control I goes: a grid of 10 columns.
void Place(int I, int& X, int& Y) {
    // Control 199 lands in column 9, row 19, at X = 1448 and Y = 844. The step of 44 down leaves 4
    // pixels below the tallest controls, which are 40 high.
    X = 8 + (I % 10) * 160;
    Y = 8 + (I / 10) * 44;
}

// Set-up and the encoding of the picture happen once, outside the timed loop. One iteration covers
// the form's whole life: construction, filling, showing, painting and destruction.
void BM_AdditionalForm(benchmark::State& State) {
    win::InitBackend("headless");
    win::ResetWindowSystem();
    vcl::Application->Initialize();
    const std::vector<std::uint8_t> Png = Picture();
    for (auto _ : State) {
        auto Form = std::make_unique<vcl::TForm>(nullptr);
        Form->SetBounds(0, 0, 1640, 900);
        for (int I = 0; I < Controls; ++I) {
            int X, Y;
            Place(I, X, Y);
            vcl::TControl* C = nullptr;
            switch (I % 6) {
            case 0: {
                auto* Image = new vcl::TImage(Form.get());
                // The PNG is decoded anew for each of the 34 images, so decoding is part of the
                // measured time.
                Image->GetPicture()->LoadFromBytes(Png);
                C = Image;
                break;
            }
            case 1: {
                auto* Edit = new vcl::TMaskEdit(Form.get());
                Edit->SetEditMask("!99/99/0000;1;_");
                // The text carries its slashes, whereas the Qt twin passes the digits alone and
                // lets its mask supply them.
                Edit->SetText("01/02/2003");
                C = Edit;
                break;
            }
            case 2: {
                auto* Edit = new vcl::TLabeledEdit(Form.get());
                Edit->GetEditLabel()->SetCaption("Name");
                Edit->SetLabelPosition(vcl::lpLeft);
                C = Edit;
                break;
            }
            case 3: {
                auto* List = new vcl::TCheckListBox(Form.get());
                for (const char* S : {"one", "two", "three"})
                    List->GetItems()->Add(S);
                // Index 1 is "two", the same item the Qt list checks.
                List->SetChecked(1, true);
                C = List;
                break;
            }
            case 4: {
                auto* Link = new vcl::TLinkLabel(Form.get());
                Link->SetCaption("Read <a href=\"https://example.org\">the guide</a>");
                C = Link;
                break;
            }
            default: {
                auto* Spin = new vcl::TSpinEdit(Form.get());
                Spin->SetMaxValue(100);
                Spin->SetValue(I);
                C = Spin;
                break;
            }
            }
            // Ownership came with the constructor argument; the parent is what places the control
            // on the form. Each case has to set C, since it is used here without a check.
            C->SetParent(Form.get());
            // Labelled edits move 40 to the right to leave room for the label on their left:
            // control 2 has its cell at X = 328 and its edit at 368. Check lists get a height of
            // 40 for their three items.
            C->SetBounds(X + (I % 6 == 2 ? 40 : 0), Y, 110, I % 6 == 3 ? 40 : 22);
        }
        Form->Show();
        win::PumpMessages();
        // Freeing the form frees the controls it owns, and the pump after it handles what the
        // destruction left in the queue, so that nothing carries over into the next iteration.
        Form.reset();
        win::PumpMessages();
    }
    // Items are controls, so the reported rate is controls per second, not forms.
    State.SetItemsProcessed(State.iterations() * Controls);
}
BENCHMARK(BM_AdditionalForm)->Unit(benchmark::kMillisecond);

#ifdef VANTREL_BENCH_QT
// QApplication keeps references to argc and argv, so all three variables are static and outlive
// the call. The platform has to be in the environment before App is constructed; the final 0 keeps
// a value that is already set. Later calls return the same instance, as Qt allows one per process.
QApplication& QtApp() {
    static int Argc = 1;
    static char Name[] = "bench_additional";
    static char* Argv[] = {Name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication App(Argc, Argv);
    return App;
}

void BM_QtAdditionalForm(benchmark::State& State) {
    QtApp();
    const std::vector<std::uint8_t> Png = Picture();
    for (auto _ : State) {
        auto Form = std::make_unique<QWidget>();
        Form->resize(1640, 900);
        for (int I = 0; I < Controls; ++I) {
            int X, Y;
            Place(I, X, Y);
            QWidget* C = nullptr;
            switch (I % 6) {
            case 0: {
                auto* Image = new QLabel(Form.get());
                QPixmap Pixmap;
                // Decoded per label, as on the other side, instead of sharing one pixmap.
                Pixmap.loadFromData(Png.data(), static_cast<uint>(Png.size()), "PNG");
                Image->setPixmap(Pixmap);
                C = Image;
                break;
            }
            case 1: {
                auto* Edit = new QLineEdit(Form.get());
                Edit->setInputMask("99/99/0000;_");
                Edit->setText("01022003");
                C = Edit;
                break;
            }
            case 2: {
                // Qt has no labelled edit, so a separate label takes the cell's left edge, 4
                // pixels down to sit nearer the edit's text line. These 33 extra widgets are not
                // counted as items.
                auto* Label = new QLabel("Name", Form.get());
                Label->move(X, Y + 4);
                auto* Edit = new QLineEdit(Form.get());
                Label->setBuddy(Edit);
                C = Edit;
                break;
            }
            case 3: {
                auto* List = new QListWidget(Form.get());
                for (const char* S : {"one", "two", "three"}) {
                    auto* Item = new QListWidgetItem(S, List);
                    Item->setFlags(Item->flags() | Qt::ItemIsUserCheckable);
                    // The item joined the list in its constructor, so count() already includes it
                    // and equals 2 for "two".
                    Item->setCheckState(List->count() == 2 ? Qt::Checked : Qt::Unchecked);
                }
                C = List;
                break;
            }
            case 4: {
                auto* Link = new QLabel("Read <a href=\"https://example.org\">the guide</a>", Form.get());
                // Setting the format spares the label from detecting whether its text is rich.
                Link->setTextFormat(Qt::RichText);
                C = Link;
                break;
            }
            default: {
                auto* Spin = new QSpinBox(Form.get());
                // QSpinBox stops at 99 by default and clamps what it is given, so the maximum must
                // come first; control 101 then shows 100.
                Spin->setMaximum(100);
                Spin->setValue(I);
                C = Spin;
                break;
            }
            }
            C->setGeometry(X + (I % 6 == 2 ? 40 : 0), Y, 110, I % 6 == 3 ? 40 : 22);
        }
        Form->show();
        // repaint() paints at once instead of waiting for a paint event, so the painting falls
        // inside the iteration.
        Form->repaint();
        QCoreApplication::processEvents();
        Form.reset();
        QCoreApplication::processEvents();
    }
    State.SetItemsProcessed(State.iterations() * Controls);
}
BENCHMARK(BM_QtAdditionalForm)->Unit(benchmark::kMillisecond);
#endif

} // namespace
