// SPDX-License-Identifier: MIT
#include "Reference.h"

#include "vcl/Controls.h"
#include "vcl/FormWriter.h"
#include "vcl/Forms.h"
#include "vcl/Palette.h"
#include "vcl/TypInfo.h"
#include "win/User.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

namespace host {

namespace {

namespace fs = std::filesystem;

// "TNumEdit97" -> "vantrel/components/NumEdit97.h", from the header tree: the
// first header that declares the class.
std::map<std::string, std::string> ScanHeaders(const std::string& Root) {
    std::map<std::string, std::string> Where;
    if (Root.empty() || !fs::is_directory(Root)) return Where;
    // Matches one line at a time. The closing [^;]* up to the line end rejects a line with a
    // semicolon, so "class TFoo;" is passed over as a forward declaration, while "class
    // VANTREL_API TFoo : public TBar {" gives TFoo.
    const std::regex Declares(R"(^\s*(?:class|struct)\s+(?:VANTREL_API\s+)?(T[A-Za-z0-9_]+)\b[^;]*$)");
    std::vector<fs::path> Files;
    for (const auto& Entry : fs::recursive_directory_iterator(Root))
        if (Entry.is_regular_file() && Entry.path().extension() == ".h") Files.push_back(Entry.path());
    // Directory iteration has no fixed order. Sorting makes the outcome the same on each run when
    // two headers declare one name, because emplace below keeps the entry that came first.
    std::sort(Files.begin(), Files.end());
    for (const fs::path& File : Files) {
        std::ifstream In(File);
        std::string Line;
        while (std::getline(In, Line)) {
            std::smatch M;
            if (std::regex_search(Line, M, Declares))
                Where.emplace(M[1].str(), fs::relative(File, Root).generic_string());
        }
    }
    return Where;
}

// "Name: text" and "TClass.Name: text", one a line; # starts a comment.
std::map<std::string, std::string> ReadLines(const std::string& File, std::string& Error) {
    std::map<std::string, std::string> Lines;
    // An empty file name means no descriptions are wanted and leaves Error alone. An empty map is
    // therefore a valid result, and the caller has to look at Error to tell a failure.
    if (File.empty()) return Lines;
    std::ifstream In(File);
    if (!In) {
        Error = "cannot read " + File;
        return Lines;
    }
    std::string Line;
    int Number = 0;
    while (std::getline(In, Line)) {
        ++Number;
        if (Line.empty() || Line[0] == '#') continue;
        // Splits at the first colon followed by a space, so "Hint: a: b" gives the key "Hint" and
        // the text "a: b". "Hint:b" has no such pair and is refused.
        const auto Colon = Line.find(": ");
        if (Colon == std::string::npos || Colon == 0) {
            Error = File + ":" + std::to_string(Number) + ": expected 'Name: description'";
            return {};
        }
        // Assignment lets a later line for the same key replace an earlier one.
        Lines[Line.substr(0, Colon)] = Line.substr(Colon + 2);
    }
    return Lines;
}

// A table cell: no line breaks, no column bars.
std::string Cell(std::string Text) {
    // Line breaks become spaces so that the words around them stay apart. The second loop then
    // puts a backslash before each bar, turning "a|b" into "a\|b".
    for (char& C : Text)
        if (C == '\n' || C == '\r') C = ' ';
    std::string Out;
    for (char C : Text) {
        if (C == '|') Out += '\\';
        Out += C;
    }
    return Out;
}

// The event's handler type as a C++ reader writes it: "void (vcl::TObject*)".
std::string Signature(const vcl::TPropInfo& Prop) {
    const std::type_info* Type = Prop.EventType();
    if (!Type) return "";
    int Status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. If it fails, the
    // mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> Name(abi::__cxa_demangle(Type->name(), nullptr, nullptr, &Status),
                                                std::free);
    std::string Text = Status == 0 && Name ? Name.get() : Type->name();
    const std::string Function = "std::function<";
    // The 15 is the 14 characters of "std::function<" plus the closing ">". "std::function<void
    // (vcl::TObject*)>" has 35 characters, so 20 are kept: "void (vcl::TObject*)". Another kind of
    // type name is returned whole.
    if (Text.rfind(Function, 0) == 0 && Text.back() == '>')
        Text = Text.substr(Function.size(), Text.size() - 15);
    return Text;
}

// Compares addresses, so Class must be the registry's own object and not a copy. The first page
// that holds it wins; null means it is on no page.
const vcl::TPalettePage* PageOf(const vcl::TClassInfo& Class) {
    for (const vcl::TPalettePage& Page : vcl::GetPalettePages())
        for (const vcl::TClassInfo* C : Page.Classes)
            if (C == &Class) return &Page;
    return nullptr;
}

// Whether the class is a control a picture can show on its own: one on a
// palette page, or one no other registered class derives from (a base such as
// TCustomEdit draws nothing a reader needs to see).
bool Pictured(const vcl::TClassInfo& Class, const std::vector<const vcl::TClassInfo*>& All) {
    // A class without a factory cannot be instantiated, and forms are left out because Picture
    // puts the control on a form of its own.
    if (!Class.Factory() || !Class.InheritsFrom(vcl::TControl::StaticClass()) ||
        Class.InheritsFrom(vcl::TCustomForm::StaticClass()))
        return false;
    if (PageOf(Class)) return true;
    for (const vcl::TClassInfo* Other : All)
        if (Other->Parent() == &Class) return false;
    return true;
}

enum TPictureState { psDefault, psFocused, psDisabled };

// Shows a fresh instance on a frameless form of its own and saves what the
// screen shows. A state the control cannot take (focus on a graphic control)
// gives no file.
bool Picture(const vcl::TClassInfo& Class, TPictureState State, const fs::path& File, std::string& Error) {
    constexpr int Margin = 4;
    // The control is created with this form as its owner and is not deleted here; it goes when the
    // form is destroyed on return, whichever way the function ends.
    auto Form = std::make_unique<vcl::TForm>(nullptr);
    Form->SetBorderStyle(vcl::bsNone);
    Form->SetColor(vcl::clBtnFace);
    auto* Control = dynamic_cast<vcl::TControl*>(Class.Create(Form.get()));
    // True without a file means there is nothing to show; false is kept for a failed save. Write
    // tells the two successes apart by checking whether the file exists.
    if (!Control) return true;
    auto* Win = dynamic_cast<vcl::TWinControl*>(Control);
    if (State == psFocused && !Win) return true;
    // A control that starts without a size would give an empty picture, so 75 by 25 stands in.
    // With the margin on both sides the form then becomes 83 by 33.
    const int W = Control->GetWidth() > 0 ? Control->GetWidth() : 75;
    const int H = Control->GetHeight() > 0 ? Control->GetHeight() : 25;
    Control->SetParent(Form.get());
    Control->SetBounds(Margin, Margin, W, H);
    Form->SetBounds(0, 0, W + 2 * Margin, H + 2 * Margin);
    if (State == psDisabled) Control->SetEnabled(false);
    Form->Show();
    // The messages queued by Show have to be handled before the screenshot, or the control may not
    // be painted yet. The focus change below needs a second round for the same reason.
    win::PumpMessages();
    if (State == psFocused) {
        // Asked only after Show, since a control on a hidden form cannot take the focus.
        if (!Win->CanFocus()) return true;
        Win->SetFocus();
        win::PumpMessages();
    }
    if (!win::SaveScreenshot(Form->GetHandle(), File.string(), &Error)) {
        Error = "cannot write " + File.string() + ": " + Error;
        return false;
    }
    return true;
}

std::string Link(const vcl::TClassInfo* Class) {
    return Class ? "[" + Class->Name() + "](" + Class->Name() + ".md)" : "";
}

// The class that first publishes the property: the nearest ancestor without it
// is the boundary.
const vcl::TClassInfo* Introducer(const vcl::TClassInfo& Class, const vcl::TPropInfo& Prop) {
    // Compares property records by address, not by name. A class that publishes the property again
    // under a record of its own stops the climb, and so counts as the introducer for its
    // descendants.
    const vcl::TClassInfo* At = &Class;
    while (At->Parent() && At->Parent()->FindProperty(Prop.Name()) == &Prop)
        At = At->Parent();
    return At;
}

// Holds references only, so the options, maps and class list must outlive it. Undescribed gathers
// names across the Write calls and is read once the pages are done.
struct TPageWriter {
    const TReferenceOptions& Options;
    const std::map<std::string, std::string>& Headers;
    const std::map<std::string, std::string>& Lines;
    const std::vector<const vcl::TClassInfo*>& All;
    std::set<std::string> Undescribed;

    std::string Describe(const vcl::TClassInfo& Owner, const std::string& Prop) {
        // The key with the class name goes first, so "TEdit.Text" overrides a general "Text" line.
        // Owner is the introducing class, which is why a property that many descendants inherit is
        // recorded as missing only once.
        auto It = Lines.find(Owner.Name() + "." + Prop);
        if (It == Lines.end()) It = Lines.find(Prop);
        if (It != Lines.end()) return It->second;
        Undescribed.insert(Owner.Name() + "." + Prop);
        return "";
    }

    // Builds the whole page in memory and writes it at the end, so a failed picture leaves the
    // page file untouched.
    bool Write(const vcl::TClassInfo& Class, std::string& Error) {
        std::ostringstream Md;
        Md << "# " << Class.Name() << "\n\n";
        if (auto H = Headers.find(Class.Name()); H != Headers.end())
            Md << "`#include <" << H->second << ">`\n\n";
        std::string Chain;
        for (const vcl::TClassInfo* P = Class.Parent(); P; P = P->Parent())
            Chain += (Chain.empty() ? "" : " → ") + Link(P);
        if (!Chain.empty()) Md << "Inherits from " << Chain << ".\n\n";
        if (const vcl::TPalettePage* Page = PageOf(Class))
            Md << "On the palette page \"" << Page->Name << "\".\n\n";
        if (!Class.Factory()) Md << "Not created by name: a base for other classes.\n\n";

        if (Pictured(Class, All)) {
            const std::pair<TPictureState, const char*> States[] = {
                {psDefault, ""}, {psFocused, "-focused"}, {psDisabled, "-disabled"}};
            std::string Row;
            for (const auto& [State, Suffix] : States) {
                const std::string Name = Class.Name() + Suffix + ".png";
                const fs::path File = fs::path(Options.OutDir) / Name;
                // Removes a picture left by an earlier run. Without this, the exists check below
                // would take an old file for one that Picture has just made.
                fs::remove(File);
                if (!Picture(Class, State, File, Error)) return false;
                // Suffix + 1 skips the hyphen for the alternative text: "-focused" gives "TEdit
                // focused", while the empty suffix gives just "TEdit".
                if (fs::exists(File))
                    Row += "![" + Class.Name() + (*Suffix ? std::string(" ") + (Suffix + 1) : std::string()) +
                           "](" + Name + ") ";
            }
            if (!Row.empty()) Md << Row << "\n\n";
        }

        // Defaults are read from a separate instance with no owner or parent, so the bounds, focus
        // and enabled state set by Picture cannot leak into them. Without an instance the default
        // cells stay empty.
        std::unique_ptr<vcl::TComponent> Fresh;
        if (Class.Factory() && !Class.InheritsFrom(vcl::TCustomForm::StaticClass()))
            Fresh.reset(Class.Create(nullptr));
        vcl::TPropContext Ctx;
        Ctx.IgnoreEvents = true;
        std::ostringstream Props, Events;
        for (const vcl::TPropInfo* P : Class.Properties()) {
            const vcl::TClassInfo* From = Introducer(Class, *P);
            const std::string Line = Describe(*From, P->Name());
            const std::string Inherited = From == &Class ? "" : " (" + Link(From) + ")";
            if (P->Kind() == vcl::tkMethod) {
                Events << "| " << P->Name() << " | `" << Cell(Signature(*P)) << "` | " << Cell(Line)
                       << Inherited << " |\n";
                continue;
            }
            std::string Default;
            if (Fresh && P->Kind() != vcl::tkClass) {
                // A getter may throw on an object that has no parent; that leaves one cell empty
                // instead of ending the whole run.
                try {
                    Default = "`" + Cell(vcl::FormatValue(P->GetValue(Fresh.get(), Ctx))) + "`";
                } catch (const std::exception&) {
                    Default = "";
                }
            }
            std::string Type = P->TypeName();
            // Only a type name found in the registry has a page to link to; other types stay plain
            // text.
            if (const vcl::TClassInfo* T = vcl::GetClass(Type)) Type = Link(T);
            Props << "| " << P->Name() << " | " << Type << " | " << Default << " | " << Cell(Line)
                  << Inherited << " |\n";
        }
        if (!Props.str().empty())
            Md << "## Published properties, in stored order\n\n| Property | Type | Default | "
                  "|\n|---|---|---|---|\n"
               << Props.str() << "\n";
        if (!Events.str().empty())
            Md << "## Events\n\n| Event | Handler | |\n|---|---|---|\n" << Events.str() << "\n";

        const fs::path Page = fs::path(Options.OutDir) / (Class.Name() + ".md");
        std::ofstream Out(Page);
        Out << Md.str();
        // Flushing before the test brings out errors that buffering would hide until the
        // destructor. A file that could not be opened fails here too.
        if (!Out.flush()) {
            Error = "cannot write " + Page.string();
            return false;
        }
        return true;
    }
};

} // namespace

bool WriteReference(const TReferenceOptions& Options, std::ostream& Err) {
    std::string Error;
    const auto Lines = ReadLines(Options.Lines, Error);
    // Checked before the folder is made, so a bad description file leaves nothing on disk.
    if (!Error.empty()) {
        Err << "vantrel-host: " << Error << '\n';
        return false;
    }
    std::error_code Ec;
    fs::create_directories(Options.OutDir, Ec);
    if (Ec) {
        Err << "vantrel-host: cannot make " << Options.OutDir << ": " << Ec.message() << '\n';
        return false;
    }
    const auto Headers = ScanHeaders(Options.HeaderRoot);
    const std::vector<const vcl::TClassInfo*> Classes = vcl::GetRegisteredClasses();
    TPageWriter Writer{Options, Headers, Lines, Classes, {}};
    for (const vcl::TClassInfo* Class : Classes) {
        if (!Writer.Write(*Class, Error)) {
            Err << "vantrel-host: " << Class->Name() << ": " << Error << '\n';
            return false;
        }
    }

    std::ostringstream Index;
    Index << "# Class reference\n\nEvery class the class registry knows, with its published properties in "
             "the order "
             "a form description stores them, their types and defaults, its events and, for controls, "
             "pictures of "
             "a fresh instance drawn headless.\n\n";
    // Keeps classes already shown under a palette page out of the last section.
    std::set<const vcl::TClassInfo*> Listed;
    for (const vcl::TPalettePage& Page : vcl::GetPalettePages()) {
        Index << "## Palette page \"" << Page.Name << "\"\n\n";
        for (const vcl::TClassInfo* C : Page.Classes) {
            Index << "- " << Link(C) << "\n";
            Listed.insert(C);
        }
        Index << "\n";
    }
    Index << "## Other classes\n\n";
    for (const vcl::TClassInfo* C : Classes)
        if (!Listed.count(C)) Index << "- " << Link(C) << "\n";
    std::ofstream Out(fs::path(Options.OutDir) / "index.md");
    Out << Index.str();
    if (!Out.flush()) {
        Err << "vantrel-host: cannot write the index in " << Options.OutDir << '\n';
        return false;
    }
    // Without a description file each property would count as missing, so the list is printed only
    // when one was given. It does not change the result.
    if (!Options.Lines.empty() && !Writer.Undescribed.empty()) {
        Err << "vantrel-host: " << Writer.Undescribed.size() << " properties have no description:";
        for (const std::string& Name : Writer.Undescribed)
            Err << ' ' << Name;
        Err << '\n';
    }
    return true;
}

} // namespace host
