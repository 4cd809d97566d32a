// SPDX-License-Identifier: MIT
// The random-use test of the designer: a random user places controls of the
// platform and of the package, drags and resizes them, writes their
// properties (good values and bad), deletes, reorders, copies and pastes,
// undoes and redoes, on the designer's own model. After each command the
// description the designer keeps must be the one the form writes, and the
// run ends in a save that must open again to the same text.
//
//   random_design [--seed N] [--steps N] [--save FILE] [--rss 1]
//
// Exit 0 when every check held, 1 when one failed (the seed and step are
// printed), 2 for bad arguments or a save that cannot be written.
#include "components/ComboBox97.h"
#include "components/FontComboBox97.h"
#include "components/LinkEdit97.h"
#include "components/NumEdit97.h"
#include "components/PlusEdit97.h"
#include "components/Spin97.h"
#include "components/SpinEdit97.h"
#include "designer/Designer.h"
#include "designer/DesignerWindow.h"

#include "vcl/Exceptions.h"
#include "vcl/Forms.h"
#include "win/Files.h"
#include "win/User.h"

#include <deque>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Drives one designer with random commands and compares two texts of the form after each of them.
// Main parses the options, starts the headless backend, registers the control classes and opens a
// new form before the first command, because placing looks classes up by the names listed here.
// One seeded generator supplies every choice in TRandomDesigner, which works on the designer that
// main owns. Main stops at the first escaped exception or text difference. After the last step it
// reopens the final text in the same designer, and only then writes the save.
const char* const Classes[] = {"TButton",     "TEdit",       "TLabel",         "TGroupBox",
                               "TPlusEdit97", "TNumEdit97",  "TSpin97",        "TSpinEdit97",
                               "TLinkEdit97", "TComboBox97", "TFontComboBox97"};

// Property writes: some good, some refused (a refusal must change nothing).
const std::pair<const char*, const char*> Writes[] = {{"Caption", "'Go'"},
                                                      {"Caption", "''"},
                                                      {"Text", "'01e308'"},
                                                      {"Text", "'a'#0'b'"},
                                                      {"Left", "17"},
                                                      {"Top", "-3"},
                                                      {"Width", "1"},
                                                      {"Height", "1"},
                                                      {"Tag", "7"},
                                                      {"Visible", "False"},
                                                      {"Enabled", "False"},
                                                      {"TabOrder", "0"},
                                                      {"Name", "'Renamed'"},
                                                      {"Align", "alTop"},
                                                      {"Align", "alNone"},
                                                      {"Font.Name", "'Arial'"},
                                                      {"Font.Height", "-13"},
                                                      {"Color", "clRed"},
                                                      {"Left", "'text'"},
                                                      {"NoSuchProperty", "1"},
                                                      {"Decimal", "3"},
                                                      {"Value", "12.5"},
                                                      {"SpinKind", "skHorizontal"},
                                                      {"Items.Strings", "('one' 'two')"}};

struct TOptions {
    std::uint64_t Seed = 1;
    int Steps = 500;
    // While this stays empty no file is written; the reopening check runs either way.
    std::string Save;
    bool Rss = false;
};

// The kernel counts this file in pages, and the second number is the resident part. With 4096-byte
// pages the factor is 4, so 2500 pages give 10000 KB. An unreadable file leaves both numbers at 0.
long RssKb() {
    std::ifstream Statm("/proc/self/statm");
    long Pages = 0, Resident = 0;
    Statm >> Pages >> Resident;
    return Resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Takes the arguments as name and value pairs. O may already be partly filled when the answer is
// false, so the caller must not use it then.
bool ParseArguments(int argc, char** argv, TOptions& O) {
    for (int I = 1; I + 1 < argc; I += 2) {
        const std::string A = argv[I], V = argv[I + 1];
        try {
            if (A == "--seed")
                O.Seed = std::stoull(V);
            else if (A == "--steps")
                O.Steps = std::stoi(V);
            else if (A == "--save")
                O.Save = V;
            else if (A == "--rss")
                O.Rss = V == "1";
            else
                return false;
        } catch (const std::exception&) {
            // std::stoull and std::stoi throw on text that is no number or is out of range; both
            // end up as bad arguments.
            return false;
        }
    }
    // The program name makes argc odd when every option has its value. A lone --seed gives argc 2:
    // the loop above does not run at all, and this parity test is what refuses it.
    return argc % 2 == 1 && O.Steps > 0;
}

// Holds the designer by reference, so the designer must outlive it.
class TRandomDesigner {
public:
    TRandomDesigner(designer::TDesigner& D, std::uint64_t Seed) : FD(D), FRandom(Seed) {}

    // Gives 0 to N - 1; N must be above 0, since a remainder by zero is undefined. Each call
    // advances the generator, so adding or removing a draw anywhere changes the later commands of
    // a seed.
    int Pick(int N) { return static_cast<int>(FRandom() % static_cast<unsigned>(N)); }

    // Reads the form anew at each call and keeps only components that are controls. The pointers
    // belong to the form and should not be kept from one command to the next, as commands may
    // remove controls.
    std::vector<vcl::TControl*> Controls() {
        std::vector<vcl::TControl*> Out;
        designer::TDesignedForm* F = FD.GetForm();
        for (int I = 0; I < F->ComponentCount(); ++I)
            if (auto* C = dynamic_cast<vcl::TControl*>(F->Components(I))) Out.push_back(C);
        return Out;
    }

    // One command; what it did, for the report.
    std::string Step() {
        const std::vector<vcl::TControl*> Have = Controls();
        // The test for an empty list keeps 0 from reaching Pick.
        auto Any = [&]() -> vcl::TControl* {
            return Have.empty() ? nullptr : Have[Pick(static_cast<int>(Have.size()))];
        };
        // With fewer than three controls the draw is 0 to 2, which always places one more.
        // Otherwise 12 outcomes share the draw: placing gets three, property writes two, and each
        // other command one.
        switch (Pick(Have.size() < 3 ? 3 : 12)) {
        case 0:
        case 1:
        case 2: {
            const char* Class = Classes[Pick(static_cast<int>(std::size(Classes)))];
            FD.SetPlacing(vcl::GetClass(Class));
            vcl::TWinControl* Into = nullptr;
            // Each control that accepts children has one chance in three, and the last one that
            // wins is kept. If none wins, Into stays null. Pick runs only for such containers, so
            // the number of draws depends on the form.
            for (vcl::TControl* C : Have)
                if (auto* Box = dynamic_cast<vcl::TWinControl*>(C);
                    Box && Box->GetControlStyle().Contains(vcl::csAcceptsControls) && Pick(3) == 0)
                    Into = Box;
            const int X = Pick(300), Y = Pick(200);
            // When Pick(2) gives 0 the width or height is zero, so rectangles without extent are
            // tried often. With X 50 and draws of 1 and 80 the right edge is 130.
            FD.Place(Into, vcl::TRect{X, Y, X + Pick(2) * Pick(120), Y + Pick(2) * Pick(40)},
                     Pick(2) ? designer::TSnap::Grid : designer::TSnap::None);
            return std::string("place ") + Class;
        }
        case 3: {
            FD.Select(Any());
            FD.BeginGesture();
            // Counting down to 0 inclusive makes one to six moves, each of -10 to 10 on both axes,
            // all inside one gesture.
            for (int I = Pick(6); I >= 0; --I)
                FD.MoveBy(Pick(21) - 10, Pick(21) - 10,
                          Pick(2) ? designer::TSnap::Grid : designer::TSnap::None);
            if (Pick(8) == 0) FD.Undo(); // in the middle of the drag
            FD.EndGesture();
            return "drag";
        }
        case 4: {
            FD.Select(Any());
            // Small steps outside any gesture: a move of -1 to 1 or a resize of -2 to 2 on each
            // axis, zero included.
            if (Pick(2))
                FD.MoveBy(Pick(3) - 1, Pick(3) - 1, designer::TSnap::None);
            else
                FD.ResizeBy(Pick(5) - 2, Pick(5) - 2);
            return "arrow";
        }
        case 5:
        case 6: {
            if (Pick(4) == 0)
                FD.Select(nullptr);
            else
                FD.Select(Any());
            const auto& [Path, Value] = Writes[Pick(static_cast<int>(std::size(Writes)))];
            // Only vcl::Exception counts as a refusal. Another standard exception goes on to main
            // and fails the run, and main compares the texts after a refused write as well.
            try {
                FD.SetProperty(Path, Value);
            } catch (const vcl::Exception&) {
            }
            return std::string("set ") + Path + " = " + Value;
        }
        case 7: FD.Undo(); return "undo";
        case 8: FD.Redo(); return "redo";
        case 9: {
            FD.Select(Any());
            if (Pick(2)) FD.ToggleSelected(Any());
            // The text is taken before the possible deletion, so the paste can bring back controls
            // that have just gone.
            const std::string Copied = FD.CopySelection();
            if (Pick(3) == 0) FD.DeleteSelection();
            try {
                // One time in five only the first half is pasted: of 301 characters, 150.
                FD.Paste(Pick(5) ? Copied : Copied.substr(0, Copied.size() / 2)); // a cut text too
            } catch (const vcl::Exception&) {
            }
            return "copy and paste";
        }
        case 10: {
            FD.Select(Any());
            FD.Reorder(Pick(2) ? designer::TDesigner::TOrder::Front : designer::TDesigner::TOrder::Back);
            return "reorder";
        }
        // Reached by draw 11 alone. Deletions can take the form below three controls, after which
        // the next commands only place.
        default: {
            FD.Select(Any());
            FD.DeleteSelection();
            return "delete";
        }
        }
    }

private:
    designer::TDesigner& FD;
    // The standard fixes the sequence of this engine, and Pick takes plain remainders instead of a
    // library distribution, whose results may differ between implementations.
    std::mt19937_64 FRandom;
};

} // namespace

int main(int argc, char** argv) {
    TOptions O;
    if (!ParseArguments(argc, argv, O)) {
        std::cerr << "usage: random_design [--seed N] [--steps N] [--save FILE]\n";
        return 2;
    }
    // The backend comes first, since the application, the controls and the designer are set up on
    // top of it.
    win::InitBackend("headless");
    vcl::Application->Initialize();
    designer::RegisterStockControls();
    for (const vcl::TClassInfo* Class :
         {&vantrel::TPlusEdit97::StaticClass(), &vantrel::TNumEdit97::StaticClass(),
          &vantrel::TSpin97::StaticClass(), &vantrel::TSpinEdit97::StaticClass(),
          &vantrel::TLinkEdit97::StaticClass(), &vantrel::TComboBox97::StaticClass(),
          &vantrel::TFontComboBox97::StaticClass()})
        if (vcl::GetClass(Class->Name()) != Class) return 2;
    designer::TDesigner D;
    D.NewForm();
    TRandomDesigner User(D, O.Seed);
    const std::string Where = "random_design --seed " + std::to_string(O.Seed);
    std::deque<std::string> Recent; // the last commands, for the report
    for (int Step = 1; Step <= O.Steps; ++Step) {
        std::string Did;
        try {
            Did = User.Step();
        } catch (const std::exception& E) {
            // Did is still empty when Step throws, so the report ends with the last command that
            // completed.
            std::cerr << Where << ": step " << Step << " failed: " << E.what()
                      << "\nthe commands before it:\n";
            for (const std::string& R : Recent)
                std::cerr << "  " << R << '\n';
            return 1;
        }
        if (O.Rss && Step == 10000)
            std::cout << "rss_kb after 10000 commands " << RssKb() << " (" << User.Controls().size()
                      << " controls, undo " << D.UndoBytes() / 1024 << " KB)\n";
        Recent.push_back(Did);
        // Twelve commands are enough for the report, and the bound keeps this list from adding to
        // the memory that --rss measures.
        if (Recent.size() > 12) Recent.pop_front();
        if (D.KeptText() != D.FormText()) {
            std::cerr << Where << ": after step " << Step << " (" << Did
                      << ") the kept description is not the written one\n--- kept\n"
                      << D.KeptText() << "--- written\n"
                      << D.FormText();
            return 1;
        }
    }
    const std::string Saved = D.FormText();
    // This replaces the form inside D. User refers to the designer and not to a form, so the
    // counts printed below are those of the reopened form.
    D.OpenText(Saved, "saved.vfm");
    if (D.FormText() != Saved) {
        std::cerr << Where << ": the save does not open to the same text\n--- saved\n"
                  << Saved << "--- opened\n"
                  << D.FormText();
        return 1;
    }
    if (!O.Save.empty()) {
        std::string Error;
        // A failed write returns 2 and not 1, because every check has already held by then.
        if (!win::WriteFileAtomic(O.Save, Saved, Error)) {
            std::cerr << Where << ": " << Error << '\n';
            return 2;
        }
    }
    if (O.Rss)
        std::cout << "rss_kb at the end " << RssKb() << " (" << User.Controls().size() << " controls, undo "
                  << D.UndoBytes() / 1024 << " KB)\n";
    std::cout << Where << ": " << O.Steps << " commands on " << User.Controls().size()
              << " controls, every check held\n";
    return 0;
}
