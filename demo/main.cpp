// SPDX-License-Identifier: MIT
// Orlenby, the demonstration program: every Vantrel control on one form.
//
// Start-up runs in the class library's order: initialise the application,
// create the main form and then the About form from their stored
// descriptions, and run the message loop until the main form closes. With no
// display (or --headless) there is no loop to run: the program writes a
// screenshot of the main form, or runs a script against both forms.
// Built with ORLENBY_BENCH it is orlenby-bench: the same program with the
// timing modes and the display-test session, for benchmarks and tests only.
#include "demo/Demo.h"
#include "demo/Options.h"
#ifdef ORLENBY_BENCH
#include "demo/Timing.h"
#endif
#include "demo/Unit2.h"

#include "script/EventTrace.h"
#include "script/ScriptParser.h"
#include "script/ScriptRunner.h"
#include "script/Settings.h"

#include "vantrel/Version.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "win/HeadlessBackend.h"
#include "win/Resources.h"
#include "win/User.h"
#if defined(ORLENBY_BENCH) && defined(VANTREL_HAVE_SDL)
#include "testing/DisplaySession.h"
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace {

using namespace orlenby;

// One line on standard error and the exit code for bad input.
int Refuse(const std::string& Why) {
    std::cout.flush();
    std::cerr << ProgramName << ": " << Why << std::endl;
    return script::ExitError;
}

// The forms belong to the application object, which lives to the end of the
// process; they are freed here, while the window system still stands.
void FreeForms() {
    for (vcl::TCustomForm* Form :
         {static_cast<vcl::TCustomForm*>(Form2), static_cast<vcl::TCustomForm*>(Form1)}) {
        if (!Form) continue;
        for (int I = 0; I < vcl::Screen->GetFormCount(); ++I)
            if (vcl::Screen->GetForm(I) == Form) {
                Form->BeforeDestruction();
                delete Form;
                break;
            }
    }
    Form1 = nullptr;
    Form2 = nullptr;
}

// Shows the main form as Application->Run would and paints it.
void ShowMainForm() {
    Form1->Show();
    win::PumpMessages();
}

bool WriteScreenshot(const std::string& File, std::string& Error) {
    return win::SaveScreenshot(Form1->GetHandle(), File, &Error);
}

int RunScript(const script::TScript& Script, const std::optional<std::string>& Screenshot) {
    script::TEventTracer Tracer(std::cout);
    for (vcl::TComponent* Form : {static_cast<vcl::TComponent*>(Form1), static_cast<vcl::TComponent*>(Form2)})
        for (const std::string& Path : Tracer.HookBoundEvents(Form, Form1))
            std::cerr << "orlenby: " << Path << " cannot be traced: its event type is not known\n";
    ShowMainForm();
    script::TScriptRunner Runner(Script, Form1, Tracer, std::cout, std::cerr);
    const int Code = Runner.Run();
    if (Screenshot && Code != script::ExitError) {
        std::string Error;
        if (!WriteScreenshot(*Screenshot, Error)) return Refuse("cannot write " + *Screenshot + ": " + Error);
    }
    return Code;
}

#ifdef ORLENBY_BENCH
// A display test plays one session twice: replayed on the headless backend
// (VANTREL_SESSION), where the loop runs until the steps run out, and as real
// input on a display, where VANTREL_DUMP_DIR asks for dumps along the way.
bool SessionRequested() {
    const char* Session = std::getenv("VANTREL_SESSION");
    return Session && *Session;
}

// The message loop as on a display, taking part in a display test if asked.
int RunLoop() {
    // A display test compares a run on a real display with one on the virtual
    // clock; hints follow the clock, so they would show in one run only.
    if (SessionRequested() || std::getenv("VANTREL_DUMP_DIR")) vcl::Application->SetShowHint(false);
#ifdef VANTREL_HAVE_SDL
    std::string Error;
    if (!win::StartDisplaySession(&Error)) return Refuse("display session: " + Error);
#else
    if (SessionRequested()) return Refuse("VANTREL_SESSION: this build has no display-test support");
#endif
    return vcl::Application->Run() == 0 ? script::ExitOk : script::ExitError;
}

int RunTiming(const TOptions& O, TClock::time_point Start) {
    switch (O.Timing) {
    case TTiming::FirstFrame:
        ShowMainForm();
        MarkPhase("show");
        PrintFirstFrame(std::cout, Start);
        break;
    case TTiming::Repaint:
        ShowMainForm();
        TimeRepaint(std::cout, O.Rounds);
        break;
    case TTiming::Keys:
        ShowMainForm();
        TimeKeys(std::cout, O.Rounds);
        break;
    case TTiming::DropDown:
        ShowMainForm();
        TimeDropDown(std::cout, O.Rounds);
        break;
    case TTiming::Fonts:
    case TTiming::None: break;
    }
    return script::ExitOk;
}

#else
// The shipped program has no timing phases to mark and takes part in no display test.
using TClock = std::chrono::steady_clock;
void MarkPhase(const char*) {}
bool SessionRequested() {
    return false;
}
int RunLoop() {
    return vcl::Application->Run() == 0 ? script::ExitOk : script::ExitError;
}
#endif

int Run(const TOptions& O, [[maybe_unused]] TClock::time_point Start) {
    // What can be refused is refused before anything is built.
    std::optional<script::TScript> Script;
    if (O.Script) {
        try {
            Script = script::ReadScriptFile(*O.Script);
        } catch (const script::EScriptError& E) {
            std::cerr << E.what() << std::endl;
            return script::ExitError;
        }
    }
    if (O.Settings) {
        try {
            script::ParseSettingsSpec(*O.Settings).ApplyTo(vcl::FormatSettings);
        } catch (const std::invalid_argument& E) {
            return Refuse(std::string("--settings: ") + E.what());
        }
    }

    // Scripts and timings need the virtual screen's injected input and clock.
    const bool Headless = O.Headless || Script || O.Timing != TTiming::None;
    win::InitBackend(Headless ? "headless" : "");
    if (O.Screen) win::headless::SetScreenSize(O.Screen->first, O.Screen->second);

    vcl::Application->Initialize();
    MarkPhase("app");
#ifdef ORLENBY_BENCH
    if (O.Timing == TTiming::Fonts) {
        TimeFonts(std::cout);
        return script::ExitOk;
    }
#endif
    // The desktop scales a window icon down as it needs; give it the most detail.
    vcl::Application->SetIcon(win::LoadLargestIcon(win::GetModuleHandle(nullptr), "MAINICON", 256));
    int Code = script::ExitOk;
    try {
        vcl::Application->CreateForm(&Form1);
        MarkPhase("form1");
        vcl::Application->CreateForm(&Form2);
        MarkPhase("form2");

#ifdef ORLENBY_BENCH
        if (O.Timing != TTiming::None)
            Code = RunTiming(O, Start);
        else
#endif
            if (Script)
            Code = RunScript(*Script, O.Screenshot);
        else if (!O.Screenshot && (SessionRequested() || !win::headless::IsActive()))
            Code = RunLoop();
        else {
            // Without a display the loop would end at once: show the form on
            // the virtual screen and leave a picture of it instead.
            ShowMainForm();
            const std::string File = O.Screenshot ? *O.Screenshot : "orlenby.png";
            std::string Error;
            if (!WriteScreenshot(File, Error)) {
                FreeForms();
                return Refuse("cannot write " + File + ": " + Error);
            }
            if (!O.Screenshot) {
                std::error_code Ignored;
                const std::filesystem::path Where = std::filesystem::absolute(File, Ignored);
                std::cout << "orlenby: no display; the main form is in " << Where.string() << '\n';
            }
        }
    } catch (const std::exception& E) {
        FreeForms();
        return Refuse(vcl::ExceptionMessage(E));
    }
    std::cout.flush();
    FreeForms();
    return Code;
}

} // namespace

int main(int argc, char** argv) {
    const TClock::time_point Start = TClock::now();
    TOptions Options;
    try {
        Options = ParseArguments(argc, argv);
    } catch (const std::invalid_argument& E) {
        std::cerr << ProgramName << ": " << E.what() << " (" << ProgramName << " --help lists the options)"
                  << std::endl;
        return script::ExitError;
    }
    if (Options.Help) {
        std::cout << Usage;
        return script::ExitOk;
    }
    if (Options.Version) {
        std::cout << ProgramName << " " VANTREL_VERSION_STRING "\n";
        return script::ExitOk;
    }
    return Run(Options, Start);
}
