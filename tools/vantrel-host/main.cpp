// SPDX-License-Identifier: MIT
// vantrel-host: the registration host. Loads component packages, prints their
// records, resources and palette, and shows form descriptions driven by a
// script on the headless backend.
#include "PackageReport.h"
#include "Reference.h"
#include "VersionInfo.h"

#include "script/EventTrace.h"
#include "script/FormLoader.h"
#include "script/RunOptions.h"
#include "script/ScriptParser.h"
#include "script/ScriptPaths.h"
#include "script/ScriptRunner.h"
#include "script/Settings.h"

#include "vantrel/Version.h"
#include "vcl/Forms.h"
#include "vcl/Package.h"
#include "vcl/SysUtils.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// The literals and the macros between them are joined at compile time, so VANTREL_DOC_DIR must be
// defined as a string literal. The exit codes named here are a contract with scripts that call the
// host.
const char* const Usage =
    "usage: vantrel-host [options] [PACKAGE.so ...]\n"
    "Loads each package, prints its record, calls its Register and prints the palette.\n"
    "  --resources              list each package's resources\n"
    "  --version-info           print each package's version block\n"
    "  --bitmap NAME FILE.png   write a bitmap resource of the packages to a PNG file\n"
    "  --form FILE              show a form description (again for more forms; the first is the main form);\n"
    "                           the record and palette are then printed only with --list\n"
    "  --script FILE|-          run a script against the forms (- reads standard input)\n"
    "  --screenshot FILE.png    write the screen once the script has run\n"
    "  --settings SPEC          number settings applied before the forms are read:\n"
    "                           decimal=, thousands=. currency=F currencyformat=3 negcurrformat=8\n"
    "                           currencydecimals=2\n"
    "  --screen WxH             size of the headless screen\n"
    "  --ignore-events          read forms without the event bindings the host cannot make\n"
    "                           (a trace still reports those events)\n"
    "  --lenient                read forms keeping what is not understood (unknown classes as\n"
    "                           placeholders, unknown properties and values as text); each skip is\n"
    "                           reported on standard error as FILE:LINE:COL: skipped ...\n"
    "  --backend headless|sdl   display backend (default: $VANTREL_BACKEND, else headless);\n"
    "                           scripts with input need the headless one\n"
    "  --list                   print the records and the palette even with --form\n"
    "  --reference DIR          write a page per registered class (the packages' and the class\n"
    "                           library's) with pictures drawn headless, and an index, to DIR\n"
    "  --headers DIR            with --reference: the header tree (include/) for the include lines\n"
    "  --describe FILE          with --reference: one-line descriptions, 'Name: text' or\n"
    "                           'TClass.Name: text' a line\n"
    "  --help, --version\n"
    "Exit codes: 0 done, 1 an expect of the script failed, 2 bad input or an error.\n"
    "The script language: " VANTREL_DOC_DIR "/script.md; the guide: " VANTREL_DOC_DIR "/guide.md.\n";

// Script, Screenshot, Settings and Screen come from the shared run options.
struct TOptions : script::TRunOptions {
    // The packages load in command-line order, and the first entry of Forms becomes the main form.
    std::vector<std::string> Packages;
    std::vector<std::string> Forms;
    // Resource name, then the PNG file to write.
    std::vector<std::pair<std::string, std::string>> Bitmaps;
    // Empty means the option was not given; Run then turns to the environment.
    std::string Backend;
    // A non-empty OutDir is what switches the host to writing the reference.
    host::TReferenceOptions Reference;
    bool Resources = false;
    bool VersionInfo = false;
    bool IgnoreEvents = false;
    bool Lenient = false;
    bool List = false;
    bool Help = false;
    bool Version = false;
};

// A line on standard error and the exit code for bad input.
int Refuse(const std::string& Why) {
    // Standard output is flushed first so that, on a shared terminal or log, the error comes after
    // the output that led up to it.
    std::cout.flush();
    std::cerr << "vantrel-host: " << vcl::ValidUtf8(Why) << std::endl;
    return script::ExitError;
}

// The same for a fault at a place in a file: "FILE:LINE: why", as compilers
// write them, so that editors can go there.
int RefuseAt(const std::string& Located) {
    std::cout.flush();
    std::cerr << vcl::ValidUtf8(Located) << std::endl;
    return script::ExitError;
}

// Throws std::invalid_argument for a command line it cannot read.
TOptions ParseArguments(int argc, char** argv) {
    TOptions O;
    std::vector<std::string> Args(argv + 1, argv + argc);
    for (std::size_t I = 0; I < Args.size(); ++I) {
        const std::string& A = Args[I];
        auto Next = [&](const char* What) -> std::string {
            if (I + 1 >= Args.size()) throw std::invalid_argument(A + " needs " + What);
            return Args[++I];
        };
        // The shared options get the first look, so the chain below sees only what they did not
        // claim.
        if (script::ReadRunOption(Args, I, O)) continue;
        if (A == "--resources")
            O.Resources = true;
        else if (A == "--version-info")
            O.VersionInfo = true;
        else if (A == "--ignore-events")
            O.IgnoreEvents = true;
        else if (A == "--lenient")
            O.Lenient = true;
        else if (A == "--list")
            O.List = true;
        else if (A == "--bitmap") {
            // The name is read in a statement of its own because the order in which function
            // arguments are evaluated is not fixed; two Next calls in one argument list could swap
            // name and file.
            std::string Name = Next("a resource name and a file");
            O.Bitmaps.emplace_back(Name, Next("a file after the resource name"));
        } else if (A == "--form")
            O.Forms.push_back(Next("a form description file"));
        else if (A == "--reference")
            O.Reference.OutDir = Next("a folder");
        else if (A == "--headers")
            O.Reference.HeaderRoot = Next("a folder");
        else if (A == "--describe")
            O.Reference.Lines = Next("a file");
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
        else
            O.Packages.push_back(A);
    }
    // Help and version need no package or form, so they skip the checks on combinations. An
    // unknown option has already thrown by now, even next to --help.
    if (O.Help || O.Version) return O;
    const bool Reference = !O.Reference.OutDir.empty();
    // Run relies on these checks: past the reference branch and its test for no forms, there is at
    // least one form to act as the main form.
    if (O.Packages.empty() && O.Forms.empty() && !Reference)
        throw std::invalid_argument("no package and no form given");
    if (Reference && !O.Forms.empty()) throw std::invalid_argument("--reference takes no --form");
    if (!Reference && (!O.Reference.HeaderRoot.empty() || !O.Reference.Lines.empty()))
        throw std::invalid_argument("--headers and --describe need --reference");
    // When both options are given, the message names --script.
    if ((O.Script || O.Screenshot) && O.Forms.empty())
        throw std::invalid_argument(std::string(O.Script ? "--script" : "--screenshot") + " needs --form");
    if (!O.Bitmaps.empty() && O.Packages.empty()) throw std::invalid_argument("--bitmap needs a package");
    return O;
}

// Goes through the script, settings, backend, packages, bitmaps and then either the reference or
// the forms. Each stage returns an exit code at the first failure.
int Run(const TOptions& O) {
    // Everything that can be refused before anything runs is checked first.
    std::optional<script::TScript> Script;
    if (O.Script) {
        try {
            Script = script::ReadScriptFile(*O.Script);
        } catch (const script::EScriptError& E) {
            return RefuseAt(E.what());
        }
    }
    // Changes the global format settings, so it has to come before the packages register and the
    // forms are read.
    if (O.Settings) {
        try {
            script::ParseSettingsSpec(*O.Settings).ApplyTo(vcl::FormatSettings);
        } catch (const std::invalid_argument& E) {
            return Refuse(std::string("--settings: ") + E.what());
        }
    }

    std::string Backend = O.Backend;
    // The reference's pictures are drawn where no display can change them.
    if (!O.Reference.OutDir.empty()) Backend = "headless";
    // An environment variable that is set but empty counts as not set.
    if (Backend.empty()) {
        const char* Env = std::getenv("VANTREL_BACKEND");
        Backend = Env && *Env ? Env : "headless";
    }
    // The backend has to exist before its screen can be sized, and the size is set before the
    // application initializes.
    win::InitBackend(Backend);
    if (O.Screen) win::headless::SetScreenSize(O.Screen->first, O.Screen->second);
    vcl::Application->Initialize();

    // What the packages give is printed only once all of it has worked, the
    // forms included.
    const bool Listing = O.Forms.empty() || O.List;
    std::string Report;
    std::vector<vcl::TLoadedPackage> Packages;
    for (const std::string& File : O.Packages) {
        try {
            // The record is formatted before Register is called. Part joins Report only after
            // every step for this package has succeeded.
            vcl::TLoadedPackage P = vcl::LoadPackage(File);
            std::string Part = host::FormatPackageRecord(P);
            if (P.Register) P.Register();
            if (O.Resources) Part += host::FormatResources(P);
            if (O.VersionInfo) Part += host::FormatVersionBlock(P);
            if (Listing || O.Resources || O.VersionInfo) Report += Part;
            // Moves the package into the vector, which holds it until Run returns; P must not be
            // used after this line.
            Packages.push_back(std::move(P));
        } catch (const vcl::EPackageError& E) {
            // The handlers for the specific types must stay ahead of the std::exception one, which
            // would catch an EVersionError too and blame it on Register.
            return Refuse(E.what());
        } catch (const host::EVersionError& E) {
            return Refuse(File + ": " + E.what());
        } catch (const std::exception& E) {
            return Refuse(File + ": Register failed: " + E.what());
        }
    }
    // Comes after the loop, when all the packages have registered their classes.
    if (Listing && !Packages.empty()) Report += host::FormatPalette();

    for (const auto& [Name, File] : O.Bitmaps) {
        // The first package in command-line order that has the name wins. The pointer stays good
        // because Packages no longer grows here.
        const vcl::TLoadedPackage* Holder = nullptr;
        for (const vcl::TLoadedPackage& P : Packages)
            if (!Holder && host::HasBitmapResource(P, Name)) Holder = &P;
        if (!Holder) return Refuse("no package given has a bitmap resource " + Name);
        std::string Error;
        if (!host::SaveBitmapResource(*Holder, Name, File, Error)) return Refuse(Error);
    }
    // ParseArguments refuses --form next to --reference, so Listing is true here and the report
    // includes the records. It goes out before the pages are written.
    if (!O.Reference.OutDir.empty()) {
        std::cout << Report;
        return host::WriteReference(O.Reference, std::cerr) ? script::ExitOk : script::ExitError;
    }
    if (O.Forms.empty()) {
        std::cout << Report;
        return script::ExitOk;
    }

    std::vector<script::TLoadedForm> Forms;
    // A script may have closed a form for good (caFree); only the forms still
    // on the screen's list are there to free.
    auto FreeForms = [&Forms] {
        // Works backwards, so the main form goes last. A form pointer is only compared with the
        // screen's list until it is found there, since a form that has already been freed must not
        // be touched.
        for (auto It = Forms.rbegin(); It != Forms.rend(); ++It)
            for (int I = 0; I < vcl::Screen->GetFormCount(); ++I)
                if (vcl::Screen->GetForm(I) == It->Form) {
                    // Leaves the inner loop at once, because deleting a form changes the list
                    // being walked.
                    delete It->Form;
                    break;
                }
        Forms.clear();
    };
    // A failure part way through frees the forms loaded so far before the error is reported.
    for (const std::string& File : O.Forms) {
        try {
            script::TFormLoadOptions Load;
            Load.IgnoreEvents = O.IgnoreEvents;
            Load.Lenient = O.Lenient;
            Forms.push_back(script::LoadFormFile(File, Load));
        } catch (const script::EFormLoadError& E) {
            FreeForms();
            return RefuseAt(E.what());
        } catch (const std::exception& E) {
            FreeForms();
            return Refuse(File + ": " + vcl::ExceptionMessage(E));
        }
    }
    vcl::TCustomForm* MainForm = Forms.front().Form;
    // Held back until the last form has loaded, so a run refused for a bad form prints no report.
    std::cout << Report;

    // The hooks are set before the main form is shown, so that events fired by showing it are
    // traced too. An event that cannot be hooked only gives a warning and does not change the exit
    // code.
    script::TEventTracer Tracer(std::cout);
    for (const script::TLoadedForm& F : Forms) {
        for (const script::TUnboundEvent& U : F.Unbound) {
            const std::string Path = script::ComponentPath(U.Component, MainForm) + "." + U.PropPath;
            if (!Tracer.Hook(U.Instance, *U.Prop, F.Form, nullptr, Path, U.Method))
                std::cerr << "vantrel-host: " << Path << " cannot be traced: its event type is not known\n";
        }
        for (const std::string& Path : Tracer.HookBoundEvents(F.Form, MainForm))
            std::cerr << "vantrel-host: " << Path << " cannot be traced: its event type is not known\n";
    }

    int Code = script::ExitOk;
    try {
        MainForm->Show();
        win::PumpMessages();
        // Without a script, a headless run ends after the first round of messages, as nobody is
        // there to close the form. On a real display the message loop runs instead.
        if (Script) {
            script::TScriptRunner Runner(*Script, MainForm, Tracer, std::cout, std::cerr);
            Code = Runner.Run();
        } else if (!win::headless::IsActive()) {
            vcl::Application->Run();
        }
    } catch (const std::exception& E) {
        FreeForms();
        return Refuse(vcl::ExceptionMessage(E));
    }
    // A failed expect still gets its screenshot, which helps to show what went wrong; a script
    // that ended in an error does not. The null handle asks for the whole screen and not one
    // window.
    if (O.Screenshot && Code != script::ExitError) {
        std::string Error;
        if (!win::SaveScreenshot(nullptr, *O.Screenshot, &Error)) {
            FreeForms();
            return Refuse("cannot write " + *O.Screenshot + ": " + Error);
        }
    }
    // The trace written so far goes out before the forms are destroyed.
    std::cout.flush();
    FreeForms();
    return Code;
}

} // namespace

int main(int argc, char** argv) {
    TOptions Options;
    // Only parsing is covered here; Run reports its own failures and returns their exit code.
    try {
        Options = ParseArguments(argc, argv);
    } catch (const std::invalid_argument& E) {
        std::cerr << "vantrel-host: " << E.what() << " (--help lists the options)\n";
        return script::ExitError;
    }
    // Help is tested first, so it wins when --version is given as well.
    if (Options.Help) {
        std::cout << Usage;
        return script::ExitOk;
    }
    if (Options.Version) {
        std::cout << "vantrel-host " VANTREL_VERSION_STRING "\n";
        return script::ExitOk;
    }
    return Run(Options);
}
