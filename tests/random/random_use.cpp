// SPDX-License-Identifier: MIT
// The random-use test: a random user drives the demo's two forms, or a form
// with every control, and after each command the checks of TRandomUser run.
//
//   random_use --form demo|FILE.dfm [--seed N] [--steps N] [--rss 1]
//
// --rss 1 prints the resident set after 10,000 commands and at the end.
//
// Exit 0 when every check held, 1 when one failed (the seed, the step and the
// replay are printed, and the commands so far are written to
// random_use-SEED.script, which orlenby --script or vantrel-host --script
// runs again), 2 for bad arguments or a form that cannot be read.
#include "RandomUse.h"

#include "demo/Demo.h"
#include "demo/Unit2.h"
#include "script/EventTrace.h"
#include "script/FormLoader.h"
#include "script/ScriptRunner.h"

#include "vcl/Forms.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

struct TOptions {
    std::string Form;
    std::uint64_t Seed = 1;
    int Steps = 300;
    bool Rss = false;
};

struct TDiscard : std::streambuf {
    int overflow(int C) override { return C == traits_type::eof() ? 0 : C; }
};

// The resident set of this process, in kilobytes.
long RssKb() {
    std::ifstream Statm("/proc/self/statm");
    long Pages = 0, Resident = 0;
    Statm >> Pages >> Resident;
    return Resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

bool ParseArguments(int argc, char** argv, TOptions& O) {
    for (int I = 1; I < argc; ++I) {
        const std::string A = argv[I];
        if (I + 1 >= argc) return false;
        const std::string V = argv[++I];
        try {
            if (A == "--form")
                O.Form = V;
            else if (A == "--seed")
                O.Seed = std::stoull(V);
            else if (A == "--steps")
                O.Steps = std::stoi(V);
            else if (A == "--rss")
                O.Rss = V == "1";
            else
                return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return !O.Form.empty() && O.Steps > 0;
}

// The main form the user starts on.
vcl::TCustomForm* MakeForms(const std::string& Form) {
    if (Form == "demo") {
        vcl::Application->CreateForm(&orlenby::Form1);
        vcl::Application->CreateForm(&orlenby::Form2);
        return orlenby::Form1;
    }
    return script::LoadFormFile(Form, true).Form;
}

} // namespace

int main(int argc, char** argv) {
    TOptions O;
    if (!ParseArguments(argc, argv, O)) {
        std::cerr << "usage: random_use --form demo|FILE.dfm [--seed N] [--steps N]\n";
        return 2;
    }
    win::InitBackend("headless");
    vcl::Application->Initialize();
    randomuse::TRandomUser User(O.Seed, O.Steps);
    vcl::Application->OnException = [&](vcl::TObject*, const std::exception& E) {
        User.NoteException(E.what());
    };
    vcl::TCustomForm* Main = nullptr;
    try {
        Main = MakeForms(O.Form);
    } catch (const std::exception& E) {
        std::cerr << "random_use: " << E.what() << std::endl;
        return 2;
    }
    Main->Show();
    win::PumpMessages();

    // What the commands print is not kept: over a long run it would be most
    // of the memory the run takes, and hide what the program itself keeps.
    TDiscard Discard;
    std::ostream Out(&Discard);
    std::ostringstream Err;
    script::TEventTracer Tracer(Out);
    script::TScriptRunner Runner(User.Script(), Main, Tracer, Out, Err);
    // The run's own record of its commands (for the replay) grows with them:
    // it is counted apart from what the program keeps.
    const auto Record = [&User] {
        std::size_t Bytes = User.Script().Commands.size() * sizeof(script::TCommand);
        for (const std::string& L : User.Lines())
            Bytes += sizeof(std::string) + L.capacity();
        return static_cast<long>(Bytes / 1024);
    };
    long RssAt10k = 0, RecordAt10k = 0;
    Runner.SetBetweenCommands([&] {
        if (O.Rss && User.Lines().size() == 10000) {
            RssAt10k = RssKb();
            RecordAt10k = Record();
        }
        return User.Step();
    });
    const int Code = Runner.Run();
    if (O.Rss)
        std::cout << "rss_kb after 10000 commands " << RssAt10k << " (the record of commands " << RecordAt10k
                  << "), at the end (" << User.Lines().size() << ") " << RssKb() << " (the record "
                  << Record() << ")\n";
    const std::string Where = "--form " + O.Form + " --seed " + std::to_string(O.Seed);
    if (Code == script::ExitOk) {
        std::cout << "random_use " << Where << ": " << User.Lines().size() << " commands, every check held\n";
        return 0;
    }
    const std::string File = "random_use-" + std::to_string(O.Seed) + ".script";
    std::ofstream Script(File);
    Script << "# random_use " << Where << " --steps " << O.Steps << '\n';
    for (const std::string& Line : User.Lines())
        Script << Line << '\n';
    std::cerr << Err.str() << "random_use " << Where << ": failed after " << User.Lines().size()
              << " commands; replay with random_use " << Where << " --steps " << User.Lines().size()
              << ", or run " << File << " as a script" << std::endl;
    return 1;
}
