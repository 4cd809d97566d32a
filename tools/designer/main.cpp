// SPDX-License-Identifier: MIT
// vantrel-designer: the visual form designer. Loads component packages, puts
// their classes on its palette beside the platform's own controls, and
// designs one form at a time, read from and saved to text form descriptions.
#include "designer/Designer.h"
#include "designer/DesignerWindow.h"

#include "script/EventTrace.h"
#include "script/RunOptions.h"
#include "script/ScriptParser.h"
#include "script/ScriptRunner.h"
#include "script/Settings.h"

#include "vantrel/Version.h"
#include "vcl/Forms.h"
#include "vcl/Package.h"
#include "vcl/SysUtils.h"
#include "win/Backend.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Turns the command line into options and runs one designer session down to its exit code.
// ParseArguments fills TOptions, main answers help and version itself, and Run does the rest in a
// fixed order: script and settings are read before the backend starts, packages register before
// the stock controls, and the main window exists before a form file is opened. When the script or
// the message loop has ended, Run saves the form and then takes the screenshot, skipping both once
// the code is ExitError.
const char* const Usage =
    "usage: vantrel-designer [options] [PACKAGE.so ...] [FORM]\n"
    "Designs a form (FORM, or a new one) with the classes the packages register.\n"
    "  --script FILE|-          drive the designer with a script (- reads standard input); besides the\n"
    "                           host's commands it knows open FILE and save FILE\n"
    "  --save FILE|-            write the form to FILE (- to standard output) once the script has run\n"
    "  --screenshot FILE.png    write the screen once the script has run\n"
    "  --settings SPEC          number settings applied before the form is read:\n"
    "                           decimal=, thousands=. currency=F currencyformat=3 negcurrformat=8\n"
    "                           currencydecimals=2\n"
    "  --screen WxH             size of the headless screen\n"
    "  --lenient                read forms keeping what is not understood (unknown classes as\n"
    "                           placeholders, unknown properties and values as text, saved back);\n"
    "                           each skip is reported on standard error as FILE:LINE:COL: skipped ...\n"
    "  --backend headless|sdl   display backend (default: headless with --script, --save or --screenshot;\n"
    "                           else $VANTREL_BACKEND, else a window when there is a display)\n"
    "  --help, --version\n"
    "Exit codes: 0 done, 1 an expect of the script failed, 2 bad input or an error.\n";

// The parsed command line. An unset Form or Save means the argument was not given, and an empty
// Backend leaves the choice to Run.
struct TOptions {
    std::vector<std::string> Packages;
    std::optional<std::string> Form;
    script::TRunOptions Run; // --script, --screenshot, --settings, --screen
    std::optional<std::string> Save;
    std::string Backend;
    bool Lenient = false;
    bool Help = false;
    bool Version = false;
};

// Prints the reason and returns the error code, so that a caller can end with "return
// Refuse(...)". Standard output is flushed first to keep earlier output ahead of the message when
// both streams go to the same place.
int Refuse(const std::string& Why) {
    std::cout.flush();
    std::cerr << "vantrel-designer: " << Why << std::endl;
    return script::ExitError;
}

// The length test comes first because S.size() - End.size() would wrap round for an S shorter than
// End.
bool EndsWith(const std::string& S, const std::string& End) {
    return S.size() >= End.size() && S.compare(S.size() - End.size(), End.size(), End) == 0;
}

// Walks the arguments by index because an option may take the one after it. Throws
// std::invalid_argument on a line it cannot accept. A repeated --save or --backend keeps the last
// value, while a second form is refused. Both "grid.so" and "grid.so.2" count as packages; what
// matches no option or package pattern is the form.
TOptions ParseArguments(int argc, char** argv) {
    TOptions O;
    std::vector<std::string> Args(argv + 1, argv + argc);
    for (std::size_t I = 0; I < Args.size(); ++I) {
        const std::string& A = Args[I];
        auto Next = [&](const char* What) -> std::string {
            if (I + 1 >= Args.size()) throw std::invalid_argument(A + " needs " + What);
            return Args[++I];
        };
        // A true result means the argument has been dealt with, so the tests below do not see it.
        if (script::ReadRunOption(Args, I, O.Run)) continue;
        if (A == "--save")
            O.Save = Next("a file");
        else if (A == "--lenient")
            O.Lenient = true;
        else if (A == "--backend") {
            O.Backend = Next("headless or sdl");
            if (O.Backend != "headless" && O.Backend != "sdl")
                throw std::invalid_argument("--backend is headless or sdl, not '" + O.Backend + "'");
        } else if (A == "--help" || A == "-h")
            O.Help = true;
        else if (A == "--version")
            O.Version = true;
        else if (A.size() > 1 && A[0] == '-')
            throw std::invalid_argument("unknown option " + A);
        else if (EndsWith(A, ".so") || A.find(".so.") != std::string::npos)
            O.Packages.push_back(A);
        else if (O.Form)
            throw std::invalid_argument("one form at a time: " + *O.Form + " and " + A);
        else
            O.Form = A;
    }
    return O;
}

int Run(const TOptions& O) {
    // Set before any form is read, since the reading mode is not passed to OpenFile.
    designer::SetLenientReading(O.Lenient);
    std::optional<script::TScript> Script;
    if (O.Run.Script) {
        try {
            // The parser is told of this program's two extra commands here; their actions are
            // attached to the runner further down. Reading the script this early lets a bad one
            // end the run before a display is opened.
            Script = script::ReadScriptFile(*O.Run.Script, {"open", "save"});
        } catch (const script::EScriptError& E) {
            return Refuse(E.what());
        }
    }
    if (O.Run.Settings) {
        try {
            script::ParseSettingsSpec(*O.Run.Settings).ApplyTo(vcl::FormatSettings);
        } catch (const std::invalid_argument& E) {
            return Refuse(std::string("--settings: ") + E.what());
        }
    }
    // What runs to an end by itself needs the virtual screen's injected input;
    // otherwise the platform chooses, a window where there is a display.
    const bool Batch = O.Run.Script || O.Run.Screenshot || O.Save;
    // A named backend always wins, so "--backend sdl --script F" still uses sdl. Without one, a
    // batch run gets headless and any other run passes the empty name on.
    win::InitBackend(O.Backend.empty() && Batch ? "headless" : O.Backend);
    if (O.Run.Screen) win::headless::SetScreenSize(O.Run.Screen->first, O.Run.Screen->second);
    vcl::Application->Initialize();

    for (const std::string& File : O.Packages) {
        try {
            vcl::TLoadedPackage P = vcl::LoadPackage(File);
            // A package that offers no Register function is still loaded, but registers nothing
            // here. An EPackageError is reported with its own text; other exceptions get the file
            // name put in front.
            if (P.Register) P.Register();
        } catch (const vcl::EPackageError& E) {
            return Refuse(E.what());
        } catch (const std::exception& E) {
            return Refuse(File + ": Register failed: " + E.what());
        }
    }
    designer::RegisterStockControls();

    designer::TDesigner Designer;
    // A desktop that frames the windows places and sizes them as it likes:
    // the form keeps the numbers its description gives.
    if (win::Backend().DrawsFrames()) Designer.SetFormGeometry(designer::TFormGeometry::AsStored);
    script::TEventTracer Tracer(std::cout);
    // Deleted by hand on each way out once it has been made. It was given Designer and Tracer,
    // which are locals of this function, so it has to go before they do.
    designer::TDesignerWindow* Window = nullptr;
    try {
        // This is the form being designed when the command line names none.
        Designer.NewForm();
        auto Factory = [&](vcl::TComponent* Owner) -> vcl::TComponent* {
            return new designer::TDesignerWindow(Owner, Designer, Tracer);
        };
        // CreateForm hands the new object back through this pointer. The cast below is right
        // because Factory makes nothing but a TDesignerWindow.
        vcl::TComponent* Made = nullptr;
        vcl::Application->CreateForm(Factory, &Made);
        Window = static_cast<designer::TDesignerWindow*>(Made);
    } catch (const std::exception& E) {
        return Refuse(E.what());
    }
    // A form that cannot be opened ends the run here, so that no script or save works on the empty
    // new form in its place.
    if (O.Form && !Window->OpenFile(*O.Form)) {
        delete Window;
        return script::ExitError;
    }

    int Code = script::ExitOk;
    try {
        Window->Show();
        Window->ShowDesignedForm();
        // Handles the messages caused by showing the windows before the script's first command
        // runs.
        win::PumpMessages();
        if (Script) {
            script::TScriptRunner Runner(*Script, Window, Tracer, std::cout, std::cerr);
            // File names as the rest of the line, blanks and all.
            Runner.SetProgramCommand("open", [Window](const std::string& File) { Window->Open(File); });
            Runner.SetProgramCommand("save", [Window](const std::string& File) { Window->Save(File); });
            // The script's result becomes the exit code unless a later save or screenshot fails.
            Code = Runner.Run();
        } else if (!Batch && (!win::headless::IsActive() || win::IsHeadlessFallback())) {
            // With no display this says so and fails rather than end silently.
            if (vcl::Application->Run() != 0) Code = script::ExitError;
        }
    } catch (const std::exception& E) {
        delete Window;
        return Refuse(E.what());
    }
    // Only ExitError prevents the save. A script that ended with another nonzero code, as for a
    // failed expect, still gets its form written.
    if (O.Save && Code != script::ExitError) {
        if (*O.Save == "-")
            std::cout << Designer.FormText();
        else if (!Window->SaveFile(*O.Save))
            Code = script::ExitError;
    }
    // Code is tested again because the save above may have failed, in which case no screenshot is
    // taken.
    if (O.Run.Screenshot && Code != script::ExitError) {
        std::string Error;
        if (!win::SaveScreenshot(nullptr, *O.Run.Screenshot, &Error))
            Code = Refuse("cannot write " + *O.Run.Screenshot + ": " + Error);
    }
    std::cout.flush();
    delete Window;
    return Code;
}

} // namespace

int main(int argc, char** argv) {
    TOptions Options;
    try {
        Options = ParseArguments(argc, argv);
    } catch (const std::invalid_argument& E) {
        std::cerr << "vantrel-designer: " << E.what() << " (--help lists the options)\n";
        return script::ExitError;
    }
    // Help is answered only after the whole line has parsed, so an unknown option beside --help is
    // still an error. Help wins over --version when both are given.
    if (Options.Help) {
        std::cout << Usage;
        return script::ExitOk;
    }
    if (Options.Version) {
        std::cout << "vantrel-designer " VANTREL_VERSION_STRING "\n";
        return script::ExitOk;
    }
    // Past a file-size limit a save fails with its reason, not the whole session.
    std::signal(SIGXFSZ, SIG_IGN);
    return Run(Options);
}
