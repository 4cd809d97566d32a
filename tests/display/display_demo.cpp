// The demonstration program's two forms started as the program starts them
// (initialise the application, create the main form, then the About form, run
// the loop until the main form closes), on whichever backend is chosen and
// taking part in display-test sessions. The program itself leaves the
// headless backend to its screenshot and script modes, which run no loop for
// a session to drive.
#include "demo/Demo.h"
#include "demo/Unit2.h"

#include "vcl/Forms.h"
#include "win/User.h"
#include "win/sdl/DisplaySession.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

using namespace orlenby;

// The forms are freed while the window system still stands, as the program does.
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

} // namespace

int main() {
    win::InitBackend();
    vcl::Application->Initialize();
    try {
        vcl::Application->CreateForm(&Form1);
        vcl::Application->CreateForm(&Form2);
        std::string error;
        if (!win::StartDisplaySession(&error)) {
            std::fprintf(stderr, "display_demo: %s\n", error.c_str());
            FreeForms();
            return 2;
        }
        vcl::Application->Run();
    } catch (const std::exception& E) {
        std::fprintf(stderr, "display_demo: %s\n", E.what());
        FreeForms();
        return 1;
    }
    FreeForms();
    return 0;
}
